/*
 * Checks the stored pressure-temperature table and the lookups that read it, with the single
 * built-in table as the only data source. The first tests fix the grid's shape and chosen cells as
 * literal numbers, so a shifted or altered row shows up directly. The round-trip test then runs
 * polint1 over each column in both directions. Finally scannedLookup, built on polint1, serves as
 * the slow reference for saturationTemperature and saturationPressure, with probesAround supplying
 * the inputs where the two are likeliest to part.
 */
#include <ptquery/interpolation.h>
#include <ptquery/saturation_lookup.h>
#include <ptquery/saturation_table.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ptquery {
namespace {

using Segment::HighSegment;
using Segment::LowSegment;

// The refrigerants whose data is the table's.
const std::vector<Refrigerant> kAll = [] {
    // Filled during static initialization, so refrigerantEntry has to work before the test bodies
    // start.
    std::vector<Refrigerant> fromTable;
    for (Refrigerant r : kAllRefrigerants)
        if (refrigerantEntry(r).fromTable())
            fromTable.push_back(r);
    return fromTable;
}();

// The last index of a segment: the count of intervals polint1 scans.
constexpr std::size_t lastIndex(Segment segment)
{
    return segment == LowSegment ? kLowSegmentPoints - 1 : kHighSegmentPoints - 1;
}

TEST(SaturationTable, GridAndSegments)
{
    const SaturationTable &table = SaturationTable::builtIn();
    EXPECT_EQ(lastIndex(LowSegment), 42U);
    EXPECT_EQ(lastIndex(HighSegment), 44U);
    const auto low = table.temperatures(LowSegment);
    const auto high = table.temperatures(HighSegment);
    ASSERT_EQ(low.size(), 43U);
    ASSERT_EQ(high.size(), 45U);
    // The checked rows are those where the spacing changes. Indices 2 to 12 cover 20 degrees in
    // ten intervals, 13 to 42 cover 29 degrees in 29, and in the high segment 30 to 39 cover 18
    // degrees in nine, followed by 20 degrees in four.
    EXPECT_EQ(low[0], -40);
    EXPECT_EQ(low[2], -30);
    EXPECT_EQ(low[12], -10);
    EXPECT_EQ(low[13], -9);
    EXPECT_EQ(low[42], 20);
    EXPECT_EQ(high[0], 21);
    EXPECT_EQ(high[29], 50);
    EXPECT_EQ(high[30], 52);
    EXPECT_EQ(high[39], 70);
    EXPECT_EQ(high[40], 75);
    EXPECT_EQ(high[44], 95);
}

TEST(SaturationTable, SidesShareAColumnExceptForTheBlends)
{
    const SaturationTable &table = SaturationTable::builtIn();
    for (Refrigerant r : kAll) {
        const bool blend = nameOf(r) == "R407C" || nameOf(r) == "R417A";
        // Compares addresses, not contents: two separate columns holding equal pressures would
        // still count as different. The sides of a refrigerant other than the two blends must
        // therefore return the very same object.
        EXPECT_EQ(&table.column(r, Side::LowSide) != &table.column(r, Side::HighSide), blend)
            << static_cast<int>(r);
    }
    // Index 0 of the low segment is the -40 row and index 44 of the high segment the 95 row, so
    // these cells tell the two sides apart at the table's outer ends.
    EXPECT_EQ(table.column(refrigerantNamed("R407C"), Side::LowSide).pressures(LowSegment)[0],
              121.2);
    EXPECT_EQ(table.column(refrigerantNamed("R407C"), Side::HighSide).pressures(LowSegment)[0],
              86.09);
    EXPECT_EQ(table.column(refrigerantNamed("R417A"), Side::LowSide).pressures(HighSegment)[44],
              3500);
    EXPECT_EQ(table.column(refrigerantNamed("R417A"), Side::HighSide).pressures(HighSegment)[44],
              3629.8);
}

TEST(SaturationTable, CorrectedCells)
{
    const SaturationTable &table = SaturationTable::builtIn();
    const auto r134a = table.column(refrigerantNamed("R134a"), Side::LowSide).pressures(LowSegment);
    EXPECT_EQ(r134a[0], 51.2);
    EXPECT_EQ(r134a[1], 66.1);
    EXPECT_EQ(r134a[2], 84.4);
    EXPECT_EQ(r134a[40], 537.2);
    const auto r417aLow =
        table.column(refrigerantNamed("R417A"), Side::LowSide).pressures(HighSegment);
    // These neighbours rise by 45.1 each: 2066.6, 2111.7, 2156.8.
    EXPECT_EQ(r417aLow[32], 2066.6);
    EXPECT_EQ(r417aLow[33], 2111.7);
    EXPECT_EQ(r417aLow[34], 2156.8);
}

// Every stored point looks up to its partner exactly, in both directions,
// from both ends of every column: no interpolation creeps in at a grid point.
TEST(SaturationTable, EveryPointRoundTripsExactly)
{
    const SaturationTable &table = SaturationTable::builtIn();
    for (Refrigerant r : kAll) {
        for (Side side : {Side::LowSide, Side::HighSide}) {
            for (Segment segment : {LowSegment, HighSegment}) {
                const auto temperatures = table.temperatures(segment);
                const auto pressures = table.column(r, side).pressures(segment);
                const std::size_t last = lastIndex(segment);
                for (std::size_t i = 0; i <= last; ++i) {
                    SCOPED_TRACE(std::to_string(static_cast<int>(r)) + " side " +
                                 std::to_string(static_cast<int>(side)) + " at " +
                                 std::to_string(temperatures[i]));
                    // A fresh optional for each direction keeps an earlier answer from passing as
                    // this one's.
                    std::optional<double> pressure;
                    polint1(temperatures, pressures, last, temperatures[i], pressure);
                    ASSERT_TRUE(pressure);
                    EXPECT_EQ(*pressure, pressures[i]);
                    std::optional<double> temperature;
                    // The same call with the arrays swapped. Two equal pressures in one segment
                    // could not give back two temperatures, so this also requires distinct
                    // pressures there.
                    polint1(pressures, temperatures, last, pressures[i], temperature);
                    ASSERT_TRUE(temperature);
                    EXPECT_EQ(*temperature, temperatures[i]);
                }
                // Just past either end nothing is found.
                std::optional<double> outside;
                polint1(temperatures, pressures, last, temperatures[0] - 0.5, outside);
                polint1(temperatures, pressures, last, temperatures[last] + 0.5, outside);
                polint1(pressures, temperatures, last, pressures[0] - 0.01, outside);
                polint1(pressures, temperatures, last, pressures[last] + 0.01, outside);
                EXPECT_FALSE(outside);
            }
        }
    }
}

// The lookups find their interval by bisection; the plain lookup is the
// full scan of polint1 over one segment, or over the two points of the step
// between them. Both must agree on every probe that can tell them apart: each
// stored point, its neighbouring doubles, the middles, and past both ends.
std::optional<double> scannedLookup(std::span<const double> lowFrom, std::span<const double> lowTo,
                                    std::span<const double> highFrom,
                                    std::span<const double> highTo, double probe, bool seamClosed)
{
    std::optional<double> result;
    // The seam between the segments: 20 and 21 when the probe is a temperature. A NaN fails both
    // comparisons below and falls through to the high-segment scan.
    const double top = lowFrom.back();
    const double bottom = highFrom.front();
    if (probe <= top) {
        polint1(lowFrom, lowTo, lowFrom.size() - 1, probe, result);
    } else if (seamClosed ? probe <= bottom : probe < bottom) {
        // The step belongs to neither segment, so it becomes a two-point table with last index 1;
        // a temperature of 20.5 lands here. A probe equal to bottom comes here only when
        // seamClosed is true, otherwise the high segment answers it.
        const double from[] = {top, bottom};
        const double to[] = {lowTo.back(), highTo.front()};
        polint1(from, to, 1, probe, result);
    } else {
        polint1(highFrom, highTo, highFrom.size() - 1, probe, result);
    }
    return result;
}

std::vector<double> probesAround(std::span<const double> low, std::span<const double> high)
{
    std::vector<double> probes{std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::infinity()};
    // Joining the segments makes the seam an ordinary gap, so its middle is probed too. Both
    // inputs must be ascending and non-empty for front and back to be the outer ends.
    std::vector<double> points(low.begin(), low.end());
    points.insert(points.end(), high.begin(), high.end());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = points[i];
        probes.insert(probes.end(), {x, std::nextafter(x, -1e9), std::nextafter(x, 1e9)});
        // The last point has no successor. With 43 and 45 points this gives 87 middles, next to
        // 264 probes at and beside the points and five special ones, 356 in all.
        if (i + 1 < points.size())
            probes.push_back((x + points[i + 1]) / 2);
    }
    probes.push_back(points.front() - 1);
    probes.push_back(points.back() + 1);
    return probes;
}

