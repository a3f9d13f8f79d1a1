#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/ui/IInterfacePanel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class PlayerStorage;
class SkinViewItem;
class StoreStorage;

// The skin store: a card for every skin on sale, bought with coins and then selected. Opens with
// a zoom and fade over the lobby; the close button zooms it away and asks for the lobby again.
class StorePanelController : public engine::Component, public IInterfacePanel {
public:
    static inline engine::Event<> UpdateSkinListAction{"StorePanelController.UpdateSkinListAction"};
    static inline engine::Event<SkinType> BuySkinAction{"StorePanelController.BuySkinAction"};
    static inline engine::Event<SkinType> SelectSkinAction{"StorePanelController.SelectSkinAction"};

    // Builds one card under the given parent.
    using SkinViewTemplate = std::function<SkinViewItem&(engine::GameObject& parent)>;

    PlayerStorage* playerStorageSO = nullptr;
    StoreStorage* shopStorageSO = nullptr;
    game::UIPanelType uiPanelType = game::UIPanelType::Store;
    glm::vec4 backgroundDefaultColor{0.0f, 0.0f, 0.0f, 0.6f};
    engine::RectTransform* panelContainer = nullptr;
    engine::RectTransform* panelStoreContainer = nullptr;
    engine::Image* backgroundImage = nullptr;
    SkinViewTemplate skinViewPrefab;
    engine::RectTransform* skinsContent = nullptr;
    engine::Button* buttonClose = nullptr;
    std::vector<SkinViewItem*> skinViews;

    game::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Init() override;
    void Show() override;
    void Hide() override;

    void LoadSkinList();
    void BuySkin(SkinType skinType);
    void SelectSkin(SkinType skinType);

    void CreateSkinItemsPool();
    SkinViewItem* CreateNewSkinItem();
    SkinViewItem* GetFreeSkinItem();
    void PrepareButtons();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
};

}  // namespace game
