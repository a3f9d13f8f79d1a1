#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Collider;
class FloatingJoystick;
class Transform;
}  // namespace engine

namespace game {

class GameWorld;

// The built-in player of `--autoplay`. It plays like a person: it looks at what the screen shows
// around its kraken (the props and krakens in view, their sizes, its own size and the level the
// HUD reports) and steers through the joystick towards the best thing it can swallow, away from
// anything big enough to eat or push it.
class Pilot : public engine::Component {
public:
    engine::FloatingJoystick* joystick = nullptr;
    // How a direction reaches the joystick: a finger on the HUD when set, else its axis override
    // (as the keyboard would).
    std::function<void(glm::vec2)> steer;
    engine::Transform* kraken = nullptr;      // the player's root, followed by the camera
    engine::Transform* krakenBody = nullptr;  // its visible body: its scale is its size on screen
    // Seconds between two looks at the screen.
    float lookInterval = 0.1f;

    // What the HUD last showed.
    int shownLevel() const { return shownLevel_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Seen {
        engine::Collider* collider;
        glm::vec3 position;
        float size;
    };
    void ShowProgress(int level, float progress, std::function<void()> done);
    void Look();
    float ViewRadius() const;
    bool Visible(const engine::Collider& c) const;
    glm::vec3 Wander(glm::vec3 here);

    int shownLevel_ = 0;
    float nextLook_ = 0;
    glm::vec2 steer_{0.0f};
    engine::Collider* target_ = nullptr;
    float targetSince_ = 0;
    // Things it chased too long without eating them, and until when it ignores them.
    std::vector<std::pair<engine::Collider*, float>> ignored_;
    glm::vec3 waypoint_{0.0f};
    bool hasWaypoint_ = false;
    std::vector<engine::Collider*> scratch_;
};

// Puts the pilot into a built world, on the HUD's joystick and the player's kraken.
Pilot& AddPilot(GameWorld& world);

}  // namespace game
