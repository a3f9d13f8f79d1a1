/*
 * Checks the sprite rect and the fill amount that an image computes from its fields, without a
 * scene.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UITestScene.h"

namespace engine {
namespace {

using testing::Near;

TEST(ImageTest, PreserveAspectCentresTheSpriteInsideTheRect) {
    Image image;
    const Rect wide{{0, 0}, {400, 100}};
    const Rect tall{{0, 0}, {100, 400}};
    EXPECT_TRUE(Near(image.SpriteRect(wide, 1), wide)) << "off unless asked";
    image.preserveAspect = true;
    // The ratio is width over height. Ratio 1 in 400 x 100 gives 100 x 100 with 150 free on both
    // sides; ratio 2 in 100 x 400 gives 100 x 50.
    EXPECT_TRUE(Near(image.SpriteRect(wide, 1), {{150, 0}, {250, 100}}));
    EXPECT_TRUE(Near(image.SpriteRect(tall, 2), {{0, 175}, {100, 225}}));
    EXPECT_TRUE(Near(image.SpriteRect(wide, 0), wide)) << "unknown ratio";
}

TEST(ImageTest, FillAmountReadsClamped) {
    Image image;
    image.fillAmount = 1.5f;
    EXPECT_FLOAT_EQ(image.clampedFillAmount(), 1.0f);
    image.fillAmount = -1;
    EXPECT_FLOAT_EQ(image.clampedFillAmount(), 0.0f);
    // NaN fails both comparisons of an ordinary clamp and would come through unchanged, so it
    // needs its own answer, 0.
    image.fillAmount = NAN;
    EXPECT_FLOAT_EQ(image.clampedFillAmount(), 0.0f);
}

}  // namespace
}  // namespace engine
