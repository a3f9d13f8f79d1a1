#pragma once

#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;
class PlayerStorage;

// The full-screen backdrop, shown exactly while no panel is: it carries the "Surface" caption
// and darkens to cover the change of world layer.
class BackgroundController : public engine::Component {
public:
    static inline engine::Event<bool, float, std::function<void()>> DarkenAction{
        "BackgroundController.DarkenAction"};
    static inline engine::Event<bool> EnableTitleAction{"BackgroundController.EnableTitleAction"};

    DependencyContainer* dependencyContainerSO = nullptr;
    glm::vec4 colorDrak{0, 0, 0, 1};
    PlayerStorage* playerStorage = nullptr;
    engine::GameObject* panelContainer = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::GameObject* titleContainer = nullptr;
    engine::Text* titleText = nullptr;
    glm::vec4 defaultColor{0, 0, 0, 0};

    void ReactPanel(UIPanelType type);
    void Show();
    void Hide();
    void EnableTitle(bool enable);
    void Darken(bool dark, float duration, std::function<void()> callback);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
