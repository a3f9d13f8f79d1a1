/*
 * Drives one bot's kraken from Release to Reserve, in an object that is reused life after life.
 * Two loops share enemyTarget: the EnemyScenario routine asks the brain for a target and later
 * whether to keep it, while LateUpdate swims towards it and clears it when the bot can't swim or
 * the target goes inactive. The driver callbacks for pushes, surfacing and death steer both loops
 * through IsMove, IsAlive and enemyTarget. Dying shrinks the bot and then calls Reserve, which
 * ends whatever the life left running.
 */
#include "game/opponents/EnemyController.h"

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DebugLog.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyStorage.h"
#include "game/opponents/EnemyTrigger.h"
#include "game/opponents/NickNameController.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/opponents/RivalBrains.h"
#include "game/player/AnimationController.h"
#include "game/player/IEnemyRoster.h"
#include "game/player/KrakenGrowth.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/world/ParticleController.h"
#include "game/world/PropsObject.h"

namespace game {

namespace {

constexpr float kTurnRate = 4.0f;
constexpr float kRiseSeconds = 2.5f;
constexpr float kDeathSeconds = 0.3f;
constexpr float kParticleLift = 1.5f;

// Normalised linear interpolation, the short way round.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // straight mix would turn the long way; flipping one end avoids that.
    if (glm::dot(a, b) < 0) b = -b;
    const glm::quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                      a.z + (b.z - a.z) * t);
    // The mix is shorter than unit length between its ends: halfway between two rotations 90
    // degrees apart it is about 0.92, so it has to be scaled back to 1.
    return glm::normalize(q);
}

}  // namespace

// Hands over to the overload on positions, the one LateUpdate calls when it works out a move
// itself.
glm::vec3 BotBrain::Aim(const EnemyController& bot, const engine::Transform& target) const {
    return Aim(bot.enemyTransform->position(), target.position());
}

void EnemyController::Awake() {
    enemyTransform = &transform();
    krakenData_ = gameObject().GetComponent<game::KrakenData>();
    kraken_ = gameObject().GetComponent<Kraken>();
    kraken_->Attach(*this, KrakenRules::Bot, {enemyBodyTransform, triggerContainer, playerShiled});
    kraken_->EnableShiel(false);
}

const PlayerParams& EnemyController::Params() const {
    return playerStorageSO->PlayerParams();
}

void EnemyController::Release(int startLevel, engine::Transform* spawnPoint,
                              const std::function<void(bool)>& callback) {
    // Without a spawn point nothing of the bot has changed yet; the callback hears false and the
    // bot stays as it was.
    if (!spawnPoint) {
        if (callback) callback(false);
        return;
    }
    // Set before anything else, because Brain(), the nickname and the skin drawn further down all
    // depend on it.
    rival_ = dependencyContainerSO->levelDifficulty != Difficulty::Classic;
    releasedAt_ = scene().time.time;
    if (rival_) SetUpRival();
    engine::Transform& root = *enemyTransform;
    root.SetLocalScale(glm::vec3(1.0f));
    krakenData_->IsAlive = true;
    kraken_->speedScalar = 1;
    IsMove = true;
    kraken_->Revive();
    krakenData_->LevelStage = LevelStage::Down;
    const glm::vec3 at = spawnPoint->position();
    // Only x and z come from the spawn point; a life starts at height 0, on the lower layer.
    root.SetPosition(glm::vec3(at.x, 0.0f, at.z));
    root.SetEulerAngles(spawnPoint->eulerAngles());
    ChangeEnemyColor();
    // Classic hands the list out in order; the rivals draw theirs, none twice in a level.
    krakenData_->Nickname = rival_ ? enemyStorageSO->GetRandomNickname(scene().random)
                                   : enemyStorageSO->GetUniqueNickname();

    gameObject().SetActive(true);
    if (bodyCollider) bodyCollider->SetEnabled(true);
    if (enemyTrigger) enemyTrigger->Arm();
    ResizeBody();

    StopCoroutine(enemyScenarioRoutine);
    // The scenario asks the brain for a target only while there is none, so one left from before
    // would delay the first choice.
    enemyTarget = nullptr;
    enemyScenarioRoutine = StartCoroutine(EnemyScenario());
    animSpeed = 0;
    if (animationController) animationController->SetState(0);

    krakenData_->Level = startLevel;
    krakenData_->Reset();

    // Sized a second time because the level and the reset record are in place only now; the call
    // above still saw the previous life's level.
    ResizeBody();
    SetOffsetScrennindicator();
    if (nickNameController) nickNameController->SetName(krakenData_->Nickname);

    currencySkinType = GetRandomSkinType();
    UpdateSkin();
    // Classic's trace stays as it was; a rival says who it is and what drives it.
    if (rival_ && DebugLog::sink)
        DebugLog::Log("bot released", {{"nickname", krakenData_->Nickname},
                                       {"level", krakenData_->Level},
                                       {"brain", static_cast<int>(kind_)}});
    if (animationController) animationController->SetAnimatorController(LevelStage::Down);
    if (callback) callback(true);
}

