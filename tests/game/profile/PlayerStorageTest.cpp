/*
 * Checks the player's profile on three levels: the date type, the JSON reader and writer, and the
 * storage that loads, saves and guards the record. A readable record with odd values is repaired
 * and noted in one warning; one that cannot be read is copied to another key before a new profile
 * starts. Saving is allowed only after a load, and a refused save must not throw. Tests that need
 * a clock replace the storage's `now`, and those that need a record put it in the store before
 * LoadPlayer.
 */
#include "game/profile/PlayerStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/StorageError.h"

#include "game/audio/SoundManager.h"
#include "game/audio/VibrationController.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/profile/PlayerJson.h"
#include "game/ui/UIController.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

using namespace std::chrono;

// Compared as a whole string, so key order, spacing and the odd spellings of the keys are all part
// of the stored format. Changing one here means that saved profiles change too.
const char* kNewProfile =
    R"({"playerCoins":0,"playerCurrentMission":1,"playerWorld":0,"currencySkin":4,)"
    R"("avialableSkins":[{"skinType":4,"isNew":false}],"progressSkin":{"skin":0,"skinProgress":0},)"
    R"("isMusicOn":true,"isSoundOn":true,"isVibrationcOn":true,"isRateUs":false,)"
    R"("dateLastRateTry":{"value":0},"timeLastSession":{"value":0},"isBuyADSOffer":false})";

