/*
 * Loads the shipped content, then damaged copies of it, and checks that LoadContent refuses each
 * with a ContentError naming the file and the field. Each case edits parsed JSON in memory, writes
 * it to a fresh temporary directory and loads from there, so the shipped files are never touched.
 * The expected messages lean on the order and names of the shipped entries. Sounds are also loaded
 * without samples, which must change neither the checks nor the lengths of the clips.
 */
#include "game/content/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Parsed afresh on each call, so the damage of one case does not reach the next.
nlohmann::json RealBalance() {
    std::ifstream in(DefaultContentDirectory() / "balance.json");
    return nlohmann::json::parse(in);
}

TEST(ContentTest, TheShippedContentLoads) {
    // A ContentError thrown here is not caught and fails the test, so any mistake in the shipped
    // files shows up first in this one.
    const Content c = LoadContent(DefaultContentDirectory());
    EXPECT_EQ(c.playerSaveKeyString, "_playerSave_template");
    EXPECT_EQ(c.gameStorage.GameParameters().SessionDuration(), 60);
    EXPECT_GE(c.playerParams.MaxPlayerLevel(), 1);
}

TEST(ContentTest, ABrokenBalanceFileNamesTheFileAndTheField) {
    struct Case {
        const char* what;
        // Edits a valid document in one place, so the error can only come from that edit.
        std::function<void(nlohmann::json&)> damage;
        const char* path;
    };
    const Case cases[] = {
        {"wrong type", [](nlohmann::json& j) { j["PlayerParams"]["BaseSpeed"] = "fast"; },
         "PlayerParams.BaseSpeed: expected a number"},
        {"missing", [](nlohmann::json& j) { j["GameParameters"].erase("SessionDuration"); },
         "GameParameters.SessionDuration: missing required field"},
        {"unknown", [](nlohmann::json& j) { j["GameBaseParameters"]["Bonus"] = 1; },
         "GameBaseParameters.Bonus: unknown field"},
        {"bad enum", [](nlohmann::json& j) { j["worldSettings"][0]["World"] = "Moon"; },
         "worldSettings[0].World: unknown name"},
        {"vector size",
         [](nlohmann::json& j) {
             // A braced pair of numbers becomes a JSON array, here one entry short of the three
             // that a vector needs.
             j["PlayerParams"]["CameraBaseOffset"] = {1, 2};
         },
         "PlayerParams.CameraBaseOffset: expected an array of 3 numbers"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir dir;
        nlohmann::json j = RealBalance();
        c.damage(j);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is loaded. It is the only file in the directory: the balance must
        // be refused before the lack of the others is noticed, or the message would name another
        // file.
        std::ofstream(dir.path() / "balance.json") << j.dump(2);
        try {
            LoadContent(dir.path());
            // Reached only when the damaged file loads. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("balance.json"), std::string::npos) << message;
            // Searches for part of the message, so the wording around the field may change without
            // breaking the case.
            EXPECT_NE(message.find(c.path), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(ContentTest, TheShippedSoundsAreMadeAndABrokenSoundNamesItsField) {
    const Content shipped = LoadContent(DefaultContentDirectory());
    const SomeSound* click = shipped.sounds.GetConcreteSound(SoundType::ButtonClick);
    // An assertion, not an expectation, because the next line reads the first clip.
    ASSERT_TRUE(click && !click->audioClip.empty());
    EXPECT_GT(click->audioClip[0]->samples.size(), 100u);
    ASSERT_TRUE(shipped.sounds.GetConcreteSound(SoundType::MainMelody));

    struct Case {
        std::function<void(nlohmann::json&)> damage;
        const char* says;
    };
    // Entry 0 has to be ButtonClick and entry 1 Win in the shipped file. A message adds the
    // entry's name to its index once the type is known, so a fault in soundType itself gives the
    // bare "sounds[0]", while a bad volume gives "sounds[1 \"Win\"]".
    const Case cases[] = {
        {[](nlohmann::json& j) { j["sounds"][0]["soundType"] = "Kazoo"; },
         "sounds[0].soundType: unknown name"},
        {[](nlohmann::json& j) { j["sounds"][1]["soundVolume"] = 3; },
         "sounds[1 \"Win\"].soundVolume: is 3, expected a number in 0..1"},
        {[](nlohmann::json& j) { j["sounds"][1]["soundType"] = j["sounds"][0]["soundType"]; },
         "sounds[1].soundType: listed twice"},
        {[](nlohmann::json& j) { j["sounds"][0]["clips"][0]["tones"][0]["wave"] = "kazoo"; },
         "sounds[0 \"ButtonClick\"].clips[0].tones[0].wave"},
        {[](nlohmann::json& j) { j["sounds"][0]["echo"] = true; },
         "sounds[0 \"ButtonClick\"].echo: unknown field"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir dir;
        // The whole directory is copied, so the sounds are the only thing wrong with it and no
        // missing file can be reported in their place.
        for (const auto& file : std::filesystem::directory_iterator(DefaultContentDirectory()))
            std::filesystem::copy(file.path(), dir.path() / file.path().filename());
        std::ifstream in(DefaultContentDirectory() / "sounds.json");
        nlohmann::json j = nlohmann::json::parse(in);
        c.damage(j);
        // Replaces the copy made above; the temporary stream closes here, before the load.
        std::ofstream(dir.path() / "sounds.json", std::ios::trunc) << j.dump(2);
        // Checked alike whether or not the clips are made.
        for (const bool samples : {true, false}) {
            try {
                // Skipping the samples must not skip the checks: a bad wave is refused even when
                // no clip would be made from it.
                LoadContent(dir.path(), {.soundSamples = samples});
                ADD_FAILURE() << c.says << ": accepted";
            } catch (const ContentError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("sounds.json"), std::string::npos) << message;
                EXPECT_NE(message.find(c.says), std::string::npos) << message;
            }
        }
    }
}

// A run that plays no sound gets every clip without samples but as long as the made one, so
// whatever waits for a sound to end waits as long.
TEST(ContentTest, SoundsWithoutSamplesLastAsLongAsTheMadeOnes) {
    const Content made = LoadContent(DefaultContentDirectory());
    const Content unheard = LoadContent(DefaultContentDirectory(), {.soundSamples = false});
    // The two lists are walked by one index below, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(made.sounds.someSounds.size(), unheard.sounds.someSounds.size());
    size_t clips = 0;
    for (size_t s = 0; s < made.sounds.someSounds.size(); ++s) {
        const SomeSound& a = made.sounds.someSounds[s];
        const SomeSound& b = unheard.sounds.someSounds[s];
        EXPECT_EQ(a.soundType, b.soundType);
        EXPECT_EQ(a.soundVolume, b.soundVolume);
        ASSERT_EQ(a.audioClip.size(), b.audioClip.size());
        // Clips are counted across all the sounds, for the check at the end.
        for (size_t i = 0; i < a.audioClip.size(); ++i, ++clips) {
            const engine::AudioClip& heard = *a.audioClip[i];
            const engine::AudioClip& silent = *b.audioClip[i];
            EXPECT_EQ(heard.name, silent.name);
            EXPECT_EQ(heard.sampleRate, silent.sampleRate);
            EXPECT_EQ(heard.frames(), heard.samples.size());
            // The silent clip has no samples to count, so its number of frames has to be kept
            // apart from them. It is compared with the made clip's real sample count.
            EXPECT_EQ(silent.frames(), heard.samples.size()) << heard.name;
            EXPECT_EQ(silent.length(), heard.length()) << heard.name;
            EXPECT_TRUE(silent.samples.empty());
        }
    }
    // Without this the loops would pass on content that has no clips at all.
    EXPECT_GT(clips, 0u);
}

TEST(ContentTest, ABrokenStoreFileNamesTheFileAndTheField) {
    struct Case {
        std::function<void(nlohmann::json&)> damage;
        const char* says;
    };
    // Entries 0, 1 and 2 have to be Deep Blue, Coral Spike and Toxic Horn in the shipped store.
    // Erasing HeroName leaves only the index to name the entry by. "None" is a known skin type and
    // is refused by a rule of its own, unlike "Golden", which is no type at all. The copied
    // SkinType is reported on the later entry, 2, not on the one it was taken from.
    const Case cases[] = {
        {[](nlohmann::json& j) { j["items"][1]["Price"] = -5; },
         "items[1 \"Coral Spike\"].Price: is -5, expected a whole number in 0.."},
        {[](nlohmann::json& j) { j["items"][1]["Price"] = "cheap"; },
         "items[1 \"Coral Spike\"].Price: expected an integer"},
        {[](nlohmann::json& j) { j["items"][0].erase("HeroName"); },
         "items[0].HeroName: missing required field"},
        {[](nlohmann::json& j) { j["items"][1]["SkinType"] = "Golden"; },
         "items[1 \"Coral Spike\"].SkinType: unknown name"},
        {[](nlohmann::json& j) { j["items"][1]["SkinType"] = "None"; },
         "items[1 \"Coral Spike\"].SkinType: no kraken wears None"},
        {[](nlohmann::json& j) { j["items"][2]["SkinType"] = j["items"][1]["SkinType"]; },
         "items[2 \"Toxic Horn\"].SkinType: on sale twice"},
        {[](nlohmann::json& j) { j["items"][1]["HeroIcon"] = "tex_kraken_coral_l1"; },
         "items[1 \"Coral Spike\"].HeroIcon: \"tex_kraken_coral_l1\" is no icon"},
        {[](nlohmann::json& j) { j["items"][0]["Discount"] = 10; },
         "items[0 \"Deep Blue\"].Discount: unknown field"},
        {[](nlohmann::json& j) { j["items"] = nlohmann::json::array(); },
         "items: has 0 entries, expected at least 1"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir dir;
        for (const auto& file : std::filesystem::directory_iterator(DefaultContentDirectory()))
            std::filesystem::copy(file.path(), dir.path() / file.path().filename());
        // Read from the shipped directory, not from the copy, which is overwritten below.
        std::ifstream in(DefaultContentDirectory() / "store.json");
        nlohmann::json j = nlohmann::json::parse(in);
        c.damage(j);
        std::ofstream(dir.path() / "store.json", std::ios::trunc) << j.dump(2);
        try {
            LoadContent(dir.path());
            ADD_FAILURE() << c.says << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("store.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
    engine::testing::TempDir dir;
    for (const auto& file : std::filesystem::directory_iterator(DefaultContentDirectory())) {
        // Leaves out the store alone, so the error can come from nothing else.
        if (file.path().filename() != "store.json")
            std::filesystem::copy(file.path(), dir.path() / file.path().filename());
    }
    EXPECT_THROW(LoadContent(dir.path()), ContentError) << "a missing store file";
}

TEST(ContentTest, AMissingOrUnparsableFileIsAContentError) {
    engine::testing::TempDir dir;
    // An empty directory: the very first file the loader asks for is missing.
    EXPECT_THROW(LoadContent(dir.path()), ContentError);
    std::ofstream(dir.path() / "balance.json") << "{ not json";
    // Now the balance file exists but does not parse. The parser's own exception must not get out,
    // as callers catch ContentError only.
    EXPECT_THROW(LoadContent(dir.path()), ContentError);
}

}  // namespace
}  // namespace game
