/*
 * Applies the growth, damage, eating and death rules shared by the player's kraken and the bots,
 * reading their differences from a KrakenRules table and leaving the visible effects to a
 * KrakenDriver. Level and score sit in the KrakenData record; the bar, the death flag and the
 * boosts sit here. Gains fill the bar and may raise the level, while damage drains it and may
 * lower the level or end in Die, where being eaten ends too. Attach comes first, since the rules
 * call the driver without a null check.
 */
#include "game/player/Kraken.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/KrakenData.h"
#include "game/core/KrakenSignals.h"
#include "game/core/LevelController.h"
#include "game/player/KrakenGrowth.h"
#include "game/profile/PlayerStorage.h"

namespace game {

namespace {

constexpr float kPushSeconds = 0.4f;

int PlayerPropScore(int needLevel, int) {
    return needLevel * 3 + 3;
}

int BotPropScore(int, int levelAfterBite) {
    return 3 * (levelAfterBite + 1);
}

}  // namespace

const KrakenRules KrakenRules::Player{.stopsAtTop = false,
                                      .progressFloorsAtZero = true,
                                      .shrinksBeforeDeath = false,
                                      .gainMayChangeLayer = true,
                                      .bossReach = 2,
                                      .PropScore = PlayerPropScore,
                                      .coinsPerKraken = 150,
                                      .coinsPerBoss = 250,
                                      .eatsBosses = true,
                                      .diesWhereItIs = true};

// Fields left out keep their defaults: a bot earns no coins, eats no bosses and is pulled into the
// eater's mouth.
const KrakenRules KrakenRules::Bot{.stopsAtTop = true,
                                   .progressFloorsAtZero = false,
                                   .shrinksBeforeDeath = true,
                                   .gainMayChangeLayer = false,
                                   .bossReach = 1,
                                   .PropScore = BotPropScore};

void Kraken::Awake() {
    if (!data_) data_ = gameObject().GetComponent<game::KrakenData>();
}

// Looks up the record as Awake does, so either may run first.
void Kraken::Attach(KrakenDriver& by, const KrakenRules& with, KrakenBody parts) {
    driver = &by;
    rules = &with;
    body = parts;
    if (!data_) data_ = gameObject().GetComponent<game::KrakenData>();
}

const PlayerParams& Kraken::Params() const {
    return playerStorageSO->PlayerParams();
}

// Resets only the bar and the two flags; the shield and the speed end in EndBoosters, and the
// record is not touched.
void Kraken::Revive() {
    dead_ = false;
    changingLayer_ = false;
    levelProgress = 0;
}

// The driver hears of it after the record is written. An unchanged level counts as not risen, as
// when a bot at level 0 is hit.
void Kraken::SetLevel(int level) {
    const int old = data_->Level;
    data_->Level = level;
    driver->LevelSet(old < level);
}

void Kraken::LevelChangedBy() {
    driver->LevelChanged();
    KrakenSignals::LevelChanged.Emit(data_, data_->Level);
}

void Kraken::Resize() {
    body.Resize(scene().tweens, Params(), data_->Level);
}

void Kraken::SetSizeAtOnce() {
    body.SetSize(scene().tweens, Params(), data_->Level);
}

// A full bar raises the level and drops the excess; the surfacing test comes before the top's.
void Kraken::GrowByProp(int propLevel) {
    const PlayerParams& params = Params();
    if (dead_) return;
    if (rules->stopsAtTop && data_->Level >= params.MaxPlayerLevel()) return;
    levelProgress += KrakenGrowth::PropProgress(params, data_->Level, propLevel);
    driver->ProgressChanged();
    if (levelProgress < DependencyContainer::MAX_PLAYER_PROGRESS) return;
    // Tested only once the bar is full, so smaller gains still show; a full bar is capped without
    // a level.
    if (!driver->MayGain()) {
        // The level is over: what shows stays as it is.
        levelProgress = std::min(levelProgress, DependencyContainer::MAX_PLAYER_PROGRESS);
        return;
    }
    SetLevel(data_->Level + 1);
    levelProgress = 0;
    LevelChangedBy();
    driver->Vibrate();
    // At or past the surfacing level, so a kraken already beyond it but still in the deep layer
    // surfaces on its next full bar.
    if (data_->Level >= params.LevelToUpWorld() - 1 && driver->Layer() == LevelStage::Down) {
        driver->ReachedSurfacingLevel();
        return;
    }
    if (data_->Level == params.MaxPlayerLevel()) driver->ReachedTopLevel();
}

// More than a full bar (exactly full is not) raises the level and carries the excess over; only
// the body grows, none of a level change's other effects run.
void Kraken::PlayHealthBooster(float healthBoost) {
    const PlayerParams& params = Params();
    if (dead_ || !driver->MayGain()) return;
    levelProgress += healthBoost;
    if (levelProgress > DependencyContainer::MAX_PLAYER_PROGRESS) {
        if (rules->stopsAtTop && data_->Level >= params.MaxPlayerLevel()) {
            // The bar stays full at the top, and the driver is told of neither progress nor
            // vibration.
            levelProgress = DependencyContainer::MAX_PLAYER_PROGRESS;
            return;
        }
        SetLevel(data_->Level + 1);
        // A bar of 0.8 with a gain of 0.5 reaches 1.3 and leaves 0.3 at the new level.
        levelProgress -= 1;
        Resize();
        KrakenSignals::LevelChanged.Emit(data_, data_->Level);
        if (rules->gainMayChangeLayer) {
            if (data_->Level == params.LevelToUpWorld() - 1) {
                driver->ReachedSurfacingLevel();
            } else if (data_->Level == params.MaxPlayerLevel()) {
                driver->ReachedTopLevel();
            }
        }
    }
    driver->ProgressChanged();
    driver->Vibrate();
}

void Kraken::PlaySpeedBooster() {
    const GameParameters& game = gameStorageSO->GameParameters();
    StartSpeedBoost(scene().tweens, speedScalar, speedBoosterTween, game.SpeedBoosterForce(),
                    game.SpeedBoosterDuration());
    driver->Vibrate();
}

void Kraken::PlayShieldBooster() {
    // Without this, the timer of an earlier shield would switch the new one off too soon.
    shieldBoosterTween.Kill();
    EnableShiel(true);
    // A timer: nothing to ease each frame while the shield lasts.
    shieldBoosterTween = scene().tweens.DelayedCall(
        gameStorageSO->GameParameters().ShieldBoosterDuration(), [this] { EnableShiel(false); });
    driver->Vibrate();
}

void Kraken::EnableShiel(bool enable) {
    body.EnableShield(data_, enable);
}

void Kraken::EndBoosters() {
    shieldBoosterTween.Kill();
    EnableShiel(false);
    // The ramp and the hold both.
    scene().tweens.Kill(&speedScalar);
    // Set by hand, because the boost itself returns to 1 only when its hold completes.
    speedScalar = 1;
}

// Grows linearly with level: base 4, multiplier 0.1 and level 5 give 4 + 4 × 0.1 × 5 = 6.
float Kraken::SwimSpeed(float base) const {
    return base + base * Params().SpeedMultiplier() * static_cast<float>(data_->Level);
}

// A level 7 boss pushes a player at level 5 but not at 6, while a bot at 6 is still pushed.
bool Kraken::IsPushedBy(int bossLevel) const {
    return !data_->Shilded && bossLevel - data_->Level >= rules->bossReach;
}

void Kraken::Push(glm::vec3 direction, float damage) {
    // A push would kill the tween that carries the death or the swim to the surface.
    if (dead_ || changingLayer_ || !data_->IsAlive) return;
    driver->PushStarted();
    engine::Transform& root = transform();
    // Stops an earlier knock-back, so two moves don't pull on the same transform.
    scene().tweens.Kill(&root);
    scene()
        .tweens.Move(root, root.position() - direction, kPushSeconds)
        .SetEase(engine::Ease::Flash)
        .OnComplete([this] { driver->PushEnded(); });
    KrakenSignals::Pushed.Emit(data_, damage);
    // Damage comes last because it may kill: started earlier, the death's tween would be stopped
    // by the Kill above.
    GetDamage(damage);
}

// One level at most per hit, whatever its size.
void Kraken::GetDamage(float damage) {
    // A hit equal to the bar empties it without costing a level.
    if (damage <= levelProgress) {
        levelProgress -= damage;
    } else {
        // Borrows one full bar from the level lost: 0.2 hit by 0.5 leaves 0.7 a level lower. A hit
        // of 1.5 gives -0.3, which a bot keeps and the player has raised to 0.
        levelProgress = levelProgress - damage + 1;
        if (rules->progressFloorsAtZero) levelProgress = std::max(0.0f, levelProgress);
        const int lower = data_->Level - 1;
        SetLevel(rules->shrinksBeforeDeath ? std::max(0, lower) : lower);
        const int floor = GetMinLevelForCurrencyStage();
        if (rules->shrinksBeforeDeath) {
            LevelChangedBy();
            // The floor of the deep layer is 0, so a bot held at level 0 there survives the hit.
            if (data_->Level < floor) Die(nullptr, transform().position());
        } else if (data_->Level < floor) {
            // Written straight to the record: SetLevel would report this correction to the driver
            // as a rise.
            data_->Level = floor;
            levelProgress = 0;
            Die(nullptr, transform().position());
        } else {
            LevelChangedBy();
        }
    }
    driver->Damaged();
}

// With no current level, the deep layer's floor applies.
int Kraken::GetMinLevelForCurrencyStage() const {
    const LevelController* level = dependencyContainerSO->CurrencyLevel;
    return KrakenGrowth::MinLevelForStage(Params(),
                                          level ? level->GetLevelStage() : LevelStage::Down);
}

// Both dead_ and IsAlive are tested, since Die sets the first and does not itself clear the
// second.
bool Kraken::MayEat(const Kraken& prey) const {
    return &prey != this && !dead_ && !prey.dead_ && prey.data_->IsAlive &&
           DependencyContainer::CanDamage(*prey.data_, *data_);
}

// Callers check MayEat first: nothing here tests it, and score and coins would be paid again for a
// prey already dying, although Die ignores the repeat.
void Kraken::Eat(Kraken& prey, glm::vec3 mouth) {
    game::KrakenData& victim = *prey.data_;
    const glm::vec3 at =
        prey.rules->diesWhereItIs ? prey.transform().position() : prey.body.body->position();
    // A level 5 eater pulls a bot to 5 × 0.7 = 3.5 units from the mouth, on the prey's side.
    const glm::vec3 target =
        prey.rules->diesWhereItIs ? at : KrakenGrowth::PullTarget(mouth, at, data_->Level);
    prey.driver->Eaten();
    // The bite pays before the prey's death re-ranks the krakens, which may end the level: the
    // result screen then already shows this bite's score and coins.
    data_->Score += KrakenGrowth::EatenKrakenScore(victim);
    dependencyContainerSO->RewardedCoins += rules->coinsPerKraken;
    KrakenSignals::Ate.Emit({.eater = data_,
                             .kind = MealKind::Kraken,
                             .victim = &victim,
                             .coins = rules->coinsPerKraken,
                             .at = at});
    prey.Die(data_, target);
    driver->Ate();
    // Comes after the prey's death, so if that ended the level, MayGain can refuse the reward. A
    // level 0 victim adds nothing to the bar.
    PlayHealthBooster(gameStorageSO->GameParameters().RewardHealthFromEnemy() *
                      static_cast<float>(victim.Level));
}

// An equal level is enough: at level 5 the player eats a level 5 boss but not a level 6 one, which
// does not push it either.
bool Kraken::MayEatBoss(int bossLevel) const {
    return rules->eatsBosses && !dead_ && bossLevel < data_->Level + 1;
}

void Kraken::AteBoss(std::string_view bossName, glm::vec3 at) {
    dependencyContainerSO->RewardedCoins += rules->coinsPerBoss;
    KrakenSignals::Ate.Emit({.eater = data_,
                             .kind = MealKind::Boss,
                             .bossName = bossName,
                             .coins = rules->coinsPerBoss,
                             .at = at});
    driver->Ate();
}

void Kraken::Die(game::KrakenData* eater, glm::vec3 target) {
    // Once: a second bite during the shrink would start it again.
    if (dead_) return;
    // Set before the signal and the driver run, so a call back into Die from either returns at
    // once.
    dead_ = true;
    KrakenSignals::Died.Emit(data_, eater);
    driver->Dying(eater, target);
}

}  // namespace game
