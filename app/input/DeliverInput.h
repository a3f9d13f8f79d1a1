#pragma once

#include "app/replay/InputEvent.h"

namespace engine {
class EventSystem;
}

namespace game {
class PausePanelController;
}  // namespace game

namespace app {

// Hands a pointer, wheel or default-control input to the UI, and the pause key and typing to
// the pause overlay, the same way for a person's window and a replay; a pause of the window is
// the caller's to apply, so it is left alone here.
void DeliverToUi(engine::EventSystem& ui, const InputEvent& e,
                 game::PausePanelController* pause = nullptr);

}  // namespace app
