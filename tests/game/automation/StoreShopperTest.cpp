/*
 * Lets the lobby pilot shop and checks that it buys and wears the cheapest skin it can pay for,
 * through the store screens, before it starts a level. ShopWith makes fresh recorders on the
 * static actions, builds the lobby, sets the balance and owned skins, and ticks the pilot until a
 * level starts; the tests then read the recorders and the profile. A case that is followed by
 * another must drop the world, the statics and the saved profile in between. The last test plays
 * several levels with the real binary and compares its trace, printed coins and stored profile.
 */
#include "game/automation/StoreShopper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/SqliteKeyValueStore.h"
#include "game/automation/LobbyPilot.h"
#include "game/core/GameManager.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/StoreStorage.h"
#include "game/ui/StorePanelController.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

class StoreShopperTest : public testing::InterfaceFixture {
protected:
    // Looked up through the world on each call, so it stays right after a case has rebuilt the
    // world.
    Player& Profile() { return world->playerStorage.ConcretePlayer(); }

    // The lobby with the given balance, and a pilot that shops; flown until its level starts.
    void ShopWith(int coins, std::vector<SkinType> owned = {}) {
        // The recorders come before the lobby, so panels shown while it is built are noted too.
        // Emplacing also drops the recorder of an earlier case, so the calls start empty.
        panels.emplace(UIController::ShowUIPanelAloneAction);
        buys.emplace(StorePanelController::BuySkinAction);
        selects.emplace(StorePanelController::SelectSkinAction);
        start.emplace(GameManager::LevelStartAction);
        BuildToLobby();
        for (SkinType skin : owned)
            Profile().AddNewSkin(skin);
        if (coins) Profile().ChangeCoins(coins);
        StepSeconds(0.6);
        LobbyPilot pilot(*world);
        pilot.ShopForSkins();
        // Twelve seconds of scene time bound the wait, so a pilot that never plays fails the check
        // below instead of hanging the test.
        const double end = world->scene.time.time + 12;
        while (world->scene.time.time < end && start->calls.empty()) {
            pilot.Tick();
            Step();
        }
        // An ASSERT in a helper returns only from the helper; the calling test goes on.
        ASSERT_EQ(start->calls.size(), 1u) << "the pilot plays after shopping";
    }

    // The recorders go before the base teardown, so none outlives what the fixture set up.
    void TearDown() override {
        panels.reset();
        buys.reset();
        selects.reset();
        start.reset();
        InterfaceFixture::TearDown();
    }

    // Made once the statics are reset, which would drop their handlers.
    std::optional<testing::Recorder<UIPanelType>> panels;
    std::optional<testing::Recorder<SkinType>> buys;
    std::optional<testing::Recorder<SkinType>> selects;
    std::optional<testing::Recorder<>> start;
};

