#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/KrakenData.h"
#include "game/opponents/Indicator.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/opponents/Target.h"
#include "game/ui/UIController.h"
#include "tests/game/player/LevelFixture.h"

namespace game::testing {

// A level under way with stand-in bots: objects holding a record and a target, placed around
// the camera, announced and levelled by hand as a bot does it.
class IndicatorFixture : public LevelFixture {
protected:
    struct Bot {
        engine::GameObject* object = nullptr;
        KrakenData* data = nullptr;
        Target* target = nullptr;
    };

    void BuildLevel() {
        BuildLobby();
        // The arrows are placed only where pictures are made.
        world->scene.renderSettings.drawn = true;
        // As the touch on the lobby does: the HUD first, then the level.
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        StartLevel();
        Step(30);
    }

    OffScreenIndicator& indicator() { return *world->ui.indicators.offScreenIndicator; }
    engine::Camera& camera() { return *world->ui.mainCamera; }

    Bot AddBot(int level, std::string name = "Bot") {
        Bot bot;
        bot.object = &world->scene.CreateObject(name);
        bot.data = &bot.object->AddComponent<KrakenData>();
        bot.data->Nickname = name;
        bot.data->IsAlive = true;
        bot.data->LevelStage = level_stage();
        bot.target = &bot.object->AddComponent<Target>();
        world->scene.FlushCreated();
        SetLevel(bot, level);
        return bot;
    }

    // What a bot does after each level change: copy in, announce.
    static void SetLevel(Bot& bot, int level) {
        bot.data->Level = level;
        bot.target->Level = level;
        bot.target->KrakenData = bot.data;
        OffScreenIndicator::TargetStateChanged.Raise(bot.target, true);
    }

    LevelStage level_stage() { return this->level().GetLevelStage(); }

    // A point seen from the camera: `ahead` along its view, `right` and `up` across it.
    glm::vec3 FromCamera(float ahead, float right, float up = 0) {
        const engine::Transform& t = camera().transform();
        return t.position() + t.forward() * ahead + t.right() * right + t.up() * up;
    }
    void Place(Bot& bot, glm::vec3 at) { bot.object->transform.SetPosition(at); }

    static glm::vec2 ScreenOf(const Indicator& marker) {
        return marker.gameObject().GetComponent<engine::RectTransform>()->PixelPosition();
    }
    // The marker's heading in degrees, counter-clockwise from the screen's right.
    static float HeadingOf(const Indicator& marker) {
        const glm::vec3 x = marker.transform().rotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(x.y, x.x));
    }
};

}  // namespace game::testing
