/*
 * Applies a kraken's level to its body and eating trigger, switches its shield, and runs the speed
 * boost on a scalar owned by the caller. Sizes come from KrakenGrowth, and a missing part is
 * skipped. Tweens are keyed by the object they change, so a new resize replaces the running one.
 */
#include "game/player/KrakenBody.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/KrakenData.h"
#include "game/core/PlayerParams.h"
#include "game/player/KrakenGrowth.h"

namespace game {

namespace {

constexpr float kResizeSeconds = 0.2f;
constexpr float kShakeSeconds = 1.0f;
constexpr float kRampSeconds = 0.4f;

}  // namespace

void KrakenBody::Resize(engine::TweenManager& tweens, const PlayerParams& params, int level) const {
    const float bodyScale = KrakenGrowth::BodyScale(params, level);
    const float triggerScale = KrakenGrowth::TriggerScale(params, level);
    if (body) {
        engine::Transform& b = *body;
        tweens.Kill(&b);
        tweens.Scale(b, glm::vec3(bodyScale), kResizeSeconds)
            .SetEase(engine::Ease::Flash)
            .OnComplete([&tweens, &b, bodyScale, level] {
                // The size is captured by value, but the transform and the tween manager by
                // reference, so both must outlive the resize and the shake.
                tweens
                    .ShakeScale(b, kShakeSeconds, glm::vec3(static_cast<float>(level) * 0.4f), 5,
                                10, true)
                    .OnComplete([&b, bodyScale] { b.SetLocalScale(glm::vec3(bodyScale)); });
            });
    }
    if (triggerContainer) {
        engine::Transform& t = *triggerContainer;
        tweens.Kill(&t);
        // No shake here, so the eating reach goes straight to its new size.
        tweens.Scale(t, glm::vec3(triggerScale), kResizeSeconds);
    }
}

void KrakenBody::SetSize(engine::TweenManager& tweens, const PlayerParams& params,
                         int level) const {
    if (body) {
        tweens.Kill(body);
        body->SetLocalScale(glm::vec3(KrakenGrowth::BodyScale(params, level)));
    }
    if (triggerContainer) {
        tweens.Kill(triggerContainer);
        triggerContainer->SetLocalScale(glm::vec3(KrakenGrowth::TriggerScale(params, level)));
    }
}

void KrakenBody::EnableShield(KrakenData* data, bool enable) const {
    if (data) data->Shilded = enable;
    if (shield) shield->SetActive(enable);
}

void StartSpeedBoost(engine::TweenManager& tweens, float& scalar, engine::Tween& ramp, float force,
                     float hold) {
    ramp.Kill();
    // The callbacks keep this pointer, so the scalar must outlive the boost or have its tweens
    // killed first.
    float* s = &scalar;
    ramp = tweens.To([s] { return *s; }, [s](float v) { *s = v; }, force, kRampSeconds)
               .SetTarget(s)
               .OnComplete([&tweens, s, force, hold] {
                   // Tweens from force to force, which changes nothing and serves as the hold's
                   // timer. With force 2 and hold 5, the scalar reaches 2 at 0.4 s and drops to 1
                   // at 5.4 s.
                   tweens.To([s] { return *s; }, [s](float v) { *s = v; }, force, hold)
                       .SetTarget(s)
                       .OnComplete([s] { *s = 1; });
               });
}

}  // namespace game
