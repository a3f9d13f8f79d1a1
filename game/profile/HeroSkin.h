#pragma once

#include "game/core/Enums.h"

namespace game {

// An owned skin; new until the player first selects it.
class HeroSkin {
public:
    HeroSkin(game::SkinType skinType, bool isNew) : skinType_(skinType), IsNew(isNew) {}
    game::SkinType SkinType() const { return skinType_; }

private:
    game::SkinType skinType_;

public:
    bool IsNew;
};

// Stored and loaded; nothing in play changes it.
struct ProgressSkin {
    explicit ProgressSkin(SkinType skin = SkinType::Skin_Level_01) : Skin(skin) {}
    SkinType Skin;
    int Progress = 0;
};

}  // namespace game
