/*
 * Runs a set of virtual cameras of which ChangeCamera leaves one active, and routes events for
 * targets, positions, offset and shakes to them. Awake finds the main camera and its brain first,
 * because the switch to the lobby camera that follows already sets the brain's blend time. The
 * active camera is kept in _virtualCamera and noiseSetting, which the offset and shake methods
 * use, while target and position requests look a camera up by type and so also reach inactive
 * ones.
 */
#include "game/camera/CineCameraController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"

namespace game {

void CineCameraController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->CameraController = this;
    for (const auto& object : scene().objects()) {
        // The search ends at the first tagged object that has a camera; a tagged object without
        // one is passed over.
        if (object->tag != "MainCamera") continue;
        if (auto* camera = object->GetComponent<engine::Camera>()) {
            CurrencyCamera = camera;
            brain = object->GetComponent<engine::CameraBrain>();
            break;
        }
    }
    // Throws CameraNotFoundError when cameraSettings has no usable lobby entry, so that entry is
    // required for the component to start.
    ChangeCamera(CameraType::Lobby, 0, nullptr);
    // The lobby camera's noise was just put to rest, so the rest noise is always none.
    if (noiseSetting) {
        defaultNoiseSetting = noiseSetting->noiseProfile;
        defaultAmplitudeGain = noiseSetting->amplitudeGain;
        defaultFrequencyGain = noiseSetting->frequencyGain;
    }
}

void CineCameraController::OnEnable() {
    PlayShakeAction.Add(this, &CineCameraController::PlayShake);
    ChangeCameraOffsetAction.Add(this, &CineCameraController::ChangeCameraOffset);
    ChangeCameraAction.Add(this, &CineCameraController::ChangeCamera);
    ChangeCameraTargetAction.Add(this, &CineCameraController::ChangeCameraTarget);
    ChangeCameraPositionAction.Add(this, &CineCameraController::ChangeCameraPosition);
}

void CineCameraController::OnDisable() {
    PlayShakeAction.Remove(this, &CineCameraController::PlayShake);
    ChangeCameraOffsetAction.Remove(this, &CineCameraController::ChangeCameraOffset);
    ChangeCameraAction.Remove(this, &CineCameraController::ChangeCamera);
    ChangeCameraTargetAction.Remove(this, &CineCameraController::ChangeCameraTarget);
    ChangeCameraPositionAction.Remove(this, &CineCameraController::ChangeCameraPosition);
}

CameraSetting& CineCameraController::Find(CameraType cameraType) {
    for (CameraSetting& s : cameraSettings) {
        // Entries without a virtual camera are skipped, which lets callers dereference the result
        // unchecked. With duplicate types the first usable entry wins.
        if (s.cameraType == cameraType && s.virtualCamera) return s;
    }
    throw CameraNotFoundError();
}

void CineCameraController::ChangeCamera(CameraType cameraType, float blend,
                                        std::function<void()> callback) {
    // Set before the active camera changes, so the brain already holds this switch's time when it
    // happens.
    if (brain) brain->defaultBlend.time = blend;
    for (const CameraSetting& s : cameraSettings) {
        if (s.virtualCamera) s.virtualCamera->gameObject().SetActive(false);
    }
    CameraSetting& setting = Find(cameraType);
    setting.virtualCamera->gameObject().SetActive(true);
    _virtualCamera = setting.virtualCamera;
    noiseSetting = setting.virtualCamera;
    // The incoming camera may still carry shake noise from its last turn: a shake that outlives a
    // switch resets the camera active at its end, not the one it started on.
    DropNoiseSettings();

    // A timer on our own transform: a newer switch kills it, and its callback with it.
    scene().tweens.Kill(&transform());
    // The callback comes when this timer completes, blend seconds after the switch. The timer also
    // brings our local height to 0, and the kill above ends any tween on this transform, so
    // nothing else should animate this object.
    engine::Tween timer = scene().tweens.LocalMoveY(transform(), 0, blend);
    if (callback) timer.OnComplete([cb = std::move(callback)] { cb(); });
}

void CineCameraController::ChangeCameraOffset(glm::vec3 offset) {
    // The lambdas keep the camera active at this call, so after a switch the tween goes on moving
    // the old camera's offset, not the new one's.
    engine::VirtualCamera* stage = _virtualCamera;
    if (!stage) return;
    // Two tweens would fight over the same offset; the new one starts from wherever the old one
    // got to.
    offsetTween.Kill();
    offsetTween =
        scene().tweens.To([stage] { return stage->followOffset; },
                          [stage](glm::vec3 v) { stage->followOffset = v; }, offset, 1.0f);
}

void CineCameraController::PlayShake(ShakeType shakeType, float duration) {
    const ShakeSetting* found = nullptr;
    for (const ShakeSetting& s : shakeProfile) {
        if (s.ShakeType == shakeType) {
            found = &s;
            break;
        }
    }
    // A shake nobody authored has nothing to play.
    if (!found) return;
    // An earlier shake must not wake up and reset the noise of this one: after a 2 s shake at 0 s
    // and a 1 s shake at 1.5 s, the first would cut the second off at 2 s instead of 2.5 s.
    StopAllCoroutines();
    StartCoroutine(Shake(*found, duration));
}

// Takes the setting by value because the coroutine outlives the call and must not depend on the
// entry in shakeProfile staying in place.
engine::Routine CineCameraController::Shake(ShakeSetting setting, float duration) {
    if (noiseSetting) {
        noiseSetting->noiseProfile = setting.NoiseSettings;
        noiseSetting->amplitudeGain = setting.AmplitudeGain;
        noiseSetting->frequencyGain = setting.FrequencyGain;
    }
    // Counts real seconds, so slowed or paused game time does not stretch the shake.
    co_await engine::WaitForSecondsRealtime(duration);
    DropNoiseSettings();
}

void CineCameraController::DropNoiseSettings() {
    if (!noiseSetting) return;
    noiseSetting->noiseProfile = defaultNoiseSetting;
    noiseSetting->amplitudeGain = defaultAmplitudeGain;
    noiseSetting->frequencyGain = defaultFrequencyGain;
}

void CineCameraController::ChangeCameraTarget(CameraType cameraType, engine::Transform* target,
                                              FollowType followType) {
    engine::VirtualCamera& camera = *Find(cameraType).virtualCamera;
    switch (followType) {
        case FollowType::All:
            camera.Follow = target;
            camera.LookAt = target;
            break;
        case FollowType::Follow:
            camera.Follow = target;
            // Each mode writes both links, so the one it does not use is cleared of any earlier
            // target.
            camera.LookAt = nullptr;
            break;
        case FollowType::LookAt:
            camera.Follow = nullptr;
            camera.LookAt = target;
            break;
    }
}

void CineCameraController::ChangeCameraPosition(CameraType cameraType, glm::vec3 position) {
    Find(cameraType).virtualCamera->transform().SetPosition(position);
}

}  // namespace game
