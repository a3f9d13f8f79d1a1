#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/core/KrakenTexturePreset.h"
#include "game/skins/MeshKraken.h"
#include "game/skins/SkinSetting.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class GameStorage;

// A kraken body's look: which skin object and which level body are shown, and which texture
// preset the body renderers wear.
class KrakenSkinSettings : public engine::Component {
public:
    GameStorage* gameStorageSO = nullptr;
    std::vector<SkinSetting> skinSettings;
    std::vector<Iteration> iterations;
    game::MeshKraken meshKraken;

    const KrakenTexturePreset* CurrencyPreset = nullptr;

    void SetSkin(SkinType skinType, bool randomTexPreset);
    void SetIterationSkin(SkinType skinType, int iteration, bool randomTexPreset);

    void Awake() override;

private:
    // Null when the content has no preset for the skin type (the look is then left as it was).
    const KrakenTexturePreset* ChoosePreset(SkinType skinType, bool randomTexPreset);
    void SetMainTex(engine::Material& material, const std::string& texture);
    void SetMainTex(engine::SkinnedMeshRenderer* renderer, const std::string& texture);

    std::string padding_;
};

}  // namespace game
