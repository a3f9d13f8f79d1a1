/*
 * Checks which bots get an arrow at the edge of the screen, where the arrow sits, which way it
 * points and what it shows. Most tests build a level, add bots, place them by an offset ahead,
 * right and up from the camera, step a frame and then read the marker held by the bot's target.
 * Targets join and leave the indicator's list through the static TargetStateChanged event, while
 * markers are borrowed from pools and go back to them. The last test does the same with the
 * roster's real bots.
 */
#include "game/opponents/OffScreenIndicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "game/opponents/BoxObjectPool.h"
#include "tests/game/opponents/BotFixture.h"
#include "tests/game/opponents/IndicatorFixture.h"

namespace game {
namespace {

using testing::IndicatorFixture;

// Keeps what TargetStateChanged announces, in order. The event is given the probe's address, so
// the probe has to be removed from it before it goes out of scope.
struct StateProbe {
    std::vector<std::pair<Target*, bool>> seen;
    void Changed(Target* t, bool active) { seen.emplace_back(t, active); }
};

class OffScreenIndicatorTest : public IndicatorFixture {};

TEST_F(OffScreenIndicatorTest, ABotInViewHasNoArrowAndOneOutOfViewHasOneAtTheEdge) {
    BuildLevel();
    Bot bot = AddBot(0);
    Place(bot, FromCamera(12, 0));
    Step();
    // The z of a screen point is its depth: above 0 the bot is in front of the camera, so the
    // missing arrow is down to its being in view.
    const glm::vec3 seen = camera().WorldToScreenPoint(bot.object->transform.position());
    ASSERT_GT(seen.z, 0);
    EXPECT_EQ(bot.target->indicator, nullptr) << "in view";

    Place(bot, FromCamera(12, 200));
    Step();
    ASSERT_NE(bot.target->indicator, nullptr) << "far to the right";
    // The marker itself is held on to, because the target's pointer is cleared when the bot comes
    // back into view.
    const Indicator& marker = *bot.target->indicator;
    EXPECT_TRUE(marker.Active());
    EXPECT_EQ(marker.Type(), IndicatorType::ARROW);
    const glm::vec2 at = ScreenOf(marker);
    // screenBounds is half the width and height the arrows may use, so centre plus bounds is the
    // right-hand edge.
    EXPECT_NEAR(at.x, indicator().screenCentre.x + indicator().screenBounds.x, 0.5f);
    EXPECT_NEAR(HeadingOf(marker), 0.0f, 10.0f) << "points right";

    Place(bot, FromCamera(12, 0));
    Step();
    EXPECT_EQ(bot.target->indicator, nullptr) << "back in view";
    EXPECT_FALSE(marker.Active()) << "the marker went back to its pool";
}

// Where no pictures are made no arrow is placed or taken from the pool; the first frame drawn
// then marks the bots a scene drawn all along marks, pointing the same ways.
TEST_F(OffScreenIndicatorTest, ArrowsArePlacedOnlyWherePicturesAreMade) {
    BuildLevel();
    struct Spot {
        float ahead, right, up;
        bool marked;
    };
    // Right, left, below and dead ahead. The last one is in view and must stay unmarked both
    // times.
    const Spot spots[] = {
        {12, 200, 0, true}, {12, -200, 0, true}, {12, 0, -200, true}, {12, 0, 0, false}};
    std::vector<Bot> bots;
    for (const Spot& s : spots) {
        bots.push_back(AddBot(static_cast<int>(bots.size())));
        Place(bots.back(), FromCamera(s.ahead, s.right, s.up));
    }
    Step();
    std::vector<float> headings;
    for (size_t i = 0; i < bots.size(); ++i) {
        const Indicator* marker = bots[i].target->indicator;
        ASSERT_EQ(marker != nullptr, spots[i].marked) << "drawn all along, bot " << i;
        // The 0 for an unmarked bot only keeps the headings in step with the bots' indices.
        headings.push_back(marker ? HeadingOf(*marker) : 0.0f);
    }

    world->scene.renderSettings.drawn = false;
    // Off and on again takes away the arrows of the drawn frame and leaves each target listed, so
    // an arrow found after the headless steps could only have been placed by them.
    for (Bot& b : bots) {
        OffScreenIndicator::TargetStateChanged.Raise(b.target, false);
        OffScreenIndicator::TargetStateChanged.Raise(b.target, true);
    }
    Step(3);
    for (size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i].target->indicator, nullptr) << "headless, bot " << i;

