#pragma once

namespace game {

class GameWorld;

// While the scene has no result panel, does what that panel's back button would a moment after a
// level ends (back to the lobby, the next level prepared), so a person in the window and the
// pilot both go on to another level. Steps aside as soon as a real result panel is registered or
// another panel has replaced the HUD.
class ResultStandIn {
public:
    explicit ResultStandIn(GameWorld& world) : world_(world) {}

    // Before each frame step, with the real time.
    void Tick(double now, double waitSeconds);

private:
    GameWorld& world_;
    bool wasInGame_ = false;
    double finishedAt_ = -1;
};

}  // namespace game
