// The library of procedural meshes, one generator per kind, grouped by what they are (the files
// of meshes/); here the plain shapes and the list of every kind. Sizes are about a unit.
#include "app/render/meshes/MeshParts.h"

namespace app {

namespace {

using namespace meshes;

MeshData Cube() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Box(S(0.5f));
    return mesh;
}
MeshData SphereMesh() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Sphere(S(0.5f), 12, 18);
    return mesh;
}
MeshData CylinderMesh() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Cylinder(T(0, -1, 0) * S(0.5f, 2.0f, 0.5f), 1, 1, 16);
    return mesh;
}
MeshData Capsule() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Cylinder(T(0, -0.5f, 0) * S(0.5f, 1.0f, 0.5f), 1, 1, 16, false);
    b.Sphere(T(0, 0.5f, 0) * S(0.5f), 8, 16);
    b.Sphere(T(0, -0.5f, 0) * S(0.5f), 8, 16);
    return mesh;
}
MeshData Quad() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.Plane(S(0.5f, 1.0f, 0.5f));
    return mesh;
}

}  // namespace

const std::vector<MeshKind>& MeshKinds() {
    static const std::vector<MeshKind> kinds = [] {
        using F = MeshFit;
        std::vector<MeshKind> all;
        meshes::AddKrakenKinds(all);
        meshes::AddPropKinds(all);
        meshes::AddWorldKinds(all);
        meshes::AddGameObjectKinds(all);
        all.insert(all.end(), {
                                  // Plain shapes, a unit across.
                                  {"cube", Cube, F::Authored},
                                  {"sphere", SphereMesh, F::Authored},
                                  {"cylinder", CylinderMesh, F::Authored},
                                  {"capsule", Capsule, F::Authored},
                                  {"quad", Quad, F::Authored},
                                  {"plane", Quad, F::Authored},
                              });
        return all;
    }();
    return kinds;
}

}  // namespace app
