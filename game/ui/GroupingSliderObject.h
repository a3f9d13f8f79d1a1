#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The parts of one slider widget, kept together for the editor; nothing reads them.
class GroupingSliderObject : public engine::Component {
public:
    engine::Image* fillImage = nullptr;
    engine::Image* groupIcon = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* textProgress = nullptr;

    engine::Image* FillImage() const { return fillImage; }
    engine::Image* GroupIcon() const { return groupIcon; }
    engine::Slider* Slider() const { return slider; }
    engine::Text* TextProgress() const { return textProgress; }
};

}  // namespace game