TEST_F(StoreShopperTest, BuysAndWearsTheCheapestSkinItCanAffordThenPlays) {
    struct Case {
        int coins;
        std::vector<SkinType> owned;
        SkinType buys;
    };
    // Prices come from the real content, so the cases follow it. They hold only while items[1] is
    // the cheapest skin still to buy and items[2] the next.
    const std::vector<ItemStore> items = LoadContent(DefaultContentDirectory()).storeStorage.items;
    const Case cases[] = {
        {items[1].Price, {}, items[1].SkinType},
        {items[2].Price + 10, {}, items[1].SkinType},
        {items[2].Price + 10, {items[1].SkinType}, items[2].SkinType},
        // Enough for two: one trip, one skin, then the level.
        {items[1].Price + items[2].Price + 10, {}, items[1].SkinType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        ShopWith(c.coins, c.owned);
        // The whole list is compared, so a second purchase fails as surely as a wrong one.
        EXPECT_EQ(buys->calls, (std::vector<std::tuple<SkinType>>{{c.buys}}));
        EXPECT_EQ(selects->calls, (std::vector<std::tuple<SkinType>>{{c.buys}}));
        EXPECT_EQ(Profile().CurrencySkin, c.buys);
        // With prices of 100 and 200, say, the second case starts with 210, buys the skin for 100
        // and must be left with 110.
        EXPECT_EQ(Profile().CoinsToSave(), c.coins - *world->storeStorage.GetSkinPrice(c.buys));
        // Through the screens: the store opened from the lobby and closed back to it.
        std::vector<UIPanelType> shown;
        for (const auto& [type] : panels->calls)
            shown.push_back(type);
        const std::vector<UIPanelType> trip = {UIPanelType::Main, UIPanelType::Store,
                                               UIPanelType::Main, UIPanelType::None,
                                               UIPanelType::Game};
        // Guards the step back from the end below, which needs at least as many panels as the trip
        // has.
        ASSERT_GE(shown.size(), trip.size());
        // Only the tail is compared, because building the lobby may show panels of its own first.
        EXPECT_EQ(std::vector<UIPanelType>(shown.end() - trip.size(), shown.end()), trip);
        // The world goes before the statics are reset, and the saved profile last, so the next
        // case does not inherit coins or skins.
        world.reset();
        ResetGameStatics();
        store.Remove(content.playerSaveKeyString);
    }
}

TEST_F(StoreShopperTest, WithNoSkinInReachItGoesStraightToPlay) {
    const std::vector<ItemStore> items = LoadContent(DefaultContentDirectory()).storeStorage.items;
    // One coin short of the cheapest price, the largest balance that must not lead to the store.
    ShopWith(items[1].Price - 1);
    EXPECT_TRUE(buys->calls.empty());
    for (const auto& [type] : panels->calls)
        EXPECT_NE(type, UIPanelType::Store);
}

TEST_F(StoreShopperTest, ScrollsToACardBelowTheView) {
    content.storeStorage.items.clear();
    // Six cards far out of reach come first and push the cheap one down the list. They share
    // another skin type, so the recorded purchase shows which kind of card was pressed.
    for (int i = 0; i < 6; ++i)
        content.storeStorage.items.push_back(
            {SkinType::Skin_Level_03, "Dear " + std::to_string(i), "", 100000 + i, ""});
    content.storeStorage.items.push_back({SkinType::Skin_Level_01, "Cheap", "", 100, ""});
    ShopWith(150);
    EXPECT_EQ(buys->calls, (std::vector<std::tuple<SkinType>>{{SkinType::Skin_Level_01}}));
    EXPECT_EQ(Profile().CurrencySkin, SkinType::Skin_Level_01);
    EXPECT_EQ(Profile().CoinsToSave(), 50);
}

// A missing file gives an empty list, while a line that is not JSON, even a blank one, throws.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Levels in a row on a new profile: the coins of the first levels buy the cheapest skin, in the
// lobby, and the saved profile wears it with the rest of the coins.
TEST(StoreShopperRunTest, ARunOfSeveralLevelsWithBuyShowsThePurchaseInTheTraceAndTheProfile) {
    engine::testing::TempDir dir;
    const auto data = dir.path() / "data";
    const auto trace = dir.path() / "trace.ndjson";
    const auto r = testing::RunAbyss("--headless --autoplay --buy --seed 1 --levels 4 --trace '" +
                                     trace.string() + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const Content content = LoadContent(DefaultContentDirectory());
    const ItemStore& cheapest = content.storeStorage.items[1];

    // What the trace shows around the purchase: in the lobby, after a level's coins, before the
    // next level starts.
    std::vector<std::string> steps;
    for (const nlohmann::json& l : ReadLines(trace)) {
        if (l["kind"] != "event") continue;
        const std::string name = l["name"];
        // A find that may only match at position 0 is a test for the prefix. These steps keep the
        // skin's name, so buying and selecting can be checked against the right skin.
        if (name.rfind("StorePanelController.", 0) == 0) {
            steps.push_back(name + " " + l["args"][0].get<std::string>());
        } else if (name == "GameManager.LevelStartAction") {
            steps.push_back("start");
        } else if (name == "UIController.ShowUIPanelAloneAction") {
            steps.push_back(l["args"][0].get<std::string>());
        }
    }
    const std::vector<std::string> trip = {
        "Main",
        "Store",
        "StorePanelController.BuySkinAction " + std::string(ToString(cheapest.SkinType)),
        "StorePanelController.SelectSkinAction " + std::string(ToString(cheapest.SkinType)),
        "Main",
        "None",
        "Game",
        "start",
    };
    // The trip must appear as one unbroken run. Events of other names were left out of steps, so
    // they may fall in between without harm.
    const auto found = std::search(steps.begin(), steps.end(), trip.begin(), trip.end());
    ASSERT_NE(found, steps.end()) << "no trip to the store between two levels";
    // At least one start before the trip means a level was played first.
    EXPECT_GT(std::count(steps.begin(), found, "start"), 0) << "coins were won first";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), trip[2]), 1) << "bought once";

    // The balance: every level's coins, less the price.
    int earned = 0, last = 0;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);) {
        // The output may hold other text, so only lines that open as a level's JSON are parsed.
        if (line.rfind("{\"level\"", 0) != 0) continue;
        const nlohmann::json level = nlohmann::json::parse(line);
        earned += level["coins"].get<int>();
        last = level["profileCoins"].get<int>();
    }
    // If the levels brought 60, 50 and 40 coins and the skin cost 100, the last balance would have
    // to be 50.
    EXPECT_EQ(last, earned - cheapest.Price);
    const nlohmann::json saved =
        nlohmann::json::parse(engine::SqliteKeyValueStore::Open(data / "profile.db")
                                  ->Get(content.playerSaveKeyString)
                                  .value_or("{}"));
    EXPECT_EQ(saved["playerCoins"], last);
    EXPECT_EQ(saved["currencySkin"], static_cast<int>(cheapest.SkinType));
    // Order counts in a JSON array: the skin already owned comes first and the bought one second,
    // neither still marked as new.
    EXPECT_EQ(saved["avialableSkins"],
              nlohmann::json::parse(R"([{"skinType":4,"isNew":false},{"skinType":)" +
                                    std::to_string(static_cast<int>(cheapest.SkinType)) +
                                    R"(,"isNew":false}])"));
}

}  // namespace
}  // namespace game
