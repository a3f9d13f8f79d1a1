/*
 * Turns a requested id into a finished mesh: ResolveMeshKind picks a table entry, its generator
 * builds the shape, and FitMesh scales and places it.
 */
#include "app/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace app {

ResolvedMesh ResolveMeshKind(std::string_view mixedCase) {
    std::string id(mixedCase);
    // Only the request is lowered, so table ids have to be lower case to match; "CUBE" finds
    // "cube".
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const MeshKind* best = nullptr;
    size_t bestLength = 0;
    for (const MeshKind& kind : MeshKinds()) {
        if (id == kind.id) return {&kind, MeshMatch::Exact};
        const size_t length = std::strlen(kind.id);
        // Strictly longer, so between ids of equal length the earlier table line wins.
        if (length > bestLength && id.find(kind.id) != std::string::npos) {
            best = &kind;
            bestLength = length;
        }
    }
    if (best) return {best, MeshMatch::Keyword};
    return {};
}

MeshData FallbackMesh() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Box(glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)), 0.6f, 3);
    return mesh;
}

void FitMesh(MeshData& mesh, MeshFit fit) {
    // Without vertices the bounds below would stay inverted.
    if (mesh.vertices.empty() || fit == MeshFit::Authored) return;
    glm::mat4 m(1.0f);
    if (fit == MeshFit::Kraken) {
        m = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.08f, 0)), glm::vec3(0.55f));
    } else {
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const Vertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const glm::vec3 centre = (lo + hi) * 0.5f;
        float radius = 0.0f;
        for (const Vertex& v : mesh.vertices)
            radius = std::max(radius, glm::length(v.position - centre));
        // The move to the origin applies first, then the scale. A radius of 2 gives 0.25; the
        // lower limit avoids dividing by zero for a single point.
        m = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f / std::max(radius, 1e-4f))) *
            glm::translate(glm::mat4(1.0f), -centre);
    }
    // Uniform scale and a move: normals and sway weights stay as they are.
    for (Vertex& v : mesh.vertices)
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
}

MeshData BuildMesh(std::string_view id, float detail) {
    const ResolvedMesh resolved = ResolveMeshKind(id);
    // Generators take no arguments, so the detail reaches them through this per-thread setting,
    // put back to full straight afterwards.
    MeshBuilder::SetDetail(detail);
    MeshData mesh = resolved.kind ? resolved.kind->build() : FallbackMesh();
    MeshBuilder::SetDetail(1.0f);
    if (resolved.kind) FitMesh(mesh, resolved.kind->fit);
    return mesh;
}

}  // namespace app
