#pragma once

#include <QLabel>

namespace ptquery {

// A label that is a link: a Tab stop that Enter or Space opens as a click
// does (LinkActivation), with a dotted frame around its text while it has
// the keyboard focus.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ptquery