// Midnight UTC of that day, worked out from the calendar alone, so the machine's time zone has no
// part in it.
system_clock::time_point Utc(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

TEST(JsonDateTimeTest, UsesTheWindowsFileTimeScale) {
    const JsonDateTime t(Utc(2024, 1, 1));
    // File time counts steps of 100 ns from 1601. This day lies 13348540800 seconds after that
    // start, and ten million steps to the second give the value.
    EXPECT_EQ(t.value, 133485408000000000);
    const system_clock::time_point back = t;
    EXPECT_EQ(back, Utc(2024, 1, 1));
    // Zero stands for "no date", and a new profile writes it for both of its dates.
    EXPECT_EQ(JsonDateTime().value, 0);
}

TEST(PlayerJsonTest, ANewProfileIsWrittenAsExactlyTheKnownLine) {
    Player p;
    EXPECT_EQ(PlayerJson::Write(p), kNewProfile);
}

TEST(PlayerJsonTest, RoundTripKeepsSkinsDatesAndSwitches) {
    Player p;
    // Skins are kept in the order they were added after the default one, so this one lands at
    // index 1 and the next at index 2. Selecting a skin clears its new mark, and only the second
    // is selected.
    p.AddNewSkin(SkinType::Skin_Level_02);
    p.AddNewSkin(SkinType::Skin_Level_01);
    p.SetSkin(SkinType::Skin_Level_01);
    p.ChangeCoins(320);
    p.PlayerCurrentMission = 9;
    p.PlayerWorld = World::Water;
    p.SetMusicStatus(false);
    p.SetVibrationtatus(false);
    p.IsRateUs = true;
    p.DateLastRateTry = JsonDateTime(Utc(2024, 1, 1));
    const std::string text = PlayerJson::Write(p);

    Player q;
    std::string error;
    ASSERT_TRUE(PlayerJson::Read(text, q, error)) << error;
    // Comparing the written text covers every stored field, including those not checked one by one
    // below.
    EXPECT_EQ(PlayerJson::Write(q), text);
    EXPECT_EQ(q.PlayerCoins(), 320);
    EXPECT_EQ(q.CurrencySkin, SkinType::Skin_Level_01);
    ASSERT_EQ(q.AvialableSkins().size(), 3u);
    EXPECT_TRUE(q.AvialableSkins()[1].IsNew) << "bought, never selected";
    EXPECT_FALSE(q.AvialableSkins()[2].IsNew) << "selected";
    EXPECT_FALSE(q.IsMusicOn());
    EXPECT_TRUE(q.IsSoundOn());
    EXPECT_FALSE(q.IsVibrationcOn());
    EXPECT_EQ(q.DateLastRateTry.value, 133485408000000000);
}

TEST(PlayerJsonTest, MissingKeysTakeNewProfileValuesAndBadRecordsChangeNothing) {
    Player p;
    std::string error;
    ASSERT_TRUE(PlayerJson::Read(R"({"playerCoins":77,"isSoundOn":false})", p, error));
    EXPECT_EQ(p.PlayerCoins(), 77);
    EXPECT_FALSE(p.IsSoundOn());
    EXPECT_EQ(p.PlayerCurrentMission, 1);
    EXPECT_EQ(p.AvialableSkins().size(), 1u);

    // A wrong type fails the whole read, unlike a number out of range, which is repaired. The list
    // has a record cut short, an array at the top, text for a number, text for a skin and a number
    // for a switch. The 77 coins of the earlier read must survive each of them.
    for (const char* bad : {"{", "[]", R"({"playerCoins":"many"})", R"({"currencySkin":"Default"})",
                            R"({"avialableSkins":[{"skinType":4,"isNew":1}]})"}) {
        EXPECT_FALSE(PlayerJson::Read(bad, p, error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(p.PlayerCoins(), 77) << "untouched after " << bad;
    }
}

// A value of the right type but out of range is read as the nearest sound one, noted once, and
// the rest of the record is kept: only a record that cannot be read at all starts afresh.
TEST(PlayerJsonTest, OutOfRangeValuesReadAsTheNearestSoundOneAndKeepTheRest) {
    const int64_t latest = JsonDateTime::kLatest, earliest = JsonDateTime::kEarliest;
    struct Case {
        std::string field;  // spliced into a record that also holds 321 coins and level 7
        int64_t date;       // dateLastRateTry.value expected, or -1 to skip
        int coins, mission, skins;
        SkinType skin;
        World world;
        const char* noted;
    };
    // Negative dates become 0, no date, while a small positive one such as 5 rises to the earliest
    // allowed. In the skin list 4 stays, 9 is unknown, the first 0 stays and the second is a
    // duplicate, so two are left. An entry with no skinType counts as 4 and is therefore owned
    // twice.
    const Case cases[] = {
        {R"("dateLastRateTry":{"value":9223372036854775807})", latest, 321, 7, 1, SkinType::Default,
         World::City, "dateLastRateTry.value 9223372036854775807 read as"},
        {R"("dateLastRateTry":{"value":-9223372036854775808})", 0, 321, 7, 1, SkinType::Default,
         World::City, "dateLastRateTry.value -9223372036854775808 read as 0"},
        {R"("dateLastRateTry":{"value":3e17})", latest, 321, 7, 1, SkinType::Default, World::City,
         "dateLastRateTry.value 3e+17 read as"},
        {R"("dateLastRateTry":{"value":300000000000000000})", latest, 321, 7, 1, SkinType::Default,
         World::City, "dateLastRateTry.value 300000000000000000"},
        {R"("dateLastRateTry":{"value":18446744073709551615})", latest, 321, 7, 1,
         SkinType::Default, World::City, "dateLastRateTry.value 18446744073709551615"},
        {R"("dateLastRateTry":{"value":5})", earliest, 321, 7, 1, SkinType::Default, World::City,
         "dateLastRateTry.value 5 read as"},
        {R"("timeLastSession":{"value":-1})", -1, 321, 7, 1, SkinType::Default, World::City,
         "timeLastSession.value -1 read as 0"},
        {R"("playerCoins":-5)", -1, 0, 7, 1, SkinType::Default, World::City,
         "playerCoins -5 read as 0"},
        {R"("playerCoins":99999999999)", -1, INT32_MAX, 7, 1, SkinType::Default, World::City,
         "playerCoins 99999999999 read as 2147483647"},
        {R"("playerCurrentMission":0)", -1, 321, 1, 1, SkinType::Default, World::City,
         "playerCurrentMission 0 read as 1"},
        {R"("playerCurrentMission":2147483647)", -1, 321, 1000000000, 1, SkinType::Default,
         World::City, "playerCurrentMission 2147483647 read as 1000000000"},
        {R"("currencySkin":99)", -1, 321, 7, 1, SkinType::Default, World::City,
         "currencySkin 99 read as 4"},
        {R"("playerWorld":-1)", -1, 321, 7, 1, SkinType::Default, World::City,
         "playerWorld -1 read as 0"},
        {R"("avialableSkins":[{"skinType":4,"isNew":false},{"skinType":9,"isNew":true},)"
         R"({"skinType":0,"isNew":true},{"skinType":0,"isNew":false}])",
         -1, 321, 7, 2, SkinType::Default, World::City, "avialableSkins[1].skinType 9 unknown"},
        {R"("avialableSkins":[{"skinType":4,"isNew":false},{"isNew":true}])", -1, 321, 7, 1,
         SkinType::Default, World::City, "avialableSkins[1].skinType 4 owned twice, left out"},
        {R"("progressSkin":{"skin":0,"skinProgress":-3})", -1, 321, 7, 1, SkinType::Default,
         World::City, "progressSkin.skinProgress -3 read as 0"},
    };
    for (const Case& c : cases) {
        // The case's field comes last, so where it repeats playerCoins or playerCurrentMission the
        // later value is the one read: 321 followed by -5 gives 0.
        const std::string text = R"({"playerCoins":321,"playerCurrentMission":7,)" + c.field + "}";
        Player p;
        std::string error;
        std::vector<std::string> adjusted;
        ASSERT_TRUE(PlayerJson::Read(text, p, error, adjusted)) << text << ": " << error;
        if (c.date >= 0) {
            EXPECT_EQ(p.DateLastRateTry.value, c.date) << text;
        }
        // Holds for every case, including the one that stores -1 here.
        EXPECT_GE(p.TimeLastSession.value, 0) << text;
        EXPECT_EQ(p.PlayerCoins(), c.coins) << text;
        EXPECT_EQ(p.PlayerCurrentMission, c.mission) << text;
        EXPECT_EQ(p.AvialableSkins().size(), static_cast<size_t>(c.skins)) << text;
        EXPECT_EQ(p.CurrencySkin, c.skin) << text;
        EXPECT_EQ(p.PlayerWorld, c.world) << text;
        ASSERT_FALSE(adjusted.empty()) << text;
        // Only the first note is compared; the skin list gives a second one for its repeated skin.
        EXPECT_NE(adjusted[0].find(c.noted), std::string::npos) << adjusted[0];

        // What was read is sound: it reads back unchanged, with nothing more to note.
        Player q;
        std::vector<std::string> again;
        ASSERT_TRUE(PlayerJson::Read(PlayerJson::Write(p), q, error, again));
        // The message after the check is built only when the check fails, so `again[0]` is not
        // touched while the list is empty.
        EXPECT_TRUE(again.empty()) << text << ": " << again[0];
        EXPECT_EQ(PlayerJson::Write(q), PlayerJson::Write(p));
    }
}

TEST(PlayerJsonTest, TheLargestBalanceTakesARewardWithoutWrappingRound) {
    Player p;
    std::string error;
    ASSERT_TRUE(PlayerJson::Read(R"({"playerCoins":2147483647})", p, error));
    // 2147483647 + 250 does not fit in 32 bits and would turn negative, so the balance stays at
    // the limit. On a bare Player like this one the change shows at once, with no counting up.
    p.ChangeCoins(250);
    EXPECT_EQ(p.PlayerCoins(), INT32_MAX);
    p.ChangeCoins(-47);
    EXPECT_EQ(p.PlayerCoins(), INT32_MAX - 47);
}

class PlayerStorageTest : public testing::GameFixture {
protected:
    PlayerStorage& storage() { return world->playerStorage; }
    Player& player() { return world->playerStorage.ConcretePlayer(); }
    // An absent record reads as empty text, so a comparison fails cleanly instead of opening an
    // empty optional.
    std::string saved() { return store.Get(storage().playerSaveKeyString).value_or(""); }
};

// Writes each action into one log as it arrives, so a single comparison checks which were raised
// and in what order. A stage change that carries a callback is marked "+cb".
struct LobbyProbe {
    std::vector<std::string> log;
    void Loaded() { log.push_back("loaded"); }
    void Panel(UIPanelType t) { log.push_back(std::string("panel:") + std::string(ToString(t))); }
    void Prepare() { log.push_back("prepare"); }
    void Stage(LevelStage s, std::function<void()> cb) {
        log.push_back(std::string("stage:") + std::string(ToString(s)) + (cb ? "+cb" : ""));
    }
};

TEST_F(PlayerStorageTest, FirstStartMakesANewProfileAppliesItAndOpensTheLobby) {
    Build();
    // Both are switched off first, so finding them on afterwards shows that the load applied the
    // profile's switches.
    SoundManager::CanPlayMusic = false;
    VibrationController::CanVibration = false;
    LobbyProbe probe;
    // Subscribed after Build, so the world's own handlers run before the probe. That is why an
    // action raised inside one of them is logged ahead of the action that caused it.
    GameManager::PlayerLoadedAction.Add(&probe, &LobbyProbe::Loaded);
    UIController::ShowUIPanelAloneAction.Add(&probe, &LobbyProbe::Panel);
    GameManager::PrepareLevelAction.Add(&probe, &LobbyProbe::Prepare);
    LevelController::ChangeLevelTypeAction.Add(&probe, &LobbyProbe::Stage);
    storage().LoadPlayer();
    // The player's own preparation (subscribed before the probe) places it in the deep layer.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"loaded", "panel:Main", "stage:Down", "prepare",
                                                   "stage:Down"}));
    EXPECT_TRUE(SoundManager::CanPlayMusic);
    EXPECT_TRUE(SoundManager::CanPlaySounds);
    EXPECT_TRUE(VibrationController::CanVibration);
    storage().SavePlayer();
    EXPECT_EQ(saved(), kNewProfile);
    // The actions are static and would keep pointing at the probe after this test ends.
    GameManager::PlayerLoadedAction.Remove(&probe, &LobbyProbe::Loaded);
    UIController::ShowUIPanelAloneAction.Remove(&probe, &LobbyProbe::Panel);
    GameManager::PrepareLevelAction.Remove(&probe, &LobbyProbe::Prepare);
    LevelController::ChangeLevelTypeAction.Remove(&probe, &LobbyProbe::Stage);
}