    world->scene.renderSettings.drawn = true;
    Step();
    for (size_t i = 0; i < bots.size(); ++i) {
        const Indicator* marker = bots[i].target->indicator;
        ASSERT_EQ(marker != nullptr, spots[i].marked) << "drawn again, bot " << i;
        if (marker) {
            EXPECT_TRUE(marker->Active()) << i;
            EXPECT_NEAR(HeadingOf(*marker), headings[i], 5.0f) << "bot " << i;
        }
    }
}

// Projecting a point behind the camera divides by a negative depth, which flips it through the
// middle of the screen: a bot on the right lands on the left. The arrow has to undo that.
TEST_F(OffScreenIndicatorTest, ABotBehindTheCameraIsPointedAtWhereItIsNotAtItsMirrorImage) {
    BuildLevel();
    struct Case {
        const char* what;
        float right, up;
        float heading;
        int side;  // the screen half the arrow must be in: +1 right, -1 left
    };
    // Headings are in degrees, 0 to the right and 180 to the left.
    const Case cases[] = {
        {"behind and to the right", 6, 0, 0, +1},
        {"behind and to the left", -6, 0, 180, -1},
    };
    for (const Case& c : cases) {
        Bot bot = AddBot(1, c.what);
        Place(bot, FromCamera(-8, c.right, c.up));
        Step();
        const glm::vec3 mirrored = camera().WorldToScreenPoint(bot.object->transform.position());
        ASSERT_LT(mirrored.z, 0) << c.what;
        // The product is negative when the projected point and the bot lie on opposite sides of
        // the centre: for the bot on the right, side is +1 and the offset must be below 0. This
        // makes sure the case really needs the flip.
        EXPECT_LT((mirrored.x - indicator().screenCentre.x) * static_cast<float>(c.side), 0)
            << c.what << ": the projection alone lands on the wrong side";
        ASSERT_NE(bot.target->indicator, nullptr) << c.what;
        const glm::vec2 at = ScreenOf(*bot.target->indicator);
        EXPECT_NEAR(at.x, indicator().screenCentre.x + c.side * indicator().screenBounds.x, 0.5f)
            << c.what;
        const float heading = HeadingOf(*bot.target->indicator);
        // The difference is taken the short way round the circle: a heading of -175 against 180 is
        // 355 apart by subtraction, which counts as 5.
        EXPECT_NEAR(std::abs(heading - c.heading) > 180 ? 360 - std::abs(heading - c.heading)
                                                        : std::abs(heading - c.heading),
                    0.0f, 20.0f)
            << c.what;
        // Leaves the list, so that its arrow does not push aside the arrow of the next case.
        bot.object->SetActive(false);
    }
}

TEST_F(OffScreenIndicatorTest, TheColourFollowsTheLevelsAsTheBotPassesThePlayer) {
    BuildLevel();
    data().Level = 3;
    Bot bot = AddBot(1);
    Place(bot, FromCamera(12, -200));
    // The player stays at level 3, so a bot at 2 is prey, at 3 an equal and at 4 a danger. Going
    // back to 3 shows that the colour also changes the other way.
    const struct {
        int level;
        glm::vec4 colour;
        Threat threat;  // its mark, for eyes that do not tell red from green
    } steps[] = {
        {2, indicator().succesfulColor, Threat::Prey},
        {3, indicator().neutralColor, Threat::Equal},
        {4, indicator().dangerousColor, Threat::Danger},
        {3, indicator().neutralColor, Threat::Equal},
    };
    for (const auto& s : steps) {
        SetLevel(bot, s.level);
        Step();
        ASSERT_NE(bot.target->indicator, nullptr);
        EXPECT_EQ(bot.target->indicator->indicatorImage->color, s.colour) << "level " << s.level;
        EXPECT_EQ(bot.target->indicator->levelText->text,
                  Indicator::FormatLevelText(s.level, s.threat));
        // rfind from position 0 can match only at the very start, so a result of 0 means that the
        // text begins with the mark.
        EXPECT_EQ(bot.target->indicator->levelText->text.rfind(ThreatMark(s.threat), 0), 0u);
    }
    // The player growing past the bot turns it to prey as well.
    data().Level = 5;
    // The bot is still at 3 from the last row, now below the player's 5, though nothing about the
    // bot itself has changed.
    Step();
    EXPECT_EQ(bot.target->indicator->indicatorImage->color, indicator().succesfulColor);
}

// The number shown for level 0 is 1. The player is at the same level here, which is why the mark
// is that of an equal.
TEST_F(OffScreenIndicatorTest, ALevelZeroBotShowsOne) {
    BuildLevel();
    Bot bot = AddBot(0);
    Place(bot, FromCamera(12, 200));
    Step();
    ASSERT_NE(bot.target->indicator, nullptr);
    EXPECT_EQ(bot.target->indicator->levelText->text,
              "\xE2\x97\x8F <color=yellow>1</color><size=20> lv.</size>");
    // The text is cut at its tags into pieces with their own colour and size, and the tags
    // themselves are in none of them: the mark, the yellow number and the smaller unit.
    const auto runs = bot.target->indicator->levelText->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "\xE2\x97\x8F ") << "the player's equal";
    EXPECT_EQ(runs[1].text, "1");
    EXPECT_EQ(runs[1].color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(runs[2].text, " lv.");
    EXPECT_EQ(runs[2].size, 20.0f);
}

// The four bots stand at the same spot out of view, so only their layer, life or arrow setting can
// make the difference between them.
TEST_F(OffScreenIndicatorTest, OnlyLivingBotsOfThePlayersLayerAreMarked) {
    BuildLevel();
    Bot other = AddBot(2, "Other");
    other.data->LevelStage = LevelStage::Up;
    Bot dead = AddBot(2, "Dead");
    Bot unmarked = AddBot(2, "Unmarked");
    unmarked.target->needArrowIndicator = false;
    Bot marked = AddBot(2, "Marked");
    for (Bot* b : {&other, &dead, &unmarked, &marked})
        Place(*b, FromCamera(12, 200));
    Step();
    // The arrow has to be there first, or its absence after the death would not show that it was
    // taken away.
    ASSERT_NE(dead.target->indicator, nullptr) << "alive, it has its arrow";
    dead.data->IsAlive = false;
    Step();
    EXPECT_EQ(other.target->indicator, nullptr) << "the other layer";
    EXPECT_EQ(dead.target->indicator, nullptr) << "eaten, waiting to be reserved";
    EXPECT_EQ(unmarked.target->indicator, nullptr);
    EXPECT_NE(marked.target->indicator, nullptr);
    // Being listed and being marked are separate: the list still holds all four, and the
    // conditions are checked for each target as the arrows are placed.
    EXPECT_EQ(indicator().targets.size(), 4u) << "the dead one stays listed until reserved";
}

TEST_F(OffScreenIndicatorTest, SwitchingATargetOnAndOffAnnouncesItAndFreesItsArrow) {
    BuildLevel();
    StateProbe probe;
    OffScreenIndicator::TargetStateChanged.Add(&probe, &StateProbe::Changed);
    Bot bot = AddBot(1);
    Place(bot, FromCamera(12, 200));
    Step();
    ASSERT_NE(bot.target->indicator, nullptr);
    Indicator* marker = bot.target->indicator;
    // Drops what was announced while the bot was made, so that the counts below start from
    // nothing.
    probe.seen.clear();

    // No step follows: the announcement, the freed marker and the shorter list must all come from
    // switching the object off.
    bot.object->SetActive(false);
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0], std::make_pair(bot.target, false));
    EXPECT_EQ(bot.target->indicator, nullptr);
    EXPECT_FALSE(marker->Active());
    EXPECT_TRUE(indicator().targets.empty());

    bot.object->SetActive(true);
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[1], std::make_pair(bot.target, true));
    // Announced again after a level change: still listed once.
    SetLevel(bot, 2);
    // A second entry would give the same bot two places in the list and so two claims on a marker.
    EXPECT_EQ(indicator().targets.size(), 1u);
    Step();
    EXPECT_EQ(bot.target->indicator, marker) << "the first free marker again";
    // The probe lives on this function's stack, and the event would otherwise go on calling it
    // after it is gone.
    OffScreenIndicator::TargetStateChanged.Remove(&probe, &StateProbe::Changed);
}

