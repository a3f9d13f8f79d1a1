/*
 * Turns kraken signals into fading lines of text. Ate and Died call Shift to free the top row and
 * then write lines[0]; Update ages the rows through Fade, which sets their alpha. Row i has its
 * text in lines[i] and its age and colour in shown_[i], so the two lists must keep the same
 * length. Awake sizes shown_ before it calls Clear, which indexes it.
 */
#include "game/ui/EatFeed.h"

#include <algorithm>
#include <charconv>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

// Null is tested before the comparison with the player; otherwise a missing kraken would read
// "You" whenever the player is missing too.
const std::string& NameOf(const KrakenData* k, const KrakenData* player) {
    static const std::string you = "You";
    static const std::string someone = "?";
    if (!k) return someone;
    return k == player ? you : k->Nickname;
}

}  // namespace

void EatFeed::AppendNumber(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the buffer has room for any value.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// When the player eats a kraken nicknamed Bob for 150 coins, the line reads "You ate Bob +150".
// With no coins the line ends after the name.
bool EatFeed::Describe(std::string& out, const KrakenAte& meal, const KrakenData* player) {
    out.clear();
    if (meal.kind == MealKind::Prop) return false;
    out.append(NameOf(meal.eater, player)).append(" ate ");
    if (meal.kind == MealKind::Boss) {
        out.append(meal.bossName.empty() ? std::string_view("a boss") : meal.bossName);
    } else {
        out.append(NameOf(meal.victim, player));
    }
    if (meal.coins > 0) {
        out.append(" +");
        AppendNumber(out, meal.coins);
    }
    return true;
}

void EatFeed::Awake() {
    shown_.resize(lines.size());
    // Room for two of the longest names: an eat then writes into the lines' own buffers and
    // allocates nothing in play.
    for (engine::Text* t : lines)
        if (t) t->text.reserve(160);
    if (coinsRise) coinsRise->text.reserve(16);
    Clear();
    GameManager::LevelStartAction.Add(this, &EatFeed::Clear);
    ateConnection_ = KrakenSignals::Ate.Connect([this](const KrakenAte& meal) { Ate(meal); });
    diedConnection_ = KrakenSignals::Died.Connect(
        [this](KrakenData* dead, KrakenData* eater) { Died(dead, eater); });
}

void EatFeed::OnDestroy() {
    // Undoes the subscriptions made in Awake. The signal handlers capture this, so they must not
    // outlive the component.
    GameManager::LevelStartAction.Remove(this, &EatFeed::Clear);
    KrakenSignals::Ate.Disconnect(ateConnection_);
    KrakenSignals::Died.Disconnect(diedConnection_);
}

const KrakenData* EatFeed::Player() const {
    const PlayerController* p =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    return p ? &p->KrakenData() : nullptr;
}

void EatFeed::Ate(const KrakenAte& meal) {
    const KrakenData* player = Player();
    // Tested before Shift, so a prop does not push a blank row into the feed.
    if (meal.kind == MealKind::Prop || lines.empty() || !lines[0]) return;
    Shift(meal.eater == player || meal.victim == player);
    Describe(lines[0]->text, meal, player);
    if (meal.coins > 0 && meal.eater == player) RiseCoins(meal.coins);
}

void EatFeed::Died(KrakenData* dead, KrakenData* eater) {
    // A bot eating the player: the feed's last word before the result.
    const KrakenData* player = Player();
    if (!eater || dead != player || lines.empty() || !lines[0]) return;
    Shift(true);
    lines[0]->text.assign(eater->Nickname).append(" ate You");
}

// The list must not be empty, or lines.size() - 1 would wrap round to a huge index; both callers
// check this first. Copying runs from the bottom up, so each row is read before it is overwritten.
void EatFeed::Shift(bool mine) {
    // Older lines move down one; the oldest drops off; the newest line is the caller's to write.
    for (size_t i = lines.size() - 1; i > 0; --i) {
        if (lines[i] && lines[i - 1]) lines[i]->text.assign(lines[i - 1]->text);
        shown_[i] = shown_[i - 1];
    }
    shown_[0] = {0.0f, mine ? playerColor : othersColor};
    // Zero seconds: the moved rows get their colours at once without growing older.
    Fade(0.0f);
}

void EatFeed::RiseCoins(int coins) {
    engine::RectTransform* rect = coinsRise ? coinsRise->rectTransform() : nullptr;
    const PlayerController* player =
        dependencyContainerSO ? dependencyContainerSO->PlayerController : nullptr;
    if (!rect || !player || !mainCamera) return;
    const glm::vec3 at = mainCamera->WorldToScreenPoint(player->transform().position());
    // A point at or behind the camera has no usable screen position.
    if (at.z <= 0) return;
    std::string& shown = coinsRise->text;
    shown.clear();
    shown.push_back('+');
    AppendNumber(shown, coins);
    coinsRise->gameObject().SetActive(true);
    rect->SetPixelPosition(glm::vec2(at));
    engine::TweenManager& tweens = scene().tweens;
    // The move is stopped by its target and the fade by its handle. A fade left over from the last
    // meal would go on dimming the label and hide it during the new rise.
    tweens.Kill(rect);
    rise_.Kill();
    coinsRise->color.w = 1.0f;
    // Rises from the kraken and fades: where the coins were earned.
    engine::DoAnchorPosY(tweens, *rect, rect->anchoredPosition.y + 160.0f, 1.0f)
        .SetEase(engine::Ease::OutQuad);
    engine::Text* text = coinsRise;
    rise_ = engine::DoFade(tweens, *coinsRise, 0.0f, 1.0f).OnComplete([text] {
        text->gameObject().SetActive(false);
    });
}

void EatFeed::Clear() {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]) lines[i]->text.clear();
        // This age marks a row as blank: Fade stops counting above 1e8, and the time left is so
        // far below zero that alpha stays 0.
        shown_[i].age = 1e9f;
    }
    if (coinsRise) coinsRise->gameObject().SetActive(false);
}

void EatFeed::Update() {
    Fade(scene().time.deltaTime);
}

void EatFeed::Fade(float dt) {
    for (size_t i = 0; i < lines.size(); ++i) {
        Shown& s = shown_[i];
        if (!lines[i]) continue;
        if (s.age < 1e8f) s.age += dt;
        const float left = showSeconds - s.age;
        glm::vec4 c = s.color;
        // With showSeconds 3 and fadeSeconds 0.5, a row keeps full alpha until age 2.5, has half
        // of it at 2.75 (0.25 / 0.5) and none from 3 on.
        c.w *= std::clamp(left / fadeSeconds, 0.0f, 1.0f);
        lines[i]->color = c;
    }
}

}  // namespace game
