/*
 * Turns one recorded or live input event into the matching call on the UI or the pause overlay. It
 * keeps no state, so events take effect in the order they are handed in.
 */
#include "app/input/DeliverInput.h"

#include "app/input/DefaultAction.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PausePanelController.h"

namespace app {

void DeliverToUi(engine::EventSystem& ui, const InputEvent& e, game::PausePanelController* pause) {
    switch (e.kind) {
        case InputEvent::Kind::Down:
            ui.PointerDown(e.at, e.pointer);
            break;
        case InputEvent::Kind::Move:
            ui.PointerMove(e.at, e.pointer);
            break;
        case InputEvent::Kind::Up:
            ui.PointerUp(e.at, e.pointer);
            break;
        case InputEvent::Kind::Scroll:
            ui.Scroll(e.at, e.wheel);
            break;
        case InputEvent::Kind::Action:
            // The result is dropped: with nothing to press, the input simply has no effect.
            PressDefaultAction(ui);
            break;
        case InputEvent::Kind::Pause:
            break;
        case InputEvent::Kind::Menu:
            // Raised as a shared event, so the menu key needs no panel pointer, while typing
            // without one is ignored.
            game::PausePanelController::TogglePauseAction.Raise();
            break;
        case InputEvent::Kind::Text:
            if (pause) pause->TypeText(e.text);
            break;
        case InputEvent::Kind::Erase:
            if (pause) pause->EraseBack();
            break;
        case InputEvent::Kind::Done:
            if (pause) pause->EndTyping();
            break;
    }
}

}  // namespace app
