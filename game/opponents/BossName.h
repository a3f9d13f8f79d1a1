#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class WorldLabel;
}

namespace game {

// The label floating over a boss: its name and its level.
class BossName : public engine::Component {
public:
    engine::WorldLabel* nameText = nullptr;
    engine::WorldLabel* levelText = nullptr;

    engine::Transform* GetTransform() const { return transform_; }
    void ChangeBossName(const std::string& name, int level);

    void Awake() override;

private:
    engine::Transform* transform_ = nullptr;
};

}  // namespace game
