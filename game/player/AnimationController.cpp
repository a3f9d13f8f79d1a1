/*
 * Turns gameplay calls into animator parameters, and leaves the animation alone when no animator
 * is set. Awake hashes the parameter names once and the setters use the stored keys, so it has to
 * run before them; until then every key is 0.
 */
#include "game/player/AnimationController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Scene.h"

namespace game {

void AnimationController::Awake() {
    MoveBlendKey = engine::Animator::StringToHash("MoveBlend");
    AttackKey = engine::Animator::StringToHash("Attack");
    SwimUpKey = engine::Animator::StringToHash("SwimUp");
    EatKey = engine::Animator::StringToHash("Eat");
}

void AnimationController::SetState(float speed) {
    if (_animator) _animator->SetFloat(MoveBlendKey, speed);
}

void AnimationController::SetTrigger(HeroTrigger trigger) {
    if (_animator && trigger == HeroTrigger::Attack) _animator->SetTrigger(AttackKey);
}

void AnimationController::SetSwimUp(bool swimUp) {
    if (_animator) _animator->SetBool(SwimUpKey, swimUp);
}

void AnimationController::SetAnimatorController(LevelStage levelStage) {
    if (!_animator) return;
    // The first choice makes room for both, so the later change of layer allocates nothing.
    std::size_t most = 0;
    for (const engine::AnimatorController* c :
         {animatorOverrideControllerDown, animatorOverrideControllerUp}) {
        if (c) most = std::max(most, c->parameters().size());
    }
    _animator->ReserveParameters(most);
    // Any stage other than Down gets the Up controller.
    _animator->SetRuntimeAnimatorController(levelStage == LevelStage::Down
                                                ? animatorOverrideControllerDown
                                                : animatorOverrideControllerUp);
}

void AnimationController::SetStateEat() {
    if (_animator) _animator->SetBool(EatKey, true);
    engine::Transform& t = transform();
    // Killing the earlier tween restarts the 0.6 s; otherwise an older bite would end the pose in
    // the middle of a newer one.
    scene().tweens.Kill(&t);
    // The move brings local y to 0 and is also the timer that clears the eat flag.
    scene().tweens.LocalMoveY(t, 0.0f, 0.6f).OnComplete([this] {
        if (_animator) _animator->SetBool(EatKey, false);
    });
}

}  // namespace game
