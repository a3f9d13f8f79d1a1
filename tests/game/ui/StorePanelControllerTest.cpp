/*
 * Runs the skin store on the game's own content: the list of cards, buying, selecting, the zoom in
 * and out, and what is saved. OpenWithCoins brings up the store with a known balance; clicks or
 * direct raises of the store's actions then change the profile, and the results are read from the
 * profile, the cards and the kraken's look. A balance change is counted out over time, so
 * PlayerCoins shows its final figure only after some stepping, while ownership and the saved text
 * change within the click. Cards are pooled, so the tests look them up afresh.
 */
#include "game/ui/StorePanelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/KrakenData.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerStorage.h"
#include "game/skins/KrakenSkinSettings.h"
#include "game/skins/StoreStorage.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/SkinViewItem.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

class StorePanelControllerTest : public testing::InterfaceFixture {
protected:
    StorePanelController& Store() { return *world->ui.storePanel; }
    // Looked up on each call, so it follows when a test replaces the world.
    Player& Profile() { return world->playerStorage.ConcretePlayer(); }
    // The world's own list and not a copy, so prices and items changed by a test show through it.
    const std::vector<ItemStore>& Items() { return world->storeStorage.items; }

    bool StoreShown() { return Shown(&Store().panelContainer->gameObject()); }

    // The lobby, with the given balance counted in, then the store opened and zoomed in.
    void OpenWithCoins(int coins) {
        BuildToLobby();
        // Adds to whatever the profile holds; the second stepped below lets the count reach its
        // end.
        if (coins) Profile().ChangeCoins(coins);
        StepSeconds(1);
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
        // Longer than the zoom of 0.4 s, so the cards are at full size and in place when a test
        // clicks them.
        StepSeconds(0.5);
    }

    // The shown cards, in the order they are laid out.
    std::vector<SkinViewItem*> Cards() {
        std::vector<SkinViewItem*> shown;
        for (SkinViewItem* card : Store().skinViews) {
            // Spare cards stay in the pool switched off, so only the active ones stand for items.
            if (card->gameObject().activeSelf()) shown.push_back(card);
        }
        return shown;
    }
    // Finds the first shown card for the skin. If there is none, it records a failure and returns
    // the first card, only because a reference must be returned; at least one card has to be
    // showing.
    SkinViewItem& CardOf(SkinType skin) {
        for (SkinViewItem* card : Cards()) {
            if (card->currencySkinType == skin) return *card;
        }
        ADD_FAILURE() << "no card for " << ToString(skin);
        return *Cards().front();
    }
    // Reads the object's own switch and ignores its parents, so it tells which of a card's two
    // buttons was chosen.
    static bool Visible(const engine::Component* c) { return c->gameObject().activeSelf(); }

    // The skin the player's kraken wears: its preset and its one shown skin object.
    SkinType Worn() {
        const KrakenSkinSettings& look =
            *world->dependencyContainer.PlayerController->KrakenData().KrakenSkinSettings;
        // Stays None if no skin object is active, which the comparison with the preset then
        // reports.
        SkinType shown = SkinType::None;
        for (const SkinSetting& s : look.skinSettings) {
            if (s.SkinObject->activeSelf()) shown = s.SkinType;
        }
        EXPECT_EQ(look.CurrencyPreset->SkinType, shown) << "preset and skin object agree";
        return shown;
    }

    // Clicks through pointer input at the button's centre, so a button that is not interactable
    // refuses it as it would for a player.
    void Click(const engine::Button* button) { world->uiInput.Click(Centre(*button)); }
};

TEST_F(StorePanelControllerTest, TheShippedStoreSellsTheDefaultSkinFirstAndFree) {
    Build();
    // Guards front() and makes sure that the price loop below has at least one pair to compare.
    ASSERT_GE(Items().size(), 2u);
    EXPECT_EQ(Items().front().SkinType, SkinType::Default);
    EXPECT_EQ(Items().front().Price, 0);
    // Strictly rising prices are also what other tests here build on, when they take items[1] as
    // the cheapest skin that costs anything and items[2] as dearer.
    for (size_t i = 1; i < Items().size(); ++i)
        EXPECT_GT(Items()[i].Price, Items()[i - 1].Price) << "dearer down the list";
    for (const ItemStore& item : Items()) {
        EXPECT_EQ(world->storeStorage.GetSkinPrice(item.SkinType), item.Price);
        EXPECT_FALSE(item.HeroIcon.empty());
    }
    // A skin that is not on sale has no price at all, as 0 would mean free.
    EXPECT_FALSE(world->storeStorage.GetSkinPrice(SkinType::None).has_value());
}

