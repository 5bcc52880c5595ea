#include "scrolling_banner.h"

#include "banner_label.h"
#include "window_platform.h"

#include <QWidget>

namespace ptquery {

ScrollingBanner::ScrollingBanner(BannerLabel *label, const QWidget *strip, float restartInset)
    : label_(label), strip_(strip), restartInset_(restartInset)
{}

void ScrollingBanner::tick()
{
    // The label's place lags one tick behind the position: the tick that
    // restarts still shows the label at its last place.
    float position = position_.value_or(0.0F);
    const auto labelWidth = static_cast<float>(label_->widthTwips());
    label_->setLeftTwips(position - labelWidth);
    position -= kStepTwips;
    if (position <= 0) {
        // The widths are read again here, so a resized label or strip takes
        // effect from the next pass.
        const auto width = static_cast<float>(label_->widthTwips());
        const auto stripWidth = static_cast<float>(pixelsToTwips(strip_->width()));
        position = width + stripWidth - restartInset_;
    }
    position_ = position;
}

} // namespace ptquery
