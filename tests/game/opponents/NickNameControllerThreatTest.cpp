/*
 * Checks that a bot's name label starts with the mark of its threat to the player and takes the
 * matching arrow colour. The tests start a level with real bots, write the levels of bot 0 and the
 * player straight into their data, step one frame and read the label. The mark is worked out
 * during a drawn frame, so a level changed in a headless one shows only at the next drawn step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/WorldLabel.h"
#include "game/opponents/NickNameController.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/opponents/Threat.h"
#include "tests/game/opponents/BotFixture.h"

namespace game {
namespace {

// A bot's name on screen carries the arrows' rule, in their colours and in a shape.
class NickNameThreatTest : public testing::BotFixture {};

TEST_F(NickNameThreatTest, EachBotsNameSaysWhetherItIsDangerEqualOrPrey) {
    BuildLobby();
    world->scene.renderSettings.drawn = true;
    StartLevelWithBots();
    ASSERT_GT(BotCount(), 0);
    EnemyController& e = bot(0);
    const OffScreenIndicator& arrows = *world->ui.indicators.offScreenIndicator;
    const engine::WorldLabel& label = *e.nickNameController->userNameText;
    // Taken from the bot's data and not from the label, whose text has the mark in front of the
    // name.
    const std::string name = e.KrakenData().Nickname;
    // The bot is at level 2 in each row: a player at 0 or 1 is smaller, so the bot is a danger, at
    // 2 they are equal, and at 5 the bot is prey. The last row goes back to danger, so a label
    // that changes only one way would fail.
    const struct {
        int playerLevel;
        Threat threat;
        glm::vec4 colour;
    } cases[] = {
        {0, Threat::Danger, arrows.dangerousColor},
        {2, Threat::Equal, arrows.neutralColor},
        {5, Threat::Prey, arrows.succesfulColor},
        {1, Threat::Danger, arrows.dangerousColor},
    };
    for (const auto& c : cases) {
        e.KrakenData().Level = 2;
        data().Level = c.playerLevel;
        Step();
        EXPECT_EQ(label.text, std::string(ThreatMark(c.threat)) + " " + name) << c.playerLevel;
        EXPECT_EQ(label.color, c.colour) << c.playerLevel;
    }
}

// The mark is the picture's alone: headless frames leave it as it was, and the first frame drawn
// shows the threat as it stands then.
TEST_F(NickNameThreatTest, TheMarkFollowsTheLevelsOnlyWherePicturesAreMade) {
    BuildLobby();
    StartLevelWithBots();
    ASSERT_GT(BotCount(), 0);
    EnemyController& e = bot(0);
    const engine::WorldLabel& label = *e.nickNameController->userNameText;
    const std::string name = e.KrakenData().Nickname;
    e.KrakenData().Level = 2;
    // The bot stays at level 2. The player's 5 and then 2 in the headless rows would give prey and
    // equal, yet the danger of the first row has to stay until the fourth row is drawn.
    const struct {
        bool drawn;
        int playerLevel;
        Threat shown;
    } steps[] = {
        {true, 0, Threat::Danger}, {false, 5, Threat::Danger}, {false, 2, Threat::Danger},
        {true, 5, Threat::Prey},   {true, 2, Threat::Equal},
    };
    for (const auto& s : steps) {
        world->scene.renderSettings.drawn = s.drawn;
        data().Level = s.playerLevel;
        Step();
        EXPECT_EQ(label.text, std::string(ThreatMark(s.shown)) + " " + name)
            << "drawn " << s.drawn << ", player level " << s.playerLevel;
    }
}

}  // namespace
}  // namespace game