void EnemyController::SetUpRival() {
    const DifficultyBalance& row =
        enemyStorageSO->DifficultyRow(dependencyContainerSO->levelDifficulty);
    // The kept brains were made from the old row, so a change of difficulty drops them all.
    // rivalBrain_ may point at one of them until it is set again below.
    if (rivalRow_ != &row) {
        for (auto& b : rivalBrains_)
            b.reset();
        rivalRow_ = &row;
    }
    const int mission =
        playerStorageSO ? playerStorageSO->ConcretePlayer().PlayerCurrentMission : 1;
    const RivalSetup setup = row.AtMission(mission);
    speedFactor_ = setup.speedFactor;
    kind_ = setup.shares.Pick(scene().random.Value());
    // The kind is used as an index, so its values must stay within the four slots of rivalBrains_.
    std::unique_ptr<BotBrain>& made = rivalBrains_[static_cast<size_t>(kind_)];
    if (!made) made = MakeRivalBrain(kind_, row);
    rivalBrain_ = made.get();
    // A kept brain has lived through earlier lives of this bot, so it is told of each new one.
    rivalBrain_->Released();
}

void EnemyController::Reserve() {
    krakenData_->IsAlive = false;
    IsMove = false;
    enemyTarget = nullptr;
    // Nothing of this life may reach into the next one: no rise, push, death, boost or shield.
    StopAllTweens();
    kraken_->EndBoosters();
    // A rise cut short by the death never reached the completion that ends its pose.
    kraken_->SetChangingLayer(false);
    if (animationController) animationController->SetSwimUp(false);
    gameObject().SetActive(false);
    OffScreenIndicator::TargetStateChanged.Raise(enemyTargetOffsetScreen, false);
    if (dependencyContainerSO && dependencyContainerSO->EnemiesController)
        dependencyContainerSO->EnemiesController->Forget(*this);
}

// Tweens are killed by the transform they run on, so each transform of the bot that may carry one
// needs its own call. Killing a tween here also means its completion can't be counted on: Reserve
// ends the rise's pose itself.
void EnemyController::StopAllTweens() {
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(enemyTransform);
    if (enemyBodyTransform) tweens.Kill(enemyBodyTransform);
    if (triggerContainer) tweens.Kill(triggerContainer);
    if (animationController) tweens.Kill(&animationController->transform());
    if (enemyTrigger) enemyTrigger->Disarm();
}

engine::Transform* EnemyController::FindNearTarget() {
    BotBrain* b = Brain();
    return b ? b->ChooseTarget(*this) : nullptr;
}

// The brain chooses and thinks; the rules decide what the bot may eat once it gets there.
engine::Routine EnemyController::EnemyScenario() {
    for (;;) {
        BotBrain* b = Brain();
        if (krakenData_->IsAlive && !enemyTarget && dependencyContainerSO->InGame && b) {
            enemyTarget = b->ChooseTarget(*this);
            co_await engine::WaitForSeconds(b->ThinkSeconds(*this, enemyTarget));
        } else {
            if (enemyTarget && b && b->Reconsider(*this, *enemyTarget)) enemyTarget = nullptr;
            co_await engine::WaitForSeconds(b ? b->RecheckSeconds() : 0.5f);
        }
    }
}

bool EnemyController::Swimming() const {
    return enemyTarget && dependencyContainerSO->InGame && krakenData_->IsAlive && IsMove &&
           Brain();
}

// The result is a distance, not a speed: 4.1 units per second over a 0.02 s frame is 0.082. The
// roster's moves worked out ahead are compared with this value exactly.
float EnemyController::StepLength() const {
    float speed = kraken_->SwimSpeed(enemyStorageSO->EnemyBalance.BaseSpeed) * kraken_->speedScalar;
    if (rival_) speed *= speedFactor_;
    return speed * scene().time.deltaTime;
}

const BotsAhead::Move* EnemyController::AheadMove() const {
    const BotsAhead* ahead = roster ? roster->Ahead() : nullptr;
    return ahead ? ahead->MoveOf(rosterSlot) : nullptr;
}

