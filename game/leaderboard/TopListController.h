#pragma once

#include <vector>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/player/KrakenData.h"

namespace game {

class TopListController : public engine::Component {
public:
    static inline engine::Event<const std::vector<KrakenData*>&> UpdateTopListAction{
        "TopListController.UpdateTopListAction"};
    static inline engine::Event<> UpdateKrakersScoreAction{
        "TopListController.UpdateKrakersScoreAction"};
    static inline engine::Event<> RefreshTopListAction{"TopListController.RefreshTopListAction"};
};

}  // namespace game
