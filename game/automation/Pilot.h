#pragma once

#include <functional>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Collider;
class FloatingJoystick;
class Transform;
}  // namespace engine

namespace game {

class GameWorld;

// The built-in player of `--autoplay`. It plays like a person: it looks at what the screen shows
// (what lies in the camera's view and a little beyond its edges, never behind it: the props and
// krakens, their sizes, its own size, the bosses' labels and the level the HUD reports) and
// steers through the joystick towards the best thing it can swallow, away from anything big
// enough to eat or push it. Its hand follows its eyes a reaction time late, it misjudges sizes a
// little, and it has its own taste in what to eat first, drawn for each level.
class Pilot : public engine::Component {
public:
    engine::FloatingJoystick* joystick = nullptr;
    // How a direction reaches the joystick: a finger on the HUD when set, else its axis override
    // (as the keyboard would).
    std::function<void(glm::vec2)> steer;
    engine::Transform* kraken = nullptr;      // the player's root, followed by the camera
    engine::Transform* krakenBody = nullptr;  // its visible body: its scale is its size on screen
    // What the screen shows; without it the pilot sees a circle around its kraken.
    const engine::Camera* camera = nullptr;
    // Seconds between two looks at the screen.
    float lookInterval = 0.1f;
    // Seconds from a look to the hand on the joystick, as a person's.
    float reactionSeconds = 0.25f;
    // Share of the screen's width and height beyond each edge that the pilot still notices.
    float screenMargin = 0.1f;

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
    // Seen: active and drawn, and on the screen or a little beyond its edges.
    static bool Drawn(const engine::Collider& c);
    bool OnScreen(glm::vec3 position, const engine::Camera::ScreenProjector* screen) const;
    glm::vec3 Wander(glm::vec3 here);
    // How much the pilot likes a thing, and how wrong it judges its size: drawn when first seen.
    struct Impression {
        float taste;
        float sizeError;
    };
    const Impression& ImpressionOf(engine::Collider* c);

    int shownLevel_ = 0;
    float nextLook_ = 0;
    glm::vec2 steer_{0.0f};
    glm::vec2 applied_{0.0f};
    // What it decided, and when: the hand carries each decision out a reaction time later.
    // Oldest first; a handful at most (the reaction time over the look interval).
    std::vector<std::pair<float, glm::vec2>> decisions_;
    // Forgotten at each new level; the entries go back to the pool for the next one.
    std::pmr::unsynchronized_pool_resource impressionNodes_;
    std::pmr::unordered_map<engine::Collider*, Impression> impressions_{&impressionNodes_};
    engine::Collider* target_ = nullptr;
    float targetSince_ = 0;
    float targetDistance_ = 0;
    // Things it chased too long without eating them, and until when it ignores them.
    std::vector<std::pair<engine::Collider*, float>> ignored_;
    glm::vec3 waypoint_{0.0f};
    bool hasWaypoint_ = false;
    std::vector<engine::Collider*> scratch_;
};

// Puts the pilot into a built world, on the HUD's joystick and the player's kraken.
Pilot& AddPilot(GameWorld& world);

}  // namespace game
