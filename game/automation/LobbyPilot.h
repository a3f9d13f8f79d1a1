#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "game/automation/ResultStandIn.h"
#include "game/automation/StoreShopper.h"

namespace game {

class GameWorld;

// The part of the headless pilot that uses the screens as a person would: it waits until the
// lobby is on screen, then touches its play area through the UI's pointer dispatch; in a level
// it steers by holding a finger on the HUD's play area and moving it, so the joystick appears
// and gives the direction. While the scene has no result panel, a ResultStandIn goes back to the
// lobby a moment after a level ends, so runs of several levels go on.
class LobbyPilot {
public:
    explicit LobbyPilot(GameWorld& world) : world_(world), resultStandIn_(world) {}

    // Before each frame step.
    void Tick();

    // The direction to steer in (screen right / up, length up to 1); zero lifts the finger.
    void Steer(glm::vec2 direction);

    // A person looks at the lobby for a moment before touching it.
    float reactionSeconds = 0.6f;
    // Until the scene has a result panel, how long after a level's end the pilot waits before
    // doing what that panel's back button does.
    float resultSeconds = 1.0f;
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
    std::optional<glm::vec2> PlayAreaPoint() const;

    GameWorld& world_;
    ResultStandIn resultStandIn_;
    std::unique_ptr<StoreShopper> shopper_;
    double lobbySince_ = -1;
    bool tapHeld_ = false;
    int taps_ = 0;
    bool steering_ = false;
    glm::vec2 steerOrigin_{0.0f};
    glm::vec2 steerPoint_{0.0f};
    glm::vec2 tapPoint_{0.0f};
};

}  // namespace game
