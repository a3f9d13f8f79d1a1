/*
 * Runs the skin store: a pool of cards, the opening and closing animation, and the purchase and
 * selection of skins. Cards raise the static buy and select events, which this panel handles only
 * while enabled. Each handler changes the profile, asks for a save, then reloads the cards and
 * tells the player's kraken to update its skin. The reload reads ownership and coins back from the
 * profile, so it has to follow the change.
 */
#include "game/ui/StorePanelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/core/DependencyContainer.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/StoreStorage.h"
#include "game/ui/SkinViewItem.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

constexpr int kPoolSize = 5;
constexpr float kZoomSeconds = 0.4f;

}  // namespace

void StorePanelController::Awake() {
    Init();
    CreateSkinItemsPool();
    PrepareButtons();
}

void StorePanelController::Init() {
    UIController::InterfacePanels.push_back(this);
}

void StorePanelController::OnEnable() {
    UpdateSkinListAction.Add(this, &StorePanelController::LoadSkinList);
    BuySkinAction.Add(this, &StorePanelController::BuySkin);
    SelectSkinAction.Add(this, &StorePanelController::SelectSkin);
}

void StorePanelController::OnDisable() {
    UpdateSkinListAction.Remove(this, &StorePanelController::LoadSkinList);
    BuySkinAction.Remove(this, &StorePanelController::BuySkin);
    SelectSkinAction.Remove(this, &StorePanelController::SelectSkin);
}

void StorePanelController::CreateSkinItemsPool() {
    for (int i = 0; i < kPoolSize; ++i)
        CreateNewSkinItem();
}

// Returns null when the template or the parent is not set. A new card starts hidden and therefore
// free.
SkinViewItem* StorePanelController::CreateNewSkinItem() {
    if (!skinViewPrefab || !skinsContent) return nullptr;
    SkinViewItem& item = skinViewPrefab(skinsContent->gameObject());
    item.ShowItem(false);
    skinViews.push_back(&item);
    return &item;
}

// Takes the first free card in pool order and grows the pool when none is left: seven skins with
// five cards add two, which stay for later loads.
SkinViewItem* StorePanelController::GetFreeSkinItem() {
    for (SkinViewItem* item : skinViews) {
        if (!item->IsBusy) return item;
    }
    return CreateNewSkinItem();
}

void StorePanelController::PrepareButtons() {
    if (!buttonClose) return;
    buttonClose->onClick.RemoveAllListeners();
    buttonClose->onClick.AddListener([this] { Close(); });
}

// Tweens still running from a close are killed before the start values are set, or they would work
// against the opening. The cards are loaded before the container is activated, so it appears with
// current prices and buttons.
void StorePanelController::Show() {
    engine::TweenManager& tweens = scene().tweens;
    if (panelStoreContainer) {
        tweens.Kill(panelStoreContainer);
        panelStoreContainer->gameObject().transform.SetLocalScale(glm::vec3(0.0f));
        engine::DoScale(tweens, *panelStoreContainer, 1.0f, kZoomSeconds);
    }
    if (backgroundImage) {
        tweens.Kill(backgroundImage);
        backgroundImage->color = glm::vec4(0.0f);
        engine::DoColor(tweens, *backgroundImage, backgroundDefaultColor, kZoomSeconds);
    }
    LoadSkinList();
    if (panelContainer) panelContainer->gameObject().SetActive(true);
}

void StorePanelController::Hide() {
    if (panelContainer) panelContainer->gameObject().SetActive(false);
}

// The lobby is asked for only once the zoom ends, so the animation can be seen; with nothing to
// zoom it is asked for at once. Hide is not called from here.
void StorePanelController::Close() {
    engine::TweenManager& tweens = scene().tweens;
    if (backgroundImage) {
        tweens.Kill(backgroundImage);
        engine::DoColor(tweens, *backgroundImage, glm::vec4(0.0f), kZoomSeconds);
    }
    if (!panelStoreContainer) {
        UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Main);
        return;
    }
    tweens.Kill(panelStoreContainer);
    engine::DoScale(tweens, *panelStoreContainer, 0.0f, kZoomSeconds).OnComplete([] {
        UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Main);
    });
}

// All cards are freed first, so skins fill the pool from its start and leftover cards stay hidden.
// Numbering starts at 1, and a skin that gets no card still uses up its number.
void StorePanelController::LoadSkinList() {
    for (SkinViewItem* item : skinViews)
        item->Reserve();
    if (!shopStorageSO) return;
    int index = 0;
    for (const ItemStore& item : shopStorageSO->Skins()) {
        ++index;
        if (SkinViewItem* card = GetFreeSkinItem()) card->Config(index, item);
    }
}

// Every check comes before the first change, so a refused purchase leaves coins and skins
// untouched. A skin without a price in the store is refused too. For a price of 120, ChangeCoins
// receives -120.
void StorePanelController::BuySkin(SkinType skinType) {
    if (!playerStorageSO || !shopStorageSO) return;
    Player& player = playerStorageSO->ConcretePlayer();
    const std::optional<int> price = shopStorageSO->GetSkinPrice(skinType);
    if (!price || !DependencyContainer::LastMoney(player, *price)) return;
    // An owned skin is not paid for twice.
    if (DependencyContainer::SkinAvailable(player, skinType)) return;
    player.ChangeCoins(-*price);
    player.AddNewSkin(skinType);
    playerStorageSO->SaveSoon();
    LoadSkinList();
    PlayerController::UpdateKrakenSkinAction.Raise();
}

// Expects a skin the player owns: the cards keep their select button inactive for the others.
void StorePanelController::SelectSkin(SkinType skinType) {
    if (!playerStorageSO) return;
    playerStorageSO->ConcretePlayer().SetSkin(skinType);
    playerStorageSO->SaveSoon();
    LoadSkinList();
    PlayerController::UpdateKrakenSkinAction.Raise();
}

}  // namespace game
