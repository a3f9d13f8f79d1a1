/*
 * Checks how the level bar hands out marks from its pool and how a mark animates once it is given
 * a colour and a height. The tests work on the bar's own levelBarMarks after Build, without
 * opening the lobby. Expected heights and the default colour come from the controller's fields.
 */
#include "game/ui/LevelBarController.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class LevelBarControllerTest : public testing::InterfaceFixture {
protected:
    LevelBarController& Bar() {
        return *world->ui.mainPanel->gameObject().GetComponentInChildren<LevelBarController>(true);
    }
};

TEST_F(LevelBarControllerTest, AFreeMarkIsTheFirstInactiveOneOrANewInactiveOne) {
    Build();
    LevelBarController& bar = Bar();
    const size_t pooled = bar.levelBarMarks.size();
    ASSERT_GT(pooled, 2u);
    // Mark 1 is switched off rather than mark 0, so the search has to pass an active mark. Once it
    // is active again no free mark is left, and the next call must add one.
    bar.levelBarMarks[1]->gameObject().SetActive(false);
    EXPECT_EQ(bar.GetFreeMark(), bar.levelBarMarks[1]);
    bar.levelBarMarks[1]->gameObject().SetActive(true);
    engine::LayoutElement* made = bar.GetFreeMark();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(bar.levelBarMarks.size(), pooled + 1);
    EXPECT_FALSE(made->gameObject().activeSelf());
    EXPECT_EQ(made->gameObject().parent(), bar.markContainer);
}

TEST_F(LevelBarControllerTest, AColouredMarkGrowsToTheFillingHeightThenSettles) {
    Build();
    Step();
    LevelBarController& bar = Bar();
    engine::LayoutElement& mark = *bar.levelBarMarks[0];
    engine::Image& image = *mark.gameObject().GetComponent<engine::Image>();
    const glm::vec4 gold(1, 0.8f, 0.2f, 1);
    bar.SetMark(mark, gold, 30);
    EXPECT_EQ(image.color, bar.defaultLevelMark);
    // The peak is sampled at 0.14 s and the end at 0.36 s, when the mark has its final colour and
    // height 30.
    StepSeconds(0.14);
    EXPECT_NEAR(mark.preferredHeight, bar.currencyLevelHeight, 1);
    StepSeconds(0.22);
    EXPECT_EQ(image.color, gold);
    EXPECT_FLOAT_EQ(mark.preferredHeight, 30);

    bar.SetMark(mark, bar.defaultLevelMark, 12);
    EXPECT_FLOAT_EQ(mark.preferredHeight, 12) << "a default mark takes its height at once";
}

}  // namespace
}  // namespace game
