/*
 * Dresses a kraken body in two independent steps. SetSkin shows the object of one skin type and
 * textures the level-body renderers; SetIterationSkin shows the body of one level and textures the
 * Octopus renderer. They share CurrencyPreset: SetSkin replaces it when it finds a preset, while
 * SetIterationSkin keeps the one already held and chooses only when there is none. Awake should
 * run before either, since it sizes the padding that SetMainTex uses.
 */
#include "game/skins/KrakenSkinSettings.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameStorage.h"

namespace game {

void KrakenSkinSettings::Awake() {
    if (!gameStorageSO) return;
    std::size_t longest = 0;
    for (const KrakenTexturePreset& p : gameStorageSO->KrakenTexturePresets()) {
        for (const std::string* id :
             {&p.LevelUp_4_5_6, &p.LevelUp_7_8, &p.LevelUp_9, &p.LevelUp_10})
            longest = std::max(longest, id->size());
        for (const IterationTexture& tex : p.iterations)
            longest = std::max(longest, tex.Textures.size());
    }
    padding_.assign(longest, ' ');
}

void KrakenSkinSettings::SetMainTex(engine::Material& material, const std::string& texture) {
    // A material's first texture makes room for the longest id the skins hold, so that a later
    // change of texture (a bot's level-up) never grows the string.
    if (!material.HasTexture("_MainTex")) material.SetTexture("_MainTex", padding_);
    material.SetTexture("_MainTex", texture);
}

void KrakenSkinSettings::SetMainTex(engine::SkinnedMeshRenderer* renderer,
                                    const std::string& texture) {
    if (renderer) SetMainTex(renderer->material, texture);
}

// With randomTexPreset the skin type is ignored; otherwise the first preset of that type wins. The
// result points at a preset and is kept in CurrencyPreset, so the storage's presets must stay in
// place meanwhile.
const KrakenTexturePreset* KrakenSkinSettings::ChoosePreset(SkinType skinType,
                                                            bool randomTexPreset) {
    if (!gameStorageSO || gameStorageSO->KrakenTexturePresets().empty()) return nullptr;
    if (randomTexPreset) return &gameStorageSO->GetRandomPreset(scene().random);
    for (const KrakenTexturePreset& preset : gameStorageSO->KrakenTexturePresets()) {
        if (preset.SkinType == skinType) return &preset;
    }
    return nullptr;
}

void KrakenSkinSettings::SetSkin(SkinType skinType, bool randomTexPreset) {
    for (const SkinSetting& s : skinSettings) {
        if (s.SkinObject) s.SkinObject->SetActive(false);
    }
    // A second pass, so an object listed under two skin types is not switched off again after
    // being switched on. With no matching entry, all skin objects stay hidden.
    for (const SkinSetting& s : skinSettings) {
        if (s.SkinType != skinType) continue;
        if (s.SkinObject) s.SkinObject->SetActive(true);
        break;
    }
    const KrakenTexturePreset* chosen = ChoosePreset(skinType, randomTexPreset);
    // The skin object has already changed here; only the preset and the textures stay as they
    // were.
    if (!chosen) return;
    CurrencyPreset = chosen;
    SetMainTex(meshKraken.LevelUp_4_5_6, chosen->LevelUp_4_5_6);
    SetMainTex(meshKraken.LevelUp_7, chosen->LevelUp_7_8);
    SetMainTex(meshKraken.LevelUp_8, chosen->LevelUp_7_8);
    SetMainTex(meshKraken.LevelUp_9, chosen->LevelUp_9);
    SetMainTex(meshKraken.LevelUp_10, chosen->LevelUp_10);
}

// The iteration counts from 0 and IterationLevel from 1, so iteration 3 shows the entry with
// IterationLevel 4.
void KrakenSkinSettings::SetIterationSkin(SkinType skinType, int iteration, bool randomTexPreset) {
    for (const Iteration& it : iterations) {
        if (it.IterationObject) it.IterationObject->SetActive(false);
    }
    // Several levels may share one body object: activate after every deactivation.
    for (const Iteration& it : iterations) {
        if (it.IterationLevel != iteration + 1) continue;
        if (it.IterationObject) it.IterationObject->SetActive(true);
        break;
    }
    // Keeping the held preset stops a random choice from changing at each new level.
    if (!CurrencyPreset) CurrencyPreset = ChoosePreset(skinType, randomTexPreset);
    if (!CurrencyPreset || !meshKraken.Octopus) return;
    for (const IterationTexture& tex : CurrencyPreset->iterations) {
        if (tex.IterationLevel != iteration + 1) continue;
        for (std::size_t slot = 0; slot < 2; ++slot) {
            if (engine::Material* m = meshKraken.Octopus->GetMaterial(slot)) {
                SetMainTex(*m, tex.Textures);
            }
        }
        return;
    }
}

}  // namespace game
