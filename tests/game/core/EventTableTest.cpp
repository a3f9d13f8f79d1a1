/*
 * Guards the contract between the code that raises events and the code that listens to them.
 * Static assertions fix the parameter lists of many events when the file compiles, and one runtime
 * test looks up each listed name in the event registry. Events without an assertion, such as
 * GameManager.PlayerLoadedAction, are covered by name only. A changed signature therefore stops
 * the build, while a missing or doubled registration fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EventRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/CineCameraController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/leaderboard/TopListController.h"
#include "game/opponents/BossesController.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/OffScreenIndicator.h"
#include "game/player/PlayerController.h"
#include "game/profile/Player.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/InfoBarController.h"
#include "game/ui/LevelBarController.h"
#include "game/ui/StorePanelController.h"
#include "game/ui/UIController.h"
#include "game/ui/UITutorial.h"
#include "game/world/ParticleController.h"

namespace game {
namespace {

// The match is exact: is_same_v allows no conversions, so a parameter changed from const Ranking&
// to Ranking, or from int to float, fails. Only const or volatile on the event object itself is
// stripped. An empty Args pack stands for an event raised without arguments.
template <typename E, typename... Args>
constexpr bool Is = std::is_same_v<std::remove_cv_t<E>, engine::Event<Args...>>;

using Callback = std::function<void()>;
using glm::vec3;

// The parameter types of the bus, checked at compile time.
static_assert(Is<decltype(GameManager::GameStartAction)>);
static_assert(Is<decltype(GameManager::LevelFinishAction), LevelResult>);
// Callback is an alias, so this matches an event declared with std::function<void()> written out.
static_assert(Is<decltype(LevelController::ChangeLevelTypeAction), LevelStage, Callback>);
static_assert(Is<decltype(LevelController::UpdateLevelFogAction), float>);
static_assert(Is<decltype(PlayerController::ChangePlayerPositionAction), vec3, float, Callback>);
static_assert(Is<decltype(PlayerController::PlayerLevelChangedAction), int>);
// Both parameters are raw pointers, and the interface comes before the data; swapping them would
// break the match.
static_assert(Is<decltype(KrakensController::AddKrakenAction), IKraken*, KrakenData*>);
// KrakensController has an event of the same name. Only the TopListController one has its
// parameter type checked here, while the name list covers both.
static_assert(Is<decltype(TopListController::UpdateTopListAction), const Ranking&>);
static_assert(Is<decltype(BossesController::HideBossesAction), LevelStage>);
static_assert(Is<decltype(ParticleController::PlayParticleAction), vec3, ParticleType>);
// Two vec3 parameters in a row cannot be told apart by type, so this check would not notice if
// their meanings were swapped.
static_assert(
    Is<decltype(ParticleController::PlayParticleRotationAction), vec3, vec3, ParticleType>);
// The third variant takes its vec4 after the particle type, whereas the rotation variant puts its
// extra vec3 before it.
static_assert(
    Is<decltype(ParticleController::PlayParticleWitColorAction), vec3, ParticleType, glm::vec4>);
static_assert(Is<decltype(OffScreenIndicator::TargetStateChanged), Target*, bool>);
static_assert(Is<decltype(CineCameraController::ChangeCameraAction), CameraType, float, Callback>);
// The target is passed as a pointer to a Transform, unlike the position event below, which takes a
// plain vec3 value.
static_assert(Is<decltype(CineCameraController::ChangeCameraTargetAction), CameraType,
                 engine::Transform*, FollowType>);
static_assert(Is<decltype(CineCameraController::ChangeCameraPositionAction), CameraType, vec3>);
static_assert(Is<decltype(CineCameraController::ChangeCameraOffsetAction), vec3>);
static_assert(Is<decltype(CineCameraController::PlayShakeAction), ShakeType, float>);
// The two vec3 parameters share a type, so their order is not protected by this assertion.
static_assert(Is<decltype(CameraController::SetTweenCameraPositionAction), vec3, vec3, Callback>);
static_assert(Is<decltype(CameraController::SetOrthographicSizeAction), float, Callback>);
static_assert(Is<decltype(UIController::ShowUIPanelAloneAction), UIPanelType>);
static_assert(Is<decltype(BackgroundController::DarkenAction), bool, float, Callback>);
static_assert(Is<decltype(UITutorial::ShowTutorialAction), bool>);
static_assert(
    Is<decltype(GamePanelController::UpdateProgressContainerAction), int, float, Callback>);
static_assert(Is<decltype(GamePanelController::LevelUpTextAction), bool>);
// The UI variant takes a two-component position and the other a three-component one; the two int
// parameters are the same in both. Mixing up the two events is thus a compile error for a caller
// that passes a glm vector.
static_assert(Is<decltype(InfoBarController::ShowCoinsAnimationUIAction), glm::vec2, int, int>);
static_assert(Is<decltype(InfoBarController::ShowCoinsAnimationAction), vec3, int, int>);
static_assert(Is<decltype(StorePanelController::BuySkinAction), SkinType>);
// This function returns bool, so it is spelled out instead of using Callback, which returns void.
static_assert(
    Is<decltype(SoundManager::PlaySomeSoundContinuous), SoundType, std::function<bool()>>);
static_assert(Is<decltype(SoundManager::StopSomeSoundNow), SoundType>);

TEST(EventTableTest, EveryEventOfTheBusIsRegisteredUnderItsOwnerAndName) {
    // The list is written by hand rather than derived from the registry, so renaming an event or
    // its owner fails here until the entry is changed too. The owner prefix is part of the name:
    // UpdateTopListAction appears under two owners and counts as two separate events.
    const std::vector<std::string> expected = {
        "GameManager.GameStartAction",
        "GameManager.PlayerLoadedAction",
        "GameManager.LevelStartAction",
        "GameManager.PrepareLevelAction",
        "GameManager.LevelFinishAction",
        "LevelController.ChangeLevelTypeAction",
        "LevelController.UpdateLevelFogAction",
        "PlayerController.ChangePlayerPositionAction",
        "PlayerController.UpdateKrakenSkinAction",
        "PlayerController.PlayerLevelChangedAction",
        "KrakensController.AddKrakenAction",
        "KrakensController.UpdateTopListAction",
        "TopListController.UpdateTopListAction",
        "TopListController.UpdateKrakersScoreAction",
        "TopListController.RefreshTopListAction",
        "EnemiesController.SpawnEnemiesAction",
        "EnemiesController.ReservedAllEnemiesAction",
        "BossesController.HideBossesAction",
        "ParticleController.PlayParticleAction",
        "ParticleController.PlayParticleRotationAction",
        "ParticleController.PlayParticleWitColorAction",
        "OffScreenIndicator.TargetStateChanged",
        "CineCameraController.ChangeCameraAction",
        "CineCameraController.ChangeCameraTargetAction",
        "CineCameraController.ChangeCameraPositionAction",
        "CineCameraController.ChangeCameraOffsetAction",
        "CineCameraController.PlayShakeAction",
        "CameraController.SetTargetAction",
        "CameraController.SetTweenCameraPositionAction",
        "CameraController.SetCameraPositionAction",
        "CameraController.SetOrthographicAction",
        "CameraController.SetOrthographicSizeAction",
        "UIController.ShowUIPanelAloneAction",
        "UIController.ShowUIPanelAlongAction",
        "BackgroundController.DarkenAction",
        "BackgroundController.EnableTitleAction",
        "UITutorial.ShowTutorialAction",
        "GamePanelController.UpdateProgressContainerAction",
        "GamePanelController.PlayDamagedEffectAction",
        "GamePanelController.LevelUpTextAction",
        "LevelBarController.ConfigLevelBarAction",
        "InfoBarController.ShowCoinsAnimationAction",
        "InfoBarController.ShowCoinsAnimationUIAction",
        "InfoBarController.FillUserInfoPanelAction",
        "Player.PlayerChangeCoinAction",
        "Player.PlayerBuyBoxAction",
        "Player.PlayerBuySellCarrAction",
        "StorePanelController.UpdateSkinListAction",
        "StorePanelController.BuySkinAction",
        "StorePanelController.SelectSkinAction",
        "SoundManager.PlaySomeSoundOnce",
        "SoundManager.PlaySomeSoundContinuous",
        "SoundManager.StopSomeSoundNow",
        "SoundManager.StopAllSoundNow",
        "SoundManager.StopAllSoundWithoutMelodyNow",
    };
    // The names are copied into strings once, so the loop below can compare them by value with
    // std::count.
    std::vector<std::string> registered;
    for (const engine::EventBase* e : engine::EventRegistry::All())
        registered.emplace_back(e->Name());
    for (const std::string& name : expected) {
        // Exactly one match is required: 0 means the event is not registered under that name, and
        // 2 means two events share it. Order does not matter. Registered names outside the list
        // are not reported, so a new event is covered only once it is added above. EXPECT lets one
        // run show all the failing names.
        EXPECT_EQ(std::count(registered.begin(), registered.end(), name), 1) << name;
    }
}

}  // namespace
}  // namespace game
