#pragma once

namespace engine {
class Transform;
}

namespace game {

// A kraken as the ranking sees it: where to hang the leader's crown.
class IKraken {
public:
    virtual ~IKraken() = default;
    virtual engine::Transform* CrownPoint() const = 0;
    virtual void SetCrownPoint(engine::Transform* point) = 0;
};

}  // namespace game
