/*
 * Decides what the player's kraken eats on touch and carries out the bite. OnTriggerEnter drops
 * contacts outside play or after death, then sends the rest by tag to the prop, enemy or boss
 * handler. Each handler looks up the object behind the collider, checks whether it may be eaten,
 * and passes the meal to the player's controller or its kraken rules. UpdateTrigger restarts the
 * collider so that things already touching are judged again.
 */
#include "game/player/PlayerTrigger.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/core/Boss.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/LevelController.h"
#include "game/core/Tags.h"
#include "game/leaderboard/TopListController.h"
#include "game/player/AnimationController.h"
#include "game/player/IBoss.h"
#include "game/player/IEnemy.h"
#include "game/player/IEnemyRoster.h"
#include "game/player/Kraken.h"
#include "game/player/KrakenGrowth.h"
#include "game/player/PlayerController.h"
#include "game/world/ParticleController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kMouthLift = 1.5f;

}  // namespace

void PlayerTrigger::Awake() {
    triggerCollider_ = gameObject().GetComponent<engine::Collider>();
}

void PlayerTrigger::UpdateTrigger() {
    // Looked up here too, as a level change may call this before Awake has run.
    if (!triggerCollider_) triggerCollider_ = gameObject().GetComponent<engine::Collider>();
    if (!triggerCollider_) return;
    triggerCollider_->SetEnabled(false);
    // Two calls close together must not leave two timers. With calls at 0 and 0.1 s, the first
    // timer would switch the trigger on at 0.2 s; killing it moves that to 0.3 s, a full pause
    // after the last call.
    updateTrigger_.Kill();
    // A timer: nothing to ease each frame while it waits.
    updateTrigger_ =
        scene().tweens.DelayedCall(0.2f, [this] { triggerCollider_->SetEnabled(true); });
}

void PlayerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!dependencyContainerSO || !dependencyContainerSO->InGame || !playerController) return;
    if (playerController->IsDestructed()) return;  // a dead kraken eats nothing
    if (other.CompareTag(Tags::PickUp)) {
        EatProp(other);
    } else if (other.CompareTag(Tags::Enemy)) {
        EatEnemy(other);
    } else if (other.CompareTag(Tags::Boss)) {
        EatBoss(other);
    }
}

void PlayerTrigger::EatProp(engine::Collider& other) {
    LevelController* level = dependencyContainerSO->CurrencyLevel;
    PropsObject* prop = level ? level->GetPropsObject(other) : nullptr;
    if (!prop || prop->IsDestructed()) return;
    KrakenData& player = playerController->KrakenData();
    // A prop may be one level above the player: at level 2 a need of 3 is eaten and a need of 4 is
    // refused.
    if (player.Level + 1 < prop->NeedLevel) return;
    // The effects go in as a callback so that PickUpObject can skip them for a dead kraken and run
    // them before the growth, while player.Level is still the level of the bite.
    playerController->PickUpObject(prop->NeedLevel, [this, prop, &other, &player] {
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::Bite);
        player.Score += playerController->Rules().rules->PropScore(prop->NeedLevel, player.Level);
        if (DebugLog::sink) {
            const glm::vec3 at = prop->PropTransform()->position();
            DebugLog::Log("player ate", {{"what", "prop"},
                                         {"need", prop->NeedLevel},
                                         {"at", {std::lround(at.x), std::lround(at.z)}}});
        }
        KrakenSignals::Ate.Emit(
            {.eater = &player, .kind = MealKind::Prop, .at = prop->PropTransform()->position()});
        TopListController::UpdateKrakersScoreAction.Raise();
        ParticleController::PlayParticleAction.Raise(other.transform().position(),
                                                     ParticleType::Destroyed);
        // The mouth rises 1.5 units per level: at level 2 it is 3 units above the trigger, at
        // level 0 level with it.
        const glm::vec3 mouth = transform().position() +
                                glm::vec3(0, 1, 0) * static_cast<float>(player.Level) * kMouthLift;
        prop->Destruct(
            KrakenGrowth::PullTarget(mouth, prop->PropTransform()->position(), player.Level));
    });
}

void PlayerTrigger::EatEnemy(engine::Collider& other) {
    const IEnemyRoster* roster = dependencyContainerSO->EnemiesController;
    IEnemy* bot = roster ? roster->GetEnemyController(other.transform()) : nullptr;
    Kraken& me = playerController->Rules();
    // No roster, an unknown collider or a bot the rules refuse all end here, before any sound or
    // log entry.
    if (!bot || !me.MayEat(bot->Rules())) return;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::Bite);
    if (DebugLog::sink) {
        const KrakenData& botData = bot->KrakenData();
        DebugLog::Log("player ate",
                      {{"what", "bot"}, {"nickname", botData.Nickname}, {"level", botData.Level}});
    }
    // The kraken rules do the eating from here; unlike a prop, a bot does not go through
    // PickUpObject.
    me.Eat(bot->Rules(), transform().position());
}

void PlayerTrigger::EatBoss(engine::Collider& other) {
    IBoss* boss = other.gameObject().GetComponent<IBoss>();
    Kraken& me = playerController->Rules();
    if (!boss || !me.MayEatBoss(boss->BossLevel())) return;
    if (DebugLog::sink)
        DebugLog::Log("player ate", {{"what", "boss"}, {"level", boss->BossLevel()}});
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::Bite);
    // Copied before Destruct, so the pull and the report to the rules use the same place, wherever
    // the boss is moved afterwards.
    const glm::vec3 at = other.transform().position();
    boss->Destruct(KrakenGrowth::PullTarget(transform().position(), at, me.KrakenData().Level));
    me.AteBoss(boss->ShownName(), at);
}

}  // namespace game
