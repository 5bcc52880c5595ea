#include "charge_command.h"

#include "argument_checks.h"
#include "usage_error.h"

#include <ptquery/charge.h>
#include <ptquery/names.h>
#include <ptquery/number_argument.h>

namespace ptquery::cli {
namespace {

using namespace ptquery::answers;

// The options as the check's mistakes name them.
constexpr ChargeArgumentNames kNames{"吸气管温度（--suction-line）", "液管温度（--liquid-line）",
                                     "室内湿球温度（--indoor-wb）", "室外干球温度（--outdoor-db）",
                                     "目标过冷度（--target-subcooling）"};

} // namespace

void declareCharge(CLI::App &app, ChargeCommand &charge, std::string &refrigerant,
                   const Arguments &arguments, const CLI::Validator &refrigerantName,
                   const std::string &refrigerantHelp, std::vector<CLI::Option *> &options)
{
    CLI::App *command = app.add_subcommand(
        "charge", "由一组读数检查充注量：过热度（按露点）与过冷度（按泡点），目标与判断");
    command->add_option("REFRIGERANT", refrigerant, refrigerantHelp)
        ->required()
        ->transform(refrigerantName);
    command->add_option("LOW", charge.low, "低压侧（吸气）的读数：表压，或按 --mode")->required();
    command->add_option("HIGH", charge.high, "高压侧（液管）的读数，同上")->required();
    charge.modeOption =
        command
            ->add_option("--mode", charge.mode,
                         "读数的种类，同 lookup 的查询方式（默认 gauge-to-temp：两块压力表的表压）")
            ->type_name("MODE")
            ->transform(spellingAmong(arguments, modeNames(), "读数的种类（--mode）"));
    CLI::Option *suction =
        command->add_option("--suction-line", charge.suctionLine, "吸气管温度（蒸发器出口）")
            ->type_name("T")
            ->required();
    CLI::Option *liquid =
        command->add_option("--liquid-line", charge.liquidLine, "液管温度（冷凝器出口）")
            ->type_name("T")
            ->required();
    charge.wetBulbOption =
        command
            ->add_option("--indoor-wb", charge.wetBulb,
                         "室内回风湿球温度：按固定节流（毛细管、节流孔）判断，须与 --outdoor-db "
                         "同给")
            ->type_name("T");
    charge.dryBulbOption =
        command->add_option("--outdoor-db", charge.dryBulb, "室外进风干球温度")->type_name("T");
    charge.targetOption = command
                              ->add_option("--target-subcooling", charge.targetSubcooling,
                                           "铭牌上的目标过冷度：按膨胀阀（热力或电子）判断")
                              ->type_name("K");
    CLI::Option *valve =
        command->add_flag("--expansion-valve", charge.expansionValve,
                          "按膨胀阀判断；目标过冷度未给出时取常用值（5.5 K，即 10 °F）");
    charge.lowUnitOption =
        command
            ->add_option("--low-pressure-unit", charge.lowUnit,
                         "低压表的单位，另于 --pressure-unit：复合压力表的真空刻度 inHg，与 psi "
                         "同用")
            ->type_name("UNIT");
    charge.kilogramsOption =
        command->add_option("--charge-kg", charge.kilograms, "系统充注量，kg：给出 CO₂ 当量")
            ->type_name("KG");
    for (CLI::Option *option :
         {charge.modeOption, suction, liquid, charge.wetBulbOption, charge.dryBulbOption,
          charge.targetOption, valve, charge.lowUnitOption, charge.kilogramsOption})
        options.push_back(option);
    command->footer(
        "过热度 = 吸气管温度 − 低压侧露点（饱和）温度；过冷度 = 高压侧泡点（饱和）温度 − "
        "液管温度。固定节流的目标过热度为 (3 × 湿球 − 80 − 干球) / 2 °F，适用于湿球 "
        "50–76 °F、干球 55–115 °F；过热度容差 ±5 °F（±3 K），过冷度容差 ±3 °F（±2 K）。\n"
        "例：ptquery-cli charge R410A 0.8 2.5 --suction-line 15 --liquid-line 36 "
        "--indoor-wb 17 --outdoor-db 29");
    charge.command = command;
}

Answer chargeAnswer(const ChargeCommand &charge, Refrigerant refrigerant, const Units &units,
                    Rendering rendering, const Arguments &arguments)
{
    ChargeArguments asked;
    asked.refrigerant = refrigerant;
    asked.mode =
        charge.modeOption->count() > 0 ? *modeFromKey(charge.mode) : QueryMode::GaugeToTemperature;
    const std::string reading =
        isPressureToTemperature(asked.mode) ? std::string("压力") : std::string("温度");
    // One method: the air's target for a fixed orifice, or the nameplate's
    // for a valve.
    const bool orifice = charge.wetBulbOption->count() > 0 || charge.dryBulbOption->count() > 0;
    const bool valve = charge.expansionValve || charge.targetOption->count() > 0;
    if (orifice && valve)
        throw UsageError{"固定节流（--indoor-wb、--outdoor-db）与膨胀阀（--target-subcooling、"
                         "--expansion-valve）只能按一种判断"};
    if (orifice && (charge.wetBulbOption->count() == 0 || charge.dryBulbOption->count() == 0))
        throw UsageError{"固定节流的目标须由 --indoor-wb 与 --outdoor-db 一同求出"};
    asked.low = numberArgument("低压侧" + reading + "（LOW）", arguments.typed(charge.low));
    asked.high = numberArgument("高压侧" + reading + "（HIGH）", arguments.typed(charge.high));
    asked.suctionLine =
        numberArgument(std::string(kNames.suctionLine), arguments.typed(charge.suctionLine));
    asked.liquidLine =
        numberArgument(std::string(kNames.liquidLine), arguments.typed(charge.liquidLine));
    if (orifice) {
        asked.metering = Metering::FixedOrifice;
        asked.indoorWetBulb =
            numberArgument(std::string(kNames.indoorWetBulb), arguments.typed(charge.wetBulb));
        asked.outdoorDryBulb =
            numberArgument(std::string(kNames.outdoorDryBulb), arguments.typed(charge.dryBulb));
    }
    if (valve)
        asked.metering = Metering::ExpansionValve;
    if (charge.targetOption->count() > 0)
        asked.targetSubcooling = numberArgument(std::string(kNames.targetSubcooling),
                                                arguments.typed(charge.targetSubcooling));
    if (charge.lowUnitOption->count() > 0) {
        // A low-side gauge in a unit of its own: the vacuum scale of a
        // compound gauge, beside its other scale.
        const std::string typed = arguments.typed(charge.lowUnit);
        const std::optional<PressureUnit> unit = pressureUnitNamed(typed);
        const std::string what = "低压表的单位（--low-pressure-unit）";
        if (!unit)
            throw UsageError{"未知的" + what + "“" + echoed(typed) + "”"};
        if (*unit != units.pressure &&
            !(isVacuumScale(*unit) && unitRow(*unit).otherwise == units.pressure))
            throw UsageError{what + std::string(unitRow(*unit).asciiSymbol) + " 不能与 " +
                             std::string(unitRow(units.pressure).asciiSymbol) +
                             " 同用：真空刻度只与其压力表的另一刻度同用（inHg 与 psi）"};
        if (*unit != units.pressure)
            asked.lowPressureUnit = unit;
    }
    if (charge.kilogramsOption->count() > 0) {
        const std::string what = "充注量（--charge-kg）";
        const std::string typed = arguments.typed(charge.kilograms);
        asked.kilograms = numberArgument(what, typed);
        if (std::string mistake = chargeMassMistake(*asked.kilograms, what, typed);
            !mistake.empty())
            throw UsageError{mistake};
    }
    if (std::string mistake = chargeMistake(asked, units, kNames); !mistake.empty())
        throw UsageError{mistake};
    return render(checkCharge(asked, units), rendering);
}

} // namespace ptquery::cli
