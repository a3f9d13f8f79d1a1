#include "app/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cctype>
#include <cstring>
#include <string>

namespace app {

ResolvedMesh ResolveMeshKind(std::string_view mixedCase) {
    std::string id(mixedCase);
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const MeshKind* best = nullptr;
    size_t bestLength = 0;
    for (const MeshKind& kind : MeshKinds()) {
        if (id == kind.id) return {&kind, MeshMatch::Exact};
        const size_t length = std::strlen(kind.id);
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

MeshData BuildMesh(std::string_view id) {
    const ResolvedMesh resolved = ResolveMeshKind(id);
    return resolved.kind ? resolved.kind->build() : FallbackMesh();
}

}  // namespace app
