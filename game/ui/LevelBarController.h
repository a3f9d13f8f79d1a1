#pragma once

#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class GameObject;
class Image;
class LayoutElement;
}  // namespace engine

namespace game {

// A bar of level marks on the main panel. Nothing handles ConfigLevelBarAction yet, so the bar
// shows what the scene put in it; the two mark operations are there for whoever fills it.
class LevelBarController : public engine::Component {
public:
    static inline engine::Event<> ConfigLevelBarAction{"LevelBarController.ConfigLevelBarAction"};

    // Builds one mark (a layout element with an image) under the container and returns it.
    using MarkTemplate = std::function<engine::LayoutElement&(engine::GameObject& container)>;

    glm::vec4 defaultLevelMark{1, 1, 1, 0.35f};
    int currencyLevelHeight = 40;
    MarkTemplate levelMarkTemplate;
    engine::GameObject* markContainer = nullptr;
    std::vector<engine::LayoutElement*> levelBarMarks;
    engine::Sequence sequenceLevelBar;

    // The first inactive mark of the pool, or a new inactive one.
    engine::LayoutElement* GetFreeMark();
    void SetMark(engine::LayoutElement& mark, glm::vec4 color, float height);
};

}  // namespace game
