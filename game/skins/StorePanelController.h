/*
 * Holds three events that, being static, can be raised or listened to without a component
 * instance; two of them carry the SkinType concerned.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class StorePanelController : public engine::Component {
public:
    static inline engine::Event<> UpdateSkinListAction{"StorePanelController.UpdateSkinListAction"};
    static inline engine::Event<SkinType> BuySkinAction{"StorePanelController.BuySkinAction"};
    static inline engine::Event<SkinType> SelectSkinAction{"StorePanelController.SelectSkinAction"};
};

}  // namespace game
