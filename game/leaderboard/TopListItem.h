#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class KrakenData;

// One row of the end-of-level standings: badge, nickname, score and skin icon of one kraken.
class TopListItem : public engine::Component {
public:
    engine::Image* backgroundImage = nullptr;
    engine::Text* nicknameText = nullptr;
    engine::Text* scoreText = nullptr;
    // The level beside the score: the standings rank by level.
    engine::Text* levelText = nullptr;
    engine::Image* heroImage = nullptr;
    engine::Image* placeImage = nullptr;
    // The place's number, over the plain badge that every place after the medals wears.
    engine::Text* placeText = nullptr;
    engine::GameObject* particleTop = nullptr;

    bool IsBusy() const { return isBusy; }

    void Config(const KrakenData& data);
    void Reserve();
    // An empty sprite leaves no badge: the image turns transparent.
    void SetPlaceImage(const std::string& sprite);
    // The number on the badge, or none (0) where the badge itself says the place.
    void SetPlaceNumber(int place);
    void SetBackgroundColor(glm::vec4 color);
    void EnableTopParticle(bool enable);

private:
    bool isBusy = false;
};

}  // namespace game
