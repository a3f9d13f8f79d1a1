#pragma once

#include "app/replay/InputEvent.h"

namespace engine {
class EventSystem;
}

namespace app {

// Hands a pointer, wheel or default-control input to the UI, the same way for a person's window
// and a replay; a pause is the caller's to apply, so it is left alone here.
void DeliverToUi(engine::EventSystem& ui, const InputEvent& e);

}  // namespace app
