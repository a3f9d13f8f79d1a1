/*
 * Turns the two static show events into Show and Hide calls on the registered panels, matched by
 * type. Each call walks its own copy of the list, chosen by nesting depth, so a panel's Show may
 * start another call without disturbing the loop in progress.
 */
#include "game/ui/UIController.h"

namespace game {

void UIController::OnEnable() {
    ShowUIPanelAloneAction.Add(this, &UIController::ShowPanelAlone);
    ShowUIPanelAlongAction.Add(this, &UIController::ShowPanelAlong);
}

void UIController::OnDisable() {
    ShowUIPanelAloneAction.Remove(this, &UIController::ShowPanelAlone);
    ShowUIPanelAlongAction.Remove(this, &UIController::ShowPanelAlong);
}

std::vector<IInterfacePanel*>& UIController::Snapshot() {
    // True only when calls nest deeper than before; otherwise the buffer of this depth is reused.
    if (depth_ == snapshots_.size()) snapshots_.emplace_back();
    std::vector<IInterfacePanel*>& panels = snapshots_[depth_];
    panels.assign(InterfacePanels.begin(), InterfacePanels.end());
    return panels;
}

void UIController::ShowPanelAlone(UIPanelType type) {
    // A copy: a panel's Show may register another panel.
    const std::vector<IInterfacePanel*>& panels = Snapshot();
    ++depth_;
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() == type) {
            panel->Show();
            break;
        }
    }
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() != type) panel->Hide();
    }
    // Must match the increment above, or the next call would take a deeper buffer.
    --depth_;
}

void UIController::ShowPanelAlong(UIPanelType type) {
    const std::vector<IInterfacePanel*>& panels = Snapshot();
    ++depth_;
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() == type) {
            panel->Show();
            break;
        }
    }
    --depth_;
}

}  // namespace game
