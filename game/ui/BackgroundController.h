#pragma once

#include <functional>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class BackgroundController : public engine::Component {
public:
    static inline engine::Event<bool, float, std::function<void()>> DarkenAction{
        "BackgroundController.DarkenAction"};
    static inline engine::Event<bool> EnableTitleAction{"BackgroundController.EnableTitleAction"};
};

}  // namespace game
