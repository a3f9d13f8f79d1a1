/*
 * Draws the leaderboard into an offscreen window and checks how names are laid out in their rows.
 * The fixture sets up the world first, then a renderer and a drawer that use its content. The test
 * fills two rows, draws once and reads the layouts back from the drawer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/TextLayout.h"
#include "app/ui/UiDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIController.h"
#include "tests/app/support/GlContext.h"
#include "tests/game/leaderboard/LeaderboardFixture.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The live top list as built, drawn: a name wider than its row is cut to fit with "…".
class NameEllipsisTest : public game::testing::LeaderboardFixture {
protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        std::string error;
        window_ = apptest::OffscreenWindow(error);
        // A skip leaves both pointers null, and TearDown still runs; resetting an empty unique_ptr
        // does nothing.
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
        renderer_ = std::make_unique<app::SceneRenderer>();
        drawer_ = std::make_unique<app::UiDrawer>();
        app::UseContentLooks(content, *renderer_, *drawer_);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, before the base fixture tears down its part.
        drawer_.reset();
        renderer_.reset();
        LeaderboardFixture::TearDown();
    }
    void Draw() {
        // Render goes first because the drawer is handed the renderer's labels.
        renderer_->Render(world->scene, kWidth, kHeight);
        drawer_->Draw(kWidth, kHeight, renderer_->labels(), &world->uiInput);
    }

    // Not owned: the window is shared and outlives the fixture.
    app::Window* window_ = nullptr;
    std::unique_ptr<app::SceneRenderer> renderer_;
    std::unique_ptr<app::UiDrawer> drawer_;
};

TEST_F(NameEllipsisTest, ANameWiderThanItsRowIsCutWithAnEllipsisAndAShortOneIsNot) {
    PlayLevel();
    world->uiInput.SetScreenSize({kWidth, kHeight});
    game::UIController::ShowUIPanelAloneAction.Raise(game::UIPanelType::Game);
    const std::string wide(16, 'W');  // the longest name, of the widest letters
    AddKraken(wide, 8);
    AddKraken("Eel", 7);
    data().Level = 1;
    Update();
    StepSeconds(0.5);
    Draw();
    const struct {
        int row;
        std::string name;
        bool cut;
    } cases[] = {{0, wide, true}, {1, "Eel", false}};
    for (const auto& c : cases) {
        const engine::Text& name = *world->ui.topList->topItems[c.row].NickNameText;
        // The component keeps the full name; only the drawer's layout is cut.
        ASSERT_EQ(name.text, c.name);
        const app::TextLayout* laid = drawer_->LaidOut(name);
        ASSERT_NE(laid, nullptr) << c.name;
        ASSERT_EQ(laid->lines().size(), 1u) << c.name;
        const float room = name.rectTransform()->GetScreenRect().width();
        EXPECT_LE(laid->lines().front().width, room + 0.5f) << c.name;
        const std::string shown(laid->text());
        EXPECT_EQ(shown.ends_with("\xE2\x80\xA6"), c.cut) << shown;
        EXPECT_EQ(shown.rfind(c.cut ? "WWW" : c.name, 0), 0u) << shown;
        if (c.cut) {
            // The ellipsis takes three bytes in UTF-8, so with 16 letters the limit is 18 bytes:
            // 15 letters and the mark, meaning at least one was dropped.
            EXPECT_LT(shown.size(), wide.size() + 3);
        }
    }
}

}  // namespace
