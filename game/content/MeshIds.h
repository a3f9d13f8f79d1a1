#pragma once

#include <string_view>
#include <vector>

namespace game {

// The kind ids of the app's procedural mesh library, so that content naming a mesh can be
// checked without a window or GL. The app's table must list exactly these (a test holds them
// together): a kind added there is added here too.
const std::vector<std::string_view>& MeshKindIds();

// Whether the library draws an id as a mesh of its own rather than the stand-in box: the id,
// ignoring case, is a kind id or holds one ("prop_barrel_big" draws as "barrel").
bool IsKnownMeshId(std::string_view id);

}  // namespace game
