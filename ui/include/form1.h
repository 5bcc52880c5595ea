#pragma once

#include "form_window.h"

#include <ptquery/query_evaluator.h>

#include <QButtonGroup>

#include <initializer_list>
#include <optional>
#include <string>

class QLabel;
class QRadioButton;
class QTimer;

namespace ptquery {

class BannerLabel;
class GraphicButton;
class LineShape;
class ModeFrame;
class Notice;
class RefrigerantBox;
class ScrollingBanner;
class TextBox;

namespace Ui {

// The main window's controls, by their names in the layout.
struct Form1 {
    QLabel *Label9 = nullptr;
    RefrigerantBox *Combo1 = nullptr;
    GraphicButton *Command1 = nullptr;
    GraphicButton *Command3 = nullptr;
    GraphicButton *Command2 = nullptr;
    QLabel *Label1 = nullptr;
    TextBox *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    TextBox *Text2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    TextBox *Text3 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label6 = nullptr;
    TextBox *Text4 = nullptr;
    QLabel *Label8 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    LineShape *Line3 = nullptr;
    LineShape *Line4 = nullptr;
    LineShape *Line2 = nullptr;
    LineShape *Line1 = nullptr;
    ModeFrame *Frame1 = nullptr;
    ScrollingBanner *Picture2 = nullptr;
    BannerLabel *Label10 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace Ui

// The main window: refrigerant, lookup direction, the two inputs and the two
// results, with the maker's line scrolling along the bottom.
class Form1 : public FormWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

private:
    void createControls();
    void setUpTabOrder();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Label10_Click();
    void Option_Click(QueryMode mode);

    QueryMode selectedMode() const;
    void applyCaptions(QueryMode mode);
    void showResult(TextBox *box, const SideReport &side, const QString &note);
    void clearResults(std::initializer_list<TextBox *> boxes);
    void updateFocusStops();
    void announceResults();

    Ui::Form1 ui;
    QButtonGroup modes_;
    QueryEvaluator evaluator_;
    Notice *notice_ = nullptr;
};

} // namespace ptquery
