/*
 * Builds the Chinese note that explains one side's result. resultNote picks the lines that apply,
 * in a fixed order: how the typed text was read, then either the valid range or remarks on the
 * value found. The helpers above it each word one such remark from the report's fields and the
 * refrigerant's entry. A side with nothing to remark on gets an empty string.
 */
#include "result_notes.h"

#include <ptquery/text_rules.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace ptquery {
namespace {

QString fixed(double value, std::size_t decimals)
{
    return QString::fromStdString(formatFixed(value, decimals));
}

// What the side's text gave, where it was not simply a number.
QString readingNote(const SideReport &side)
{
    // An empty text and one without a number are settled first; the wording below is for a text
    // that was read in part.
    if (side.emptyText)
        return u"未输入，按 0 计算。"_s;
    if (side.noNumber)
        return u"“%1”不是数字，按 0 计算。"_s.arg(QString::fromStdString(side.unreadText));
    const QString read = side.readText.empty() ? u"0"_s : QString::fromStdString(side.readText);
    const QString unread = QString::fromStdString(side.unreadText).trimmed();
    QString note = u"按 %1 计算，“%2” 未读取"_s.arg(read, unread);
    // With "0" read and ",3" unread, the note says that 0 was used, that ",3" was not read, and
    // that the decimal point is ".". The full-width comma counts as well.
    if (unread.startsWith(u',') || unread.startsWith(u'，'))
        note += u"；小数点请用“.”"_s;
    return note + u"。"_s;
}

QString rangeNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode)
{
    const QString range = QString::fromUtf8(rangeName(refrigerant));
    // Here the input is a temperature, and its bounds are written as they are; pressure bounds get
    // the fixed decimals of MPa.
    if (!isPressureToTemperature(mode))
        return u"%1：%2 ~ %3 ℃。"_s.arg(range).arg(side.inputLow).arg(side.inputHigh);
    const QString kind = mode == QueryMode::GaugeToTemperature ? u"表压"_s : u"绝对压力"_s;
    const std::size_t decimals = decimalsOf(PressureUnit::MPa);
    return u"%1：%2 ~ %3 MPa（%4）。"_s.arg(range, fixed(side.inputLow, decimals),
                                            fixed(side.inputHigh, decimals), kind);
}

QString unreliableNote(Refrigerant refrigerant)
{
    return u"表格在 %1 ℃ 以上不可靠。"_s.arg(refrigerantEntry(refrigerant).reliableToCelsius);
}

QString curveNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode)
{
    const bool bubble = side.curve == Curve::Bubble;
    const QString here = bubble ? u"泡点"_s : u"露点"_s;
    const QString other = bubble ? u"露点"_s : u"泡点"_s;
    const bool toTemperature = isPressureToTemperature(mode);
    const QString quantity = toTemperature ? u"温度"_s : u"压力"_s;
    const QString given = toTemperature ? u"同一压力下"_s : u"同一温度下"_s;
    const QString unit = toTemperature ? u" ℃"_s : u" MPa"_s;
    const std::size_t decimals = resultDecimals(mode);

    QString note = u"此值为%1%2；"_s.arg(here, quantity);
    // This return guards the dereferences of otherCurveValue below.
    if (!side.otherCurveValue)
        return note + u"%1的%2%3超出%4。"_s.arg(given, other, quantity,
                                                QString::fromUtf8(rangeName(refrigerant)));
    note += u"%1%2%3为 %4%5"_s.arg(given, other, quantity, fixed(*side.otherCurveValue, decimals),
                                   unit);
    // Where the data are not to be trusted, no glide is worth giving.
    if (side.unreliable)
        return note + u"。"_s + unreliableNote(refrigerant);
    // Tested before the gap is worded, so that crossed columns never yield a glide. Past this
    // point curveGap is dereferenced without a test and must be set.
    if (side.curvesCross)
        return note + u"。此处表中泡点与露点两列交叉，数据不可靠。"_s;
    if (toTemperature)
        return note + u"，温度滑移 %1 K。"_s.arg(fixed(*side.curveGap, decimals));
    return note + u"，两者相差 %1 MPa。"_s.arg(fixed(*side.curveGap, decimals));
}

QString criticalNote(Refrigerant refrigerant)
{
    const RefrigerantEntry &entry = refrigerantEntry(refrigerant);
    return u"高于 %1 的临界温度 %2 ℃：此为表中数值，并非饱和状态。"_s.arg(
        QString::fromLatin1(entry.name), QString::number(entry.criticalCelsius, 'f', 1));
}

} // namespace

QString resultNote(const SideReport &side, Refrigerant refrigerant, QueryMode mode)
{
    QStringList lines;
    // Unread text without a digit in it gets no reading note, as long as a number was found.
    if (side.emptyText || side.noNumber || side.unreadHasDigit)
        lines << readingNote(side);
    if (!side.value) {
        lines << rangeNote(side, refrigerant, mode);
    } else {
        // curveNote adds the warning about unreliable data itself, so only a single curve needs it
        // here.
        if (side.curve != Curve::Single)
            lines << curveNote(side, refrigerant, mode);
        else if (side.unreliable)
            lines << unreliableNote(refrigerant);
        if (side.aboveCriticalPoint)
            lines << criticalNote(refrigerant);
    }
    if (lines.isEmpty())
        return {};
    // The refrigerant first: a screen reader reaches the result boxes before
    // the refrigerant box.
    return QString::fromUtf8(refrigerantEntry(refrigerant).name) + u"："_s + lines.join(u'\n');
}

QString unknownRefrigerantNote(const QString &typed)
{
    QStringList names;
    for (const RefrigerantEntry &entry : kRefrigerants)
        names << QString::fromUtf8(entry.name);
    // Both texts go into one call of arg, which replaces the markers in a single pass: a "%2" in
    // the typed name stays as typed.
    return u"未知的制冷剂“%1”；请从列表中选择：%2。"_s.arg(typed, names.join(u"、"_s));
}

} // namespace ptquery
