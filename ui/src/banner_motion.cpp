/*
 * Moves a label leftwards by tracking its right edge in twips.
 */
#include "banner_motion.h"

namespace ptquery {

float BannerMotion::tick(float labelWidth, float stripWidth)
{
    float position = position_.value_or(0.0F);
    const float left = position - labelWidth;
    position -= kStepTwips;
    // The next tick then returns stripWidth - restartInset_.
    if (position <= 0)
        position = labelWidth + stripWidth - restartInset_;
    position_ = position;
    return left;
}

} // namespace ptquery
