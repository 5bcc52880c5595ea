#pragma once

#include <QComboBox>

namespace ptquery {

// The refrigerant box: an editable text field with the refrigerants' names in
// its drop-down list. What is typed is queried exactly as it stands: it is
// never completed, re-cased or added to the list. Every listed name shows
// whole in the field: where the widest would not fit in the window's font
// and the style at hand (its frame and arrow take their own room), the box's
// font is set a little smaller.
class RefrigerantBox : public QComboBox {
    Q_OBJECT

public:
    explicit RefrigerantBox(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitNames();

    QStringList names_;
};

} // namespace ptquery
