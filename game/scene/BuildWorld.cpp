/*
 * Turns content records into templates, which are functions that create one object on request, and
 * gives them to controllers for effects, boosters and bosses. BuildWorld itself creates only the
 * three controllers; an effect, booster or boss comes into being when its template is called with
 * a scene and a parent. Templates keep their own copy of the content record, but booster and boss
 * templates also hold a reference to the GameWorld, so they must not be called after it is gone.
 * Booster and boss spawn points are read from world.level, so the level has to be built and stored
 * there first.
 */
#include "game/scene/BuildWorld.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersController.h"
#include "game/content/Content.h"
#include "game/core/Tags.h"
#include "game/opponents/BossName.h"
#include "game/opponents/BossesController.h"
#include "game/opponents/JellyFishController.h"
#include "game/opponents/ZombieKiller.h"
#include "game/scene/GameWorld.h"
#include "game/world/ParticleController.h"
#include "game/world/ParticleObject.h"

namespace game {

// Defined here, not in the header, because the unique_ptr member needs the complete
// AnimatorController type to delete it, and the header only forward-declares that type.
WorldObjects::WorldObjects() = default;
WorldObjects::~WorldObjects() = default;
WorldObjects::WorldObjects(WorldObjects&&) noexcept = default;
WorldObjects& WorldObjects::operator=(WorldObjects&&) noexcept = default;

namespace {

// The record is captured by value: the template may be called long after the loop in
// BuildParticles has moved on, when a reference to the caller's record could dangle.
engine::Scene::Template EffectTemplate(const EffectContent& e) {
    return [e](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(
            std::string("Effect_") + std::string(ToString(e.particleType)), parent);
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        // Both are off, so a pooled effect stays still when it is created and plays through once
        // when asked.
        ps.playOnAwake = false;
        ps.loop = false;
        ps.duration = e.duration;
        ps.burstCount = e.burstCount;
        ps.emissionRate = e.emissionRate;
        ps.startLifetime = e.startLifetime;
        ps.startSpeed = e.startSpeed;
        ps.startSize = e.startSize;
        ps.gravityModifier = e.gravityModifier;
        ps.shapeRadius = e.shapeRadius;
        ps.maxParticles = e.maxParticles;
        ps.startColor = e.color;
        ps.shape = engine::ParticleShape::Sphere;
        // The material tint is plain white; the effect's own colour goes into startColor above.
        o.AddComponent<engine::ParticleSystemRenderer>().material.SetColor("_Color",
                                                                           glm::vec4(1.0f));
        o.AddComponent<ParticleObject>().particleType = e.particleType;
        return o;
    };
}

// Each template is stored beside its particle type, in content order. The pool size is one number
// shared by the effects, not a setting of each record.
ParticleController& BuildParticles(engine::Scene& scene, const EffectsContent& effects) {
    engine::GameObject& o = scene.CreateObject("ParticleController");
    auto& controller = o.AddComponent<ParticleController>();
    controller.particlePoolSize = effects.particlePoolSize;
    for (const EffectContent& e : effects.effects)
        controller.particleTemplates.push_back({e.particleType, EffectTemplate(e)});
    return controller;
}

// The booster component on the root; its kind's effect comes with its type.
Booster& AddBooster(engine::GameObject& o, GameWorld& world) {
    auto& b = o.AddComponent<Booster>();
    b.gameStorageSO = &world.gameStorage;
    return b;
}

// Sizes of the booster's parts at its template size: the body bobs between heights 0.5 and 1.5;
// the trigger sits low, so that a kraken swimming on the floor under a booster takes it.
constexpr float kBoosterMeshSize = 2.6f;
constexpr float kBoosterTriggerHeight = 0.5f;

// The look is copied into the template while the world is held by reference, because the booster
// it makes points into the world's storage and container.
engine::Scene::Template BoosterTemplate(const BoosterLookContent& look, GameWorld& world) {
    return [look, &world](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(
            std::string("Booster_") + std::string(ToString(look.boosterType)), parent);
        // The sphere is centred 0.5 above the root. With a look radius of 1, for example, it
        // reaches from 0.5 below the root to 1.5 above it, before any scaling of the root.
        auto& collider = o.AddComponent<engine::SphereCollider>(
            look.radius, glm::vec3(0, kBoosterTriggerHeight, 0));
        collider.SetIsTrigger(true);
        // The trigger stays on the root while the visible part hangs below it, so moving Body does
        // not move the pick-up area. The mesh scale sits one level further down, which leaves
        // Body's own transform unscaled for the booster to drive.
        engine::GameObject& body = scene.CreateObject("Body", &o);
        engine::GameObject& mesh = scene.CreateObject("Mesh", &body);
        mesh.transform.SetLocalScale(glm::vec3(kBoosterMeshSize));
        auto& renderer = mesh.AddComponent<engine::MeshRenderer>(look.mesh);
        renderer.material.SetColor("_Color", look.color);
        Booster& booster = AddBooster(o, world);
        booster.dependencyContainerSO = &world.dependencyContainer;
        booster.boosterBodytransform = &body.transform;
        return o;
    };
}

BoostersController& BuildBoosters(engine::Scene& scene, GameWorld& world, const Content& content,
                                  std::ostream* warnings) {
    BoostersStorage& storage = world.boostersStorage;
    storage.BoostersCountInScene = content.boosters.BoostersCountInScene;
    // Emptied first, so building again replaces the sets instead of adding a second copy of each.
    storage.boosterSets.clear();
    for (const BoosterLookContent& look : content.boosters.boosterSets)
        storage.boosterSets.push_back({look.boosterType, BoosterTemplate(look, world)});
    engine::GameObject& o = scene.CreateObject("BoostersController");
    auto& controller = o.AddComponent<BoostersController>();
    // The controller points at the world's own storage, so that storage must keep its address for
    // as long as the controller lives; GameWorld cannot be copied or moved.
    controller.boostersStorageSO = &storage;
    controller.dependencyContainerSO = &world.dependencyContainer;
    controller.spawnPointSets = world.level.boosterSpawnPoints;
    controller.warnings = warnings;
    return controller;
}

// The sleeping boss's bubbles, rising slowly from over its head.
engine::ParticleSystem& SleepBubbles(engine::Scene& scene, engine::GameObject& boss, float top) {
    // A child of the boss, so the bubbles follow it. The caller passes the height, since it
    // depends on the boss's size.
    engine::GameObject& o = scene.CreateObject("Sleep", &boss);
    o.transform.SetLocalPosition(glm::vec3(0.6f, top, 0));
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    // Unlike the one-shot effects this one loops, but it too waits to be started: the boss gets a
    // pointer to it through SleepParticle.
    ps.playOnAwake = false;
    ps.loop = true;
    ps.duration = 2;
    // At 2.5 bubbles a second, each living 2.2 seconds, about 5 or 6 exist at once, well under the
    // limit of 12 set below.
    ps.emissionRate = 2.5f;
    ps.startLifetime = 2.2f;
    ps.startSpeed = 1.2f;
    ps.startSize = 0.7f;
    ps.shape = engine::ParticleShape::Cone;
    ps.shapeAngle = 15;
    ps.maxParticles = 12;
    ps.startColor = glm::vec4(0.9f, 0.95f, 1.0f, 0.85f);
    o.AddComponent<engine::ParticleSystemRenderer>().material.SetColor("_Color", glm::vec4(1.0f));
    return ps;
}

// The animation set is captured as a raw pointer and owned by WorldObjects, so it must outlive
// each boss made from this template. It is used for the zombie killer only.
engine::Scene::Template BossTemplate(const BossContent& look, GameWorld& world,
                                     engine::AnimatorController* animations) {
    return [look, &world, animations](engine::Scene& scene,
                                      engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o =
            scene.CreateObject(std::string("Boss_") + std::string(ToString(look.bossType)), parent);
        o.tag = Tags::Boss;
        // Heights follow the boss's size while the trigger radius is taken as given. For a size of
        // 2 the trigger is centred at 0.8, the body at 1.0, the name at 2.2 and the bubbles start
        // at 1.8.
        auto& collider =
            o.AddComponent<engine::SphereCollider>(look.radius, glm::vec3(0, look.size * 0.4f, 0));
        collider.SetIsTrigger(true);
        engine::GameObject& body = scene.CreateObject("Body", &o);
        body.transform.SetLocalPosition(glm::vec3(0, look.size * 0.5f, 0));
        body.transform.SetLocalScale(glm::vec3(look.size));
        body.AddComponent<engine::MeshRenderer>(look.mesh).material.SetColor("_Color", look.color);

        // The label hangs on the root, not on Body, so Body's scale does not stretch or shift the
        // texts. The level text sits 0.9 above the name and starts as "0"; BossName receives
        // pointers to both so they can be changed later.
        engine::GameObject& label = scene.CreateObject("BossName", &o);
        label.transform.SetLocalPosition(glm::vec3(0, look.size + 0.2f, 0));
        auto& name = label.AddComponent<BossName>();
        engine::GameObject& nameObject = scene.CreateObject("Name", &label);
        auto& nameText = nameObject.AddComponent<engine::WorldLabel>(look.BossName);
        nameText.size = 0.7f;
        nameText.color = glm::vec4(1.0f, 0.9f, 0.6f, 1.0f);
        engine::GameObject& levelObject = scene.CreateObject("Level", &label);
        levelObject.transform.SetLocalPosition(glm::vec3(0, 0.9f, 0));
        auto& levelText = levelObject.AddComponent<engine::WorldLabel>("0");
        levelText.size = 1.0f;
        levelText.color = glm::vec4(1.0f, 0.35f, 0.3f, 1.0f);
        name.nameText = &nameText;
        name.levelText = &levelText;

        engine::ParticleSystem& sleep = SleepBubbles(scene, o, look.size * 0.9f);

        EnemyBoss* boss = nullptr;
        // Only the zombie killer gets an animator, placed on Body beside the mesh. Every other
        // boss type falls into the jellyfish branch, so a new type with its own behaviour needs a
        // branch here.
        if (look.bossType == BossType::ZombieKiller) {
            auto& zombie = o.AddComponent<ZombieKiller>();
            zombie.animator = &body.AddComponent<engine::Animator>(animations);
            boss = &zombie;
        } else {
            boss = &o.AddComponent<JellyFishController>();
        }
        // Set through the common base, so both kinds of boss get the same wiring, whichever branch
        // made them.
        boss->LocalBossType = look.bossType;
        boss->LevelStage = look.levelStage;
        boss->enemyStorageSO = &world.enemyStorage;
        boss->DependencyContainerSO = &world.dependencyContainer;
        boss->BossNameContainer = &name;
        boss->SleepParticle = &sleep;
        return o;
    };
}

BossesController& BuildBosses(engine::Scene& scene, GameWorld& world, const Content& content,
                              WorldObjects& out, std::ostream* warnings) {
    // Made before the loop, because the templates capture its address.
    out.zombieKillerAnimations = std::make_unique<engine::AnimatorController>("ZombieKiller");
    out.zombieKillerAnimations->AddTrigger("Destruct");
    EnemyStorage& storage = world.enemyStorage;
    storage.bosses.clear();
    for (const BossContent& b : content.bosses.bosses) {
        // The type and layer go both into the record and, through the template, onto the boss
        // itself. Both come from the same content entry, so they agree.
        Boss record;
        record.BossType = b.bossType;
        record.BossTemplate = BossTemplate(b, world, out.zombieKillerAnimations.get());
        record.LevelStage = b.levelStage;
        record.BossName = b.BossName;
        record.MinBossLevel = b.MinBossLevel;
        record.MaxBossLevel = b.MaxBossLevel;
        record.PushForce = b.PushForce;
        record.Damage = b.Damage;
        storage.bosses.push_back(std::move(record));
    }
    engine::GameObject& o = scene.CreateObject("BossesController");
    auto& controller = o.AddComponent<BossesController>();
    controller.enemyStorageSO = &storage;
    controller.spawnPoint = world.level.bossSpawnPoints;
    controller.warnings = warnings;
    return controller;
}

}  // namespace

// The returned controller pointers do not own anything; the components belong to the scene. Only
// the animation set is owned by the result, and moving the result keeps that set at the same heap
// address, so the pointers held by the boss templates stay valid.
WorldObjects BuildWorld(engine::Scene& scene, GameWorld& world, const Content& content,
                        std::ostream* warnings) {
    WorldObjects out;
    out.particleController = &BuildParticles(scene, content.effects);
    out.boostersController = &BuildBoosters(scene, world, content, warnings);
    out.bossesController = &BuildBosses(scene, world, content, out, warnings);
    return out;
}

}  // namespace game
