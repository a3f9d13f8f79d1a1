/*
 * Assembles the object tree of a kraken and returns raw pointers to its parts, leaving position,
 * tag and controller to the caller. BuildKraken creates the root, body and model in that order,
 * then lets BuildSkins hang the skin objects and level bodies under the model and register them in
 * the skin settings. Body and trigger are siblings under the root, so each can be scaled without
 * the other.
 */
#include "game/scene/BuildKraken.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/core/KrakenData.h"
#include "game/player/AnimationController.h"
#include "game/player/Kraken.h"
#include "game/skins/KrakenSkinSettings.h"

namespace game {

namespace {

engine::GameObject& Child(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    o.transform.SetLocalPosition(position);
    return o;
}

// Fills two lookup lists while building: skinSettings pairs a skin type with its object,
// iterations pairs a level with its body. Each object starts inactive, so a new kraken draws
// neither until one is activated.
void BuildSkins(engine::Scene& scene, const KrakenLooks& looks, engine::GameObject& model,
                engine::Animator& animator, KrakenSkinSettings& settings) {
    settings.gameStorageSO = looks.gameStorage;
    engine::GameObject& skinRoot = Child(scene, "Skins", &model);
    for (const SkinObjectContent& s : looks.skins.skinObjects) {
        engine::GameObject& o =
            Child(scene, std::string("Skin_") + std::string(ToString(s.SkinType)), &skinRoot);
        o.AddComponent<engine::MeshRenderer>(s.mesh).material.SetColor("_Color", s.color);
        o.SetActive(false);
        settings.skinSettings.push_back({s.SkinType, &o});
    }
    engine::GameObject& bodies = Child(scene, "Bodies", &model);
    for (const KrakenBodyContent& b : looks.skins.bodies) {
        engine::GameObject& o = Child(scene, b.renderer, &bodies);
        auto& r = o.AddComponent<engine::SkinnedMeshRenderer>(b.mesh);
        // The bodies share the model's one animator, so whichever is active follows the same
        // animation state.
        r.animator = &animator;
        r.material.SetColor("_Color", glm::vec4(1.0f));
        o.SetActive(false);
        // A body can serve several levels: levels 4, 5 and 6 would give three entries pointing at
        // the same object.
        for (int level : b.levels)
            settings.iterations.push_back({level, &o});
        MeshKraken& m = settings.meshKraken;
        // The content's renderer name must match one of these strings exactly. A body with another
        // name still gets its object and level entries, but no slot in meshKraken.
        if (b.renderer == "Octopus") {
            // The small kraken's body has two parts: the head and the tentacles.
            r.AddMaterial();
            m.Octopus = &r;
        } else if (b.renderer == "LevelUp_4_5_6") {
            m.LevelUp_4_5_6 = &r;
        } else if (b.renderer == "LevelUp_7") {
            m.LevelUp_7 = &r;
        } else if (b.renderer == "LevelUp_8") {
            m.LevelUp_8 = &r;
        } else if (b.renderer == "LevelUp_9") {
            m.LevelUp_9 = &r;
        } else if (b.renderer == "LevelUp_10") {
            m.LevelUp_10 = &r;
        }
    }
}

}  // namespace

KrakenParts BuildKraken(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                        const KrakenLooks& looks) {
    const KrakenTemplateContent& parts = looks.parts;
    KrakenParts k;
    k.root = &Child(scene, name, parent);
    k.data = &k.root->AddComponent<KrakenData>();
    k.kraken = &k.root->AddComponent<Kraken>();
    k.kraken->gameStorageSO = looks.gameStorage;

    k.body = &Child(scene, "Body", k.root);
    k.model = &Child(scene, "Model", k.body);
    // Starts on the down controller. Both controllers are held by plain pointer, so their owner
    // must outlive the kraken.
    auto& animator = k.model->AddComponent<engine::Animator>(looks.down);
    k.animation = &k.model->AddComponent<AnimationController>();
    k.animation->_animator = &animator;
    k.animation->animatorOverrideControllerDown = looks.down;
    k.animation->animatorOverrideControllerUp = looks.up;
    k.skin = &k.model->AddComponent<KrakenSkinSettings>();
    BuildSkins(scene, looks, *k.model, animator, *k.skin);
    k.data->KrakenSkinSettings = k.skin;
    // The height is in body units: at a height of 2, a body scaled by 1.5 carries the crown at 3.
    k.crown = &Child(scene, "CrownPoint", k.body, glm::vec3(0, parts.crownHeight, 0));

    // Under the body, so the bubble grows with the kraken.
    k.shield = &Child(scene, "Shield", k.body, glm::vec3(0, parts.shieldHeight, 0));
    k.shield->transform.SetLocalScale(glm::vec3(parts.shieldScale));
    auto& shieldMesh = k.shield->AddComponent<engine::MeshRenderer>(parts.shieldMesh);
    shieldMesh.material.SetColor("_Color", parts.shieldColor);
    shieldMesh.castShadows = false;

    k.trigger = &Child(scene, "Trigger", k.root);
    k.triggerCollider =
        &k.trigger->AddComponent<engine::SphereCollider>(parts.triggerRadius, parts.triggerCenter);
    k.triggerCollider->SetIsTrigger(true);
    return k;
}

}  // namespace game
