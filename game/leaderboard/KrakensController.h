#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/player/IKraken.h"
#include "game/player/KrakenData.h"

namespace game {

class KrakensController : public engine::Component {
public:
    static inline engine::Event<IKraken*, KrakenData*> AddKrakenAction{
        "KrakensController.AddKrakenAction"};
    static inline engine::Event<> UpdateTopListAction{"KrakensController.UpdateTopListAction"};
};

}  // namespace game
