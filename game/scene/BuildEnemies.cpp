/*
 * Sets up the enemies' roster and the recipe by which it makes them. BuildEnemies creates the
 * roster object and gives it a function; no enemy is built until that function is called with a
 * scene and a parent. Each call runs BuildEnemy, which starts from the shared kraken parts, adds
 * the enemy's collider, mouth, name label and controllers, and wires them to each other and to the
 * storages in the world.
 */
#include "game/scene/BuildEnemies.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "game/content/Content.h"
#include "game/core/KrakenData.h"
#include "game/core/Tags.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/EnemyTrigger.h"
#include "game/opponents/NickNameController.h"
#include "game/opponents/PropSeekingBrain.h"
#include "game/opponents/Target.h"
#include "game/player/Kraken.h"
#include "game/scene/BuildKraken.h"
#include "game/scene/GameWorld.h"

namespace game {

namespace {

engine::GameObject& BuildEnemy(engine::Scene& scene, engine::GameObject* parent, GameWorld& world,
                               const KrakenLooks& looks, const EnemyTemplateContent& bot,
                               const IndicatorsLayout& threat) {
    // Supplies the root, body, trigger and other shared parts; everything below hangs on them, so
    // this has to run first.
    const KrakenParts k = BuildKraken(scene, parent, "Enemy", looks);
    k.data->UnitType = UnitType::Enemy;

    k.body->tag = Tags::Enemy;
    auto& bodyCollider =
        k.body->AddComponent<engine::SphereCollider>(bot.bodyRadius, bot.bodyCenter);
    // A child of the root, not of the body, so turning the body does not turn it; the controller
    // gets both transforms.
    engine::GameObject& rotator = scene.CreateObject("BodyRotator", k.root);

    engine::GameObject& mouth = scene.CreateObject("Mouth", k.trigger);
    // The scale is set on the mesh's own object, which leaves the scale of the trigger object
    // itself alone.
    mouth.transform.SetLocalScale(bot.mouthScale);
    auto& mouthMesh = mouth.AddComponent<engine::MeshRenderer>(bot.mouthMesh);
    mouthMesh.castShadows = false;
    auto& trigger = k.trigger->AddComponent<EnemyTrigger>();

    // The point sits under the body and the label under the root. The label thus does not inherit
    // the body's transform and is given the point as its target position instead.
    engine::GameObject& labelPoint = scene.CreateObject("LabelPoint", k.body);
    labelPoint.transform.SetLocalPosition(glm::vec3(0, bot.labelHeight, 0));
    engine::GameObject& label = scene.CreateObject("NickName", k.root);
    auto& text = label.AddComponent<engine::WorldLabel>();
    text.size = bot.labelSize;
    auto& nickName = label.AddComponent<NickNameController>();
    nickName.dependencyContainerSO = &world.dependencyContainer;
    nickName.userNameText = &text;
    nickName.targetPosition = &labelPoint.transform;
    nickName.krakenData = k.data;
    // The three indicator colours map one to one: dangerous to danger, neutral to equal,
    // successful to prey.
    nickName.dangerColor = threat.dangerousColor;
    nickName.equalColor = threat.neutralColor;
    nickName.preyColor = threat.succesfulColor;

    auto& target = k.root->AddComponent<Target>();

    k.kraken->dependencyContainerSO = &world.dependencyContainer;
    k.kraken->playerStorageSO = &world.playerStorage;
    auto& enemy = k.root->AddComponent<EnemyController>();
    // Each enemy gets a brain of its own, handed over as a unique_ptr; the storages assigned below
    // are shared by all enemies through the world.
    enemy.brain = std::make_unique<PropSeekingBrain>();
    enemy.dependencyContainerSO = &world.dependencyContainer;
    enemy.enemyStorageSO = &world.enemyStorage;
    enemy.playerStorageSO = &world.playerStorage;
    enemy.gameStorageSO = &world.gameStorage;
    enemy.enemyTrigger = &trigger;
    enemy.enemyBodyTransform = &k.body->transform;
    enemy.enemyBodyRotator = &rotator.transform;
    enemy.triggerContainer = &k.trigger->transform;
    enemy.animationController = k.animation;
    enemy.enemyTargetOffsetScreen = &target;
    enemy.nickNameController = &nickName;
    enemy.playerShiled = k.shield;
    enemy.crownPoint = &k.crown->transform;
    enemy.bodyCollider = &bodyCollider;

    // The trigger and the controller refer to each other, so the trigger's side is filled in only
    // now that both exist.
    trigger.dependencyContainerSO = &world.dependencyContainer;
    trigger.enemyController = &enemy;
    trigger.gameStorageSO = &world.gameStorage;
    trigger.triggerMeshRenderer = &mouthMesh;
    trigger.triggerCollider = k.triggerCollider;
    return *k.root;
}

}  // namespace

EnemiesController& BuildEnemies(engine::Scene& scene, GameWorld& world, const Content& content) {
    engine::GameObject& root = scene.CreateObject("Enemies");
    auto& roster = root.AddComponent<EnemiesController>();
    roster.dependencyContainerSO = &world.dependencyContainer;
    roster.enemyStorageSO = &world.enemyStorage;
    roster.playerStorageSO = &world.playerStorage;
    // The template keeps its own copy of what it builds from: the pool may grow at any time.
    const KrakenLooks looks{content.krakenTemplate, content.skins, &world.gameStorage,
                            world.level.krakenDown.get(), world.level.krakenUp.get()};
    // The names colour by the arrows' rule, in the arrows' colours.
    roster.enemyTemplate =
        [&world, looks, bot = content.enemyTemplate, threat = content.ui.indicators](
            engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        // Uses the scene passed to the call, not the one the roster was built in. The world is
        // captured by reference and must outlive the roster's function, while the bot settings and
        // colours are copies, so later changes to the content do not reach them.
        return BuildEnemy(s, parent, world, looks, bot, threat);
    };
    // The roster is a component of the "Enemies" object, so the returned reference is good only as
    // long as that object keeps it.
    return roster;
}

}  // namespace game
