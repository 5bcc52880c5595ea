#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace ptquery {

// What a screen reader reads of a single-line text box, in place of what
// Qt 6.4 gives it. Qt's own answers an item of text asked for at the end of
// the text (word, line or sentence) by spinning for ever in
// QTextBoundaryFinder, so the program hangs; and it says each character
// has attributes of its own that end where they begin, so Orca, which reads
// a box run by run, drops the last character ("0.5" for "0.56"). Here every
// request is answered from the box's text in steps that always end, and the
// whole text is one run. Everything else is as Qt's.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *box() const;
    // The text a reader may have: none of a box that hides what is typed.
    QString contents() const;
    // An offset a caller gave, with -2 for the cursor and -1 for the end;
    // -1 when it lies outside the text.
    int resolve(int offset) const;
    void edit(const QString &text);
};

} // namespace ptquery
