#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "game/automation/StoreShopper.h"

namespace game {

class GameWorld;

// The part of the headless pilot that uses the screens as a person would: it waits until the
// lobby is on screen, then touches its play area through the UI's pointer dispatch; in a level
// it steers by holding a finger on the HUD's play area and moving it, so the joystick appears
// and gives the direction. On the result screen it presses continue, watches the coins fly to
// the counter, then presses back, so runs of several levels go on.
class LobbyPilot {
public:
    explicit LobbyPilot(GameWorld& world) : world_(world) {}

    // Before each frame step.
    void Tick();

    // The direction to steer in (screen right / up, length up to 1); zero lifts the finger.
    void Steer(glm::vec2 direction);

    // A person looks at the lobby for a moment before touching it.
    float reactionSeconds = 0.6f;
    // How long the pilot looks at the standings before continue, and at the coin flight before
    // back.
    float resultSeconds = 2.0f;
    float coinsSeconds = 1.2f;
    int taps() const { return taps_; }

    // With a shopper, back in the lobby the pilot first buys and wears the cheapest skin within
    // its balance, through the store's screens.
    void ShopForSkins() { shopper_ = std::make_unique<StoreShopper>(world_); }
    const StoreShopper* shopper() const { return shopper_.get(); }

private:
    static constexpr int kTapPointer = 0;
    static constexpr int kSteerPointer = 1;

    bool LobbyShown() const;
    bool HudShown() const;
    bool ResultShown() const;
    // Presses continue, then back, each after its wait; true while the result screen is up.
    bool TickResult(double now);
    std::optional<glm::vec2> PlayAreaPoint() const;

    GameWorld& world_;
    std::unique_ptr<StoreShopper> shopper_;
    double resultSince_ = -1;
    bool continued_ = false;
    double lobbySince_ = -1;
    bool tapHeld_ = false;
    int taps_ = 0;
    bool steering_ = false;
    glm::vec2 steerOrigin_{0.0f};
    glm::vec2 steerPoint_{0.0f};
    glm::vec2 tapPoint_{0.0f};
};

}  // namespace game
