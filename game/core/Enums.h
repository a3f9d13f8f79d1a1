/*
 * Gives the game's shared enumerations fixed numbers and, for those in use, a table pairing each
 * member with its text. Content readers take a table to turn a name in JSON into a member, and the
 * ToString overloads go the other way for messages and the trace. TraceValue builds on ToString,
 * so an enumeration joins the trace once it has a table and an overload. A new member therefore
 * needs its own unused number here and a pair in the matching table, while existing numbers and
 * spellings have to stay.
 */
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/EnumNames.h"

namespace game {

// The enumerations shared across the game. Values are stored in the profile, so they are fixed.
enum class LevelResult { Win = 0, Lose = 1 };
enum class UIPanelType {
    None = 0,
    // Shares its name with the enumeration above; because these are scoped enumerations,
    // UIPanelType::LevelResult and the type LevelResult do not clash.
    LevelResult = 1,
    Promo = 2,
    PU_RateUs = 3,
    Store = 4,
    Main = 5,
    Game = 6
};
enum class ParticleType { Destroyed = 0, KrakenDead = 1 };
// None and Default follow the real skins, so neither is zero: a zero-initialised SkinType is
// Skin_Level_01, and code that means no skin has to say None.
enum class SkinType {
    Skin_Level_01 = 0,
    Skin_Level_02 = 1,
    Skin_Level_03 = 2,
    None = 3,
    Default = 4
};
enum class BossType { JellyFish = 0, ZombieKiller = 1 };
// ReadBoosters demands a look for each type in kBoosterTypeNames, so a new booster also needs an
// entry in boosters.json.
enum class BoosterType { Speed = 0, Health = 1, Shield = 2 };
// The numbers are not contiguous: Rate is 5, so the values cannot serve as array indexes or be
// looped over by counting.
enum class RateUsResultType { Close = 0, NoRate = 1, Rate = 5 };
// None is last, so a zero-initialised World is City, not None.
enum class World { City = 0, Desert = 1, Water = 2, None = 3 };
enum class LevelType { normal = 0, bonus = 1 };
enum class RateUsReason { new_player = 0, after_pause_retry = 1 };
// None is a valid name in JSON as far as the table goes; a reader that needs a real layer has to
// refuse it itself, as ReadDressing does.
enum class LevelStage { Down = 0, Up = 1, None = 2 };
enum class UnitType { Player = 0, Enemy = 1 };
enum class CameraType { Lobby = 0, Game = 1, LevelUp = 2 };
enum class FollowType { All = 0, Follow = 1, LookAt = 2 };
enum class ShakeType { InAim = 0, Damaged = 1, TurrelShoot = 2 };
// Content names sounds by the text in kSoundTypeNames, and ReadSounds accepts each type once per
// file; variety within one sound comes from its list of clips.
enum class SoundType {
    None = 0,
    ButtonClick = 1,
    Win = 2,
    MainMelody = 3,
    PickUpCoin = 4,
    Lose = 5,
    DamagedFromRocket = 6,
    DamagedFromObtsacle = 7,
    TrafficCarDamaged = 8,
    BoosterPickUp = 9,
    MainMelodyInGame = 10,
    HeroStartFly = 11,
    NewSkin = 12,
    // A short bite when the player eats.
    Bite = 13,
    // The clock's tick in a level's last seconds.
    ClockTick = 14,
};

// Declared with the others and read by nothing.
enum class ADSType { None = 0 };
// This enumeration and its neighbours have neither a name table nor a ToString overload here, so
// TraceValue has nothing to call for them.
enum class PlacementType { None = 0 };
enum class ADSResult { None = 0 };
enum class EnemyType { None = 0 };
enum class FightType { None = 0 };
enum class UnitState { None = 0 };
enum class CarSide { None = 0 };

// clang-format off
inline constexpr auto kLevelResultNames = MakeEnumNames<LevelResult>(
    std::pair{LevelResult::Win, "Win"}, std::pair{LevelResult::Lose, "Lose"});
// The text is paired by hand and not derived from the member, so renaming a member leaves its
// string, and the data using it, unchanged.
inline constexpr auto kUIPanelTypeNames = MakeEnumNames<UIPanelType>(
    std::pair{UIPanelType::None, "None"}, std::pair{UIPanelType::LevelResult, "LevelResult"},
    std::pair{UIPanelType::Promo, "Promo"}, std::pair{UIPanelType::PU_RateUs, "PU_RateUs"},
    std::pair{UIPanelType::Store, "Store"}, std::pair{UIPanelType::Main, "Main"},
    std::pair{UIPanelType::Game, "Game"});
// ReadEffects looks up particleType here, but which types a file must contain is decided by that
// reader's own list.
inline constexpr auto kParticleTypeNames = MakeEnumNames<ParticleType>(
    std::pair{ParticleType::Destroyed, "Destroyed"}, std::pair{ParticleType::KrakenDead, "KrakenDead"});
inline constexpr auto kSkinTypeNames = MakeEnumNames<SkinType>(
    std::pair{SkinType::Skin_Level_01, "Skin_Level_01"}, std::pair{SkinType::Skin_Level_02, "Skin_Level_02"},
    std::pair{SkinType::Skin_Level_03, "Skin_Level_03"}, std::pair{SkinType::None, "None"},
    std::pair{SkinType::Default, "Default"});
inline constexpr auto kBossTypeNames = MakeEnumNames<BossType>(
    std::pair{BossType::JellyFish, "JellyFish"}, std::pair{BossType::ZombieKiller, "ZombieKiller"});
// Doubles as the list of required boosters: ReadBoosters walks its entries and fails for a type
// the file leaves out.
inline constexpr auto kBoosterTypeNames = MakeEnumNames<BoosterType>(
    std::pair{BoosterType::Speed, "Speed"}, std::pair{BoosterType::Health, "Health"},
    std::pair{BoosterType::Shield, "Shield"});
inline constexpr auto kRateUsResultTypeNames = MakeEnumNames<RateUsResultType>(
    std::pair{RateUsResultType::Close, "Close"}, std::pair{RateUsResultType::NoRate, "NoRate"},
    std::pair{RateUsResultType::Rate, "Rate"});
inline constexpr auto kWorldNames = MakeEnumNames<World>(
    std::pair{World::City, "City"}, std::pair{World::Desert, "Desert"},
    std::pair{World::Water, "Water"}, std::pair{World::None, "None"});
inline constexpr auto kLevelTypeNames = MakeEnumNames<LevelType>(
    std::pair{LevelType::normal, "normal"}, std::pair{LevelType::bonus, "bonus"});
inline constexpr auto kLevelStageNames = MakeEnumNames<LevelStage>(
    std::pair{LevelStage::Down, "Down"}, std::pair{LevelStage::Up, "Up"}, std::pair{LevelStage::None, "None"});
inline constexpr auto kUnitTypeNames = MakeEnumNames<UnitType>(
    std::pair{UnitType::Player, "Player"}, std::pair{UnitType::Enemy, "Enemy"});
inline constexpr auto kCameraTypeNames = MakeEnumNames<CameraType>(
    std::pair{CameraType::Lobby, "Lobby"}, std::pair{CameraType::Game, "Game"},
    std::pair{CameraType::LevelUp, "LevelUp"});
inline constexpr auto kFollowTypeNames = MakeEnumNames<FollowType>(
    std::pair{FollowType::All, "All"}, std::pair{FollowType::Follow, "Follow"},
    std::pair{FollowType::LookAt, "LookAt"});
inline constexpr auto kShakeTypeNames = MakeEnumNames<ShakeType>(
    std::pair{ShakeType::InAim, "InAim"}, std::pair{ShakeType::Damaged, "Damaged"},
    std::pair{ShakeType::TurrelShoot, "TurrelShoot"});
// The strings are the spellings content files must use, "DamagedFromObtsacle" included; correcting
// one here would stop existing files from matching.
inline constexpr auto kSoundTypeNames = MakeEnumNames<SoundType>(
    std::pair{SoundType::None, "None"}, std::pair{SoundType::ButtonClick, "ButtonClick"},
    std::pair{SoundType::Win, "Win"}, std::pair{SoundType::MainMelody, "MainMelody"},
    std::pair{SoundType::PickUpCoin, "PickUpCoin"}, std::pair{SoundType::Lose, "Lose"},
    std::pair{SoundType::DamagedFromRocket, "DamagedFromRocket"},
    std::pair{SoundType::DamagedFromObtsacle, "DamagedFromObtsacle"},
    std::pair{SoundType::TrafficCarDamaged, "TrafficCarDamaged"},
    std::pair{SoundType::BoosterPickUp, "BoosterPickUp"},
    std::pair{SoundType::MainMelodyInGame, "MainMelodyInGame"},
    std::pair{SoundType::HeroStartFly, "HeroStartFly"}, std::pair{SoundType::NewSkin, "NewSkin"},
    std::pair{SoundType::Bite, "Bite"}, std::pair{SoundType::ClockTick, "ClockTick"});
// clang-format on

inline std::string_view ToString(LevelResult v) {
    // Scoped enumerations do not convert to one another or to int implicitly, so each overload
    // takes exactly its own type and picks the right table.
    return kLevelResultNames.Name(v);
}
inline std::string_view ToString(UIPanelType v) {
    return kUIPanelTypeNames.Name(v);
}
inline std::string_view ToString(ParticleType v) {
    return kParticleTypeNames.Name(v);
}
inline std::string_view ToString(SkinType v) {
    return kSkinTypeNames.Name(v);
}
inline std::string_view ToString(BossType v) {
    return kBossTypeNames.Name(v);
}
inline std::string_view ToString(BoosterType v) {
    return kBoosterTypeNames.Name(v);
}
inline std::string_view ToString(RateUsResultType v) {
    return kRateUsResultTypeNames.Name(v);
}
inline std::string_view ToString(World v) {
    return kWorldNames.Name(v);
}
inline std::string_view ToString(LevelType v) {
    return kLevelTypeNames.Name(v);
}
inline std::string_view ToString(LevelStage v) {
    return kLevelStageNames.Name(v);
}
inline std::string_view ToString(UnitType v) {
    return kUnitTypeNames.Name(v);
}
inline std::string_view ToString(CameraType v) {
    return kCameraTypeNames.Name(v);
}
inline std::string_view ToString(FollowType v) {
    return kFollowTypeNames.Name(v);
}
inline std::string_view ToString(ShakeType v) {
    return kShakeTypeNames.Name(v);
}
inline std::string_view ToString(SoundType v) {
    return kSoundTypeNames.Name(v);
}

// The trace names enumerations by member (found by argument-dependent lookup).
template <typename E>
requires std::is_enum_v<E> && requires(E e) {
    // An enumeration with no ToString in reach fails this constraint and drops out of overload
    // resolution, instead of causing an error inside the body.
    ToString(e);
}
// The std::string copy gives the JSON value text of its own; LevelStage::Up, for example, becomes
// the string "Up", not the number 1.
nlohmann::json TraceValue(const E& value) {
    return std::string(ToString(value));
}

}  // namespace game
