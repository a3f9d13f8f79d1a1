#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/opponents/Target.h"

namespace game {

class OffScreenIndicator : public engine::Component {
public:
    static inline engine::Event<Target*, bool> TargetStateChanged{
        "OffScreenIndicator.TargetStateChanged"};
};

}  // namespace game