// Storage alone opens no screen: the lobby after a load is what the world hands it.
TEST(PlayerStorageAloneTest, ALoadRaisesNothingUntilTheWorldSaysWhatFollows) {
    engine::MemoryKeyValueStore store;
    PlayerStorage storage;
    storage.store = &store;
    LobbyProbe probe;
    GameManager::PlayerLoadedAction.Add(&probe, &LobbyProbe::Loaded);
    UIController::ShowUIPanelAloneAction.Add(&probe, &LobbyProbe::Panel);
    GameManager::PrepareLevelAction.Add(&probe, &LobbyProbe::Prepare);
    LevelController::ChangeLevelTypeAction.Add(&probe, &LobbyProbe::Stage);
    storage.LoadPlayer();
    EXPECT_TRUE(storage.Loaded());
    EXPECT_TRUE(probe.log.empty());
    int followed = 0;
    // Set only after the first load, so the count of 1 belongs to the second load alone.
    storage.onLoaded = [&followed] { ++followed; };
    storage.LoadPlayer();
    EXPECT_EQ(followed, 1);
    EXPECT_TRUE(probe.log.empty());
    GameManager::PlayerLoadedAction.Remove(&probe, &LobbyProbe::Loaded);
    UIController::ShowUIPanelAloneAction.Remove(&probe, &LobbyProbe::Panel);
    GameManager::PrepareLevelAction.Remove(&probe, &LobbyProbe::Prepare);
    LevelController::ChangeLevelTypeAction.Remove(&probe, &LobbyProbe::Stage);
    // There is no fixture here to do it, and what the load left in the statics would reach the
    // next test.
    ResetGameStatics();
}

