#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/render/MeshData.h"

namespace app {

using MeshGenerator = MeshData (*)();

// One line of the mesh table: a kind id and the generator that builds it.
struct MeshKind {
    const char* id;
    MeshGenerator build;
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

// What an id with no kind draws as: a rounded box, so something sensible still shows.
MeshData FallbackMesh();

// Builds the mesh for an id (by ResolveMeshKind, or the fallback).
MeshData BuildMesh(std::string_view id);

}  // namespace app
