#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/render/MeshData.h"

namespace app {

using MeshGenerator = MeshData (*)();

// How a generated mesh is placed in its object's space.
enum class MeshFit {
    Authored,  // as the generator built it (the floor, the shield, plain unit shapes)
    Unit,      // centred on the origin inside a sphere of diameter 1: the object's scale sizes it
    Kraken,    // the kraken frame: about 1.25 tall standing on the origin, facing +z; bodies and
               // skin objects share it so they fit together
};

// One line of the mesh table: a kind id, the generator that builds it and how it is fitted.
struct MeshKind {
    const char* id;
    MeshGenerator build;
    MeshFit fit = MeshFit::Unit;
};

// Every procedural mesh the game can ask for by kind id. To add a kind, add a line to the table
// in ProceduralMeshes.cpp.
const std::vector<MeshKind>& MeshKinds();

// How a kind id was resolved.
enum class MeshMatch { Exact, Keyword, Fallback };

struct ResolvedMesh {
    const MeshKind* kind = nullptr;  // null for the fallback
    MeshMatch match = MeshMatch::Fallback;
};

// The table entry for an id: the kind of that id; else the kind whose id is the longest one
// found inside it ("prop_barrel_big" draws as "barrel", "kraken_level_7_skin" as "kraken_level_7");
// else none, and the caller draws the fallback.
ResolvedMesh ResolveMeshKind(std::string_view id);

// What an id with no kind draws as: a rounded box a unit across, so something sensible shows.
MeshData FallbackMesh();

// Places a mesh by a fit.
void FitMesh(MeshData& mesh, MeshFit fit);

// Builds and fits the mesh for an id (by ResolveMeshKind, or the fallback), at a tessellation
// detail (1 full; the renderer draws far things from a copy at kFarDetail).
MeshData BuildMesh(std::string_view id, float detail = 1.0f);

inline constexpr float kFarDetail = 0.45f;

}  // namespace app
