#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class AspectRatioFitter;
class Image;
class Text;
}  // namespace engine

namespace game {

class KrakenData;

// The widgets of one row of the live top list, and what the row shows now.
struct TopItem {
    // Also what the player row shows and hides.
    engine::Image* BackgroundImage = nullptr;
    engine::Text* NickNameText = nullptr;
    engine::Text* ScoreText = nullptr;
    // The kraken's level beside its score: the list ranks by level, so its order reads.
    engine::Text* LevelText = nullptr;
    engine::Text* PlaceText = nullptr;
    // Keeps the row's width to height; its ratio is tweened by the kind of kraken shown.
    engine::AspectRatioFitter* ratioKeeper = nullptr;

    game::KrakenData* KrakenData = nullptr;
    engine::Tween ScoreTween;
    engine::Tween AspectTween;
    // The running hide of the player row: refreshes come many times a second, and one that
    // restarted the hide each time would keep the row shrinking and never put it away.
    engine::Tween HideTween;
};

}  // namespace game
