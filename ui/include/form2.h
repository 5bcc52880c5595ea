#pragma once

#include "form_window.h"

class QLabel;
class QTimer;

namespace ptquery {

class BannerLabel;
class GraphicButton;
class LinkLabel;
class LogoBox;
class NoteLabel;
class ScrollingBanner;

namespace Ui {

// The About window's controls, by their names in the layout.
struct Form2 {
    NoteLabel *Label2 = nullptr;
    NoteLabel *Label8 = nullptr;
    QLabel *Label3 = nullptr;
    LogoBox *Picture1 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr;
    GraphicButton *Command1 = nullptr;
    LinkLabel *Label1 = nullptr;
    LinkLabel *Label6 = nullptr;
    ScrollingBanner *Picture2 = nullptr;
    BannerLabel *Label10 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace Ui

// The About window: the author's notes, the version, how to reach the maker,
// links that open the maker's web address or a new mail, and its own banner.
// There is at most one; each opening builds it afresh.
class Notice;

class Form2 : public FormWindow {
    Q_OBJECT

public:
    // Shows the About window, making it first if none is open.
    static Form2 *showAbout();
    // The open About window, if any.
    static Form2 *current();

    // The maker's web address, the target of every web link. Reading it makes
    // no window.
    static QString linkText();

    ~Form2() override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    Form2();
    void createControls();
    QString windowText() const;

    void Command1_Click();
    void Label1_Click();
    void Label6_Click();
    void Picture1_Click();
    void Label1_MouseMove();
    void Label6_MouseMove();
    void Picture1_MouseMove();
    void Form_MouseMove();

    void webOpen();

    Ui::Form2 ui;
    Notice *notice_ = nullptr;
    bool readAloud_ = false;

    static Form2 *current_;
};

} // namespace ptquery
