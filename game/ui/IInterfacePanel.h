#pragma once

#include "game/core/Enums.h"

namespace game {

// A screen of the UI that the panel switcher shows and hides.
class IInterfacePanel {
public:
    virtual ~IInterfacePanel() = default;

    virtual game::UIPanelType UIPanelType() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Registers the panel with UIController.
    virtual void Init() = 0;
};

}  // namespace game
