#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
struct NoiseProfile;
}  // namespace engine

namespace game {

class DependencyContainer;

struct CameraSetting {
    CameraType cameraType = CameraType::Lobby;
    engine::VirtualCamera* virtualCamera = nullptr;
};

struct ShakeSetting {
    game::ShakeType ShakeType = game::ShakeType::Damaged;
    const engine::NoiseProfile* NoiseSettings = nullptr;
    float AmplitudeGain = 0;
    float FrequencyGain = 0;
};

// A request named a camera type the scene has no virtual camera for.
class CameraNotFoundError : public std::logic_error {
public:
    CameraNotFoundError() : std::logic_error("Camera not find.") {}
};

// The one component that drives the virtual cameras: switches with a blend and a callback,
// targets, placement, the follow offset and shakes of the active camera.
class CineCameraController : public engine::Component {
public:
    static inline engine::Event<CameraType, float, std::function<void()>> ChangeCameraAction{
        "CineCameraController.ChangeCameraAction"};
    static inline engine::Event<CameraType, engine::Transform*, FollowType>
        ChangeCameraTargetAction{"CineCameraController.ChangeCameraTargetAction"};
    static inline engine::Event<CameraType, glm::vec3> ChangeCameraPositionAction{
        "CineCameraController.ChangeCameraPositionAction"};
    static inline engine::Event<glm::vec3> ChangeCameraOffsetAction{
        "CineCameraController.ChangeCameraOffsetAction"};
    static inline engine::Event<ShakeType, float> PlayShakeAction{
        "CineCameraController.PlayShakeAction"};

    DependencyContainer* dependencyContainerSO = nullptr;
    std::vector<ShakeSetting> shakeProfile;
    std::vector<CameraSetting> cameraSettings;

    engine::VirtualCamera* _virtualCamera = nullptr;
    // The active camera's noise stage lives on the virtual camera itself.
    engine::VirtualCamera* noiseSetting = nullptr;
    const engine::NoiseProfile* defaultNoiseSetting = nullptr;
    float defaultAmplitudeGain = 0;
    float defaultFrequencyGain = 0;

    // The scene's main camera: the object tagged "MainCamera" that carries a camera.
    engine::Camera* CurrencyCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::Tween offsetTween;

    void ChangeCamera(CameraType cameraType, float blend, std::function<void()> callback);
    void ChangeCameraOffset(glm::vec3 offset);
    void PlayShake(ShakeType shakeType, float duration);
    engine::Routine Shake(ShakeSetting setting, float duration);
    void DropNoiseSettings();
    void ChangeCameraTarget(CameraType cameraType, engine::Transform* target,
                            FollowType followType);
    void ChangeCameraPosition(CameraType cameraType, glm::vec3 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraSetting& Find(CameraType cameraType);
};

}  // namespace game
