#pragma once

#include <optional>

class QWidget;

namespace ptquery {

class BannerLabel;

// One line of text moving right to left through a strip, 20 twips a tick.
// The arithmetic is single precision and in twips; every value it meets is a
// whole number of twips, so it repeats exactly however long it runs.
class ScrollingBanner {
public:
    static constexpr float kStepTwips = 20;
    // The windows' timers tick the banner this often.
    static constexpr int kTickMs = 30;

    // restartInset: how many twips of the label are already inside the
    // strip on the tick after a restart.
    ScrollingBanner(BannerLabel *label, const QWidget *strip, float restartInset);

    void tick();

    // Where the next tick puts the label's right end; empty before tick 1.
    std::optional<float> position() const { return position_; }

private:
    BannerLabel *label_;
    const QWidget *strip_;
    float restartInset_;
    std::optional<float> position_;
};

} // namespace ptquery
