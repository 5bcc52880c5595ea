#pragma once

#include <QLabel>

namespace ptquery {

// A label of several wrapped lines. The Kai fonts Linux has are taller than
// the ones the window was laid out with, so where the lines would not all fit
// their box at the font's own line spacing, they are set closer, down to
// the font's em size.
class NoteLabel : public QLabel {
    Q_OBJECT

public:
    explicit NoteLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ptquery
