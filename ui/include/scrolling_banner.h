#pragma once

#include "banner_motion.h"

#include <QWidget>

class QTimer;

namespace ptquery {

class BannerLabel;

// What sets one window's banner apart from the other's.
struct BannerLayout {
    const char *text;             // UTF-8
    int left, top, width, height; // the strip, in twips within the window
    int labelWidth;               // twips; the label does not size itself to its text
    float restartInset;           // see BannerMotion
    bool opensLink;               // a click, Enter or Space on it opens an address
};

// A window's banner: the borderless strip Picture2, the red label Label10
// moving through it, and the timer Timer1 that moves it every 30 ms from the
// moment the banner is made. The strip is opaque, so what the moving label
// uncovers is repainted here and never by the window behind. A banner that
// opens a link is one (LinkActivation): the strip is its Tab stop.
class ScrollingBanner : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTickMs = 30;

    ScrollingBanner(const BannerLayout &layout, QWidget *window);

    BannerLabel *label() const { return Label10; }
    QTimer *timer() const { return Timer1; }

    void stop();

private:
    void Timer1_Timer();

    BannerLabel *Label10;
    QTimer *Timer1;
    BannerMotion motion_;
};

} // namespace ptquery
