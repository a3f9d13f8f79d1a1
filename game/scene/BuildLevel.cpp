/*
 * Builds the playable level from the content: a down and an up layer with floors, lights and
 * props, the spawn points, and the player. BuildLevel makes the two animator controllers first,
 * because BuildPlayer hands them to the kraken, and fills a LevelController with the transforms
 * and props as they are created. The returned LevelScene owns those animator controllers, so it
 * has to live as long as the krakens that use them. Components also keep addresses of members of
 * GameWorld, which must therefore stay in place while the level exists.
 */
#include "game/scene/BuildLevel.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/content/Content.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/core/Tags.h"
#include "game/player/AnimationController.h"
#include "game/player/Kraken.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerTrigger.h"
#include "game/profile/PlayerNickname.h"
#include "game/scene/BuildDressing.h"
#include "game/scene/BuildKraken.h"
#include "game/scene/GameWorld.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/ui/GamePanelController.h"
#include "game/world/PropsObject.h"

namespace game {

// Defaulted here, where AnimatorController is a complete type, because destroying the owning
// pointers needs its full definition. Declaring the moves also leaves the type without implicit
// copies.
LevelScene::LevelScene() = default;
LevelScene::~LevelScene() = default;
LevelScene::LevelScene(LevelScene&&) noexcept = default;
LevelScene& LevelScene::operator=(LevelScene&&) noexcept = default;

namespace {

// Floor puts the whole thickness below the requested height, so changing it does not move the
// surface.
constexpr float kFloorThickness = 1.0f;

engine::GameObject& Child(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                          glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    o.transform.SetLocalPosition(position);
    return o;
}

engine::MeshRenderer& Mesh(engine::GameObject& o, const std::string& mesh, glm::vec4 color) {
    auto& r = o.AddComponent<engine::MeshRenderer>(mesh);
    r.material.SetColor("_Color", color);
    return r;
}

// A floor the movers stand on: solid from above, its top at height.
void Floor(engine::Scene& scene, engine::GameObject& parent, const LevelContent& level,
           float height, const std::string& mesh, glm::vec4 color) {
    // The middle of the bounds gives x and z, while y sits half a thickness under the surface: a
    // height of 0 puts the centre at -0.5 and the top at 0.
    const glm::vec3 centre = (level.boundsMin + level.boundsMax) * 0.5f;
    engine::GameObject& o =
        Child(scene, "Floor", &parent, glm::vec3(centre.x, height - kFloorThickness / 2, centre.z));
    // Unit mesh and unit box, both sized by the scale.
    const glm::vec3 size = level.boundsMax - level.boundsMin;
    o.transform.SetLocalScale(glm::vec3(size.x, kFloorThickness, size.z));
    o.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    Mesh(o, mesh, color).castShadows = false;
}

// Both stages' controllers get the same four parameters, so code that sets one by name need not
// know which controller the animator is running.
std::unique_ptr<engine::AnimatorController> KrakenAnimations(const char* name) {
    auto c = std::make_unique<engine::AnimatorController>(name);
    c->AddFloat("MoveBlend").AddTrigger("Attack").AddBool("SwimUp").AddBool("Eat");
    return c;
}

// Creates one pickup per content entry, parents it by stage and registers it with the controller
// in content order. Each entry's kind is an index into propKinds, so it must lie within that
// table.
void BuildProps(engine::Scene& scene, GameWorld& world, const LevelContent& level,
                LevelController& controller, engine::GameObject& root) {
    engine::GameObject& down = Child(scene, "PropsDown", &root);
    engine::GameObject& up = Child(scene, "PropsUp", &root);
    // Down first, then up. With one parent per stage, all props of a stage can be switched or
    // moved through a single object.
    controller.propsContainers = {&down.transform, &up.transform};
    controller.propsObjects.reserve(level.props.size());
    int index = 0;
    for (const PropContent& p : level.props) {
        const PropKindContent& kind = level.propKinds[static_cast<size_t>(p.kind)];
        // The index runs on across all kinds, so no two props share a name even when their kinds
        // do.
        engine::GameObject& o = Child(scene, kind.name + "_" + std::to_string(index++),
                                      p.levelStage == LevelStage::Down ? &down : &up, p.position);
        o.tag = Tags::PickUp;
        o.transform.SetLocalEulerAngles(glm::vec3(0, p.yaw, 0));
        // The meshes are unit sized: the scale gives the prop its size.
        o.transform.SetLocalScale(glm::vec3(kind.radius * 2));
        // Half a unit before scaling, to match the unit mesh: a kind radius of 0.4 gives a scale
        // of 0.8 and so a collider radius of 0.4 in the world.
        auto& collider = o.AddComponent<engine::SphereCollider>(0.5f);
        auto& renderer = Mesh(o, kind.mesh, kind.color);
        auto& prop = o.AddComponent<PropsObject>();
        prop.gameStorageSO = &world.gameStorage;
        prop.NeedLevel = kind.NeedLevel;
        prop.LevelStage = p.levelStage;
        prop.PropColllider = &collider;
        prop.meshRenderer = &renderer;
        controller.propsObjects.push_back(&prop);
    }
}

// Turns the shared kraken template into the player by adding the mover, the eating logic, the
// bubbles and the HUD hooks. Both animator controllers in out must be set before the call.
PlayerController& BuildPlayer(engine::Scene& scene, GameWorld& world, const Content& content,
                              LevelScene& out) {
    const LayerContent& down = *content.level.Layer(LevelStage::Down);
    // Filled by position. The last two values have the same pointer type, so swapping them would
    // still compile but give each stage the other's animations.
    const KrakenLooks looks{content.krakenTemplate, content.skins, &world.gameStorage,
                            out.krakenDown.get(), out.krakenUp.get()};
    // Without a parent the player stays outside the Level tree, so hiding a layer leaves it alone,
    // and its local position is also its world position.
    const KrakenParts k = BuildKraken(scene, nullptr, "Player", looks);
    engine::GameObject& root = *k.root;
    root.transform.SetLocalPosition(down.playerSpawn);
    root.tag = Tags::Player;
    root.transform.SetLocalEulerAngles(glm::vec3(0, down.playerSpawnYaw, 0));
    KrakenData& data = *k.data;
    data.UnitType = UnitType::Player;
    data.Nickname = PlayerNickname::kDefault;
    data.IsAlive = true;
    // Centre and radius follow the body from the first level change on.
    auto& mover = root.AddComponent<engine::CharacterController>(0.5f, 1.0f, glm::vec3(0, 0.5f, 0));

    const PlayerParams& params = content.playerParams;
    // Body and trigger start from separate factors, so the visible size and the eating reach can
    // be tuned apart.
    k.body->transform.SetLocalScale(glm::vec3(params.BasePlayerScale()));
    k.trigger->transform.SetLocalScale(glm::vec3(params.BaseTriggerScale()));
    auto& playerTrigger = k.trigger->AddComponent<PlayerTrigger>();

    // Hung on the root rather than the body, so growing the body does not enlarge the bubbles.
    engine::GameObject& bubbles = Child(scene, "Bubbles", &root, glm::vec3(0, 1, 0));
    auto& particles = bubbles.AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    // Six a second, each living two seconds, keeps about 12 alive, half of the cap of 24 set
    // below.
    particles.emissionRate = 6;
    particles.startLifetime = 2;
    particles.startSpeed = 1.5f;
    particles.startSize = 0.25f;
    particles.shape = engine::ParticleShape::Cone;
    particles.maxParticles = 24;
    particles.startColor = glm::vec4(0.8f, 0.95f, 1.0f, 0.6f);
    bubbles.AddComponent<engine::ParticleSystemRenderer>().material.SetTexture("_MainTex",
                                                                               "fx_bubble");

    // BuildKraken has already set the game storage; these two are the links it leaves to its
    // caller.
    k.kraken->dependencyContainerSO = &world.dependencyContainer;
    k.kraken->playerStorageSO = &world.playerStorage;
    auto& player = root.AddComponent<PlayerController>();
    player.dependencyContainerSO = &world.dependencyContainer;
    player.playerStorageSO = &world.playerStorage;
    player.gameStorageSO = &world.gameStorage;
    // The hooks raise static panel actions, so the player needs no pointer to the panel. The
    // lambda passes done on to the action and does not call it itself.
    player.hud.UpdateProgressContainer = [](int level, float progress, std::function<void()> done) {
        GamePanelController::UpdateProgressContainerAction.Raise(level, progress, std::move(done));
    };
    player.hud.LevelUpText = [](bool rose) { GamePanelController::LevelUpTextAction.Raise(rose); };
    player.hud.PlayDamagedEffect = [] { GamePanelController::PlayDamagedEffectAction.Raise(); };
    player.characterController = &mover;
    player.animatorController = k.animation;
    player.playerBodyContainer = &k.body->transform;
    player.playerTriggerContainer = &k.trigger->transform;
    player.playerTrigger = &playerTrigger;
    player.waterParticleContainer = &bubbles.transform;
    player.playerShiled = k.shield;
    player.crownPoint = &k.crown->transform;
    // Player and trigger point at each other, so these links can be set only once both components
    // exist.
    playerTrigger.dependencyContainerSO = &world.dependencyContainer;
    playerTrigger.playerController = &player;
    playerTrigger.gameStorageSO = &world.gameStorage;
    return player;
}

}  // namespace

LevelScene BuildLevel(engine::Scene& scene, GameWorld& world, const Content& content) {
    LevelScene out;
    const LevelContent& level = content.level;
    // Both layers are dereferenced at once, so the content must define a Down and an Up layer.
    const LayerContent& down = *level.Layer(LevelStage::Down);
    const LayerContent& up = *level.Layer(LevelStage::Up);
    out.krakenDown = KrakenAnimations("KrakenDown");
    out.krakenUp = KrakenAnimations("KrakenUp");

    scene.physics.SetBounds(level.boundsMin, level.boundsMax);
    scene.renderSettings.fog = true;
    scene.renderSettings.fogMode = engine::FogMode::ExponentialSquared;
    scene.renderSettings.fogColor = level.fogColor;

    // Stays at the origin with no rotation or scale, so content coordinates can be used directly
    // as local positions for its children.
    engine::GameObject& root = Child(scene, "Level", nullptr);
    auto& controller = root.AddComponent<LevelController>();
    controller.dependencyContainerSO = &world.dependencyContainer;
    controller.enemyStorageSO = &world.enemyStorage;

    engine::GameObject& deep = Child(scene, "DeepWorld", &root);
    Floor(scene, deep, level, down.floorHeight, level.floorMesh, glm::vec4(0.76f, 0.7f, 0.5f, 1));
    engine::GameObject& light = Child(scene, "WaterLight", &root);
    auto& sunInWater = light.AddComponent<engine::Light>();
    sunInWater.color = glm::vec4(0.55f, 0.8f, 1.0f, 1);
    sunInWater.intensity = 0.9f;
    light.transform.SetLocalEulerAngles(glm::vec3(60, 30, 0));
    engine::GameObject& deepWater =
        Child(scene, "DownWater", &root, glm::vec3(0, up.floorHeight / 2, 0));
    const glm::vec3 arena = level.boundsMax - level.boundsMin;
    deepWater.transform.SetLocalScale(
        glm::vec3(arena.x, up.floorHeight - down.floorHeight, arena.z));
    Mesh(deepWater, "water_column", glm::vec4(0.1f, 0.4f, 0.6f, 0.25f)).castShadows = false;

    engine::GameObject& upWorld = Child(scene, "UpWorld", &root);
    Floor(scene, upWorld, level, up.floorHeight, level.surfaceMesh,
          glm::vec4(0.2f, 0.55f, 0.8f, 1));
    // Placed under UpWorld so that it goes on and off with that layer, whereas WaterLight hangs on
    // the root and is handed to the controller on its own.
    engine::GameObject& sun = Child(scene, "Sun", &upWorld);
    sun.AddComponent<engine::Light>().intensity = 1.2f;
    sun.transform.SetLocalEulerAngles(glm::vec3(50, -30, 0));
    BuildDressing(scene, content.dressing, deep, upWorld);
    // The level opens on the down stage. This hides the surface floor, the sun and whatever else
    // hangs under UpWorld, but not PropsUp, which is a separate child of the root.
    upWorld.SetActive(false);

    controller.waterLightContainer = &light.transform;
    controller.downWaterContainer = &deepWater.transform;
    controller.upWorldContainer = &upWorld.transform;

    // Uses the same content position and yaw that BuildPlayer gives the player, so the marker and
    // the starting pose agree.
    engine::GameObject& spawnDown = Child(scene, "PlayerSpawnDown", &root, down.playerSpawn);
    spawnDown.transform.SetLocalEulerAngles(glm::vec3(0, down.playerSpawnYaw, 0));
    engine::GameObject& spawnUp = Child(scene, "PlayerSpawnUp", &root, up.playerSpawn);
    spawnUp.transform.SetLocalEulerAngles(glm::vec3(0, up.playerSpawnYaw, 0));
    controller.spawnPoints = {{LevelStage::Down, &spawnDown.transform},
                              {LevelStage::Up, &spawnUp.transform}};

    engine::GameObject& enemies = Child(scene, "EnemySpawnPoints", &root);
    controller.enemiesSpawnContainer = &enemies.transform;
    // Enemy points carry no stage, unlike the boss and booster points below, which keep theirs
    // beside the transform.
    for (const glm::vec3& p : level.enemySpawnPoints) {
        controller.enemiesSpawnPoints.push_back(&Child(scene, "EnemySpawn", &enemies, p).transform);
    }
    engine::GameObject& bosses = Child(scene, "BossSpawnPoints", &root);
    // Boss and booster points go into the returned LevelScene rather than the LevelController, so
    // the caller has to pass them on to whatever spawns there.
    for (const StagePointContent& p : level.bossSpawnPoints) {
        out.bossSpawnPoints.push_back(
            {&Child(scene, "BossSpawn", &bosses, p.position).transform, p.levelStage, false});
    }
    engine::GameObject& boosters = Child(scene, "BoosterSpawnPoints", &root);
    for (const StagePointContent& p : level.boosterSpawnPoints) {
        out.boosterSpawnPoints.push_back(
            {&Child(scene, "BoosterSpawn", &boosters, p.position).transform, p.levelStage, false});
    }
    BuildProps(scene, world, level, controller, root);

    out.levelController = &controller;
    // The player keeps raw pointers to the animator controllers held by out. Returning out moves
    // only the owning pointers, not the controllers themselves, so those addresses stay valid.
    out.playerController = &BuildPlayer(scene, world, content, out);

    return out;
}

}  // namespace game
