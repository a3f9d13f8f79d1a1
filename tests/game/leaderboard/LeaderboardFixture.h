#pragma once

#include <deque>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/IKraken.h"
#include "game/leaderboard/KrakensController.h"
#include "game/leaderboard/TopListController.h"
#include "tests/game/player/LevelFixture.h"

namespace game::testing {

// A kraken as the registry sees it, standing in for a bot: a record and a crown anchor.
class StandInKraken : public IKraken {
public:
    engine::Transform* CrownPoint() const override { return crownPoint; }
    void SetCrownPoint(engine::Transform* point) override { crownPoint = point; }
    KrakenData* data = nullptr;
    engine::Transform* crownPoint = nullptr;
};

// Keeps a copy of each alive list the registry hands to the top list.
class AliveLists {
public:
    AliveLists() { TopListController::UpdateTopListAction.Add(this, &AliveLists::On); }
    ~AliveLists() { TopListController::UpdateTopListAction.Remove(this, &AliveLists::On); }
    void On(const Ranking& ranking) { ranking.AppendAlive(calls.emplace_back()); }
    std::vector<std::vector<KrakenData*>> calls;
};

// The real scene in a level, with more kraken records registered through the registry's event.
class LeaderboardFixture : public LevelFixture {
protected:
    KrakensController& registry() { return *world->dependencyContainer.KrakensController; }
    const std::vector<KrakenData*>& ranking() { return registry().KrakenDatas(); }
    engine::Transform& crown() { return *registry().crownTransform; }

    void PlayLevel() {
        BuildLobby();
        StartLevel();
    }

    // Registers a record the way the roster does when it releases a bot.
    StandInKraken& AddKraken(const std::string& name, int level, int score = 0, bool alive = true) {
        engine::GameObject& body = world->scene.CreateObject(name);
        engine::GameObject& anchor = world->scene.CreateObject(name + "Crown", &body);
        KrakenData& d = body.AddComponent<KrakenData>();
        d.Nickname = name;
        d.Level = level;
        d.Score = score;
        d.IsAlive = alive;
        d.UnitType = UnitType::Enemy;
        StandInKraken& k = krakens.emplace_back();
        k.data = &d;
        k.crownPoint = &anchor.transform;
        world->scene.FlushCreated();
        KrakensController::AddKrakenAction.Raise(&k, &d);
        return k;
    }

    void Update() { KrakensController::UpdateTopListAction.Raise(); }

    std::deque<StandInKraken> krakens;
};

}  // namespace game::testing
