#include "game/leaderboard/KrakensController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/leaderboard/TopListController.h"

namespace game {

namespace {

// Moves the object under another, keeping where it is in the world.
void ReparentKeepingWorld(engine::Transform& t, engine::Transform* parent) {
    if (t.parent() == parent) return;
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    t.gameObject().SetParent(parent ? &parent->gameObject() : nullptr);
    t.SetPosition(position);
    t.SetRotation(rotation);
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    glm::vec3 local = t.localScale();
    for (int i = 0; i < 3; ++i) {
        local[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : 0.0f;
    }
    t.SetLocalScale(local);
}

}  // namespace

void KrakensController::Awake() {
    if (dependencyContainerSO) dependencyContainerSO->KrakensController = this;
    PrepareToLevel();
}

void KrakensController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &KrakensController::PrepareToLevel);
    AddKrakenAction.Add(this, &KrakensController::AddKraken);
    UpdateTopListAction.Add(this, &KrakensController::UpdateTopList);
}

void KrakensController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &KrakensController::PrepareToLevel);
    AddKrakenAction.Remove(this, &KrakensController::AddKraken);
    UpdateTopListAction.Remove(this, &KrakensController::UpdateTopList);
}

void KrakensController::PrepareToLevel() {
    if (!crownTransform) return;
    crownTransform->gameObject().SetActive(false);
    ReparentKeepingWorld(*crownTransform, &transform());
}

void KrakensController::AddKraken(IKraken* kraken, KrakenData* data) {
    if (!data) return;
    if (std::find(krakenDatas.begin(), krakenDatas.end(), data) == krakenDatas.end()) {
        krakenDatas.push_back(data);
    }
    if (!OwnerOf(data)) {
        krakenFromDate.emplace_back(data, kraken);
        // Room for the crown on its point before it is worn.
        if (engine::Transform* anchor = kraken ? kraken->CrownPoint() : nullptr)
            anchor->gameObject().ReserveChildren(1);
    }
    UpdateTopList();
}

IKraken* KrakensController::OwnerOf(const KrakenData* data) const {
    for (const auto& [record, kraken] : krakenFromDate) {
        if (record == data) return kraken;
    }
    return nullptr;
}

// The level is the only key. A stable ascending sort then a reversal gives descending levels
// with every group of tied records in the reverse of its order before: each update flips the
// ties, so krakens of one level take turns on the top list.
void KrakensController::UpdateTopList() {
    const DependencyContainer* shared = dependencyContainerSO;
    if (!shared || !shared->InGame) return;
    if (!playerMoves || !playerMoves()) return;

    levelSort_.Sort(krakenDatas);
    std::reverse(krakenDatas.begin(), krakenDatas.end());

    // The records are unique (AddKraken sees to it). The top list copies the list it is given,
    // so one list serves every update; a nested update gets its own.
    std::vector<KrakenData*> nested;
    std::vector<KrakenData*>& alive = listing_ ? nested : alive_;
    alive.clear();
    for (KrakenData* data : krakenDatas) {
        if (data->IsAlive) alive.push_back(data);
    }
    ++listing_;
    TopListController::UpdateTopListAction.Raise(alive);
    --listing_;

    // Two records are not a contest: the first level after start-up may hold only the player
    // and one bot, and eating it does not win.
    if (krakenDatas.size() >= 3 && alive.size() <= 1) {
        GameManager::LevelFinishAction.Raise(LevelResult::Win);
    }
    SetCrown();
}

bool KrakensController::IsTopKraken() const {
    if (krakenDatas.empty()) return false;
    const int top = krakenDatas.front()->Level;
    return std::count_if(krakenDatas.begin(), krakenDatas.end(),
                         [top](const KrakenData* d) { return d->Level == top; }) == 1;
}

void KrakensController::SetCrown() {
    if (!crownTransform) return;
    engine::GameObject& crown = crownTransform->gameObject();
    if (krakenFromDate.empty() || !IsTopKraken()) {
        crown.SetActive(false);
        return;
    }
    const IKraken* leader = OwnerOf(krakenDatas.front());
    engine::Transform* anchor = leader ? leader->CrownPoint() : nullptr;
    if (!anchor) {
        crown.SetActive(false);
        return;
    }
    crown.SetActive(true);
    if (crownTransform->parent() != anchor) {
        // A new leader: the crown grows onto it.
        crownTransform->SetLocalScale(glm::vec3(0.0f));
        engine::TweenManager& tweens = scene().tweens;
        tweens.Kill(crownTransform);
        tweens.Scale(*crownTransform, 1.0f, 0.5f);
    }
    ReparentKeepingWorld(*crownTransform, anchor);
    crownTransform->SetLocalPosition(glm::vec3(0.0f));
    crownTransform->SetLocalEulerAngles(glm::vec3(0.0f));
}

}  // namespace game
