#pragma once

#include <QComboBox>

namespace ptquery {

// The refrigerant box: an editable text field with the five names in its
// drop-down list. What is typed is queried exactly as it stands: it is never
// completed, re-cased or added to the list.
class RefrigerantBox : public QComboBox {
    Q_OBJECT

public:
    explicit RefrigerantBox(QWidget *parent = nullptr);
};

} // namespace ptquery