// Arrows at the upper edge are lowered until they clear the parts of the HUD in keepBelow, but
// they must stay at the side edge and keep their heading.
TEST_F(OffScreenIndicatorTest, ArrowsStayOffTheTimerStripAndTheTopList) {
    BuildLevel();
    // The test relies on the order: the strip comes first and the list second.
    ASSERT_EQ(indicator().keepBelow.size(), 2u);
    const engine::Rect strip = indicator().keepBelow[0]->GetScreenRect();
    const engine::Rect list = indicator().keepBelow[1]->GetScreenRect();
    ASSERT_TRUE(indicator().keepBelow[1]->gameObject().activeInHierarchy());
    // Screen y grows upward, so the min.y of a part is its lower edge.
    const struct {
        const char* what;
        float right, up;
        float under;  // the bottom of the part the arrow must keep below
    } cases[] = {
        {"far up and a little right, under the strip", 40, 400, strip.min.y},
        {"far up, under the top list on its right end", 3, 400, list.min.y},
        {"up and left, under the top list", -60, 60, list.min.y},
    };
    for (const auto& c : cases) {
        Bot bot = AddBot(1, c.what);
        Place(bot, FromCamera(12, c.right, c.up));
        Step();
        ASSERT_NE(bot.target->indicator, nullptr) << c.what;
        const engine::Rect arrow = bot.target->indicator->gameObject()
                                       .GetComponent<engine::RectTransform>()
                                       ->GetScreenRect();
        for (const engine::Rect& part : {strip, list}) {
            // Touching edges do not overlap, give or take the rounding of the placement.
            const bool overlaps =
                arrow.min.x < part.max.x - 0.5f && arrow.max.x > part.min.x + 0.5f &&
                arrow.min.y < part.max.y - 0.5f && arrow.max.y > part.min.y + 0.5f;
            // Two boxes overlap only if they do so in both x and y. The half pixel on each side
            // lets an arrow that just touches the part pass.
            EXPECT_FALSE(overlaps) << c.what;
        }
        // The arrow's top may be at most 40 pixels below the part: under one whose lower edge is
        // at 900 it must be above 860. This catches an arrow pushed much further down than it
        // needs.
        EXPECT_GT(arrow.max.y, c.under - 40) << c.what << ": and close under it";
        // Held at the side edge it leans to, not pulled in mid-screen over the kraken, and
        // still pointing at the bot.
        const glm::vec2 at = ScreenOf(*bot.target->indicator);
        EXPECT_NEAR(std::abs(at.x - indicator().screenCentre.x), indicator().screenBounds.x, 0.5f)
            << c.what;
        // The side follows the bot, even for the one only 3 to the right.
        EXPECT_EQ(at.x > indicator().screenCentre.x, c.right > 0) << c.what;
        const glm::vec3 seen = camera().WorldToScreenPoint(bot.object->transform.position());
        // The heading is measured from the screen centre to the bot, not from the arrow's own
        // place, so moving the arrow down must not turn it.
        const glm::vec2 toBot = glm::vec2(seen) - glm::vec2(indicator().screenCentre);
        EXPECT_NEAR(HeadingOf(*bot.target->indicator), glm::degrees(std::atan2(toBot.y, toBot.x)),
                    0.1f)
            << c.what;
        // The next case must find no other arrow in its way.
        bot.object->SetActive(false);
    }
}

