#pragma once

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game {

// Thin wrapper over a kraken's animator, shared by the player and the bots.
class AnimationController : public engine::Component {
public:
    enum class HeroState { Idle = 0, Run = 1 };
    enum class HeroTrigger { Attack = 0 };

    engine::Animator* _animator = nullptr;
    engine::AnimatorController* animatorOverrideControllerDown = nullptr;
    engine::AnimatorController* animatorOverrideControllerUp = nullptr;

    void SetState(float speed);
    void SetTrigger(HeroTrigger trigger);
    void SetSwimUp(bool swimUp);
    void SetAnimatorController(LevelStage levelStage);
    // The eat pose lasts 0.6 s from the last call.
    void SetStateEat();

    void Awake() override;

private:
    int MoveBlendKey = 0;
    int AttackKey = 0;
    int SwimUpKey = 0;
    int EatKey = 0;
};

}  // namespace game