TEST_F(PlayerStorageTest, AnUnreadableRecordIsKeptAsideBeforeANewProfileStarts) {
    // Cut off in the middle, so it does not parse. It has to be in the store before the load looks
    // for it.
    store.Set("_playerSave_template", "{\"playerCoins\":12");
    Build();
    storage().LoadPlayer();
    EXPECT_EQ(player().PlayerCoins(), 0);
    EXPECT_EQ(store.Get("_playerSave_template.unreadable").value_or(""), "{\"playerCoins\":12");
    EXPECT_NE(warnings.str().find("_playerSave_template.unreadable"), std::string::npos);
    storage().SavePlayer();
    EXPECT_EQ(saved(), kNewProfile);
    EXPECT_EQ(store.Get("_playerSave_template.unreadable").value_or(""), "{\"playerCoins\":12")
        << "the next save leaves the kept copy alone";
}

TEST_F(PlayerStorageTest, AFarDateIsReadAsTheNearestWithOneWarningAndTheRatePromptStillWorks) {
    store.Set("_playerSave_template",
              R"({"playerCoins":40,"playerCurrentMission":3,"isRateUs":false,)"
              R"("dateLastRateTry":{"value":5},"timeLastSession":{"value":-1}})");
    Build();
    // The clock is fixed because a stored date is compared with the present moment during the
    // load.
    storage().now = [] { return Utc(2024, 1, 1); };
    storage().LoadPlayer();
    EXPECT_EQ(player().PlayerCoins(), 40);
    EXPECT_EQ(player().PlayerCurrentMission, 3);
    const std::string said = warnings.str();
    EXPECT_NE(said.find("dateLastRateTry.value 5 read as"), std::string::npos) << said;
    EXPECT_NE(said.find("timeLastSession.value -1 read as 0"), std::string::npos) << said;
    // Two values were repaired, yet there is one line break: the notes share a single warning.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one warning: " << said;
    EXPECT_FALSE(store.Get("_playerSave_template.unreadable")) << "the record was readable";
    // An answer in 1970 is long past: the prompt may come.
    EXPECT_TRUE(storage().PlayerCanRate());
}

