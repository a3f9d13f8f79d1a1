#pragma once

namespace engine {
class EventSystem;
}  // namespace engine

namespace app {

// What Space, Enter or a pad's A press: the control a person would tap on the screen now. Of the
// visible, uncovered buttons and press areas (a transparent press area counts: it takes taps all
// the same), a name that says so wins ("play", "continue", "tap", "start", "next", "ok", then
// "back", "close"), else the largest. The press is a tap at the control's centre, so it goes
// through the same hit test as a real one. False when there is nothing to press.
bool PressDefaultAction(engine::EventSystem& ui);

}  // namespace app
