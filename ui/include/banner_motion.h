#pragma once

#include <optional>

namespace ptquery {

// Where a banner's label stands, tick by tick: one line of text moving right
// to left through a strip, 20 twips a tick. The arithmetic is single
// precision and in twips; every value it meets is a whole number of twips, so
// it repeats exactly however long it runs.
class BannerMotion {
public:
    static constexpr float kStepTwips = 20;

    // restartInset: how many twips of the label are already inside the strip
    // on the tick after a restart.
    explicit BannerMotion(float restartInset) : restartInset_(restartInset) {}

    // One tick, with the label's and the strip's widths as they are now.
    // Returns the label's new left edge. The edge lags one tick behind the
    // position: the tick that restarts still puts the label at its last place.
    float tick(float labelWidth, float stripWidth);

private:
    float restartInset_;
    // Where the next tick puts the label's right end; empty before tick 1.
    std::optional<float> position_;
};

} // namespace ptquery