TEST_F(StorePanelControllerTest, ANewProfileSeesDefaultSelectedAndBuyButtonsByItsBalance) {
    // With nothing, exactly the price of the second item, and just below the third's.
    const int second = LoadContent(DefaultContentDirectory()).storeStorage.items[1].Price;
    const int third = LoadContent(DefaultContentDirectory()).storeStorage.items[2].Price;
    for (const int coins : {0, second, third - 1}) {
        SCOPED_TRACE(coins);
        OpenWithCoins(coins);
        const std::vector<SkinViewItem*> cards = Cards();
        // Must hold before the cards are indexed alongside the items below.
        ASSERT_EQ(cards.size(), Items().size());
        const SkinViewItem& first = *cards[0];
        EXPECT_EQ(first.indexText->text, "1");
        EXPECT_EQ(first.nameText->text, Items()[0].HeroName);
        EXPECT_EQ(first.skinImage->sprite, Items()[0].HeroIcon);
        EXPECT_FALSE(Visible(first.buttonBuy));
        ASSERT_TRUE(Visible(first.buttonSelect));
        // The skin being worn keeps its select button on show, but it cannot be pressed.
        EXPECT_FALSE(first.buttonSelect->interactable);
        EXPECT_EQ(first.selectTextButton->text, "Selected");
        EXPECT_FALSE(first.newImage->enabled());
        for (size_t i = 1; i < cards.size(); ++i) {
            const SkinViewItem& card = *cards[i];
            EXPECT_EQ(card.indexText->text, std::to_string(i + 1));
            // Drops the leading dollar sign, which the next check covers by itself.
            EXPECT_EQ(card.priceText->text.substr(1), std::to_string(Items()[i].Price));
            EXPECT_EQ(card.priceText->text[0], '$');
            ASSERT_TRUE(Visible(card.buttonBuy));
            EXPECT_FALSE(Visible(card.buttonSelect));
            // A balance equal to the price is enough. With third - 1 coins the second item can be
            // bought and the third cannot.
            EXPECT_EQ(card.buttonBuy->interactable, coins >= Items()[i].Price) << i;
            EXPECT_FALSE(card.newImage->enabled());
        }
        world.reset();
        ResetGameStatics();
        // A stored balance would be added to the next case's coins. The key comes from content, as
        // the world that also holds it is gone by now.
        store.Remove(content.playerSaveKeyString);  // each balance on a new profile
    }
}

TEST_F(StorePanelControllerTest, PricesShowWithADollarSignAndNoGrouping) {
    Build();
    // Seven digits, where grouping would show as 1,234,567. It is changed before the store is
    // shown, as showing fills in the cards.
    world->storeStorage.items[1].Price = 1234567;
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    EXPECT_EQ(Cards()[1]->priceText->text, "$1234567");
}

