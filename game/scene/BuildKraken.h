#pragma once

#include <string>

#include "game/content/KrakenTemplateContent.h"
#include "game/content/SkinsContent.h"

namespace engine {
class AnimatorController;
class GameObject;
class Scene;
class SphereCollider;
}  // namespace engine

namespace game {

class AnimationController;
class GameStorage;
class Kraken;
class KrakenData;
class KrakenSkinSettings;

// What a kraken is built from; copied into the bot template, so it outlives the content.
struct KrakenLooks {
    KrakenTemplateContent parts;
    SkinsContent skins;
    GameStorage* gameStorage = nullptr;
    engine::AnimatorController* down = nullptr;
    engine::AnimatorController* up = nullptr;
};

// The parts every kraken has; its controller is wired to them by the caller.
struct KrakenParts {
    engine::GameObject* root = nullptr;
    KrakenData* data = nullptr;
    // The rules; its storages are the caller's to set.
    Kraken* kraken = nullptr;
    engine::GameObject* body = nullptr;  // scaled by growth
    engine::GameObject* model = nullptr;
    AnimationController* animation = nullptr;
    KrakenSkinSettings* skin = nullptr;
    engine::GameObject* crown = nullptr;
    engine::GameObject* trigger = nullptr;  // the eating trigger's container, scaled by growth
    engine::SphereCollider* triggerCollider = nullptr;
    engine::GameObject* shield = nullptr;
};

// The one kraken template, the player's and every bot's: a root with its record and its rules; a
// body holding
// the animated model with its skin objects and level bodies, the crown anchor and the shield;
// and the eating trigger. Only the active skin object and level body are ever drawn.
KrakenParts BuildKraken(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                        const KrakenLooks& looks);

}  // namespace game
