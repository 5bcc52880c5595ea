#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QTimer;

namespace ptquery {

class BannerLabel;
class GraphicButton;
class LogoBox;
class ScrollingBanner;

// The About window: the author's notes, the version, how to reach the maker,
// links that open the maker's web address or a new mail, and its own banner.
// There is at most one; each opening builds it afresh.
class Form2 : public QWidget {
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

private:
    Form2();
    void createControls();

    void Command1_Click();
    void Label1_Click();
    void Label6_Click();
    void Picture1_Click();
    void Label1_MouseMove();
    void Label6_MouseMove();
    void Picture1_MouseMove();
    void Form_MouseMove();
    void Timer1_Timer();

    void webOpen();

    QLabel *Label1 = nullptr;
    QLabel *Label6 = nullptr;
    LogoBox *Picture1 = nullptr;
    GraphicButton *Command1 = nullptr;
    QWidget *Picture2 = nullptr;
    BannerLabel *Label10 = nullptr;
    QTimer *Timer1 = nullptr;
    std::unique_ptr<ScrollingBanner> banner_;

    static Form2 *current_;
};

} // namespace ptquery
