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

void UIController::ShowPanelAlone(UIPanelType type) {
    // A copy: a panel's Show may register another panel.
    const std::vector<IInterfacePanel*> panels = InterfacePanels;
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() == type) {
            panel->Show();
            break;
        }
    }
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() != type) panel->Hide();
    }
}

void UIController::ShowPanelAlong(UIPanelType type) {
    const std::vector<IInterfacePanel*> panels = InterfacePanels;
    for (IInterfacePanel* panel : panels) {
        if (panel->UIPanelType() == type) {
            panel->Show();
            return;
        }
    }
}

}  // namespace game