TEST(SaturationLookup, AgreesWithTheFullScan)
{
    const SaturationTable &table = SaturationTable::builtIn();
    const auto lowT = table.temperatures(LowSegment);
    const auto highT = table.temperatures(HighSegment);
    for (Refrigerant r : kAll) {
        for (Side side : {Side::LowSide, Side::HighSide}) {
            const PressureColumn &column = table.column(r, side);
            const auto lowP = column.pressures(LowSegment);
            const auto highP = column.pressures(HighSegment);
            for (double p : probesAround(lowP, highP)) {
                // Pressure lookups take the seam as closed at its upper end, temperature lookups
                // as open; the flag has to match the function compared.
                const auto expected = scannedLookup(lowP, lowT, highP, highT, p, true);
                const auto actual = saturationTemperature(column, p);
                // Optionals compare equal when both are empty or both hold equal doubles, so the
                // lookup must refuse the same probes and match the scan without any rounding
                // tolerance.
                ASSERT_EQ(actual, expected) << p;
            }
            for (double t : probesAround(lowT, highT)) {
                const auto expected = scannedLookup(lowT, lowP, highT, highP, t, false);
                const auto actual = saturationPressure(column, t);
                ASSERT_EQ(actual, expected) << t;
            }
        }
    }
}

} // namespace
} // namespace ptquery