// Bots in nearly one direction would have their arrows on top of each other, so the arrows have to
// move apart along the edge without leaving it.
TEST_F(OffScreenIndicatorTest, ArrowsOfBotsLyingOneWaySpreadAlongTheEdge) {
    BuildLevel();
    const struct {
        const char* what;
        float right, up;
    } ways[] = {{"right", 300, 0}, {"down", 0, -300}, {"up and right, under the HUD", 60, 400}};
    for (const auto& way : ways) {
        std::vector<Bot> bots;
        for (int i = 0; i < 4; ++i) {
            bots.push_back(AddBot(i, way.what));
            // Each bot is one hundredth further to the right than the last: 300, 303, 306 and 309
            // for the first way. For the way down the factor multiplies 0, so the four stand in
            // exactly one place, the hardest case to spread.
            Place(bots.back(), FromCamera(12, way.right * (1 + 0.01f * i), way.up));
        }
        Step();
        // The radius is in canvas units and the places are in pixels, hence the scale: a radius of
        // 30 at a scale of 1.5 asks for 90 pixels between two centres.
        const float gap =
            2 * indicator().markerRadius *
            indicator().gameObject().GetComponent<engine::RectTransform>()->scaleFactor();
        for (size_t a = 0; a < bots.size(); ++a) {
            ASSERT_NE(bots[a].target->indicator, nullptr) << way.what;
            const glm::vec2 p = ScreenOf(*bots[a].target->indicator);
            const glm::vec2 off = glm::abs(p - glm::vec2(indicator().screenCentre));
            const glm::vec2 bounds(indicator().screenBounds);
            // On a side edge only x reaches the bounds, on the upper or lower edge only y, so one
            // of the two is enough.
            EXPECT_TRUE(std::abs(off.x - bounds.x) < 0.5f || std::abs(off.y - bounds.y) < 0.5f)
                << way.what << ": on an edge, at " << p.x << ", " << p.y;
            // Compares each pair once. The pixel taken off the gap allows for rounding.
            for (size_t b = 0; b < a; ++b) {
                EXPECT_GE(glm::distance(p, ScreenOf(*bots[b].target->indicator)), gap - 1)
                    << way.what << ": arrows " << a << " and " << b;
            }
        }
        for (Bot& bot : bots)
            bot.object->SetActive(false);
        // A frame with the bots switched off, so that the next way starts with the markers free.
        Step();
    }
}

