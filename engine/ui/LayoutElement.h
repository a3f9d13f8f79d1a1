#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Sizes a layout group reads for this object when it controls the child's size. A negative value
// is unset: the object's own layout group (if any) decides, else 0. Flexible sizes share out the
// space left after preferred sizes, in proportion. ignoreLayout takes the object out of its
// parent's layout altogether.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
