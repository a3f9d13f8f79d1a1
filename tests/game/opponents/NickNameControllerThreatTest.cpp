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
    StartLevelWithBots();
    ASSERT_GT(BotCount(), 0);
    EnemyController& e = bot(0);
    const OffScreenIndicator& arrows = *world->ui.indicators.offScreenIndicator;
    const engine::WorldLabel& label = *e.nickNameController->userNameText;
    const std::string name = e.KrakenData().Nickname;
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

}  // namespace
}  // namespace game
