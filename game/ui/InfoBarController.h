#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GameStorage;
class PlayerStorage;

// The strip at the top of the lobby, the store and the result screen: the coin counter, the
// settings panel with the music, sound and vibration switches, and the coin flight that ends by
// crediting the coins. It follows the panels rather than being one.
class InfoBarController : public engine::Component {
public:
    using IconTemplate = std::function<engine::RectTransform&(engine::GameObject& parent)>;

    static inline engine::Event<glm::vec3, int, int> ShowCoinsAnimationAction{
        "InfoBarController.ShowCoinsAnimationAction"};
    static inline engine::Event<glm::vec2, int, int> ShowCoinsAnimationUIAction{
        "InfoBarController.ShowCoinsAnimationUIAction"};
    static inline engine::Event<> FillUserInfoPanelAction{
        "InfoBarController.FillUserInfoPanelAction"};

    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    engine::GameObject* container = nullptr;
    engine::Text* currencySoft = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::RectTransform* topBarContainer = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* vibrationButton = nullptr;
    engine::GameObject* imageMusicOff = nullptr;
    engine::GameObject* imageSoundOff = nullptr;
    engine::GameObject* imageVibrationOff = nullptr;
    IconTemplate iconTemplate;
    engine::GameObject* bulletsContainer = nullptr;
    engine::RectTransform* targetBullets = nullptr;
    engine::RectTransform* settingsPanel = nullptr;
    engine::RectTransform* settingsContainer = nullptr;
    engine::GameObject* backgroundImage = nullptr;
    // Turns a world start point of a coin flight into screen pixels.
    engine::Camera* mainCamera = nullptr;

    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrationOn = true;
    glm::vec3 containerScale{1.0f};
    std::vector<engine::RectTransform*> bulletsIconPool;

    void ReactPanel(UIPanelType type);
    void Show(bool interactable);
    void Hide();
    void SetCurrencyCounter();
    void FillUserInfoPanel();
    void ShowCoinsAnimation(glm::vec3 pos, int count, int visualCount);
    void ShowCoinsAnimationUI(glm::vec2 uiPos, int count, int visualCount);
    void GetSettings();
    void SetSettings();
    void SettingsDisplayStatus(bool active);
    void PrepareButtons();
    engine::RectTransform& CreateNewBulletIcon();
    void CreateCoinsPool();
    engine::RectTransform& GetFreeBulletIcon();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayBulletAnimation(glm::vec3 pos, int count, int visualCount, bool isWorld);
    void LaunchIcon(glm::vec3 pos, bool isWorld);
    void PlayEntry();
};

}  // namespace game
