#include "ptquery/saturation_table.h"

#include <utility>

namespace ptquery {
namespace {

// One row per grid point, as the values are usually tabulated: the
// temperature in °C, then one absolute pressure in kPa per column. A
// refrigerant names its columns by their place after the temperature
// (kRefrigerants):
//   0 R22, 1 R134a, 2 R407C bubble, 3 R407C dew, 4 R410A, 5 R417A bubble,
//   6 R417A dew
//
// Data corrections, kept here so they are not lost in a later copy:
// - R134a at -40 °C and -35 °C read 64 and 68 kPa, some 25 % above the
//   reference equation of state (51.21 and 66.14 kPa; R134a boils at
//   -26.07 °C at 101.325 kPa). They are 51.2 and 66.1 here.
// - R134a at 18 °C read 637 kPa, above both neighbours; the reference
//   equation of state gives 537.17, and 537.2 is used.
// - R417A low side at 58 °C read 2066.6 kPa, the value at 56 °C; it is the
//   mean of its neighbours here, 2111.7, which restores the rise.
// Every other cell is as tabulated.
using Row = std::array<double, 1 + kTableColumnCount>;

constexpr std::array<Row, kLowSegmentPoints> kLowRows{{
    {{-40, 104.95, 51.2, 121.2, 86.09, 176.2, 109.7, 87.2}},   // 0
    {{-35, 131.68, 66.1, 151.8, 110.1, 219.9, 135.5, 109.3}},  // 1
    {{-30, 163.48, 84.4, 188.1, 139.2, 271.6, 166, 135.8}},    // 2
    {{-28, 177.76, 92.7, 204.4, 152.4, 294.7, 179.6, 147.7}},  // 3
    {{-26, 192.99, 101.6, 221.7, 166.5, 319.3, 194, 160.5}},   // 4
    {{-24, 209.22, 111.3, 240.2, 181.7, 345.4, 209.4, 174.1}}, // 5
    {{-22, 226.48, 121.6, 259.9, 197.9, 373.2, 225.7, 188.7}}, // 6
    {{-20, 244.83, 132.7, 280.7, 215.2, 402.6, 243, 204.2}},   // 7
    {{-18, 264.29, 144.5, 302.9, 233.7, 433.8, 261.3, 220.7}}, // 8
    {{-16, 284.93, 157.2, 326.4, 253.4, 466.7, 280.7, 238.2}}, // 9
    {{-14, 306.78, 170.7, 351.2, 274.4, 501.6, 301.2, 256.8}}, // 10
    {{-12, 329.89, 185.2, 377.4, 296.6, 538.4, 322.8, 276.6}}, // 11
    {{-10, 354.3, 200.5, 405.2, 320.3, 577.2, 345.6, 297.5}},  // 12
    {{-9, 367.01, 208.6, 419.6, 332.6, 597.4, 357.5, 308.5}},  // 13
    {{-8, 380.06, 216.8, 434.4, 345.3, 618.1, 369.7, 319.7}},  // 14
    {{-7, 393.47, 225.4, 449.7, 358.4, 639.4, 382.2, 331.3}},  // 15
    {{-6, 407.23, 234.2, 465.3, 371.9, 661.2, 395, 343.2}},    // 16
    {{-5, 421.35, 243.2, 481.3, 385.7, 683.6, 408.2, 355.4}},  // 17
    {{-4, 435.84, 252.6, 497.7, 400, 706.5, 421.6, 367.9}},    // 18
    {{-3, 450.7, 262.2, 514.6, 414.6, 730, 435.5, 380.8}},     // 19
    {{-2, 465.94, 272.1, 531.9, 429.7, 754.1, 449.7, 394.1}},  // 20
    {{-1, 481.57, 282.2, 549.6, 445.2, 778.8, 464.2, 407.7}},  // 21
    {{0, 497.59, 292.7, 567.8, 461, 804.1, 479.1, 421.6}},     // 22
    {{1, 514.01, 303.5, 586.5, 477.4, 830, 494.3, 436}},       // 23
    {{2, 530.83, 314.5, 605.5, 494.1, 856.5, 509.9, 450.7}},   // 24
    {{3, 548.06, 325.9, 625.1, 511.3, 883.7, 525.9, 465.7}},   // 25
    {{4, 565.71, 337.6, 645.1, 529, 911.5, 542.3, 481.2}},     // 26
    {{5, 583.78, 349.5, 665.6, 547.1, 940, 559.1, 497.1}},     // 27
    {{6, 602.28, 361.9, 686.6, 565.7, 969.2, 576.2, 513.3}},   // 28
    {{7, 621.22, 374.5, 708.1, 584.7, 999, 593.8, 530}},       // 29
    {{8, 640.59, 387.5, 730.1, 604.3, 1029.5, 611.8, 547.1}},  // 30
    {{9, 660.42, 400.8, 752.6, 624.3, 1060.7, 630.3, 564.5}},  // 31
    {{10, 680.7, 414.5, 775.6, 644.9, 1092.6, 648.8, 582}},    // 32
    {{11, 701.44, 428.5, 799.1, 665.9, 1125.2, 668.1, 600.9}}, // 33
    {{12, 722.65, 442.9, 823.2, 687.5, 1158.6, 687.8, 619.7}}, // 34
    {{13, 744.33, 457.6, 847.8, 709.6, 1192.7, 707.8, 638.9}}, // 35
    {{14, 766.5, 472.7, 872.9, 732.3, 1227.5, 728.3, 658.6}},  // 36
    {{15, 789.15, 488.2, 898.6, 755.4, 1263.1, 749.3, 678.7}}, // 37
    {{16, 812.29, 504.1, 924.9, 779.2, 1299.5, 770.7, 699.3}}, // 38
    {{17, 835.93, 520.4, 951.7, 803.5, 1336.7, 792.6, 720.4}}, // 39
    {{18, 860.08, 537.2, 979.1, 828.3, 1374.7, 814.9, 742}},   // 40
    {{19, 884.75, 554.1, 1007, 853.8, 1413.4, 837.7, 764}},    // 41
    {{20, 909.93, 571.6, 1036, 879.8, 1453, 860.9, 786.5}},    // 42
}};

constexpr std::array<Row, kHighSegmentPoints> kHighRows{{
    {{21, 935.64, 589.5, 1065, 906.5, 1493.4, 884.7, 809.5}},   // 0
    {{22, 961.89, 607, 1095, 933.7, 1534.7, 908.9, 833}},       // 1
    {{23, 988.67, 626.5, 1125, 961.6, 1576.8, 933.7, 857}},     // 2
    {{24, 1016, 645.7, 1156, 990.1, 1619.8, 958.9, 881.6}},     // 3
    {{25, 1043.9, 665.3, 1188, 1019, 1663.7, 984.7, 906.6}},    // 4
    {{26, 1072.3, 685.3, 1220, 1049, 1708.4, 1010.9, 932.2}},   // 5
    {{27, 1101.4, 705.8, 1253, 1079, 1754.1, 1037.7, 958.3}},   // 6
    {{28, 1130.9, 726.8, 1287, 1110, 1800.7, 1065, 984.9}},     // 7
    {{29, 1161.1, 748.2, 1321, 1142, 1848.2, 1092.8, 1012.1}},  // 8
    {{30, 1191.9, 770.1, 1356, 1175, 1896.6, 1121.2, 1039.8}},  // 9
    {{31, 1223.2, 792.5, 1392, 1208, 1946, 1150.1, 1068.1}},    // 10
    {{32, 1255.2, 815.3, 1428, 1242, 1996.4, 1179.5, 1097}},    // 11
    {{33, 1287.8, 838.7, 1465, 1276, 2047.7, 1209.5, 1126.4}},  // 12
    {{34, 1321, 862.5, 1503, 1312, 2100, 1240.1, 1156.3}},      // 13
    {{35, 1354.8, 886.9, 1541, 1348, 2153.4, 1271.2, 1186.9}},  // 14
    {{36, 1389, 911.7, 1580, 1384, 2207.7, 1302.9, 1218}},      // 15
    {{37, 1424.3, 937.1, 1620, 1422, 2263.1, 1335.2, 1249.7}},  // 16
    {{38, 1460.1, 963, 1661, 1460, 2319.5, 1368.1, 1282}},      // 17
    {{39, 1496.5, 989.5, 1703, 1499, 2377, 1401.5, 1314.9}},    // 18
    {{40, 1533.5, 1016.4, 1745, 1539, 2435.6, 1435.6, 1348.4}}, // 19
    {{41, 1571.2, 1044, 1788, 1580, 2495.2, 1470.3, 1382.6}},   // 20
    {{42, 1609.6, 1072.1, 1831, 1621, 2555.9, 1505.5, 1417.3}}, // 21
    {{43, 1648.7, 1100.7, 1876, 1664, 2617.8, 1541.4, 1452.6}}, // 22
    {{44, 1688.9, 1129.9, 1921, 1707, 2680.7, 1577.9, 1488.6}}, // 23
    {{45, 1729, 1159.7, 1967, 1751, 2744.8, 1615, 1525.2}},     // 24
    {{46, 1770.2, 1190.1, 2014, 1796, 2810, 1652.8, 1562.4}},   // 25
    {{47, 1812.1, 1221.1, 2062, 1842, 2876.4, 1691.2, 1600.2}}, // 26
    {{48, 1854.8, 1252.7, 2111, 1888, 2944, 1730.3, 1638.7}},   // 27
    {{49, 1898.2, 1284.9, 2160, 1936, 3012.7, 1770, 1677.9}},   // 28
    {{50, 1942.3, 1317.7, 2210, 1985, 3082.7, 1810.3, 1717.6}}, // 29
    {{52, 2032.8, 1385.1, 2314, 2084, 3226.1, 1893, 1799.2}},   // 30
    {{54, 2126.5, 1455.2, 2420, 2188, 3374.4, 1978.4, 1883.3}}, // 31
    {{56, 2223.2, 1527.9, 2531, 2296, 3527.6, 2066.6, 1970.2}}, // 32
    {{58, 2323.2, 1603.3, 2645, 2408, 3685.8, 2111.7, 2060.1}}, // 33
    {{60, 2426.6, 1681.5, 2763, 2524, 3848.9, 2156.8, 2151}},   // 34
    {{62, 2533.3, 1762.5, 2885, 2645, 4016.8, 2246.8, 2246}},   // 35
    {{64, 2643.5, 1846.4, 3010, 2770, 4189.5, 2337, 2342}},     // 36
    {{66, 2757.3, 1933.4, 3140, 2901, 4366.6, 2432, 2439}},     // 37
    {{68, 2874.7, 2023.3, 3274, 3036, 4547.6, 2517, 2538}},     // 38
    {{70, 2995.9, 2116.5, 3412, 3177, 4731.3, 2611, 2638.8}},   // 39
    {{75, 3316.1, 2363.9, 3776, 3553, 5230, 2792, 2823}},       // 40
    {{80, 3662.3, 2633.1, 4168, 3973, 5733.1, 2982, 3016.4}},   // 41
    {{85, 4036.8, 2925.9, 4620, 4470, 6225.9, 3172, 3212.2}},   // 42
    {{90, 4442.5, 3244.5, 5110, 4970, 6744.5, 3372, 3416}},     // 43
    {{95, 4883.5, 3591, 5610, 5410, 7291, 3500, 3629.8}},       // 44
}};

template <std::size_t N>
constexpr std::array<double, N> columnOf(const std::array<Row, N> &rows, std::size_t field)
{
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = rows[i][field];
    return values;
}

template <std::size_t... Columns>
constexpr SaturationTable buildTable(std::index_sequence<Columns...>)
{
    return SaturationTable(
        columnOf(kLowRows, 0), columnOf(kHighRows, 0),
        {PressureColumn(columnOf(kLowRows, 1 + Columns), columnOf(kHighRows, 1 + Columns))...});
}

constexpr SaturationTable kTable = buildTable(std::make_index_sequence<kTableColumnCount>());

// The lookup picks a segment by comparing against the 20 °C and 21 °C values
// and scans for a bracketing interval, so every column, and the grid, must
// rise strictly across both segments and the step between them.
constexpr bool risesStrictly(std::span<const double> low, std::span<const double> high)
{
    for (std::size_t i = 1; i < low.size(); ++i)
        if (!(low[i - 1] < low[i]))
            return false;
    if (!(low.back() < high.front()))
        return false;
    for (std::size_t i = 1; i < high.size(); ++i)
        if (!(high[i - 1] < high[i]))
            return false;
    return true;
}

constexpr bool tableRisesStrictly()
{
    if (!risesStrictly(kTable.temperatures(Segment::LowSegment),
                       kTable.temperatures(Segment::HighSegment)))
        return false;
    for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        const PressureColumn &column = kTable.column(c);
        if (!risesStrictly(column.pressures(Segment::LowSegment),
                           column.pressures(Segment::HighSegment)))
            return false;
    }
    return true;
}

static_assert(tableRisesStrictly(), "every saturation column must rise with temperature");

// A column no refrigerant reads is a column in the wrong place.
constexpr bool everyColumnRead()
{
    for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        bool read = false;
        for (const RefrigerantEntry &entry : kRefrigerants)
            for (const SideCurve &side : {entry.low, entry.high})
                read = read || side.source == CurveSource{SourceKind::TableColumn, c};
        if (!read)
            return false;
    }
    return true;
}
static_assert(everyColumnRead(), "every column of the table belongs to a refrigerant");
static_assert(kTable.temperatures(Segment::LowSegment).front() == -40.0);
static_assert(kTable.temperatures(Segment::LowSegment).back() == 20.0);
static_assert(kTable.temperatures(Segment::HighSegment).front() == 21.0);
static_assert(kTable.temperatures(Segment::HighSegment).back() == 95.0);

} // namespace

constinit const SaturationTable detail::kBuiltInTable = kTable;

} // namespace ptquery
