#include "game/opponents/EnemiesController.h"

#include <algorithm>

#include "engine/core/WorkerPool.h"
#include "engine/scene/GameObject.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/core/LevelController.h"
#include "game/leaderboard/KrakensController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/EnemyStorage.h"
#include "game/player/IEnemy.h"
#include "game/profile/PlayerStorage.h"

namespace game {

void EnemiesController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->EnemiesController = this;
    for (int i = 0; i < kInitialPool; ++i)
        CreateNewEnemy();
}

void EnemiesController::OnEnable() {
    ReservedAllEnemiesAction.Add(this, &EnemiesController::ReservedAllEnemies);
    SpawnEnemiesAction.Add(this, &EnemiesController::SpawnEnemies);
}

void EnemiesController::OnDisable() {
    ReservedAllEnemiesAction.Remove(this, &EnemiesController::ReservedAllEnemies);
    SpawnEnemiesAction.Remove(this, &EnemiesController::SpawnEnemies);
}

void EnemiesController::SpawnEnemies() {
    // A new fill replaces one still running: its bots are reserved again in any case.
    StopCoroutine(fill_);
    fill_ = StartCoroutine(LoadEnemiesToGame());
}

void EnemiesController::ReservedAllEnemies() {
    // A fill still placing bots would put them back into a level that is over.
    StopCoroutine(fill_);
    for (IEnemy* enemy : enemies)
        enemy->Reserve();
    if (LevelController* level = dependencyContainerSO->CurrencyLevel) level->ResetSpawnPoints();
}

IEnemy* EnemiesController::GetEnemyController(const engine::Transform& enemyBodyTransform) const {
    const auto it = enemyDatas.find(&enemyBodyTransform);
    return it == enemyDatas.end() ? nullptr : it->second;
}

IEnemy* EnemiesController::CreateNewEnemy() {
    engine::GameObject& root = scene().Instantiate(enemyTemplate, &gameObject());
    IEnemy* enemy = root.GetComponent<IEnemy>();
    auto* bot = root.GetComponent<EnemyController>();
    if (bot) {
        bot->roster = this;
        bot->rosterSlot = bots_.size();
    }
    bots_.push_back(bot);
    enemies.push_back(enemy);
    // Room for the whole roster at once: a placement never rehashes.
    enemyDatas.reserve(enemies.size());
    enemy->Reserve();
    return enemy;
}

IEnemy* EnemiesController::GetFreeEnemy() {
    while (placedPrefix_ < enemies.size() && placedThisFill_.contains(enemies[placedPrefix_]))
        ++placedPrefix_;
    for (size_t i = placedPrefix_; i < enemies.size(); ++i) {
        IEnemy* enemy = enemies[i];
        if (enemy->KrakenData().IsAlive) continue;
        if (placedThisFill_.contains(enemy)) continue;
        return enemy;
    }
    return CreateNewEnemy();
}

int EnemiesController::BotCount() const {
    const Difficulty difficulty = dependencyContainerSO->levelDifficulty;
    if (difficulty == Difficulty::Classic) return enemyStorageSO->EnemyBalance.StartEnemyCount;
    return enemyStorageSO->DifficultyRow(difficulty).BotCount;
}

int EnemiesController::GetEnemyStartLevel() {
    const Difficulty difficulty = dependencyContainerSO->levelDifficulty;
    if (difficulty != Difficulty::Classic) return GetRivalStartLevel(difficulty);
    const EnemyBalance& balance = enemyStorageSO->EnemyBalance;
    const float r = scene().random.Value();
    if (r < balance.LargeProbability)
        return scene().random.Range(balance.MinStartLevel, balance.MaxStartLevel);
    return 0;
}

// The row's levels raised by the mission, kept below the surfacing level: a rival starts in the
// deep layer as every bot does.
int EnemiesController::GetRivalStartLevel(Difficulty difficulty) {
    const DifficultyBalance& row = enemyStorageSO->DifficultyRow(difficulty);
    const int mission =
        playerStorageSO ? playerStorageSO->ConcretePlayer().PlayerCurrentMission : 1;
    const int bonus = row.AtMission(mission).startLevelBonus;
    const int top = playerStorageSO ? playerStorageSO->PlayerParams().LevelToUpWorld() - 1 : 9;
    int level = bonus;
    if (scene().random.Value() < row.LargeProbability)
        level = scene().random.Range(row.MinStartLevel, row.MaxStartLevel) + bonus;
    return std::clamp(level, 0, std::max(top, 0));
}

const RivalGrid& EnemiesController::RivalsGrid() {
    rivalGrid_.Refresh(*this, dependencyContainerSO->CurrencyLevel, scene().time.frameCount);
    return rivalGrid_;
}

const BotsAhead* EnemiesController::Ahead() {
    // A level's ten bots are less work than waking a thread: they take the serial path.
    if (engine::Workers().Threads() <= 1 || bots_.size() < BotsAhead::kMinBots) return nullptr;
    ahead_.Prepare(bots_, scene().time.frameCount);
    return &ahead_;
}

void EnemiesController::Forget(IEnemy& enemy) {
    const auto it = enemyDatas.find(&enemy.GetEnemyBodyTransform());
    if (it != enemyDatas.end() && it->second == &enemy) enemyDatas.erase(it);
}

// One bot every 0.05 s, BotCount() passes (the count is read again on every pass). A bot
// finds no place once every spawn point is taken; it stays in the pool and the next pass offers
// it again. Contacts may reach the bots placed so far while the fill goes on.
engine::Routine EnemiesController::LoadEnemiesToGame() {
    enemyDatas.clear();
    placedThisFill_.clear();
    placedThisFill_.reserve(enemies.size());
    placedPrefix_ = 0;
    // The level was just laid out again: its props are home.
    rivalGrid_.PropsMoved();
    for (IEnemy* enemy : enemies)
        enemy->Reserve();
    LevelController* level = dependencyContainerSO->CurrencyLevel;
    if (level) level->ResetSpawnPoints();
    for (int i = 0; i < BotCount(); ++i) {
        IEnemy* enemy = GetFreeEnemy();
        const int startLevel = GetEnemyStartLevel();
        engine::Transform* point = level ? level->GetFreeSpawnPoint() : nullptr;
        enemy->Release(startLevel, point, [this, enemy](bool placed) { Placed(enemy, placed); });
        if (fillInterval > 0) co_await engine::WaitForSeconds(fillInterval);
    }
}

void EnemiesController::Placed(IEnemy* enemy, bool placed) {
    if (!placed) return;
    placedThisFill_.insert(enemy);
    // Every bot is both; the ranking wants its crown anchor.
    if (auto* kraken = dynamic_cast<IKraken*>(enemy))
        KrakensController::AddKrakenAction.Raise(kraken, &enemy->KrakenData());
    enemyDatas[&enemy->GetEnemyBodyTransform()] = enemy;
}

}  // namespace game
