/*
 * Presents a QLineEdit to assistive technology as editable text. Reads by offset take the current
 * text from contents(), which is empty unless the echo mode is Normal, so a masked box gives none
 * of its characters away there. The lookups at, before and after an offset share one path:
 * resolve() settles the offset, itemEdges() divides the text, and span() or none() fills in the
 * reply. Changes to the text all end in edit(), which respects the read-only flag and the
 * validator.
 */
#include "line_edit_accessible.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace ptquery {
namespace {

// An empty result tells the callers to treat the whole text as a single item.
std::optional<QTextBoundaryFinder::BoundaryType> finderType(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        // A box of one line is one line and one paragraph.
        return std::nullopt;
    }
}

// Where the items of `type` in `text` begin and end, in order, from 0 to the
// text's length: the item at an offset runs from the last edge at or before
// it to the next edge after it, as Qt's finder would have it.
QList<int> itemEdges(const QString &text, QAccessible::TextBoundaryType type)
{
    // For "ab cd" and words the edges are 0, 2, 3 and 5: the space is an item of its own. Empty
    // text gives just the 0, so a caller cannot count on two edges.
    QList<int> edges{0};
    const int length = int(text.size());
    if (const auto finderKind = finderType(type)) {
        // Boundaries that neither start nor end an item are left out, which joins the stretches on
        // both sides of them.
        QTextBoundaryFinder finder(*finderKind, text);
        // Each step moves on, and the finder answers -1 once past the end:
        // the loop ends on every text.
        for (int at = int(finder.toNextBoundary()); at > edges.back() && at < length;
             at = int(finder.toNextBoundary()))
            if (finder.boundaryReasons() &
                (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                edges << at;
    }
    // The loop stops short of the length, so it is added once here, whether or not a finder was
    // used.
    if (length > 0)
        edges << length;
    return edges;
}

// Callers pass -1 for an invalid offset, and a real position when the offset is good but no item
// is found.
QString none(int *startOffset, int *endOffset, int at)
{
    *startOffset = *endOffset = at;
    return QString();
}

QString span(const QString &text, int start, int end, int *startOffset, int *endOffset)
{
    *startOffset = start;
    *endOffset = end;
    return text.mid(start, end - start);
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{}

QLineEdit *LineEditAccessible::box() const
{
    return static_cast<QLineEdit *>(widget());
}

QString LineEditAccessible::contents() const
{
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
}

// Takes -2 as the cursor and -1 as the end of the text. The end itself is valid: with five
// characters, 5 stays 5 and 6 gives -1. In a masked box the length is 0, so a cursor further on
// also gives -1.
int LineEditAccessible::resolve(int offset) const
{
    const int length = characterCount();
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = length;
    return offset >= 0 && offset <= length ? offset : -1;
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    QString value;
    if (t == QAccessible::Value)
        value = contents();
    if (value.isEmpty())
        value = QAccessibleWidget::text(t);
    // The placeholder serves as description only when the base class has none to offer.
    if (value.isEmpty() && t == QAccessible::Description)
        value = box()->placeholderText();
    return value;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Going through edit() keeps a new value subject to the same checks as typed replacements.
    if (t == QAccessible::Value)
        edit(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    // The same test as in contents(): a box reported as a password field is one whose text reads
    // as empty.
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller gets a void pointer and casts it straight to the interface, so it must already
    // point at that base part of the object.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
}

int LineEditAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection at most, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // QString::mid would take a negative length as "up to the end" and return too much.
    if (startOffset > endOffset)
        return QString();
    return contents().mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return int(contents().size());
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    const QString text = contents();
    offset = resolve(offset);
    if (offset < 0)
        return none(startOffset, endOffset, -1);
    // At the end of the text the one line is still the line there; no
    // character, word or sentence begins there.
    if (offset == text.size())
        return finderType(boundaryType) || text.isEmpty()
                   ? none(startOffset, endOffset, offset)
                   : span(text, 0, offset, startOffset, endOffset);
    // The offset is now below the length, so an edge lies on each side of it. In "ab cd", offset 3
    // finds 5 as the next edge and 3 as the one before, giving "cd".
    const QList<int> edges = itemEdges(text, boundaryType);
    const auto after = std::upper_bound(edges.begin(), edges.end(), offset);
    return span(text, *(after - 1), *after, startOffset, endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    const QString text = contents();
    offset = resolve(offset);
    if (offset < 0)
        return none(startOffset, endOffset, -1);
    // One line has no line before it.
    if (!finderType(boundaryType))
        return none(startOffset, endOffset, 0);
    // The end of the text is a valid offset here: in "ab cd", 5 gives "cd", while 3 gives the
    // space from 2 to 3.
    const QList<int> edges = itemEdges(text, boundaryType);
    // The item that ends where the one at the offset begins.
    const auto itemStart = std::upper_bound(edges.begin(), edges.end(), offset) - 1;
    // The first item has nothing before it; empty text, with its single edge, ends here too.
    if (itemStart == edges.begin())
        return none(startOffset, endOffset, 0);
    return span(text, *(itemStart - 1), *itemStart, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    const QString text = contents();
    offset = resolve(offset);
    if (offset < 0)
        return none(startOffset, endOffset, -1);
    // Nor a line after it.
    if (!finderType(boundaryType))
        return none(startOffset, endOffset, int(text.size()));
    const QList<int> edges = itemEdges(text, boundaryType);
    // The item that begins where the one at the offset ends.
    const auto itemEnd = std::upper_bound(edges.begin(), edges.end(), offset);
    // The first test catches an offset at the end of the text, the second an offset within the
    // last item.
    if (itemEnd == edges.end() || itemEnd + 1 == edges.end())
        return none(startOffset, endOffset, int(text.size()));
    return span(text, *itemEnd, *(itemEnd + 1), startOffset, endOffset);
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString text = contents();
    if (offset < 0 || offset >= text.size())
        return QRect();
    // This layout serves only to measure distances along the line; the box's own scrolling comes
    // in through its cursor rectangle.
    QTextLayout layout(text, box()->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The box says where its cursor stands, at the middle of the rectangle
    // it gives for it; the character lies as far from there as the layout
    // says.
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The place in the box where the layout's zero falls. With the cursor's middle at 41 and its
    // layout position at 30, the origin is 11, and a character from 20 to 27 lies from 31 to 38.
    const qreal origin = cursor.x() + cursor.width() / 2.0 - line.cursorToX(cursorPosition());
    const qreal left = origin + line.cursorToX(offset);
    const qreal right = origin + line.cursorToX(offset + 1);
    const QRect inBox(qRound(std::min(left, right)), cursor.y(),
                      std::max(1, qRound(std::abs(right - left))), cursor.height());
    // Clipping drops what is scrolled out of view; the result is in screen coordinates.
    return (inBox & box()->rect()).translated(box()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The start is visited last, so it is in view even when the whole range does not fit, and the
    // cursor stays there.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The box draws its text in one font and colour: one run, with nothing
    // to say about it.
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return none(startOffset, endOffset, -1);
    *startOffset = 0;
    *endOffset = length;
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // The real text, not contents(): an insertion into a masked box would otherwise lose what it
    // holds. Offsets out of range are refused, and -1 and -2 have no special meaning here.
    const QString now = box()->text();
    if (startOffset < 0 || startOffset > endOffset || endOffset > now.size())
        return;
    edit(QString(now).replace(startOffset, endOffset - startOffset, text));
}

void LineEditAccessible::edit(const QString &text)
{
    if (box()->isReadOnly())
        return;
    // A validator may rewrite the text and position it is given, so it gets local copies, and its
    // version of the text is what is set. Input that is merely Intermediate is refused.
    QString candidate = text;
    int position = 0;
    if (const QValidator *validator = box()->validator();
        validator && validator->validate(candidate, position) != QValidator::Acceptable)
        return;
    box()->setText(candidate);
}

} // namespace ptquery
