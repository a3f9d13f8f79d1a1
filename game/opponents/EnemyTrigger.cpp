/*
 * Turns the contacts of a bot's trigger collider into bites. OnTriggerEnter drops contacts that
 * come outside play or to a dead or dying bot, then sorts the rest by tag into EatProp or
 * EatKraken, which ask KrakenGrowth and Kraken whether the bite is allowed. Apart from that, the
 * collider is switched off and on around size changes, death and release, and all three switches
 * share one timer that each must cancel first.
 */
#include "game/opponents/EnemyTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/LevelController.h"
#include "game/core/Tags.h"
#include "game/leaderboard/TopListController.h"
#include "game/opponents/EnemyController.h"
#include "game/player/AnimationController.h"
#include "game/player/IEnemyRoster.h"
#include "game/player/Kraken.h"
#include "game/player/KrakenGrowth.h"
#include "game/player/PlayerController.h"
#include "game/world/ParticleController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kReArmSeconds = 0.2f;

void Eat(EnemyController& enemy) {
    if (enemy.AnimationController()) enemy.AnimationController()->SetStateEat();
}

}  // namespace

void EnemyTrigger::Awake() {
    if (!triggerCollider) triggerCollider = gameObject().GetComponent<engine::Collider>();
}

void EnemyTrigger::UpdateTrigger() {
    if (!triggerCollider) triggerCollider = gameObject().GetComponent<engine::Collider>();
    if (!triggerCollider) return;
    triggerCollider->SetEnabled(false);
    // An earlier timer must go first: after size changes at 0 s and 0.1 s, it would open the mouth
    // at 0.2 s instead of 0.3 s.
    updateTrigger.Kill();
    // A timer: nothing to ease each frame while it waits.
    updateTrigger =
        scene().tweens.DelayedCall(kReArmSeconds, [this] { triggerCollider->SetEnabled(true); });
}

void EnemyTrigger::Disarm() {
    // A timer left running would switch the collider back on up to 0.2 s later, undoing the
    // disarm.
    updateTrigger.Kill();
    if (triggerCollider) triggerCollider->SetEnabled(false);
}

void EnemyTrigger::Arm() {
    updateTrigger.Kill();
    if (triggerCollider) triggerCollider->SetEnabled(true);
}

void EnemyTrigger::ChangeTriggerColor(glm::vec4 color) {
    if (triggerMeshRenderer) triggerMeshRenderer->material.SetColor("_Color", color);
}

// The rules in their order: props, then the player, then other bots. Equal levels never eat
// each other, and nobody eats through a shield.
void EnemyTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!dependencyContainerSO || !enemyController || !dependencyContainerSO->InGame) return;
    if (!enemyController->Data().IsAlive || enemyController->IsDying()) return;
    if (other.CompareTag(Tags::PickUp)) {
        EatProp(other);
    } else if (other.CompareTag(Tags::Player)) {
        if (PlayerController* player = dependencyContainerSO->PlayerController)
            EatKraken(player->Rules());
    } else if (other.CompareTag(Tags::Enemy)) {
        const IEnemyRoster* roster = dependencyContainerSO->EnemiesController;
        if (IEnemy* victim = roster ? roster->GetEnemyController(other.transform()) : nullptr)
            EatKraken(victim->Rules());
    }
}

void EnemyTrigger::EatProp(engine::Collider& other) {
    LevelController* level = dependencyContainerSO->CurrencyLevel;
    PropsObject* prop = level ? level->GetPropsObject(other) : nullptr;
    // A prop already destructed is passed over, so touching it again neither feeds the bot nor
    // scores.
    if (!prop || prop->IsDestructed()) return;
    // Held by reference on purpose: the level is tested as it stands before the bite, while the
    // pull and the score further down read it after PickUpObject. A copy, or a later PickUpObject
    // call, would make them use the old level.
    KrakenData& me = enemyController->KrakenData();
    if (!KrakenGrowth::CanEatProp(me.Level, prop->NeedLevel)) return;
    enemyController->PickUpObject(prop->NeedLevel);
    ParticleController::PlayParticleAction.Raise(other.transform().position(),
                                                 ParticleType::Destroyed);
    // The level after this bite pulls the prop in and scores it.
    const glm::vec3 mouth = transform().position();
    prop->Destruct(KrakenGrowth::PullTarget(mouth, prop->PropTransform()->position(), me.Level));
    // Added before the signal and the leaderboard action, so whatever reads the score in response
    // finds this bite counted.
    me.Score += enemyController->Rules().rules->PropScore(prop->NeedLevel, me.Level);
    KrakenSignals::Ate.Emit(
        {.eater = &me, .kind = MealKind::Prop, .at = prop->PropTransform()->position()});
    TopListController::UpdateKrakersScoreAction.Raise();
    Eat(*enemyController);
}

// The player or another bot: the same rules, the bite logged only when it ends the player.
void EnemyTrigger::EatKraken(Kraken& prey) {
    Kraken& me = enemyController->Rules();
    if (!me.MayEat(prey)) return;
    const PlayerController* player = dependencyContainerSO->PlayerController;
    // The player is recognised by address, which works because OnTriggerEnter passes on the very
    // object Rules() refers to. Testing the sink first spares building the fields when nobody
    // listens, and logging precedes Eat, so the entry comes before any effect of the bite.
    if (DebugLog::sink && player && &prey == &player->Rules())
        DebugLog::Log("player dies",
                      {{"cause", "eaten by a bot"}, {"by", me.KrakenData().Nickname}});
    me.Eat(prey, transform().position());
}

}  // namespace game
