#pragma once

#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace game {

// Shows panels alone (hiding every other one) or along whatever is visible.
class UIController : public engine::Component {
public:
    static inline engine::Event<UIPanelType> ShowUIPanelAloneAction{
        "UIController.ShowUIPanelAloneAction"};
    static inline engine::Event<UIPanelType> ShowUIPanelAlongAction{
        "UIController.ShowUIPanelAlongAction"};

    // Every panel in the order it was created; only grows (ResetGameStatics empties it).
    static inline std::vector<IInterfacePanel*> InterfacePanels;

    void ShowPanelAlone(UIPanelType type);
    void ShowPanelAlong(UIPanelType type);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The panel list as it was when a call began, one per call in progress (a panel's Show may
    // show another), kept so a level's panel changes reuse their room.
    std::vector<IInterfacePanel*>& Snapshot();
    std::deque<std::vector<IInterfacePanel*>>
        snapshots_;  // a deque: deeper calls keep our room where it is
    size_t depth_ = 0;
};

}  // namespace game
