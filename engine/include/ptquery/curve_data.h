#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ptquery {

// The saturation curve a side reads. A pure fluid has one curve; a
// zeotropic blend boils over a range of temperatures at one pressure, from
// its bubble point to its dew point.
enum class Curve { Single, Bubble, Dew };

// The published coefficients of a saturation-pressure correlation, in the
// one form all of them take:
//   p = p_r exp((T_r / T) sum_i n_i theta^t_i),  theta = 1 - T / T_r,
// T in kelvin. The terms end at the first n of 0.
struct CorrelationCoefficients {
    double reducingKelvin; // T_r
    double reducingKPa;    // p_r
    std::array<double, 8> n;
    std::array<double, 8> t;

    constexpr std::size_t terms() const
    {
        std::size_t count = 0;
        while (count < n.size() && n[count] != 0)
            ++count;
        return count;
    }
};

// Where the data of one saturation curve come from: a pressure column of the
// built-in table (saturation_table.cpp), or a correlation over the range of
// temperatures it is offered on, which ends at T_r or below it.
struct CurveData {
    enum class Form { TableColumn, Correlation };
    Form form;
    // TableColumn: the column's place among kTableColumns, found by name when
    // the program is built.
    std::size_t column = 0;
    // Correlation.
    CorrelationCoefficients correlation{};
    double lowestCelsius = 0;
    double highestCelsius = 0;
};

// The built-in table's pressure columns, by the refrigerant and curve each
// holds, in the order of the table's rows (saturation_table.cpp).
struct TableColumnName {
    std::string_view refrigerant;
    Curve curve;
};
inline constexpr TableColumnName kTableColumns[] = {
    {"R22", Curve::Single}, {"R134a", Curve::Single}, {"R407C", Curve::Bubble},
    {"R407C", Curve::Dew},  {"R410A", Curve::Single}, {"R417A", Curve::Bubble},
    {"R417A", Curve::Dew},
};
inline constexpr std::size_t kTableColumnCount = std::size(kTableColumns);

} // namespace ptquery