TEST_F(StorePanelControllerTest, BuyingWithExactlyThePriceLeavesNothingAndMarksTheSkinNew) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    OpenWithCoins(second.Price);
    // Both listen only once the store is open, so the counts belong to the purchase alone.
    testing::Recorder<> looks(PlayerController::UpdateKrakenSkinAction);
    testing::Recorder<> counter(Player::PlayerChangeCoinAction);
    Click(CardOf(second.SkinType).buttonBuy);

    // Checked before any time passes, so the purchase must act within the click.
    EXPECT_EQ(looks.calls.size(), 1u) << "the kraken re-applies its look after a purchase";
    // Enough for the count-down to end, as the balance check needs.
    StepSeconds(0.6);
    EXPECT_EQ(Profile().PlayerCoins(), 0);
    // A single jump from the price to 0 would not raise the action this often.
    EXPECT_GT(counter.calls.size(), 2u) << "the balance counts down on screen";
    SkinViewItem& card = CardOf(second.SkinType);
    EXPECT_FALSE(Visible(card.buttonBuy));
    ASSERT_TRUE(Visible(card.buttonSelect));
    EXPECT_TRUE(card.buttonSelect->interactable);
    EXPECT_EQ(card.selectTextButton->text, "Select");
    EXPECT_TRUE(card.newImage->enabled());
    EXPECT_EQ(Profile().CurrencySkin, SkinType::Default) << "bought, not selected";
    EXPECT_EQ(Worn(), SkinType::Default) << "the kraken's look waits for the selection";
    // With nothing left, every skin still on sale must be out of reach.
    for (SkinViewItem* other : Cards()) {
        if (Visible(other->buttonBuy)) {
            EXPECT_FALSE(other->buttonBuy->interactable);
        }
    }

    // Closing: the lobby comes back with its new-skins badge.
    Click(Store().buttonClose);
    StepSeconds(0.5);
    EXPECT_FALSE(StoreShown());
    EXPECT_TRUE(Shown(world->ui.mainPanel->panelContainer));
    // The badge is lit because the skin was bought but not yet worn.
    EXPECT_TRUE(world->ui.mainPanel->newSkinsImage->enabled());
}

TEST_F(StorePanelControllerTest, SelectingWearsTheSkinAndHandsTheCaptionOver) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    // The 5 coins to spare must remain at the end, which shows that only the purchase costs
    // anything.
    OpenWithCoins(second.Price + 5);
    Click(CardOf(second.SkinType).buttonBuy);
    StepSeconds(0.6);
    // Attached after the purchase, which raises the same action, so the one call counted is the
    // selection's.
    testing::Recorder<> looks(PlayerController::UpdateKrakenSkinAction);
    Click(CardOf(second.SkinType).buttonSelect);

    EXPECT_EQ(looks.calls.size(), 1u);
    EXPECT_EQ(Worn(), second.SkinType);
    const SkinViewItem& chosen = CardOf(second.SkinType);
    EXPECT_EQ(chosen.selectTextButton->text, "Selected");
    EXPECT_FALSE(chosen.buttonSelect->interactable);
    EXPECT_FALSE(chosen.newImage->enabled());
    // The skin worn before must give up its caption and become selectable again, so that only one
    // card reads "Selected".
    const SkinViewItem& before = CardOf(SkinType::Default);
    EXPECT_EQ(before.selectTextButton->text, "Select");
    EXPECT_TRUE(before.buttonSelect->interactable);
    EXPECT_EQ(Profile().PlayerCoins(), 5);

    // And back again.
    Click(CardOf(SkinType::Default).buttonSelect);
    EXPECT_EQ(Worn(), SkinType::Default);
    EXPECT_EQ(CardOf(SkinType::Default).selectTextButton->text, "Selected");
    EXPECT_EQ(CardOf(second.SkinType).selectTextButton->text, "Select");
    EXPECT_FALSE(CardOf(second.SkinType).newImage->enabled()) << "worn once, new no more";
}

TEST_F(StorePanelControllerTest, BuySkinItselfIgnoresWhatTheBalanceOrTheProfileRules) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    OpenWithCoins(second.Price - 1);
    // Raised directly, past the button that would refuse the click, so the refusal has to come
    // from the purchase itself.
    StorePanelController::BuySkinAction.Raise(second.SkinType);
    EXPECT_FALSE(DependencyContainer::SkinAvailable(Profile(), second.SkinType));
    StepSeconds(0.6);
    EXPECT_EQ(Profile().PlayerCoins(), second.Price - 1);

    // A skin owned already is not paid for again, nor one that is not on sale.
    Profile().ChangeCoins(second.Price * 3);
    StepSeconds(0.6);
    const int balance = Profile().PlayerCoins();
    // Default is owned from the start and None is not on sale; neither may cost coins or add a
    // skin.
    StorePanelController::BuySkinAction.Raise(SkinType::Default);
    StorePanelController::BuySkinAction.Raise(SkinType::None);
    StepSeconds(0.6);
    EXPECT_EQ(Profile().PlayerCoins(), balance);
    EXPECT_EQ(Profile().AvialableSkins().size(), 1u);
}

