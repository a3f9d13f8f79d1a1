/*
 * Tests panel switching at two levels. UIControllerSwitchTest registers fake panels that log their
 * calls, which makes the exact order of Show and Hide visible. PanelSwitchingTest builds the real
 * interface and checks the registration, the backdrop with its caption, and the darkening. Both
 * depend on the static list InterfacePanels, where a panel's place decides which one is found
 * first for a type.
 */
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BackgroundController.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/MainPanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/RatePopupController.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace game {
namespace {

// A panel that writes down what it was asked to do.
class FakePanel : public IInterfacePanel {
public:
    FakePanel(game::UIPanelType type, std::string name, std::vector<std::string>& log)
        : type_(type), name_(std::move(name)), log_(log) {}
    // Within the class this method's name hides the enum of the same name, so the type has to be
    // written with game:: in front.
    game::UIPanelType UIPanelType() const override { return type_; }
    void Show() override { log_.push_back("show " + name_); }
    void Hide() override { log_.push_back("hide " + name_); }
    // The list keeps a plain pointer. The fixture resets the statics in TearDown, while the panels
    // are still alive, so none is left dangling for the next test.
    void Init() override { UIController::InterfacePanels.push_back(this); }

private:
    game::UIPanelType type_;
    std::string name_;
    std::vector<std::string>& log_;
};

class UIControllerSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        // The order here is the order of the list, and the expected logs follow it. Two panels
        // share the type Main to show what happens to a duplicate.
        for (FakePanel* p : {&main, &game, &main2, &store})
            p->Init();
    }
    void TearDown() override { ResetGameStatics(); }

    // Declared ahead of the panels, which keep a reference to it, so it is built before them and
    // destroyed after them.
    std::vector<std::string> log;
    FakePanel main{UIPanelType::Main, "main", log};
    FakePanel game{UIPanelType::Game, "game", log};
    FakePanel main2{UIPanelType::Main, "main2", log};
    FakePanel store{UIPanelType::Store, "store", log};
    UIController controller;
};

TEST_F(UIControllerSwitchTest, AloneShowsTheFirstMatchThenHidesEveryOtherTypeInListOrder) {
    struct Case {
        UIPanelType type;
        std::vector<std::string> expected;
    };
    // For Main, the first match is shown before anything is hidden, and main2 gets no call at all
    // because it has the requested type. None and PU_RateUs match no fake panel, so all four are
    // hidden.
    const Case cases[] = {
        {UIPanelType::Main, {"show main", "hide game", "hide store"}},
        {UIPanelType::Store, {"show store", "hide main", "hide game", "hide main2"}},
        {UIPanelType::None, {"hide main", "hide game", "hide main2", "hide store"}},
        {UIPanelType::PU_RateUs, {"hide main", "hide game", "hide main2", "hide store"}},
    };
    for (const Case& c : cases) {
        log.clear();
        controller.ShowPanelAlone(c.type);
        EXPECT_EQ(log, c.expected) << ToString(c.type);
    }
}

TEST_F(UIControllerSwitchTest, AlongShowsOnlyTheFirstMatch) {
    controller.ShowPanelAlong(UIPanelType::Main);
    EXPECT_EQ(log, std::vector<std::string>{"show main"});
    log.clear();
    // No fake panel has this type, so nothing is called; unlike the switch to a panel alone, this
    // one hides nothing either.
    controller.ShowPanelAlong(UIPanelType::LevelResult);
    EXPECT_TRUE(log.empty());
}

class PanelSwitchingTest : public testing::InterfaceFixture {};

TEST_F(PanelSwitchingTest, EveryPanelRegistersOnceWithItsType) {
    Build();
    std::vector<UIPanelType> types;
    for (const IInterfacePanel* p : UIController::InterfacePanels)
        types.push_back(p->UIPanelType());
    // Comparing the whole list in order catches a panel registered twice as well as a changed
    // order of registration.
    EXPECT_EQ(types, (std::vector<UIPanelType>{UIPanelType::Game, UIPanelType::Main,
                                               UIPanelType::Store, UIPanelType::LevelResult,
                                               UIPanelType::PU_RateUs, UIPanelType::Promo}));
}

TEST_F(PanelSwitchingTest, NoneHidesEveryPanelAndShowsTheBackdropWithItsCaptionText) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    const InterfaceObjects& ui = world->ui;
    EXPECT_FALSE(Shown(ui.mainPanel->panelContainer));
    EXPECT_FALSE(Shown(ui.gamePanel->panelContainer));
    EXPECT_FALSE(Shown(ui.promoPanel->panelContainer));
    EXPECT_FALSE(Shown(ui.ratePopup->panelContainer));
    EXPECT_TRUE(Shown(ui.background->panelContainer));
    EXPECT_EQ(ui.background->titleText->text, "Surface");
    EXPECT_FALSE(Shown(ui.background->titleContainer)) << "the caption shows only when enabled";
    BackgroundController::EnableTitleAction.Raise(true);
    EXPECT_TRUE(Shown(ui.background->titleContainer));
}

TEST_F(PanelSwitchingTest, ATypeNoPanelHasHidesEverythingAndShowsNothing) {
    BuildToLobby();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    const InterfaceObjects& ui = world->ui;
    // The backdrop belongs in this list: None brings it up, but this type must leave it hidden.
    for (const engine::GameObject* c :
         {ui.mainPanel->panelContainer, ui.gamePanel->panelContainer, ui.promoPanel->panelContainer,
          ui.ratePopup->panelContainer, ui.background->panelContainer}) {
        EXPECT_FALSE(Shown(c)) << c->name;
    }
}

TEST_F(PanelSwitchingTest, ADarkenStartedDuringAnotherKillsItAndItsCallback) {
    Build();
    Step();
    BackgroundController& bg = *world->ui.background;
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    int first = 0, second = 0;
    BackgroundController::DarkenAction.Raise(true, 1.0f, [&] { ++first; });
    // At 0.3 s the first darkening, one second long, is still running when the second replaces it.
    StepSeconds(0.3);
    BackgroundController::DarkenAction.Raise(false, 0.1f, [&] { ++second; });
    // This wait goes well past the moment the first darkening would have ended, so its callback
    // would have been counted had it survived.
    StepSeconds(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bg.backgroundImage->color, bg.defaultColor);

    // A darkening without a callback must also run to its end, and it gives the hiding below a
    // dark colour to undo.
    BackgroundController::DarkenAction.Raise(true, 0.1f, nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(bg.backgroundImage->color, bg.colorDrak);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    EXPECT_EQ(bg.backgroundImage->color, bg.defaultColor) << "hiding undoes the darkening at once";
    EXPECT_FALSE(Shown(bg.panelContainer));
}

}  // namespace
}  // namespace game
