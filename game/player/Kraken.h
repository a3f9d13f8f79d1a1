#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Enums.h"
#include "game/player/KrakenBody.h"

namespace game {

class DependencyContainer;
class GameStorage;
class KrakenData;
class PlayerParams;
class PlayerStorage;

// The few rules in which the player's kraken and a bot's differ. Everything else a kraken does
// is the same rule for both, in Kraken below.
struct KrakenRules {
    // A bot at the top level grows no more (its body list ends there); the player's level is
    // over once it gets there.
    bool stopsAtTop = false;
    // A hit that costs a level leaves the player an empty bar at worst; a bot's bar may go
    // negative and fills up again with later gains.
    bool progressFloorsAtZero = false;
    // A hit below the layer's floor: the player dies held at the floor; a bot never falls below
    // level 0, shrinks to its new level and then dies.
    bool shrinksBeforeDeath = false;
    // A health gain may take the player to the surface or to the win as eating does; a bot's
    // only grows its body.
    bool gainMayChangeLayer = false;
    // Bosses push krakens this many levels below them or more: the player at two, a bot at one.
    int bossReach = 1;
    // The points a prop is worth: the player's by the prop's level, a bot's by its own level
    // after the bite.
    int (*PropScore)(int needLevel, int levelAfterBite) = nullptr;
    // Only the player's meals pay the level's coins.
    int coinsPerKraken = 0;
    int coinsPerBoss = 0;
    // Only the player eats bosses; a bot's mouth leaves them alone.
    bool eatsBosses = false;
    // An eaten player shrinks where it is, under its camera; an eaten bot is pulled into the
    // eater's mouth.
    bool diesWhereItIs = false;

    static const KrakenRules Player;
    static const KrakenRules Bot;
};

// What a kraken's driver (the player's controller or a bot's) does at the moments the rules
// reach: the effects that are not rules (HUD, camera, vibration, animations, the ranking).
class KrakenDriver {
public:
    virtual ~KrakenDriver() = default;

    // The layer the kraken is in, for the surfacing test.
    virtual LevelStage Layer() const = 0;
    // Whether a gain may still change anything (the player's level may be over).
    virtual bool MayGain() const { return true; }
    // The level was set to a new value; `rose` when it went up.
    virtual void LevelSet(bool rose) { (void)rose; }
    // A level changed by eating or damage: body, mouth, ranking, skin and the rest.
    virtual void LevelChanged() = 0;
    // Progress moved by a bite or a gain.
    virtual void ProgressChanged() {}
    // A full bar in the deep layer reached the surfacing level.
    virtual void ReachedSurfacingLevel() = 0;
    virtual void ReachedTopLevel() = 0;
    // After a hit's level change.
    virtual void Damaged() {}
    virtual void PushStarted() {}
    virtual void PushEnded() {}
    // The death's own animation, towards `target`; `eater` is null for damage.
    virtual void Dying(KrakenData* eater, glm::vec3 target) = 0;
    // A kraken or a boss was eaten: the mouth's own animation.
    virtual void Ate() {}
    // This kraken was bitten: the death that follows takes a while.
    virtual void Eaten() {}
    virtual void Vibrate() {}
};

// One kraken's rules, the player's and each bot's: progress and level, eating, damage and
// knock-back, the layer floor, boosters and death. Drivers steer it and show what it does;
// boosters and bosses act on it and on nothing else. It raises the kraken signals.
class Kraken : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    KrakenBody body;
    const KrakenRules* rules = &KrakenRules::Bot;
    KrakenDriver* driver = nullptr;

    float levelProgress = 0;
    float speedScalar = 1;
    engine::Tween speedBoosterTween;
    engine::Tween shieldBoosterTween;

    // The driver and its rules; the body the rules grow and shield.
    void Attach(KrakenDriver& by, const KrakenRules& with, KrakenBody parts);
    game::KrakenData& KrakenData() const { return *data_; }
    const PlayerParams& Params() const;
    // Eaten or dying of damage: it eats, grows and is pushed no more until it is revived.
    bool IsDead() const { return dead_; }
    // Swimming up to the surface layer: the move runs to its end whatever pushes it.
    bool IsChangingLayer() const { return changingLayer_; }
    void SetChangingLayer(bool changing) { changingLayer_ = changing; }
    // Back into a level: alive, an empty bar, no shield, no boost.
    void Revive();

    // The growth of a prop of that level; the mouth does its own effects around it.
    void GrowByProp(int propLevel);
    // Whether this kraken may eat `prey` now: both alive, the prey strictly smaller and not
    // shielded.
    bool MayEat(const Kraken& prey) const;
    // Eats `prey` as a mouth at `mouth` does: half its score, the coins the rules pay, the
    // prey's death (pulled into the mouth unless it dies where it is), then the health reward by
    // the prey's level. The mouth makes the bite's sound before, as it sees fit.
    void Eat(Kraken& prey, glm::vec3 mouth);
    // Whether a boss of that level is a meal for this kraken: the rules let it eat bosses, and
    // the boss is below its level.
    bool MayEatBoss(int bossLevel) const;
    // The boss named so, at `at`, was eaten: the coins and the signal. The mouth destroys it.
    void AteBoss(std::string_view bossName, glm::vec3 at);
    // A health booster or the reward for a kraken eaten.
    void PlayHealthBooster(float healthBoost);
    void PlaySpeedBooster();
    void PlayShieldBooster();
    void EnableShiel(bool enable);
    // The shield off and the speed back to 1 at once: the boosts of a level end with it.
    void EndBoosters();
    // Knocked back by `direction` (the push force included) in 0.4 s, and damaged at once.
    void Push(glm::vec3 direction, float damage);
    void GetDamage(float damage);
    // Eaten by `eater` (null: damage), shrinking away towards `target`.
    void Die(game::KrakenData* eater, glm::vec3 target);
    // The lowest level of the level's current layer; below it, it dies: it cannot sink back.
    int GetMinLevelForCurrencyStage() const;
    // How fast a kraken of this level swims at a base speed of `base`, before any boost.
    float SwimSpeed(float base) const;
    // Whether a boss of that level knocks this kraken back.
    bool IsPushedBy(int bossLevel) const;
    // The body's sizes for the level: tweened, or at once for a kraken not seen growing.
    void Resize();
    void SetSizeAtOnce();

    void Awake() override;

private:
    void SetLevel(int level);
    // A level change by eating or damage, with all its effects.
    void LevelChangedBy();

    game::KrakenData* data_ = nullptr;
    bool dead_ = false;
    bool changingLayer_ = false;
};

}  // namespace game
