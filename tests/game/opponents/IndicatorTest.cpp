/*
 * Checks that a marker picks up the text of its child object and writes a distance to it as whole
 * metres, cut down and not rounded, with an empty text for a negative one.
 */
#include "game/opponents/Indicator.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

TEST(IndicatorTest, TheDistanceTextShowsWholeMetresAndNothingForANegativeDistance) {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateObject("Marker");
    engine::GameObject& label = scene.CreateObject("Distance", &go);
    auto& text = label.AddComponent<engine::Text>();
    auto& marker = go.AddComponent<Indicator>();
    // The label and its text exist before the marker is added, so they are there whenever it looks
    // for them.
    scene.FlushCreated();
    EXPECT_EQ(marker.distanceText, &text) << "the first text among its children";
    const struct {
        float distance;
        const char* shown;
    } cases[] = {{0, "0 m"}, {12.9f, "12 m"}, {-0.5f, ""}};
    for (const auto& c : cases) {
        marker.SetDistanceText(c.distance);
        EXPECT_EQ(text.text, c.shown) << c.distance;
    }
    scene.Teardown();
}

}  // namespace
}  // namespace game