// A last answer later than now cannot be: read as an answer given now, so the prompt comes
// again after the usual wait instead of never (a date in 2200 kept it away for good).
TEST_F(PlayerStorageTest, ARateAnswerInTheFutureIsReadAsNowWithOneWarning) {
    const int64_t now = JsonDateTime(Utc(2024, 1, 1)).value;
    // The closest case is one step of 100 ns after now and already counts as the future. The last
    // is beyond a signed 64-bit number, and the warning still has to show it as it was stored.
    const std::pair<const char*, const char*> cases[] = {
        {"9223372036854775807", "9223372036854775807"},
        {"3e17", "3e+17"},
        {"189025920000000000", "189025920000000000"},
        {"133485408000000001", "133485408000000001"},
        {"18446744073709551615", "18446744073709551615"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        ResetGameStatics();
        // Clears the earlier cases' text, so that the count of line breaks below belongs to this
        // case only.
        warnings.str("");
        store.Set("_playerSave_template",
                  std::string(R"({"playerCoins":40,"playerCurrentMission":3,)") +
                      R"("dateLastRateTry":{"value":)" + stored + "}}");
        Build();
        storage().now = [] { return Utc(2024, 1, 1); };
        storage().LoadPlayer();
        EXPECT_EQ(player().DateLastRateTry.value, now);
        EXPECT_EQ(player().PlayerCoins(), 40);
        const std::string said = warnings.str();
        EXPECT_NE(said.find(std::string("dateLastRateTry.value ") + shown +
                            " is in the future, read as now"),
                  std::string::npos)
            << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one warning: " << said;
        EXPECT_FALSE(storage().PlayerCanRate()) << "answered just now";
        // Exactly 72 hours later. The wait runs from the repaired date, so it ends as it would
        // after a real answer.
        storage().now = [] { return Utc(2024, 1, 4); };
        EXPECT_TRUE(storage().PlayerCanRate()) << "three days later the prompt may come again";
        // The world goes before the next round resets the statics and builds another.
        world.reset();
    }
}

// Many odd entries make one warning of a few lines' length: millions made one of 100 MB.
TEST_F(PlayerStorageTest, AWarningAboutARecordOfMillionsOfOddEntriesStaysShort) {
    std::string record = R"({"playerCoins":40,"playerCurrentMission":3,"avialableSkins":[)";
    // All entries name the same skin: the first is kept and the other 99999 are refused.
    for (int i = 0; i < 100000; ++i)
        record += i ? R"(,{"skinType":4,"isNew":false})" : R"({"skinType":4,"isNew":false})";
    record += "]}";
    store.Set("_playerSave_template", record);
    Build();
    storage().LoadPlayer();
    EXPECT_EQ(player().PlayerCoins(), 40);
    EXPECT_EQ(player().AvialableSkins().size(), 1u);
    const std::string said = warnings.str();
    EXPECT_LT(said.size(), 1000u) << said.substr(0, 1000);
    EXPECT_NE(said.find("avialableSkins[1].skinType 4 owned twice, left out"), std::string::npos)
        << said;
    // 99999 notes less the 99991 only counted leaves eight spelled out, which is what bounds the
    // length of the warning.
    EXPECT_NE(said.find("and 99991 more"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(PlayerStorageTest, EveryUnreadableRecordIsKeptBesideTheOnesKeptBefore) {
    const char* records[] = {"{\"playerCoins\":12", "[]", "{\"playerCoins\":\"many\"}"};
    const char* keys[] = {"_playerSave_template.unreadable", "_playerSave_template.unreadable.2",
                          "_playerSave_template.unreadable.3"};
    Build();
    // The same storage loads three times. A copy never replaces an older one: the first key has no
    // number, and the next ones get .2 and .3.
    for (const char* record : records) {
        store.Set("_playerSave_template", record);
        storage().LoadPlayer();
    }
    for (size_t i = 0; i < std::size(records); ++i) {
        EXPECT_EQ(store.Get(keys[i]).value_or("<none>"), records[i]) << keys[i];
        // The quotes around the key matter: without them the first key would also be found inside
        // the two longer ones.
        EXPECT_NE(warnings.str().find(std::string("\"") + keys[i] + "\""), std::string::npos)
            << "the warning names where the copy went: " << warnings.str();
    }
    EXPECT_FALSE(store.Has("_playerSave_template.unreadable.4"));
}

// The loading splash fills for a few seconds before the profile is read; a quit or a pause
// meanwhile must leave the stored profile as it was.
TEST_F(PlayerStorageTest, NothingIsSavedBeforeTheProfileWasLoaded) {
    const std::string stored = R"({"playerCoins":500,"playerCurrentMission":4})";
    store.Set("_playerSave_template", stored);
    Build();
    StepSeconds(1.0);
    ASSERT_FALSE(storage().Loaded()) << "the splash is still filling";
    // A pause, a quit and the end of the world follow one another, and none of them may write the
    // empty profile over the stored one.
    world->scene.ApplicationPause(true);
    world->scene.ApplicationQuit();
    world.reset();
    EXPECT_EQ(store.Get("_playerSave_template").value_or("<none>"), stored);

    ResetGameStatics();
    Build();
    // Four seconds are enough for the splash to fill, so this time the profile is loaded by the
    // game itself and not by the test.
    StepSeconds(4.0);
    ASSERT_TRUE(storage().Loaded());
    EXPECT_EQ(player().PlayerCoins(), 500);
    world->scene.ApplicationQuit();
    // The comma after the number keeps a longer one, such as 5000, from matching.
    EXPECT_NE(saved().find("\"playerCoins\":500,"), std::string::npos) << saved();
}

// A store that refuses every write, as a database locked by another process does.
class LockedStore : public engine::MemoryKeyValueStore {
public:
    // Reading still works, so the load goes through and only the saves are refused.
    void Set(std::string_view, std::string_view) override {
        throw engine::StorageError("key-value store \"profile.db\": database is locked");
    }
};

// Saves run at quit and inside the scene's teardown: a refused one is reported and remembered,
// never thrown out of a destructor, and leaves the stored record as it was.
TEST_F(PlayerStorageTest, ARefusedSaveIsReportedAndRememberedWithoutThrowing) {
    LockedStore locked;
    Build();
    // Replaced after Build, so that the world is set up as usual and the load and every save that
    // follows meet the refusing store.
    world->playerStorage.store = &locked;
    storage().LoadPlayer();
    player().ChangeCoins(40);
    EXPECT_NO_THROW(storage().SavePlayer());
    EXPECT_TRUE(storage().SaveFailed());
    EXPECT_NE(warnings.str().find("the profile could not be saved"), std::string::npos)
        << warnings.str();
    EXPECT_NE(warnings.str().find("database is locked"), std::string::npos) << warnings.str();
    // Quitting and tearing down must not throw either, and the failure has to stay remembered
    // through both.
    EXPECT_NO_THROW(world->scene.ApplicationQuit());
    EXPECT_NO_THROW(world->scene.Teardown());
    EXPECT_TRUE(storage().SaveFailed());

    // Puts the fixture's store back. This also keeps the world, which outlives this test body,
    // from pointing at the local `locked`.
    world->playerStorage.store = &store;
    storage().SavePlayer();
    EXPECT_FALSE(storage().SaveFailed()) << "a save that goes through clears it";
}

TEST_F(PlayerStorageTest, CoinsCountOverHalfASecondAndASaveMeanwhileKeepsTheTarget) {
    Build();
    storage().LoadPlayer();
    int steps = 0;
    struct Counter {
        int* steps;
        void On() { ++*steps; }
    } counter{&steps};
    Player::PlayerChangeCoinAction.Add(&counter, &Counter::On);

    player().ChangeCoins(100);
    // Six steps make 0.1 s of the half second, so the visible balance is still on its way while
    // the record already has to hold the full 100.
    Step(6);  // 0.1 s in
    EXPECT_LT(player().PlayerCoins(), 100);
    storage().SavePlayer();
    EXPECT_NE(saved().find("\"playerCoins\":100,"), std::string::npos) << saved();

    // The new target is worked out from 100 and not from the partial value on show, so the count
    // ends at 70.
    player().ChangeCoins(-30);  // the running count jumps to 100 first
    StepSeconds(0.6);
    EXPECT_EQ(player().PlayerCoins(), 70);
    EXPECT_GT(steps, 5) << "the counter is told at every step";
    Player::PlayerChangeCoinAction.Remove(&counter, &Counter::On);
}

TEST_F(PlayerStorageTest, RatePromptWaitsForTheLevelAndThreeDaysAfterAnAnswer) {
    Build();
    system_clock::time_point now = Utc(2024, 1, 1);
    // Captures `now` by reference, so each `now +=` below moves the storage's clock without
    // setting it again.
    storage().now = [&] { return now; };
    const int delta = world->gameStorage.GameBaseParameters().ReRateUsDelta();
    const int minLevel = world->gameStorage.GameBaseParameters().PlayerLevelToRateUs();

    player().PlayerCurrentMission = minLevel - 1;
    EXPECT_FALSE(storage().PlayerCanRate()) << "below the level";
    player().PlayerCurrentMission = minLevel;
    EXPECT_TRUE(storage().PlayerCanRate()) << "never answered";

    storage().TryRateUS(RateUsResultType::Rate);
    EXPECT_TRUE(player().IsRateUs);
    EXPECT_EQ(player().DateLastRateTry.value, 133485408000000000);
    // Twice the wait has passed and the prompt still stays away: once rated, time no longer
    // matters.
    now += seconds(delta * 2);
    EXPECT_FALSE(storage().PlayerCanRate()) << "rated";

    // Clears the rated mark and stamps the answer with the current time, so the wait below is
    // measured from here. One second short of it is refused; the exact length is accepted.
    storage().TryRateUS(RateUsResultType::NoRate);
    EXPECT_FALSE(player().IsRateUs);
    now += seconds(delta - 1);
    EXPECT_FALSE(storage().PlayerCanRate()) << "too soon";
    now += seconds(1);
    EXPECT_TRUE(storage().PlayerCanRate()) << "exactly the delta";
    // Closing the prompt counts as an answer too: it stamps the date again.
    storage().TryRateUS(RateUsResultType::Close);
    EXPECT_FALSE(storage().PlayerCanRate()) << "waiting starts again";
    EXPECT_FALSE(storage().PlayerCanViewInterstitial());
}

}  // namespace
}  // namespace game
