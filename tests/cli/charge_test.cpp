// The charge check of the answers layer, with the numbers a technician works
// out by hand: a saturation temperature from the P-T lookup, the line
// temperature less it (or it less the line's), the target and its band.

#include <ptquery/charge.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ptquery::answers {
namespace {

const Units kMetric{};
const Units kImperial{PressureUnit::Psi, TemperatureUnit::Fahrenheit, Atmosphere::standard()};

ChargeArguments readings(const char *name, QueryMode mode, double low, double high,
                         double suctionLine, double liquidLine)
{
    ChargeArguments arguments;
    arguments.refrigerant = *refrigerantFromText(name);
    arguments.mode = mode;
    arguments.low = low;
    arguments.high = high;
    arguments.suctionLine = suctionLine;
    arguments.liquidLine = liquidLine;
    return arguments;
}

TEST(FixedOrificeTarget, TheTradesFormulaWithinItsRange)
{
    struct Case {
        double wetBulb, dryBulb;
        TemperatureUnit unit;
        std::optional<double> target; // none: the method does not apply
    };
    constexpr auto F = TemperatureUnit::Fahrenheit;
    constexpr auto C = TemperatureUnit::Celsius;
    const Case cases[] = {
        {63, 85, F, 12},                    // (189 - 80 - 85) / 2
        {67, 95, F, 13},                    // (201 - 80 - 95) / 2
        {50, 55, F, 7.5},                   // both lowest ends
        {76, 115, F, 16.5}, {56, 78, F, 5}, // the least target the method gives
        {60, 100, F, {}},                   // 0 °F: too dry or too hot for it
        {61, 95, F, {}},                    // (183 - 80 - 95) / 2 = 4 °F
        {49, 85, F, {}},                    // wet bulb below 50 °F
        {77, 85, F, {}},                    // above 76 °F
        {63, 54, F, {}},                    // dry bulb below 55 °F
        {63, 116, F, {}},                   // above 115 °F
        {17, 29, C, 6.56},                  // 62.6 °F and 84.2 °F: 11.8 °F, x 5/9 K
        {10, 13, C, 4.06},                  // 50 °F and 55.4 °F: 7.3 °F
        {9.9, 20, C, {}},                   // just below 50 °F
    };
    for (const Case &c : cases) {
        const FixedOrificeTarget target = fixedOrificeTarget(c.wetBulb, c.dryBulb, c.unit);
        SCOPED_TRACE(std::to_string(c.wetBulb) + " / " + std::to_string(c.dryBulb));
        ASSERT_EQ(target.superheat.has_value(), c.target.has_value()) << target.whyNot;
        if (c.target)
            EXPECT_NEAR(*target.superheat, *c.target, 0.005);
        else
            EXPECT_FALSE(target.whyNot.empty());
    }
    EXPECT_EQ(fixedOrificeTarget(9.9, 20, C).whyNot,
              "室内湿球温度 9.9 °C 不在此法适用的 10 ~ 24.44 °C 之内");
    EXPECT_EQ(fixedOrificeTarget(63, 116, F).whyNot,
              "室外干球温度 116 °F 不在此法适用的 55 ~ 115 °F 之内");
    EXPECT_EQ(fixedOrificeTarget(60, 100, F).whyNot, "按此工况算得的目标过热度 0.00 °F 小于 5 °F");
}

// R22 at 68 psig is 39.64 °F and at 250 psig 117.14 °F (the lookup's); a
// fixed orifice at WB 63 °F and DB 85 °F wants 12 ± 5 °F of superheat.
TEST(ChargeCheck, FixedOrificeVerdictsByTheSuperheatBand)
{
    struct Case {
        double suctionLine;
        const char *superheat;
        std::optional<Verdict> verdict;
    };
    const Case cases[] = {
        {56.64, "17.00", Verdict::Within},    // the band's top edge is inside it
        {56.65, "17.01", Verdict::TooLittle}, // a starved evaporator
        {46.64, "7.00", Verdict::Within},     {46.63, "6.99", Verdict::TooMuch},
        {39.64, "0.00", Verdict::TooMuch}, // no superheat at all
        {38, "-1.64", Verdict::TooMuch},
    };
    for (const Case &c : cases) {
        ChargeArguments arguments =
            readings("R22", QueryMode::GaugeToTemperature, 68, 250, c.suctionLine, 110);
        arguments.metering = Metering::FixedOrifice;
        arguments.indoorWetBulb = 63;
        arguments.outdoorDryBulb = 85;
        const ChargeCheck check = checkCharge(arguments, kImperial);
        SCOPED_TRACE(c.suctionLine);
        ASSERT_TRUE(check.superheat.value);
        EXPECT_EQ(fixed(*check.superheat.value, 2), c.superheat);
        EXPECT_EQ(fixed(*check.superheat.saturation, 2), "39.64");
        ASSERT_TRUE(check.target && check.target->value);
        EXPECT_EQ(*check.target->value, 12);
        EXPECT_EQ(check.target->verdict, c.verdict);
        // Zero or negative superheat is said as what it is.
        EXPECT_EQ(check.superheat.finding.empty(), c.suctionLine > 39.64);
    }
    ChargeArguments arguments = readings("R22", QueryMode::GaugeToTemperature, 68, 250, 60, 110);
    arguments.metering = Metering::FixedOrifice;
    arguments.indoorWetBulb = 63;
    arguments.outdoorDryBulb = 85;
    const ChargeCheck check = checkCharge(arguments, kImperial);
    EXPECT_EQ(render(check, Rendering::Text).text,
              "R22 充注检查（表压，外界大气压 101.325 kPa）\n"
              "过热度：20.36 °F（吸气管 60 °F − 饱和温度 39.64 °F；低压侧表压 68 psi）\n"
              "过冷度：7.14 °F（饱和温度 117.14 °F − 液管 110 °F；高压侧表压 250 psi）\n"
              "固定节流（毛细管、节流孔）：目标过热度 12.00 °F ± 5 °F（室内湿球 63 °F、室外干球 "
              "85 °F，按 (3 × 湿球 − 80 − 干球) / 2 °F 计）\n"
              "判断：充注量可能偏少（过热度 20.36 °F 高于 7.00 ~ 17.00 °F）\n");
}

// R410A at 2.5 MPa gauge condenses at 42.73 °C; a valve's default target
// is 5.5 ± 2 K, the nameplate's where given.
TEST(ChargeCheck, ExpansionValveVerdictsByTheSubcoolingBand)
{
    struct Case {
        double liquidLine;
        std::optional<double> target;
        const char *subcooling;
        Verdict verdict;
    };
    const Case cases[] = {
        {37.23, {}, "5.50", Verdict::Within},
        {39.23, {}, "3.50", Verdict::Within},
        {39.24, {}, "3.49", Verdict::TooLittle},
        {35.22, {}, "7.51", Verdict::TooMuch},
        {36, 4, "6.73", Verdict::TooMuch},
        {43, 4, "-0.27", Verdict::TooLittle}, // flash gas before the valve
    };
    for (const Case &c : cases) {
        ChargeArguments arguments =
            readings("R410A", QueryMode::GaugeToTemperature, 0.8, 2.5, 12, c.liquidLine);
        arguments.metering = Metering::ExpansionValve;
        arguments.targetSubcooling = c.target;
        const ChargeCheck check = checkCharge(arguments, kMetric);
        SCOPED_TRACE(c.liquidLine);
        ASSERT_TRUE(check.subcooling.value);
        EXPECT_EQ(fixed(*check.subcooling.value, 2), c.subcooling);
        EXPECT_EQ(check.target->defaultValue, !c.target);
        EXPECT_EQ(check.target->verdict, c.verdict);
        EXPECT_EQ(check.subcooling.finding.empty(), *check.subcooling.value >= 0);
    }
    EXPECT_EQ(verdictWords(Verdict::TooLittle), "充注量可能偏少");
    EXPECT_EQ(verdictWords(Verdict::TooMuch), "充注量可能偏多");
    EXPECT_EQ(verdictWords(Verdict::Within), "在范围内");
}

// A blend's superheat is read against the dew point and its subcooling
// against the bubble point, whichever column each side's lookup reads: the
// same numbers as the superheat and subcool answers and the lookup.
TEST(ChargeCheck, ABlendReadsTheDewAndBubbleCurves)
{
    const ChargeCheck table =
        checkCharge(readings("R407C", QueryMode::GaugeToTemperature, 0.45, 2.0, 12, 36), kMetric);
    EXPECT_EQ(table.superheat.curve, Curve::Dew);
    EXPECT_TRUE(table.superheat.otherColumn);
    EXPECT_EQ(fixed(*table.superheat.value, 2), "6.77"); // 12 - 5.23, as `superheat` says
    const LineResult subcool =
        readLine({LineReading::Subcooling, table.arguments.refrigerant, 2.0, 36}, kMetric);
    EXPECT_EQ(table.subcooling.curve, Curve::Bubble);
    EXPECT_EQ(table.subcooling.saturation, subcool.shownSaturation);
    EXPECT_EQ(fixed(*table.subcooling.value, 2), fixed(*subcool.difference, 2));
    EXPECT_NE(columnNote(table).find("过热度按同一压力下的露点"), std::string::npos);

    // Typed as saturation temperatures: 2 °C on the bubble column is
    // 0.504 MPa gauge, whose dew point is 8.05 °C.
    const ChargeCheck temperatures =
        checkCharge(readings("R407C", QueryMode::TemperatureToGauge, 2, 45, 12, 36), kMetric);
    EXPECT_EQ(fixed(*temperatures.superheat.pressure, 3), "0.504");
    EXPECT_EQ(fixed(*temperatures.superheat.saturation, 2), "8.05");
    EXPECT_EQ(fixed(*temperatures.superheat.value, 2), "3.95");

    // A computed blend's low side reads its dew curve itself: the typed
    // temperature is the dew point.
    const ChargeCheck computed =
        checkCharge(readings("R454B", QueryMode::TemperatureToGauge, 3, 42, 12, 38), kMetric);
    EXPECT_FALSE(computed.superheat.otherColumn);
    EXPECT_EQ(*computed.superheat.saturation, 3);
    EXPECT_EQ(fixed(*computed.superheat.pressure, 3), "0.701");
    EXPECT_EQ(*computed.subcooling.value, 4);
    EXPECT_EQ(columnNote(computed), "");
    EXPECT_NE(figureSentence(computed.superheat, computed).find("露点 3.00 °C"), std::string::npos);
}

TEST(ChargeCheck, SaysWhatItCannotJudge)
{
    // A fixed orifice is not how a supermarket's R404A is fed.
    ChargeArguments refrigeration =
        readings("R404A", QueryMode::GaugeToTemperature, 0.3, 1.6, -5, 30);
    refrigeration.metering = Metering::FixedOrifice;
    refrigeration.indoorWetBulb = 17;
    refrigeration.outdoorDryBulb = 29;
    const ChargeCheck notOffered = checkCharge(refrigeration, kMetric);
    EXPECT_FALSE(notOffered.target->value);
    EXPECT_FALSE(notOffered.target->verdict);
    EXPECT_NE(targetSentence(notOffered).find("该方法不适用：此法只用于舒适性空调"),
              std::string::npos);
    for (const char *cascade : {"R23", "R744", "R1270", "R134a", "R1234yf"})
        EXPECT_FALSE(offersFixedOrifice(*refrigerantFromText(cascade))) << cascade;
    for (const char *cascade : {"R14", "R508B", "R1150", "R123", "R404A", "R422A"})
        EXPECT_FALSE(offersFixedOrifice(*refrigerantFromText(cascade))) << cascade;
    // R22's drop-in retrofits keep the unit's piston, and so its method.
    for (const char *retrofit : {"R421A", "R422B", "R422D", "R427A", "R434A"})
        EXPECT_TRUE(offersFixedOrifice(*refrigerantFromText(retrofit))) << retrofit;

    // A reading outside the data gives no figure, and no verdict rests on it.
    ChargeArguments outside = readings("R410A", QueryMode::GaugeToTemperature, 9, 2.5, 12, 36);
    outside.metering = Metering::FixedOrifice;
    outside.indoorWetBulb = 17;
    outside.outdoorDryBulb = 29;
    const ChargeCheck check = checkCharge(outside, kMetric);
    EXPECT_FALSE(check.superheat.value);
    EXPECT_NE(check.superheat.outOfRange.find("低压侧压力超出表格范围（"), std::string::npos)
        << check.superheat.outOfRange;
    EXPECT_FALSE(check.target->verdict);
    const Answer answer = render(check, Rendering::Text);
    EXPECT_EQ(answer.status, 1);
    EXPECT_NE(answer.text.find("判断：无法判断：过热度无法计算"), std::string::npos) << answer.text;
}

// A compound gauge's vacuum scale on the low side beside a high side in psi:
// 10 inHg below the air is R1233zd(E)'s 7.78 °C, as `superheat` says.
TEST(ChargeCheck, TakesALowSideInInchesOfMercury)
{
    ChargeArguments chiller = readings("R1233zd(E)", QueryMode::GaugeToTemperature, 10, 7, 12, 30);
    chiller.lowPressureUnit = PressureUnit::InHg;
    Units psi = kMetric;
    psi.pressure = PressureUnit::Psi;
    const ChargeCheck check = checkCharge(chiller, psi);
    EXPECT_EQ(fixed(*check.superheat.saturation, 2), "7.78");
    EXPECT_EQ(fixed(*check.superheat.value, 2), "4.22");
    EXPECT_NE(figureSentence(check.superheat, check).find("低压侧表压 10 inHg（真空）"),
              std::string::npos);
    EXPECT_NE(figureSentence(check.subcooling, check).find("高压侧表压 7 psi）"),
              std::string::npos);
}

// A page checks what its boxes hold: a figure whose reading or line
// temperature is missing is not asked, and the other stands alone; the
// sentences in the page's symbols.
TEST(ChargeCheck, AFigureAloneInThePagesSymbols)
{
    ChargeArguments arguments = readings("R22", QueryMode::GaugeToTemperature, 68, 250, 60, 110);
    arguments.high.reset();
    arguments.metering = Metering::FixedOrifice;
    arguments.indoorWetBulb = 63;
    arguments.outdoorDryBulb = 85;
    const ChargeCheck check = checkCharge(arguments, kImperial, NoteStyle::Sentence);
    EXPECT_TRUE(check.superheat.asked);
    EXPECT_FALSE(check.subcooling.asked);
    EXPECT_EQ(figureSentence(check.subcooling, check), "");
    EXPECT_EQ(figureSentence(check.superheat, check),
              "过热度：20.36 ℉（吸气管 60 ℉ − 饱和温度 39.64 ℉；低压侧表压 68 psi）");
    EXPECT_EQ(verdictSentence(check), "充注量可能偏少（过热度 20.36 ℉ 高于 7.00 ~ 17.00 ℉）");
    EXPECT_EQ(render(check, Rendering::Text).status, 0);
    // A valve judged by the figure not asked: no verdict, and why.
    arguments.metering = Metering::ExpansionValve;
    EXPECT_EQ(verdictSentence(checkCharge(arguments, kImperial, NoteStyle::Sentence)),
              "无法判断：过冷度未计算");
    EXPECT_EQ(chargeMassMistake(0, "充注量", "0"), "充注量“0”应大于 0 且不大于 100000 kg");
    EXPECT_EQ(chargeMassMistake(1.5, "充注量", "1.5"), "");
}

// The low side of a lookup read on a compound gauge's vacuum scale, the
// high side in psi: each side in its own unit, its range too.
TEST(Lookup, ALowSideOnTheVacuumScale)
{
    Units psi = kMetric;
    psi.pressure = PressureUnit::Psi;
    LookupArguments asked{*refrigerantFromText("R1233zd(E)"), QueryMode::GaugeToTemperature, 10, 7};
    asked.lowPressureUnit = PressureUnit::InHg;
    const Lookup lookup = lookUp(asked, psi);
    ASSERT_EQ(lookup.sides.size(), 2u);
    EXPECT_EQ(lookup.sides[0].inputUnit, PressureUnit::InHg);
    EXPECT_TRUE(lookup.sides[0].inputVacuum);
    EXPECT_EQ(fixed(*lookup.sides[0].value, 2), "7.78");
    EXPECT_EQ(lookup.sides[1].inputUnit, PressureUnit::Psi);
    EXPECT_FALSE(lookup.sides[1].inputVacuum);
    EXPECT_EQ(statedRangeOf(lookup, lookup.sides[0]).lowUnit, PressureUnit::InHg);
    EXPECT_EQ(statedRangeOf(lookup, lookup.sides[1]).lowUnit, PressureUnit::Psi);
}

TEST(LineTemperature, TakenWithinAMarginOfTheRefrigerantsRange)
{
    struct Case {
        const char *refrigerant;
        TemperatureUnit unit;
        double low, high;
    };
    const Case cases[] = {
        {"R22", TemperatureUnit::Celsius, -140, 195},    // the table's -40 to 95 °C
        {"R22", TemperatureUnit::Fahrenheit, -220, 383}, // -40 to 203 °F
        {"R23", TemperatureUnit::Celsius, -200, 127},    // a cascade's -150 °C lines taken
        {"R744", TemperatureUnit::Celsius, -157, 131},   // -56.058 to 30.978 °C, rounded out
    };
    for (const Case &c : cases) {
        const TemperatureLimits limits =
            lineTemperatureLimits(*refrigerantFromText(c.refrigerant), c.unit);
        EXPECT_EQ(limits.low, c.low) << c.refrigerant;
        EXPECT_EQ(limits.high, c.high) << c.refrigerant;
    }
    const Refrigerant r22 = *refrigerantFromText("R22");
    EXPECT_EQ(lineTemperatureMistake(r22, -300, TemperatureUnit::Celsius, "管路温度", "-300"),
              "管路温度“-300”低于绝对零度（-273.15 °C）；R22 的管路温度应在 -140 ~ 195 °C 之间");
    EXPECT_EQ(lineTemperatureMistake(r22, 196, TemperatureUnit::Celsius, "管路温度", "196"),
              "管路温度“196”超出可取的范围：R22 的管路温度应在 -140 ~ 195 °C 之间（表格范围 -40 "
              "~ 95 °C 两端各外延 100 K）");
    EXPECT_EQ(lineTemperatureMistake(r22, 195, TemperatureUnit::Celsius, "管路温度", "195"), "");
    EXPECT_EQ(lineTemperatureMistake(*refrigerantFromText("R23"), -150, TemperatureUnit::Celsius,
                                     "管路温度", "-150"),
              "");

    const ChargeArgumentNames names{"吸气管温度", "液管温度", "室内湿球温度", "室外干球温度",
                                    "目标过冷度"};
    ChargeArguments arguments = readings("R410A", QueryMode::GaugeToTemperature, 0.8, 2.5, 12, 36);
    EXPECT_EQ(chargeMistake(arguments, kMetric, names), "");
    arguments.liquidLine = 1e300;
    EXPECT_NE(chargeMistake(arguments, kMetric, names).find("液管温度“1e+300”超出可取的范围"),
              std::string::npos);
    arguments.liquidLine = 36;
    arguments.metering = Metering::ExpansionValve;
    arguments.targetSubcooling = 0;
    EXPECT_EQ(chargeMistake(arguments, kMetric, names), "目标过冷度“0”应大于 0 且不大于 30 K");
    arguments.metering = Metering::FixedOrifice;
    arguments.indoorWetBulb = -500;
    EXPECT_EQ(chargeMistake(arguments, kImperial, names),
              "室内湿球温度“-500”低于绝对零度（-459.67 °F）");
}

// GWP beside the safety class, and where it is from; a charge's CO₂
// equivalent from the GWP as shown.
TEST(Gwp, SaysTheFigureAndItsSource)
{
    const Refrigerant r410a = refrigerantNamed("R410A");
    EXPECT_EQ(gwpShort(r410a), "GWP 2088");
    EXPECT_EQ(gwpNote(r410a),
              "GWP（100 年）2088：按质量分数加权，R32 675 × 50 % + R125 3500 × 50 %；"
              "R32、R125 出自 IPCC AR4 第一工作组报告（2007）第 2 章表 2.14");
    EXPECT_EQ(co2EquivalentText(r410a, 1.5), "1.5 kg × 2088 = 3.13 t CO₂ 当量");
    EXPECT_EQ(co2Equivalent(r410a, 1.5), 3.132);
    EXPECT_EQ(co2EquivalentText(refrigerantNamed("R404A"), 12), "12 kg × 3922 = 47.1 t CO₂ 当量");
    EXPECT_EQ(co2EquivalentText(refrigerantNamed("R290"), 0.15),
              "0.15 kg × 3 = 0.000450 t CO₂ 当量");
    EXPECT_EQ(gwpNote(refrigerantNamed("R1234yf")),
              "GWP（100 年）0.501，出自 IPCC AR6 第一工作组报告（2021）第 7 章补充材料表 7.SM.7");
    const std::string r454b = gwpNote(refrigerantNamed("R454B"));
    EXPECT_NE(r454b.find("465：按质量分数加权，R32 675 × 68.9 % + R1234yf 0.501 × 31.1 %"),
              std::string::npos)
        << r454b;
}

} // namespace
} // namespace ptquery::answers