TEST_F(OffScreenIndicatorTest, NoArrowUnderAPanelOrDuringTheSwimUp) {
    BuildLevel();
    Bot bot = AddBot(1);
    Place(bot, FromCamera(12, 300));
    Step();
    ASSERT_NE(bot.target->indicator, nullptr);
    const Indicator* marker = bot.target->indicator;

    // Only the panel changes here. The bot stays out of view, so the arrow can go for no other
    // reason.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    Step();
    EXPECT_EQ(bot.target->indicator, nullptr) << "under the result panel";
    EXPECT_FALSE(marker->Active());

    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    Step();
    ASSERT_NE(bot.target->indicator, nullptr) << "the HUD is back";
    BiteToSurfacingLevel();
    ASSERT_TRUE(player().IsSurfacing());
    // The bite changes the player's layer, and bots of another layer get no arrow anyway. Moving
    // the bot along leaves the swim up as the only reason for the missing arrow.
    bot.data->LevelStage = level_stage();
    Step();
    EXPECT_EQ(bot.target->indicator, nullptr) << "during the swim up";
}

// The two kinds of marker come from different pools, so a target holding the wrong kind must give
// it back to its own pool before it takes an arrow.
TEST_F(OffScreenIndicatorTest, ABoxMarkerHeldByATargetGivesWayToAnArrow) {
    content.ui.indicators.boxPool = {1, false};
    BuildLevel();
    Bot bot = AddBot(1);
    Place(bot, FromCamera(12, 200));
    Indicator* box = world->ui.indicators.boxPool->GetPooledObject();
    ASSERT_NE(box, nullptr);
    // A marker counts as free while it is inactive, so it is switched on as if it were in use and
    // then handed to the target directly.
    box->Activate(true);
    bot.target->indicator = box;
    Step();
    EXPECT_FALSE(box->Active()) << "back in its pool";
    ASSERT_NE(bot.target->indicator, nullptr);
    EXPECT_EQ(bot.target->indicator->Type(), IndicatorType::ARROW);
}

// Runs the roster's own bots, whose targets are filled in by the game and not by the test.
class OffScreenIndicatorBotsTest : public testing::BotFixture {};

TEST_F(OffScreenIndicatorBotsTest, RealBotsCarryTheirLevelAndRecordIntoTheirArrows) {
    BuildLobby();
    world->scene.renderSettings.drawn = true;
    // Arrows are shown only while the game panel is up, so it is raised before the level starts.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    StartLevelWithBots();
    OffScreenIndicator& indicator = *world->ui.indicators.offScreenIndicator;
    ASSERT_EQ(static_cast<int>(indicator.targets.size()), BotCount());
    // The list follows the order of the roster, which is what lets the first target be taken for
    // bot 0 further down.
    for (int i = 0; i < BotCount(); ++i) {
        const EnemyController& e = bot(static_cast<size_t>(i));
        const Target* t = indicator.targets[static_cast<size_t>(i)];
        EXPECT_EQ(t->KrakenData, &e.Data()) << i;
        EXPECT_EQ(t->Level, e.Data().Level) << i;
    }

    EnemyController& far = bot(0);
    // No bot is spared, so bot 0 is sent far away as well and needs an arrow.
    ParkOthers({});
    Step();
    Target& target = *indicator.targets.front();
    ASSERT_EQ(target.KrakenData, &far.Data());
    ASSERT_NE(target.indicator, nullptr) << "parked far off screen";
    data().Level = 2;
    far.KrakenData().Level = 4;
    // LevelUp passes the new level on to the target and does not add one itself: set to 4, it is
    // still 4 after the step. Against the player's 2 that makes the bot a danger.
    far.LevelUp();
    Step();
    EXPECT_EQ(target.Level, 4);
    EXPECT_EQ(target.indicator->levelText->text, Indicator::FormatLevelText(4, Threat::Danger));
    EXPECT_EQ(target.indicator->indicatorImage->color, indicator.dangerousColor);

    // Reserving the bots must free the marker at once, with no step in between, and the target no
    // longer leads to it by then.
    Indicator* marker = target.indicator;
    roster().ReservedAllEnemies();
    EXPECT_TRUE(indicator.targets.empty()) << "reserved bots leave the indicator";
    EXPECT_FALSE(marker->Active());
}

}  // namespace
}  // namespace game
