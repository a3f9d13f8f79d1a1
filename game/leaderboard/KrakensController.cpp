#include "game/leaderboard/KrakensController.h"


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
    const auto key = static_cast<std::size_t>(ranking_.Add(data));
    // The first registration names the owner for good; while it names none, each later one
    // still makes room for the crown on its own point before it is worn.
    const bool first = key == owners_.size();
    if (first) owners_.push_back(kraken);
    if (first || !owners_[key]) {
        if (engine::Transform* anchor = kraken ? kraken->CrownPoint() : nullptr)
            anchor->gameObject().ReserveChildren(1);
    }
    UpdateTopList();
}

IKraken* KrakensController::OwnerOf(const KrakenData* data) const {
    const int key = ranking_.KeyOf(data);
    return key < 0 ? nullptr : owners_[static_cast<std::size_t>(key)];
}

// The level is the only key; each update flips the ties (see Ranking), so krakens of one level
// take turns on the top list.
void KrakensController::UpdateTopList() {
    const DependencyContainer* shared = dependencyContainerSO;
    if (!shared || !shared->InGame) return;
    if (!playerMoves || !playerMoves()) return;

    ranking_.Update();
    // Counted before the rows are told: an update nested in theirs does not move this one's win.
    const std::size_t alive = ranking_.AliveCount();
    TopListController::UpdateTopListAction.Raise(ranking_);

    // Two records are not a contest: the first level after start-up may hold only the player
    // and one bot, and eating it does not win.
    if (ranking_.size() >= 3 && alive <= 1) {
        GameManager::LevelFinishAction.Raise(LevelResult::Win);
    }
    SetCrown();
}

bool KrakensController::IsTopKraken() const {
    return ranking_.HoldingFrontLevel() == 1;
}

void KrakensController::SetCrown() {
    if (!crownTransform) return;
    engine::GameObject& crown = crownTransform->gameObject();
    if (ranking_.size() == 0 || !IsTopKraken()) {
        crown.SetActive(false);
        return;
    }
    const IKraken* leader = OwnerOf(ranking_.Front());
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
