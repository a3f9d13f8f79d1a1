/*
 * Takes a prop through being eaten and coming back, using tweens on its transform plus a
 * separately held respawn timer. Awake saves the local pose that Config and Restore put back, so
 * it has to run before either. Destruct starts both the flight and the timer; Config cancels both
 * for an immediate reset.
 */
#include "game/world/PropsObject.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameStorage.h"

namespace game {

void PropsObject::Awake() {
    awoken_ = true;
    saveScale_ = transform().localScale();
    savePosition_ = transform().localPosition();
    saveRotation_ = transform().localRotation();
}

void PropsObject::Config() {
    restoreTween_.Kill();
    // The eating flight or the regrowth too: left running, a flight ends by switching the prop
    // off after it was put back.
    scene().tweens.Kill(&transform());
    gameObject().SetActive(true);
    transform().SetLocalScale(saveScale_);
    transform().SetLocalPosition(savePosition_);
    transform().SetLocalRotation(saveRotation_);
    if (PropColllider) PropColllider->SetEnabled(true);
    isDestructed_ = false;
    // A trigger still pending from the last Destruct would play the animation on the prop just put
    // back.
    if (destructAnimator) destructAnimator->ResetTrigger("Destruct");
}

void PropsObject::Destruct(glm::vec3 target) {
    isDestructed_ = true;
    if (PropColllider) PropColllider->SetEnabled(false);
    if (destructAnimator) destructAnimator->SetTrigger("Destruct");

    engine::TweenManager& tweens = scene().tweens;
    engine::Transform& t = transform();
    tweens.Kill(&t);
    // The shrink waits for the 0.2 s shake, while the move starts alongside it. With the default
    // 0.3 s the prop arrives at 0.3 s and is switched off at about 0.5 s.
    tweens.ShakeScale(t, 0.2f, glm::vec3(0.4f), 3, 90, true).OnComplete([this, &t] {
        scene().tweens.Scale(t, glm::vec3(0.0f), timeToMoveTarget).OnComplete([this] {
            gameObject().SetActive(false);
        });
    });
    tweens.Move(t, target, timeToMoveTarget).SetEase(engine::Ease::Flash);

    // Killed through its handle, so a repeated Destruct restarts the wait instead of leaving two
    // restores pending.
    restoreTween_.Kill();
    const float delay = gameStorageSO ? gameStorageSO->GameParameters().DelayToRestore() : 20.0f;
    // A timer: an eaten prop costs nothing each frame while it waits to come back.
    restoreTween_ = tweens.DelayedCall(delay, [this] { Restore(); });
}

void PropsObject::Restore() {
    if (!gameObject().activeSelf()) {
        if (PropColllider) PropColllider->SetEnabled(true);
        gameObject().SetActive(true);
        engine::Transform& t = transform();
        scene().tweens.Kill(&t);
        // The finished flight left the scale at zero, so the prop grows from there, already
        // standing at its saved place.
        scene().tweens.Scale(t, saveScale_, 0.4f);
        t.SetLocalPosition(savePosition_);
        t.SetLocalRotation(saveRotation_);
    }
    isDestructed_ = false;
}

void PropsObject::ShowRenderer() {
    if (meshRenderer) meshRenderer->SetEnabled(true);
}

void PropsObject::HideRenderer() {
    if (meshRenderer) meshRenderer->SetEnabled(false);
}

}  // namespace game
