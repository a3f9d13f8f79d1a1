/*
 * After the first, default tags copy one pointer, skipping the intern lookup.
 */
#include "engine/scene/Tag.h"

namespace engine {

namespace {

const SharedText& Untagged() {
    static const SharedText untagged("Untagged");
    return untagged;
}

}  // namespace

Tag::Tag() : text_(Untagged()) {}

}  // namespace engine