TEST_F(StorePanelControllerTest, TwoQuickPurchasesCannotSpendTheSameCoins) {
    const std::vector<ItemStore> items = LoadContent(DefaultContentDirectory()).storeStorage.items;
    // Exactly the dearer price, so the first purchase commits the whole balance and 0 is left for
    // the second.
    OpenWithCoins(items[2].Price);
    StorePanelController::BuySkinAction.Raise(items[2].SkinType);
    // While the balance still counts down on screen, the cheaper skin is out of reach.
    StepSeconds(0.1);
    // The figure on screen still covers the cheaper skin at this moment. The button and the
    // purchase must therefore go by what is left once the count-down ends.
    EXPECT_GT(Profile().PlayerCoins(), items[1].Price);
    EXPECT_FALSE(CardOf(items[1].SkinType).buttonBuy->interactable);
    StorePanelController::BuySkinAction.Raise(items[1].SkinType);
    StepSeconds(0.6);
    EXPECT_EQ(Profile().PlayerCoins(), 0);
    EXPECT_FALSE(DependencyContainer::SkinAvailable(Profile(), items[1].SkinType));
}

TEST_F(StorePanelControllerTest, SevenItemsGrowThePoolOfFiveToSeven) {
    Build();
    EXPECT_EQ(Store().skinViews.size(), 5u) << "five cards made when the store wakes";
    // Four skins for seven items, so skins repeat through i % 4 and the cards must follow the
    // items' positions, not their skins.
    const SkinType types[] = {SkinType::Default, SkinType::Skin_Level_01, SkinType::Skin_Level_02,
                              SkinType::Skin_Level_03};
    std::vector<ItemStore>& items = world->storeStorage.items;
    // Edits the world's own list in place; the cards take it up only at the showing below.
    items.clear();
    for (int i = 0; i < 7; ++i)
        items.push_back({types[i % 4], "Kraken " + std::to_string(i + 1), "", 100 * i, ""});
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    // Stops before the loop would index past the cards.
    ASSERT_EQ(Cards().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Cards()[i]->indexText->text, std::to_string(i + 1));
        EXPECT_EQ(Cards()[i]->nameText->text, items[i].HeroName);
    }
    EXPECT_EQ(Store().skinViews.size(), 7u);

    // Fewer items later: the spare cards are hidden and kept.
    items.resize(2);
    // Refreshes the cards without showing the store again.
    StorePanelController::UpdateSkinListAction.Raise();
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_EQ(Store().skinViews.size(), 7u);
    for (const SkinViewItem* card : Store().skinViews)
        EXPECT_EQ(card->IsBusy, Visible(card));
}

TEST_F(StorePanelControllerTest, ZoomsAndFadesInAndOutOverFourTenthsOfASecond) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    engine::Transform& window = Store().panelStoreContainer->gameObject().transform;
    EXPECT_TRUE(StoreShown());
    // No time has passed yet, so the store is active but has no size and a fully clear background.
    EXPECT_EQ(window.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(Store().backgroundImage->color, glm::vec4(0.0f));
    StepSeconds(0.2);
    // Halfway through, the bounds are loose, so the test does not depend on the exact easing
    // curve.
    EXPECT_GT(window.localScale().x, 0.1f);
    EXPECT_LT(window.localScale().x, 1.0f);
    // 0.2 + 0.25 = 0.45 s, just past the end of the zoom.
    StepSeconds(0.25);
    EXPECT_NEAR(window.localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Store().backgroundImage->color, Store().backgroundDefaultColor);

    // Attached after the opening, so the raise that showed the store is not in the list.
    testing::Recorder<UIPanelType> panels(UIController::ShowUIPanelAloneAction);
    Click(Store().buttonClose);
    StepSeconds(0.3);
    EXPECT_TRUE(panels.calls.empty()) << "the lobby waits for the zoom-out";
    EXPECT_LT(Store().backgroundImage->color.w, Store().backgroundDefaultColor.w);
    // 0.3 + 0.15 = 0.45 s after the click, when the zoom-out has ended and Main must have been
    // raised exactly once.
    StepSeconds(0.15);
    EXPECT_EQ(panels.calls, (std::vector<std::tuple<UIPanelType>>{{UIPanelType::Main}}));
    EXPECT_FALSE(StoreShown());
    EXPECT_NEAR(window.localScale().x, 0.0f, 1e-4f);
}

