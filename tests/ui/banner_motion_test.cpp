#include "banner_motion.h"

#include <gtest/gtest.h>

#include <vector>

namespace ptquery {
namespace {

struct Pass {
    const char *window;
    float width; // label and strip alike
    float inset;
    std::vector<std::pair<int, float>> leftAtTick;
};

TEST(BannerMotion, FollowsEachWindowsPass)
{
    const Pass passes[] = {
        {"main window",
         5775,
         500,
         {{1, -5775}, {2, 5275}, {3, 5255}, {554, -5765}, {555, 5275}, {556, 5255}}},
        {"about window", 3135, 0, {{1, -3135}, {2, 3135}, {3, 3115}, {315, -3125}, {316, 3135}}},
    };
    for (const Pass &pass : passes) {
        SCOPED_TRACE(pass.window);
        BannerMotion motion(pass.inset);
        int done = 0;
        float left = 0;
        for (const auto &[tick, expected] : pass.leftAtTick) {
            while (done < tick) {
                left = motion.tick(pass.width, pass.width);
                ++done;
            }
            EXPECT_EQ(left, expected) << "tick " << tick;
        }
    }
}

TEST(BannerMotion, RestartsWhenThePositionReachesZeroExactly)
{
    // 100 + 100 - 0 = 200 twips a pass: ten steps of 20 land on 0. Each
    // tick's left edge is the position the tick before left, less the
    // label's width.
    BannerMotion motion(0);
    EXPECT_EQ(motion.tick(100, 100), -100.0F); // tick 1 restarts from the empty position
    EXPECT_EQ(motion.tick(100, 100), 100.0F);  // so the position was 200
    for (int i = 0; i < 8; ++i)
        motion.tick(100, 100);
    EXPECT_EQ(motion.tick(100, 100), -80.0F); // position 20, still at its last place
    EXPECT_EQ(motion.tick(100, 100), 100.0F); // 0 counts as spent: 200 again
}

TEST(BannerMotion, KeepsTheSameCycleForAMillionTicks)
{
    BannerMotion motion(500);
    constexpr int kTicks = 1000000;
    float left = 0;
    for (int i = 0; i < kTicks; ++i)
        left = motion.tick(5775, 5775);
    // From tick 2 on, a pass of 553 places starting at 5275.
    EXPECT_EQ(left, 5275.0F - 20.0F * static_cast<float>((kTicks - 2) % 553));
}

TEST(BannerMotion, ReadsTheWidthsOfEachTick)
{
    BannerMotion motion(0);
    motion.tick(100, 100);
    EXPECT_EQ(motion.tick(150, 100), 50.0F); // the label's width as it is now
}

} // namespace
} // namespace ptquery
