/*
 * Builds a pivot and a mesh child for each piece of scenery and adds the motion and draw order
 * that its content asks for. Position, yaw and rotators go on the pivot; scale, colour and draw
 * order go on the mesh, so scaling does not reach the pivot.
 */
#include "game/scene/BuildDressing.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/content/WorldContent.h"
#include "game/decor/LocalRotator.h"
#include "game/decor/MeshRendererOrder.h"
#include "game/decor/Rotator.h"

namespace game {

void BuildDressing(engine::Scene& scene, const std::vector<DressingContent>& dressing,
                   engine::GameObject& deep, engine::GameObject& up) {
    for (const DressingContent& d : dressing) {
        // The pivot carries the motion; the mesh hangs off it, so weed sways from its root and
        // a lamp from its ring.
        engine::GameObject& pivot =
            scene.CreateObject(d.name, d.levelStage == LevelStage::Down ? &deep : &up);
        pivot.transform.SetLocalPosition(d.position);
        pivot.transform.SetLocalEulerAngles(glm::vec3(0, d.yaw, 0));
        engine::GameObject& body = scene.CreateObject(d.name + "_Mesh", &pivot);
        // Shifts the mesh by half its height so that the pivot lies at its end. For a mesh one
        // unit high about its origin and scale.y of 2, "base" lifts it by 1 and "top" lowers it by
        // 1; any other value leaves it centred.
        const float lift = d.pivot == "base" ? 0.5f : d.pivot == "top" ? -0.5f : 0.0f;
        body.transform.SetLocalPosition(glm::vec3(d.orbitRadius, lift * d.scale.y, 0));
        body.transform.SetLocalScale(d.scale);
        auto& renderer = body.AddComponent<engine::MeshRenderer>(d.mesh);
        renderer.material.SetColor("_Color", d.color);
        // See-through pieces cast no shadow, as it would be as solid as an opaque one's.
        if (d.color.w < 1.0f) renderer.castShadows = false;
        if (d.localRotator) {
            auto& r = pivot.AddComponent<LocalRotator>();
            r.MaxAngle = d.localRotator->MaxAngle;
            r.Curve = game::Curve(d.localRotator->Curve);
            r.LoopLength = d.localRotator->LoopLength;
            r.Offset = d.localRotator->Offset;
            r.Axis = d.localRotator->Axis;
        }
        if (d.rotator) {
            auto& r = pivot.AddComponent<Rotator>();
            r.m_Speed = d.rotator->m_Speed;
            r.m_ReverseRotation = d.rotator->m_ReverseRotation;
        }
        if (d.order) body.AddComponent<MeshRendererOrder>().Order = *d.order;
    }
}

}  // namespace game
