/*
 * Checks which body, skin object and textures a kraken shows after it is built, levels up, changes
 * skin or is dressed the way a bot is. Two choices are followed separately: the level picks the
 * body and its iteration texture, while the skin picks the skin object and the preset that
 * supplies the textures. Tests make a change through the level, the profile or the settings
 * object, then compare what is active and what the materials hold with the presets in gameStorage.
 */
#include "game/skins/KrakenSkinSettings.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "game/profile/Player.h"
#include "tests/game/player/LevelFixture.h"

namespace game {
namespace {

using testing::LevelFixture;

class KrakenSkinSettingsTest : public LevelFixture {
protected:
    KrakenSkinSettings& skin() { return *data().KrakenSkinSettings; }
    // Returns the stored element and not a copy, because tests compare its address with
    // CurrencyPreset. When nothing matches, it records a failure and falls back to the first
    // preset, so the list must not be empty.
    const KrakenTexturePreset& PresetOf(SkinType type) {
        for (const auto& p : world->gameStorage.KrakenTexturePresets()) {
            if (p.SkinType == type) return p;
        }
        ADD_FAILURE() << "no preset";
        return world->gameStorage.KrakenTexturePresets().front();
    }
    // The skin objects and bodies that are shown.
    std::vector<engine::GameObject*> ShownSkins() {
        std::vector<engine::GameObject*> out;
        for (const SkinSetting& s : skin().skinSettings) {
            if (s.SkinObject->activeSelf()) out.push_back(s.SkinObject);
        }
        return out;
    }
    // Several iterations may point to one body, so meeting the same active object again is allowed
    // and a different one is not. The result is null when no body is active.
    engine::GameObject* ShownBody() {
        engine::GameObject* shown = nullptr;
        for (const Iteration& it : skin().iterations) {
            if (!it.IterationObject->activeSelf()) continue;
            EXPECT_TRUE(shown == nullptr || shown == it.IterationObject) << "one body at a time";
            shown = it.IterationObject;
        }
        return shown;
    }
    static const std::string& Tex(engine::SkinnedMeshRenderer* r, size_t slot = 0) {
        return r->GetMaterial(slot)->GetTexture("_MainTex");
    }
};

TEST_F(KrakenSkinSettingsTest, TheDefaultKrakenAtLevelZeroWearsItsPresetEverywhere) {
    BuildLobby();
    const KrakenTexturePreset& preset = PresetOf(SkinType::Default);
    ASSERT_EQ(ShownSkins().size(), 1u);
    EXPECT_EQ(ShownSkins()[0], skin().skinSettings[0].SkinObject);
    const MeshKraken& m = skin().meshKraken;
    EXPECT_EQ(ShownBody(), &m.Octopus->gameObject());
    EXPECT_EQ(skin().CurrencyPreset, &preset);
    EXPECT_EQ(Tex(m.LevelUp_4_5_6), preset.LevelUp_4_5_6);
    // The bodies for 7 and 8 share one texture, and further down both material slots of Octopus
    // are expected to carry the same one.
    EXPECT_EQ(Tex(m.LevelUp_7), preset.LevelUp_7_8);
    EXPECT_EQ(Tex(m.LevelUp_8), preset.LevelUp_7_8);
    EXPECT_EQ(Tex(m.LevelUp_9), preset.LevelUp_9);
    EXPECT_EQ(Tex(m.LevelUp_10), preset.LevelUp_10);
    EXPECT_EQ(Tex(m.Octopus, 0), preset.iterations[0].Textures);
    EXPECT_EQ(Tex(m.Octopus, 1), preset.iterations[0].Textures);
}

TEST_F(KrakenSkinSettingsTest, LevelUpsSwapTheBodyAndKeepThePreset) {
    BuildLobby();
    StartLevel();
    const MeshKraken& m = skin().meshKraken;
    const KrakenTexturePreset* preset = skin().CurrencyPreset;
    // The level serves directly as the index: 2 gives iterations[2]. At 4 the body changes, and
    // Octopus, now hidden, keeps the texture it got at 3.
    data().Level = 2;
    player().PlayerLevelUp();
    EXPECT_EQ(ShownBody(), &m.Octopus->gameObject());
    EXPECT_EQ(Tex(m.Octopus), preset->iterations[2].Textures);
    data().Level = 3;
    player().PlayerLevelUp();
    EXPECT_EQ(Tex(m.Octopus), preset->iterations[3].Textures);
    data().Level = 4;
    player().PlayerLevelUp();
    EXPECT_EQ(ShownBody(), &m.LevelUp_4_5_6->gameObject());
    EXPECT_EQ(Tex(m.Octopus), preset->iterations[3].Textures) << "no texture for level 5: kept";
    data().Level = 10;
    player().PlayerLevelUp();
    EXPECT_EQ(ShownBody(), &m.LevelUp_10->gameObject());
    EXPECT_EQ(skin().CurrencyPreset, preset);
}

TEST_F(KrakenSkinSettingsTest, SelectingAnotherSkinSwitchesObjectAndTexturesAtOnce) {
    BuildLobby();
    world->playerStorage.ConcretePlayer().AddNewSkin(SkinType::Skin_Level_02);
    world->playerStorage.ConcretePlayer().SetSkin(SkinType::Skin_Level_02);
    // The action carries no skin, so the profile has to be changed before it is raised.
    PlayerController::UpdateKrakenSkinAction.Raise();
    const KrakenTexturePreset& preset = PresetOf(SkinType::Skin_Level_02);
    ASSERT_EQ(ShownSkins().size(), 1u);
    for (const SkinSetting& s : skin().skinSettings) {
        EXPECT_EQ(s.SkinObject->activeSelf(), s.SkinType == SkinType::Skin_Level_02);
    }
    EXPECT_EQ(skin().CurrencyPreset, &preset);
    EXPECT_EQ(Tex(skin().meshKraken.LevelUp_9), preset.LevelUp_9);
    EXPECT_EQ(Tex(skin().meshKraken.Octopus), preset.iterations[0].Textures);
}

TEST_F(KrakenSkinSettingsTest, ABotsBodyTextureLagsOnePresetBehindItsLevelUpTextures) {
    BuildLobby();
    // A bot's order: the level body first, then a freshly drawn look.
    KrakenSkinSettings& s = skin();
    s.CurrencyPreset = &PresetOf(SkinType::Skin_Level_01);
    // The body takes its texture from CurrencyPreset as it stands, although Default is passed in.
    // SetSkin then draws a new preset, so the last checks compare with whichever one
    // CurrencyPreset points to.
    s.SetIterationSkin(SkinType::Default, 0, true);
    EXPECT_EQ(Tex(s.meshKraken.Octopus), PresetOf(SkinType::Skin_Level_01).iterations[0].Textures)
        << "the body keeps the preset of the previous draw";
    s.SetSkin(SkinType::Default, true);
    ASSERT_NE(s.CurrencyPreset, nullptr);
    EXPECT_EQ(Tex(s.meshKraken.LevelUp_7), s.CurrencyPreset->LevelUp_7_8);
    EXPECT_EQ(Tex(s.meshKraken.LevelUp_8), s.CurrencyPreset->LevelUp_7_8);
}

}  // namespace
}  // namespace game
