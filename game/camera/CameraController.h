/*
 * Declares a component whose state is one optional target, one flight sequence and the camera
 * found on its own object. Callers reach it through static events, so they need no pointer to the
 * rig, and every enabled instance receives each raise. The public fields are the tuning that the
 * methods read at the time of each call.
 */
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Camera;
}

namespace game {

// A simple camera rig: follows a target smoothly, jumps or flies to a pose, switches projection.
// Only its own events drive it, and nothing raises them.
class CameraController : public engine::Component {
public:
    static inline engine::Event<engine::Transform*> SetTargetAction{
        "CameraController.SetTargetAction"};
    static inline engine::Event<glm::vec3, glm::vec3, std::function<void()>>
        SetTweenCameraPositionAction{"CameraController.SetTweenCameraPositionAction"};
    static inline engine::Event<glm::vec3, glm::vec3> SetCameraPositionAction{
        "CameraController.SetCameraPositionAction"};
    static inline engine::Event<bool> SetOrthographicAction{
        "CameraController.SetOrthographicAction"};
    static inline engine::Event<float, std::function<void()>> SetOrthographicSizeAction{
        "CameraController.SetOrthographicSizeAction"};

    // Per second, not units of distance: multiplied by the frame time it gives the fraction of the
    // gap to close, so the rig slows down as it nears the target.
    float cameraTargetSpeed = 10;
    float cameraTargetSpeedRotation = 10;
    float cameraMoveDuration = 1.5f;
    float cameraRotateDuration = 1;
    // The size SetOrthographic applies; SetOrthographicSize animates the camera's own value and
    // leaves this one unchanged.
    float orthographicSize = 5;
    // Not owned. Update reads it every frame, so it must stay alive until another request replaces
    // or clears it; null means nothing is followed.
    engine::Transform* target = nullptr;
    engine::Sequence camSequence;
    engine::Camera* currencyCamera = nullptr;
    // Height over width at which the authored field of view is kept, close to a 16:9 screen held
    // upright.
    float ratio = 1.77f;
    float height = 0;
    float width = 0;

    void RecalculateOffsetCameraFromResolution();
    void ClearCameraTarget();
    void SetCameraTarget(engine::Transform* newTarget);
    void SetCameraPosition(glm::vec3 position, glm::vec3 euler);
    void SetTweenCameraPosition(glm::vec3 position, glm::vec3 euler,
                                std::function<void()> callback);
    void SetOrthographic(bool flag);
    void SetOrthographicSize(float toValue, std::function<void()> callback);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
