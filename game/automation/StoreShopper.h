#pragma once

#include <glm/glm.hpp>

#include "game/core/Enums.h"

namespace engine {
class Button;
}

namespace game {

class GameWorld;

// The pilot's trips to the skin store, made through the screens as a person would: from the
// lobby it presses the store button when a skin it does not own is within its balance, then in
// the store it buys the cheapest card it can afford, selects that skin and closes the store. One
// trip per visit to the lobby; each step waits for a look at the screen.
class StoreShopper {
public:
    explicit StoreShopper(GameWorld& world) : world_(world) {}

    // In the lobby, once the pilot has looked at it: true when it pressed the store button.
    bool OpenIfWorthIt(int visit);
    // Before each frame: true while the store is on screen (the store has the pilot's attention).
    bool Tick(double now);

    float lookSeconds = 0.6f;
    int bought() const { return bought_; }

private:
    bool StoreShown() const;
    // Presses a button, scrolling the list first when the button lies outside its view.
    void Press(const engine::Button& button);

    GameWorld& world_;
    int lastVisit_ = -1;
    double lastAction_ = -1;
    bool buying_ = false;
    SkinType target_ = SkinType::None;
    int bought_ = 0;
};

}  // namespace game
