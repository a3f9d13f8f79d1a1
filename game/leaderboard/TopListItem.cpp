/*
 * Fills and clears one row of a standings list. Config takes the row into use and copies a
 * record's texts and icon into it; Reserve puts it away again. Place, background and particles are
 * set by their own calls, and widgets that are not set are skipped.
 */
#include "game/leaderboard/TopListItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/KrakenData.h"
#include "game/leaderboard/LevelLabel.h"
#include "game/skins/KrakenSkinSettings.h"

namespace game {

void TopListItem::Config(const KrakenData& data) {
    isBusy = true;
    gameObject().SetActive(true);
    if (nicknameText) nicknameText->text = data.Nickname;
    if (scoreText) scoreText->text = std::to_string(data.Score);
    if (levelText) levelText->text = LevelLabel(data.Level);
    if (heroImage) {
        // Either the skin or its preset may be null; both cases end in an empty sprite.
        const KrakenSkinSettings* skin = data.KrakenSkinSettings;
        const KrakenTexturePreset* preset = skin ? skin->CurrencyPreset : nullptr;
        // Assigned in place, cleared rather than swapped for an empty one: the image keeps its
        // buffer for the next standings.
        if (preset) {
            heroImage->sprite.assign(preset->SkinIcon);
        } else {
            heroImage->sprite.clear();
        }
    }
}

// Only hides the row and marks it free: texts, images and colours stay until they are next set.
void TopListItem::Reserve() {
    isBusy = false;
    gameObject().SetActive(false);
}

void TopListItem::SetPlaceImage(const std::string& sprite) {
    if (!placeImage) return;
    placeImage->sprite = sprite;
    // Without a sprite the image turns fully transparent, so no blank box is drawn.
    placeImage->color = sprite.empty() ? glm::vec4(0.0f) : glm::vec4(1.0f);
}

void TopListItem::SetPlaceNumber(int place) {
    if (!placeText) return;
    // Places count from 1; zero or less hides the number and leaves its old text.
    placeText->gameObject().SetActive(place > 0);
    if (place > 0) placeText->text = std::to_string(place);
}

void TopListItem::SetBackgroundColor(glm::vec4 color) {
    if (backgroundImage) backgroundImage->color = color;
}

void TopListItem::EnableTopParticle(bool enable) {
    if (particleTop) particleTop->SetActive(enable);
}

}  // namespace game