void EnemyController::LateUpdate() {
    const float dt = scene().time.deltaTime;
    // The share of the remaining way covered this frame, for both the swim animation and the
    // body's turn. A 0.02 s frame gives 0.08, so animSpeed goes from 0 to 0.08 and then to 0.1536;
    // from 0.25 s on it is 1 and both arrive at once.
    const float t = std::clamp(dt * kTurnRate, 0.0f, 1.0f);
    if (!Swimming()) {
        enemyTarget = nullptr;
        animSpeed += (0.0f - animSpeed) * t;
        if (animationController) animationController->SetState(animSpeed);
        return;
    }
    engine::Transform& root = *enemyTransform;
    const glm::vec3 here = root.position();
    const glm::vec3 there = enemyTarget->position();
    const float step = StepLength();
    // Worked out ahead from the same values, or here as before: the same either way.
    const BotsAhead::Move* ahead = AheadMove();
    glm::vec3 aim;
    glm::vec3 next;
    // The comparison is exact because a stored move holds only for the very same inputs. A new
    // target, or a bot or target moved in the meantime, makes one of them differ and the move is
    // worked out here.
    if (ahead && ahead->target == enemyTarget && ahead->here == here && ahead->there == there &&
        ahead->step == step) {
        aim = ahead->aim;
        next = ahead->next;
    } else {
        aim = Brain()->Aim(here, there);
        next = BotsAhead::MoveTowards(here, aim, step);
        ahead = nullptr;
    }
    root.SetPosition(next);
    if (rival_) KeepInsideArena();
    animSpeed += (1.0f - animSpeed) * t;
    if (animationController) animationController->SetState(animSpeed);

    if (enemyBodyRotator && enemyBodyTransform) {
        const glm::vec3 from = enemyBodyRotator->position();
        // With the aim right above, below or at the rotator there is no horizontal heading, so it
        // keeps the last one.
        if (glm::length(glm::vec2(aim.x - from.x, aim.z - from.z)) > 1e-4f) {
            // The turn worked out ahead from this very point is LookAt's own.
            if (ahead && ahead->next == from) {
                if (ahead->looks) enemyBodyRotator->SetRotation(ahead->look);
            } else {
                enemyBodyRotator->LookAt(aim);
            }
        }
        // The rotator snaps to the heading and the body follows it by the share t, which is what
        // makes the turn smooth.
        enemyBodyTransform->SetLocalRotation(
            Nlerp(enemyBodyTransform->localRotation(), enemyBodyRotator->localRotation(), t));
        // The mouth's ring shows its teeth where the body heads. Only the picture reads its
        // turn (the ring has no collider and nothing under it), and a copy made again each
        // frame leaves nothing behind when skipped.
        if (enemyTrigger && enemyTrigger->triggerMeshRenderer && scene().renderSettings.drawn)
            enemyTrigger->triggerMeshRenderer->transform().SetLocalRotation(
                enemyBodyTransform->localRotation());
    }
    // Checked after the move, so a target that has gone inactive is still swum at for this one
    // frame; the scenario then finds no target and chooses again.
    if (!enemyTarget->gameObject().activeInHierarchy()) enemyTarget = nullptr;
}

// The wall stops a rival as it stops the player; Classic's bots keep the first game's freedom.
void EnemyController::KeepInsideArena() {
    if (!scene().physics.hasBounds()) return;
    const engine::Bounds& b = scene().physics.bounds();
    // Half the body's width keeps its side, not its centre, at the wall: a body 2 wide in an arena
    // from -10 to 10 has its centre held between -9 and 9.
    const float margin = enemyBodyTransform ? 0.5f * enemyBodyTransform->lossyScale().x : 0.5f;
    glm::vec3 p = enemyTransform->position();
    const glm::vec3 lo(b.min.x + margin, p.y, b.min.z + margin);
    const glm::vec3 hi(b.max.x - margin, p.y, b.max.z - margin);
    // A body wider than the arena would give clamp a lower limit above the upper one, which has no
    // defined result, so the bot is left where it is.
    if (lo.x > hi.x || lo.z > hi.z) return;
    const glm::vec3 inside = glm::clamp(p, lo, hi);
    if (inside != p) enemyTransform->SetPosition(inside);
}

void EnemyController::PickUpObject(int propLevel) {
    if (animationController) animationController->SetStateEat();
    kraken_->GrowByProp(propLevel);
}

void EnemyController::Ate() {
    if (animationController) animationController->SetStateEat();
}

// Clears only the flag, which stops the swimming and the choice of targets; the shrinking belongs
// to Dying and the return to the pool to Reserve.
void EnemyController::Eaten() {
    krakenData_->IsAlive = false;
}

