#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"

namespace engine {
class Animator;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

class GameStorage;

// An edible piece of scenery: it flies into the eater's mouth, shrinks away and grows back in
// its place after the respawn delay. It has no per-frame work; everything runs on tweens.
class PropsObject : public engine::Component {
public:
    GameStorage* gameStorageSO = nullptr;
    int NeedLevel = 0;
    game::LevelStage LevelStage = LevelStage::Down;
    engine::Animator* destructAnimator = nullptr;
    engine::Collider* PropColllider = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    // After the pointers, with the saved pose: no padding between them.
    float timeToMoveTarget = 0.3f;

    bool IsEnemyTarget() const { return true; }
    engine::MeshRenderer* MeshRenderer() const { return meshRenderer; }
    // Null until the prop has woken.
    engine::Transform* PropTransform() const { return awoken_ ? &gameObject().transform : nullptr; }
    engine::GameObject* PropGameObject() const { return awoken_ ? &gameObject() : nullptr; }
    bool IsDestructed() const { return isDestructed_; }

    void Config();
    void Destruct(glm::vec3 target);
    void Restore();
    void ShowRenderer();
    void HideRenderer();

    void Awake() override;

private:
    glm::vec3 saveScale_{1.0f};
    glm::vec3 savePosition_{0.0f};
    glm::quat saveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool isDestructed_ = false;
    // Its object and transform are had from the component itself: a level holds hundreds of
    // thousands of props, and two pointers each to what it can reach anyway were 3 MB.
    bool awoken_ = false;
    engine::Tween restoreTween_;
};

}  // namespace game
