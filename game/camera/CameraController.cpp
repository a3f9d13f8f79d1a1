/*
 * Steers one camera object from events: it chases a target frame by frame, jumps to a pose, or
 * flies there with a tween. OnEnable binds the static events and OnDisable takes the same bindings
 * off again, so requests arrive only in between. The three requests that place the rig call
 * ClearCameraTarget first, which keeps following and flying from writing the same transform
 * together. The projection requests leave the target alone and do nothing until Awake has found a
 * camera.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void CameraController::Awake() {
    currencyCamera = gameObject().GetComponent<engine::Camera>();
}

void CameraController::OnEnable() {
    SetTargetAction.Add(this, &CameraController::SetCameraTarget);
    SetTweenCameraPositionAction.Add(this, &CameraController::SetTweenCameraPosition);
    SetCameraPositionAction.Add(this, &CameraController::SetCameraPosition);
    SetOrthographicAction.Add(this, &CameraController::SetOrthographic);
    SetOrthographicSizeAction.Add(this, &CameraController::SetOrthographicSize);
}

void CameraController::OnDisable() {
    SetTargetAction.Remove(this, &CameraController::SetCameraTarget);
    SetTweenCameraPositionAction.Remove(this, &CameraController::SetTweenCameraPosition);
    SetCameraPositionAction.Remove(this, &CameraController::SetCameraPosition);
    SetOrthographicAction.Remove(this, &CameraController::SetOrthographic);
    SetOrthographicSizeAction.Remove(this, &CameraController::SetOrthographicSize);
}

void CameraController::Start() {
    RecalculateOffsetCameraFromResolution();
}

void CameraController::RecalculateOffsetCameraFromResolution() {
    if (!currencyCamera) return;
    height = static_cast<float>(currencyCamera->pixelHeight);
    width = static_cast<float>(currencyCamera->pixelWidth);
    // A zero width would divide by zero below; the field of view then stays as authored.
    if (width <= 0) return;
    // Scales the current angle, so a second call would scale the already scaled one; Start makes
    // the single call here. A 1080 x 1920 view gives 1920 / 1080 / 1.77, about 1.004; a 1920 x
    // 1080 view gives about 0.32.
    currencyCamera->fieldOfView *= height / width / ratio;
}

void CameraController::Update() {
    if (!target) return;
    const float dt = scene().time.deltaTime;
    engine::Transform& t = transform();
    // The share of the remaining gap closed this frame: speed 10 at 0.02 s gives 0.2. From 0.1 s
    // up the clamp holds it at 1, so a long frame lands on the target instead of overshooting.
    const float turn = std::clamp(cameraTargetSpeedRotation * dt, 0.0f, 1.0f);
    // Blending two quaternions component by component shortens the result, hence the normalize.
    t.SetRotation(glm::normalize(glm::lerp(t.rotation(), target->rotation(), turn)));
    const float move = std::clamp(cameraTargetSpeed * dt, 0.0f, 1.0f);
    t.SetPosition(glm::mix(t.position(), target->position(), move));
}

void CameraController::ClearCameraTarget() {
    target = nullptr;
    if (camSequence.IsActive()) camSequence.Complete();
    camSequence = {};
}

void CameraController::SetCameraTarget(engine::Transform* newTarget) {
    ClearCameraTarget();
    target = newTarget;
}

void CameraController::SetCameraPosition(glm::vec3 position, glm::vec3 euler) {
    ClearCameraTarget();
    transform().SetPosition(position);
    transform().SetEulerAngles(euler);
}

void CameraController::SetTweenCameraPosition(glm::vec3 position, glm::vec3 euler,
                                              std::function<void()> callback) {
    ClearCameraTarget();
    engine::TweenManager& tweens = scene().tweens;
    camSequence = tweens.NewSequence();
    camSequence.Append(tweens.Move(transform(), position, cameraMoveDuration));
    // Joined, not appended, so the turn runs alongside the move: with the default durations it
    // ends after 1 s of a 1.5 s flight.
    camSequence.Join(tweens.Rotate(transform(), euler, cameraRotateDuration));
    camSequence.OnComplete([this, cb = std::move(callback)] {
        // Callers may pass no callback; calling an empty std::function would throw.
        if (cb) cb();
        camSequence = {};
    });
}

void CameraController::SetOrthographic(bool flag) {
    if (!currencyCamera) return;
    currencyCamera->orthographic = flag;
    // Written for both projections, and from the field, so a size reached through
    // SetOrthographicSize is replaced here.
    currencyCamera->orthographicSize = orthographicSize;
}

void CameraController::SetOrthographicSize(float toValue, std::function<void()> callback) {
    if (!currencyCamera) return;
    // The tween's lambdas hold the camera pointer and not this component, so the camera has to
    // outlive the half second of the tween.
    engine::Camera* camera = currencyCamera;
    engine::Tween t =
        scene().tweens.To([camera] { return camera->orthographicSize; },
                          [camera](float v) { camera->orthographicSize = v; }, toValue, 0.5f);
    if (callback) t.OnComplete([cb = std::move(callback)] { cb(); });
}

}  // namespace game