void EnemyController::RiseToSurface() {
    // With IsMove off LateUpdate leaves the position alone, so the height tween below has the root
    // to itself.
    IsMove = false;
    kraken_->SetChangingLayer(true);
    krakenData_->LevelStage = LevelStage::Up;
    enemyTarget = nullptr;
    if (animationController) animationController->SetSwimUp(true);
    const LevelController* level = dependencyContainerSO->CurrencyLevel;
    // The first upper spawn point that has a transform sets the height. Without one the tween runs
    // to the present height: the bot doesn't climb, but the completion still ends the rise.
    float height = enemyTransform->position().y;
    if (level) {
        for (const SpawnPoint& s : level->SpawnPoints()) {
            if (s.levelStage != LevelStage::Up || !s.point) continue;
            height = s.point->position().y;
            break;
        }
    }
    scene().tweens.MoveY(*enemyTransform, height, kRiseSeconds).OnComplete([this] {
        kraken_->SetChangingLayer(false);
        IsMove = true;
        if (animationController) {
            animationController->SetAnimatorController(LevelStage::Up);
            animationController->SetSwimUp(false);
        }
    });
}

void EnemyController::LevelUp() {
    // The bus names no level: the trace learns of each bot's growth and shrinking here (the
    // details are built only for a listener: a level change allocates nothing otherwise).
    if (DebugLog::sink)
        DebugLog::Log("bot level",
                      {{"nickname", krakenData_->Nickname}, {"level", krakenData_->Level}});
    ResizeBody();
    if (enemyTrigger) enemyTrigger->UpdateTrigger();
    KrakensController::UpdateTopListAction.Raise();
    UpdateSkin();
    SetOffsetScrennindicator();
}

void EnemyController::UpdateSkin() {
    KrakenSkinSettings* skin = krakenData_->KrakenSkinSettings;
    if (!skin) return;
    skin->SetIterationSkin(currencySkinType, krakenData_->Level, true);
    skin->SetSkin(currencySkinType, true);
}

void EnemyController::ChangeEnemyColor() {
    enemyColor_ = enemyStorageSO->GetUniqueColor();
    if (enemyTrigger) enemyTrigger->ChangeTriggerColor(enemyColor_);
}

void EnemyController::SetOffsetScrennindicator() {
    // The marker is filled in before the event goes out, so that a listener reads the current
    // level.
    if (enemyTargetOffsetScreen) {
        enemyTargetOffsetScreen->Level = krakenData_->Level;
        enemyTargetOffsetScreen->KrakenData = krakenData_;
    }
    OffScreenIndicator::TargetStateChanged.Raise(enemyTargetOffsetScreen, true);
}

SkinType EnemyController::GetRandomSkinType() {
    static constexpr SkinType kDrawn[] = {SkinType::Skin_Level_01, SkinType::Skin_Level_02,
                                          SkinType::Skin_Level_03, SkinType::Default};
    if (!rival_ || !playerStorageSO) return kDrawn[scene().random.Range(0, 4)];
    // A rival never wears the player's skin: drawn from the others.
    const SkinType worn =
        DependencyContainer::SelectedPlayerSkin(playerStorageSO->ConcretePlayer());
    // Holds three skins when the player wears one of the drawn four, and all four otherwise, so
    // count is never 0 and the draw below has something to pick.
    SkinType others[4];
    int count = 0;
    for (SkinType s : kDrawn)
        if (s != worn) others[count++] = s;
    return others[scene().random.Range(0, count)];
}

LevelStage EnemyController::Layer() const {
    return krakenData_->LevelStage;
}

// The target is dropped as well, so after PushEnded turns IsMove back on the bot stays put until
// the scenario has chosen again.
void EnemyController::PushStarted() {
    IsMove = false;
    enemyTarget = nullptr;
}

void EnemyController::Damaged() {
    KrakensController::UpdateTopListAction.Raise();
}

void EnemyController::Dying(game::KrakenData*, glm::vec3 targetPos) {
    IsMove = false;
    enemyTarget = nullptr;
    engine::Transform& root = *enemyTransform;
    if (DebugLog::sink)
        DebugLog::Log("bot dies",
                      {{"nickname", krakenData_->Nickname}, {"level", krakenData_->Level}});
    ParticleController::PlayParticleAction.Raise(root.position() + glm::vec3(0, kParticleLift, 0),
                                                 ParticleType::KrakenDead);
    // Out of every contact while it shrinks: nobody eats it twice, its mouth eats no more.
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (enemyTrigger) enemyTrigger->Disarm();
    engine::TweenManager& tweens = scene().tweens;
    // A rise still under way would pull the root's height against the move to the mouth, so it is
    // killed before the new tweens start.
    tweens.Kill(&root);
    tweens.Move(root, targetPos, kDeathSeconds);
    // Move and scale last equally long, and only the scale carries the completion, so Reserve is
    // called once for the pair.
    tweens.Scale(root, glm::vec3(0.0f), kDeathSeconds).OnComplete([this] { Reserve(); });
    KrakensController::UpdateTopListAction.Raise();
}

}  // namespace game
