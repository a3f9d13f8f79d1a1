#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Graphics below this object are drawn and hit only inside its rect (the object's own graphic is
// not clipped). Scroll views put one on their viewport.
class RectMask : public Component {};

}  // namespace engine