TEST_F(StorePanelControllerTest, TheStoresButtonsMakeNoClickSound) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    OpenWithCoins(second.Price);
    testing::Recorder<SoundType> sounds(SoundManager::PlaySomeSoundOnce);
    Click(CardOf(second.SkinType).buttonBuy);
    // Shows that the click really bought the skin, as silence after a click that did nothing would
    // prove little. The next ASSERT does the same for the selection.
    ASSERT_TRUE(DependencyContainer::SkinAvailable(Profile(), second.SkinType));
    Click(CardOf(second.SkinType).buttonSelect);
    ASSERT_EQ(Profile().CurrencySkin, second.SkinType);
    Click(Store().buttonClose);
    StepSeconds(0.5);
    ASSERT_FALSE(StoreShown());
    // No click: the one sound is the new skin's fanfare, raised where the purchase lands.
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(sounds.calls[0]), SoundType::NewSkin);
}

TEST_F(StorePanelControllerTest, APurchaseAndASelectionSurviveASaveAndAReload) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    OpenWithCoins(second.Price + 10);
    // No time is stepped between the two clicks, so the select button has to be ready as soon as
    // the skin is bought.
    Click(CardOf(second.SkinType).buttonBuy);
    Click(CardOf(second.SkinType).buttonSelect);
    world->playerStorage.SavePlayer();  // during the count-down: the target is stored
    world.reset();
    ResetGameStatics();

    BuildToLobby();  // the same store: the saved profile loads
    // The spare 10, although the count-down was still under way when the profile was saved.
    EXPECT_EQ(Profile().PlayerCoins(), 10);
    EXPECT_EQ(Profile().CurrencySkin, second.SkinType);
    EXPECT_EQ(Worn(), second.SkinType) << "the lobby shows the kraken in its skin";
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Store);
    EXPECT_EQ(CardOf(second.SkinType).selectTextButton->text, "Selected");
    // Being new no longer is saved too, so the mark must not come back with the reload.
    EXPECT_FALSE(CardOf(second.SkinType).newImage->enabled());
    EXPECT_TRUE(CardOf(SkinType::Default).buttonSelect->interactable);
}

// A purchase and a choice settle something: each is on the disk at once, not only at the quit,
// so a crash right after keeps them.
TEST_F(StorePanelControllerTest, APurchaseAndASelectionAreSavedAsTheyHappen) {
    const ItemStore second = LoadContent(DefaultContentDirectory()).storeStorage.items[1];
    OpenWithCoins(second.Price + 10);
    const auto saved = [&] { return store.Get("_playerSave_template").value_or(""); };
    // Left without its closing brace, so that either value of isNew can be appended below.
    const std::string owned = "{\"skinType\":" + std::to_string(static_cast<int>(second.SkinType));
    Click(CardOf(second.SkinType).buttonBuy);
    // The comma after 10 keeps a longer figure such as 100 from matching. No time has been
    // stepped, so the save belongs to the click and holds the final balance.
    EXPECT_NE(saved().find("\"playerCoins\":10,"), std::string::npos) << saved();
    EXPECT_NE(saved().find(owned + ",\"isNew\":true}"), std::string::npos) << saved();
    Click(CardOf(second.SkinType).buttonSelect);
    EXPECT_NE(
        saved().find("\"currencySkin\":" + std::to_string(static_cast<int>(second.SkinType)) + ","),
        std::string::npos)
        << saved();
    // Selecting clears the new mark in the same save that records the choice.
    EXPECT_NE(saved().find(owned + ",\"isNew\":false}"), std::string::npos) << saved();
}

}  // namespace
}  // namespace game
