/*
 * Turns the end of a level into the result screen and the profile's progress. While the panel is
 * enabled, a level start clears the per-level state and a level finish runs ShowResultPanel. That
 * method fills the standings, pays the win bonus, advances the mission, asks for a save and shows
 * the verdict. The player's death and eater are caught earlier from the Died signal, because the
 * verdict needs them after the fact. Back closes the standings and raises the events for a new
 * level and the lobby.
 */
#include "game/ui/ResultPanelController.h"

#include <cstdio>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenSignals.h"
#include "game/leaderboard/KrakensController.h"
#include "game/leaderboard/TopListLevelEnd.h"
#include "game/opponents/EnemiesController.h"
#include "game/player/GameStorage.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

// "x{0}" with the coins.
std::string CoinsCaption(int coins) {
    // The longest int takes 11 characters, so with the "x" and the terminator 13 of the 24 bytes
    // are used.
    char text[24];
    std::snprintf(text, sizeof text, "x%d", coins);
    return text;
}

}  // namespace

void ResultPanelController::Awake() {
    Init();
    PrepareButtons();
    // Taken before FitWindow can shrink the window, since this is the size it later restores.
    if (window) fullWindowSize_ = window->sizeDelta;
    diedConnection_ = KrakenSignals::Died.Connect([this](KrakenData* dead, KrakenData* eater) {
        const PlayerController* player =
            dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
        // Only the player's first death of a level is kept, so a later signal cannot replace the
        // eater the verdict names. The player is looked up at each signal, not captured once.
        if (!player || dead != &player->KrakenData() || playerDied_) return;
        playerDied_ = true;
        eater_ = eater;
    });
}

// The connected lambda holds a raw pointer to this panel, so the connection must not outlive it.
void ResultPanelController::OnDestroy() {
    KrakenSignals::Died.Disconnect(diedConnection_);
}

// Without this reset the next finish would be dropped as a repeat, and the verdict would use the
// previous level's death.
void ResultPanelController::LevelStarted() {
    resultShown_ = false;
    playerDied_ = false;
    eater_ = nullptr;
}

void ResultPanelController::Init() {
    UIController::InterfacePanels.push_back(this);
}

void ResultPanelController::OnEnable() {
    GameManager::LevelFinishAction.Add(this, &ResultPanelController::ShowResultPanel);
    GameManager::LevelStartAction.Add(this, &ResultPanelController::LevelStarted);
}

void ResultPanelController::OnDisable() {
    GameManager::LevelFinishAction.Remove(this, &ResultPanelController::ShowResultPanel);
    GameManager::LevelStartAction.Remove(this, &ResultPanelController::LevelStarted);
}

void ResultPanelController::PrepareButtons() {
    if (!backButton) return;
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([this] { Back(); });
    // Without the standings the window would be a large empty box.
    if (topListLevelEnd && topListLevelEnd->buttonContinue) {
        // Added beside the listener with which the standings close themselves; clearing the
        // button's listeners here could remove that one.
        topListLevelEnd->buttonContinue->onClick.AddListener([this] { FitWindow(true); });
    }
}

// A zero compact size means no shrinking is set up, and the window is left alone. The running
// tween is killed first, or a shrink begun by continue would go on overwriting the restored full
// size.
void ResultPanelController::FitWindow(bool compact) {
    if (!window || compactWindowSize == glm::vec2(0.0f)) return;
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(window);
    if (compact) {
        engine::DoSizeDelta(tweens, *window, compactWindowSize, 0.25f);
    } else {
        window->sizeDelta = fullWindowSize_;
    }
}

void ResultPanelController::Show() {
    FitWindow(false);
    if (panelContainer) panelContainer->SetActive(true);
    if (backButton) backButton->gameObject().SetActive(true);
}

void ResultPanelController::Hide() {
    if (panelContainer) panelContainer->SetActive(false);
}

void ResultPanelController::ShowResultPanel(LevelResult levelResult) {
    if (resultShown_) return;
    resultShown_ = true;
    _levelResult = levelResult;
    UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::LevelResult);
    const KrakensController* registry =
        dependencyContainerSO ? dependencyContainerSO->KrakensController : nullptr;
    if (topListLevelEnd && registry) {
        // Loaded before the verdict is judged, because Judge asks this list for the player's
        // place.
        topListLevelEnd->LoadTopList(registry->KrakenDatas());
        topListLevelEnd->Show();
    }
    Player& player = playerStorageSO->ConcretePlayer();
    // The number of the level just played, before a win moves the profile on.
    if (levelText) levelText->text = std::to_string(player.PlayerCurrentMission);
    // A reference to the shared counter, so the bonus added below is also what the standings send
    // flying when they close. With 12 coins collected and a bonus of 50, a win shows "x62" and a
    // loss "x12".
    int& coins = dependencyContainerSO->RewardedCoins;
    const bool won = levelResult == LevelResult::Win;
    if (winParticles) winParticles->SetActive(won);
    if (won) coins += gameStorageSO->GameBaseParameters().CoinReward();
    if (coinsText) coinsText->text = CoinsCaption(coins);
    // Comes after the level text is set: winning level 3 shows 3 and leaves 4 in the profile.
    if (won) ++player.PlayerCurrentMission;
    // The advance is in the profile from now on; so are the coins, until their flight lands.
    playerStorageSO->pendingCoins = coins;
    playerStorageSO->SaveSoon();
    ShowVerdict(judge ? judge(levelResult) : Judge(levelResult));
}

// Gives a default verdict when there is no player to judge. Place 0 stands for no standings, or a
// player not listed in them.
LevelVerdict ResultPanelController::Judge(LevelResult levelResult) const {
    const PlayerController* controller =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    if (!controller) return LevelVerdict{};
    const KrakenData& me = controller->KrakenData();
    const int place = topListLevelEnd ? topListLevelEnd->PlaceOf(&me) : 0;
    return PresentRulesVerdict(levelResult, me, playerStorageSO->PlayerParams().MaxPlayerLevel(),
                               playerDied_, eater_, place, dependencyContainerSO->timeRanOut);
}

void ResultPanelController::ShowVerdict(const LevelVerdict& verdict) {
    verdict_ = verdict;
    const glm::vec4 color = verdict.Won() ? winColor : loseColor;
    if (verdictTitle) {
        verdictTitle->text = VerdictTitle(verdict);
        verdictTitle->color = color;
    }
    if (verdictDetail) verdictDetail->text = VerdictDetail(verdict);
}

// The standings are hidden only if still open; after continue they have already started sending
// the coins.
void ResultPanelController::Back() {
    // Leaving before continue still sends the coins: the standings close as continue would.
    if (topListLevelEnd && topListLevelEnd->IsOpen()) topListLevelEnd->Hide();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    GameManager::PrepareLevelAction.Raise();
    UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Main);
    EnemiesController::ReservedAllEnemiesAction.Raise();
}

}  // namespace game
