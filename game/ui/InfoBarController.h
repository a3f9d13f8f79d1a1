#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class InfoBarController : public engine::Component {
public:
    static inline engine::Event<glm::vec3, int, int> ShowCoinsAnimationAction{
        "InfoBarController.ShowCoinsAnimationAction"};
    static inline engine::Event<glm::vec2, int, int> ShowCoinsAnimationUIAction{
        "InfoBarController.ShowCoinsAnimationUIAction"};
    static inline engine::Event<> FillUserInfoPanelAction{
        "InfoBarController.FillUserInfoPanelAction"};
};

}  // namespace game
