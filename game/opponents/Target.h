#pragma once

#include "engine/scene/Component.h"

namespace game {

// A bot's anchor for the screen-edge arrows; its behaviour comes with the indicators.
class Target : public engine::Component {};

}  // namespace game
