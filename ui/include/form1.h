#pragma once

#include <ptquery/query_evaluator.h>

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ptquery {

class BannerLabel;
class ScrollingBanner;

// The main window: refrigerant, lookup direction, the two inputs and the two
// results, with the maker's line scrolling along the bottom.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Shown in a result box whose side lies outside the table.
    static QString outOfRangeText();
    static QString tableRangeText();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void setUpTabOrder();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Label10_Click();
    void Option_Click(QueryMode mode);
    void Timer1_Timer();

    QueryMode selectedMode() const;
    void applyCaptions(QueryMode mode);
    void showResult(QLineEdit *box, const std::optional<std::string> &output);
    void updateFocusStops();

    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    std::array<QRadioButton *, 4> options_{}; // Option1 to Option4, in QueryMode order
    QWidget *Picture2 = nullptr;
    BannerLabel *Label10 = nullptr;
    QTimer *Timer1 = nullptr;

    QueryEvaluator evaluator_;
    std::unique_ptr<ScrollingBanner> banner_;
};

} // namespace ptquery
