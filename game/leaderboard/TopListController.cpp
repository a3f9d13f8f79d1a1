/*
 * Keeps the rows of the live top list in step with the ranking. An update event stores the leading
 * living records and the first living player with its place; a refresh then writes the stored
 * records' present values into the widgets and starts the colour, width, score and scale tweens.
 * The update event is heard from Awake to OnDestroy, the refresh and score events only while
 * enabled, so storing goes on while drawing rests. Rows hold pointers to records, not copies, so a
 * refresh between updates shows new scores in the old order.
 */
#include "game/leaderboard/TopListController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/leaderboard/LevelLabel.h"

namespace game {

namespace {

// The number a label shows; a label that holds none counts from 0.
int ShownNumber(const engine::Text& label) {
    // Stays 0 when the text doesn't start with a number, since from_chars leaves the value alone
    // on failure.
    int value = 0;
    const std::string& s = label.text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

}  // namespace

void TopListController::Awake() {
    UpdateTopListAction.Add(this, &TopListController::UpdateTopList);
}

void TopListController::OnDestroy() {
    UpdateTopListAction.Remove(this, &TopListController::UpdateTopList);
}

void TopListController::OnEnable() {
    RefreshTopListAction.Add(this, &TopListController::RefreshList);
    UpdateKrakersScoreAction.Add(this, &TopListController::UpdateKrakersScore);
    // Draws at once what was stored while disabled, rather than waiting for the next event.
    RefreshList();
}

void TopListController::OnDisable() {
    RefreshTopListAction.Remove(this, &TopListController::RefreshList);
    UpdateKrakersScoreAction.Remove(this, &TopListController::UpdateKrakersScore);
}

// Rows beyond a short list keep the record they had: by then it is dead, shown as such.
void TopListController::UpdateTopList(const Ranking& krakens) {
    // With two living records and four rows this is 2: rows 0 and 1 are replaced, row 2 is left as
    // it was.
    const size_t shown = std::min<size_t>({3, krakens.AliveCount(), topItems.size()});
    for (size_t i = 0; i < shown; ++i)
        topItems[i].KrakenData = krakens.Alive(i);
    player_ = krakens.FirstAlivePlayer(playerPlace_);
    // Hidden, the rows only keep the order; showing the HUD again draws them.
    if (isActiveAndEnabled()) RefreshList();
}

void TopListController::UpdateKrakersScore() {
    RefreshList();
}

void TopListController::RefreshList() {
    // Needs at least one place row and the player row; this also keeps back() below off an empty
    // list.
    if (topItems.size() < 2) return;
    engine::TweenManager& tweens = scene().tweens;
    bool playerOnTop = false;
    // Stops before the last row, which is filled separately from player_.
    for (size_t i = 0; i + 1 < topItems.size(); ++i) {
        TopItem& row = topItems[i];
        const KrakenData* data = row.KrakenData;
        if (!data) continue;
        const bool isPlayer = data->UnitType == UnitType::Player;
        playerOnTop = playerOnTop || isPlayer;
        if (row.BackgroundImage) {
            const glm::vec4 color =
                !data->IsAlive ? emptyColor : (isPlayer ? playerColor : enemyColor);
            // The previous fade goes first, or two tweens would write the same colour.
            tweens.Kill(row.BackgroundImage);
            engine::DoColor(tweens, *row.BackgroundImage, color, 0.3f);
        }
        row.AspectTween.Kill();
        if (engine::AspectRatioFitter* keeper = row.ratioKeeper) {
            row.AspectTween = tweens.To([keeper] { return keeper->aspectRatio; },
                                        [keeper](float v) { keeper->aspectRatio = v; },
                                        isPlayer ? aspectRatioPlayer : aspectRatioEnemy, 0.3f);
        }
        if (row.NickNameText) row.NickNameText->text = data->IsAlive ? data->Nickname : "Dead x_x";
        if (row.ScoreText) row.ScoreText->text = data->IsAlive ? std::to_string(data->Score) : "0";
        // The mark for no level is -1 because 0 is a real level, shown as "1 lv.".
        ShowLevel(row, data->IsAlive ? data->Level : -1);
    }

    TopItem& playerRow = topItems.back();
    if (playerOnTop) {
        ShowItemPlaceOutTop(playerRow, false);
        return;
    }
    ShowItemPlaceOutTop(playerRow, false);
    if (!player_) return;

    const KrakenData& player = *player_;
    ShowItemPlaceOutTop(playerRow, true);
    if (playerRow.NickNameText) playerRow.NickNameText->text = player.Nickname;
    ShowLevel(playerRow, player.Level);
    if (playerRow.PlaceText) playerRow.PlaceText->text = std::to_string(playerPlace_);
    playerRow.ScoreTween.Kill();
    if (engine::Text* score = playerRow.ScoreText) {
        // The count starts from what the label reads now, so a refresh in mid-count goes on
        // smoothly: stopped at 150 on the way from 120 to 200, it runs from 150 to the new score.
        const int from = ShownNumber(*score);
        playerRow.ScoreTween =
            tweens.To([from] { return from; }, [score](int v) { score->text = std::to_string(v); },
                      player.Score, 0.5f);
    }
}

void TopListController::ShowLevel(TopItem& row, int level) {
    if (!row.LevelText) return;
    // In place: refreshes come many times a second.
    std::string& text = row.LevelText->text;
    // Clearing comes before the level check, so a negative level leaves the label blank instead of
    // keeping the old text.
    text.clear();
    if (level < 0) return;
    AppendShownLevel(text, level);
    text.append(" lv.");
}

void TopListController::ShowItemPlaceOutTop(TopItem& row, bool show) {
    if (!row.BackgroundImage) return;
    engine::RectTransform* rect = row.BackgroundImage->rectTransform();
    if (!rect) return;
    engine::GameObject* object = &row.BackgroundImage->gameObject();
    // A hide is dropped when the row is already inactive or shrinking; a show always goes through.
    if (!show && (!object->activeSelf() || row.HideTween.IsActive())) return;
    engine::TweenManager& tweens = scene().tweens;
    tweens.Kill(rect);
    if (show) {
        // Active before it grows, so that the scaling can be seen.
        object->SetActive(true);
        engine::DoScale(tweens, *rect, 1.0f, 0.2f);
        return;
    }
    // The object is switched off only once the shrink completes, and the tween is kept so that
    // later hides can tell one is running.
    row.HideTween = engine::DoScale(tweens, *rect, 0.0f, 0.2f).OnComplete([object] {
        object->SetActive(false);
    });
}

}  // namespace game
