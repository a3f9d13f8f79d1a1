// The game in a browser page: the same scene, renderer, UI drawing and input as the desktop
// window, stepped from the page's animation frames instead of a loop of its own.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/input/WindowInput.h"
#include "app/platform/Gamepads.h"
#include "app/platform/Window.h"
#include "app/render/ContentLooks.h"
#include "app/render/SceneRenderer.h"
#include "app/replay/PlayFrame.h"
#include "app/ui/UiDrawer.h"
#include "app/web/WebAudio.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/automation/DeviceServices.h"
#include "game/automation/LevelReport.h"
#include "game/automation/LevelStats.h"
#include "game/automation/LobbyPilot.h"
#include "game/automation/Pilot.h"
#include "game/automation/RunOptions.h"
#include "game/content/Content.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/profile/DifficultySetting.h"
#include "game/profile/PlayerNickname.h"
#include "game/scene/GameWorld.h"

namespace app {

namespace {

// The page's address after '?', as command-line flags: "?autoplay&seed=1" is
// `--autoplay --seed 1`, so the page takes the options of `abyss` with their own checks.
// JavaScript, not C++:
// clang-format off
EM_JS(char*, abyss_query, (), {
    const text = location.search.substring(1);
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(int, abyss_page_width, (), { return window.innerWidth; });
EM_JS(int, abyss_page_height, (), { return window.innerHeight; });

// The page's splash gives way to the game's first frame.
EM_JS(void, abyss_first_frame, (), {
    Module.abyssFirstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// What stops the game is said on the page, not only in the console.
EM_JS(void, abyss_show_problem, (const char* text), {
    if (Module.onProblem) Module.onProblem(UTF8ToString(text));
});
// clang-format on

// What the page takes besides the options of `abyss`: how many fixed steps the pilot plays per
// animation frame (a watched run plays one; a test may hurry).
struct PageOptions {
    std::vector<std::string> args;
    int steps = 1;
    std::string error;
};

PageOptions ReadQuery(const std::string& query) {
    PageOptions page;
    std::stringstream in(query);
    std::string part;
    while (std::getline(in, part, '&')) {
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        const std::string key = part.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
        if (key == "steps") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1 || n > 100) {
                page.error = "steps must be a whole number from 1 to 100, not '" + value + "'";
                return page;
            }
            page.steps = static_cast<int>(n);
            continue;
        }
        page.args.push_back("--" + key);
        if (eq != std::string::npos) page.args.push_back(value);
    }
    return page;
}

// Everything one page holds; made once and kept for the page's life.
class WebGame {
public:
    WebGame(const game::RunOptions& options, int steps)
        : options_(options),
          steps_(options.autoplay ? steps : 1),
          content_(game::LoadContent(options.contentDir.value_or("/assets"))),
          device_(game::DeviceServices::Open(std::nullopt)),
          services_{device_.store.get(), device_.analytics.get(), &device_.vibrator,
                    device_.urlOpener.get(), &std::cerr} {
        if (options.nickname)
            game::PlayerNickname::Store(*device_.store, *options.nickname, std::cerr);
        if (options.difficulty)
            game::DifficultySetting::Store(*device_.store, *options.difficulty, std::cerr);
        WindowSettings opening;
        opening.width = std::max(abyss_page_width(), 64);
        opening.height = std::max(abyss_page_height(), 64);
        std::string problem;
        window_ = Window::Open("Abyss Arena", opening, problem);
        if (!window_) throw std::runtime_error(problem);
        engine::AudioBackend::SetCurrent(&audio_);
        renderer_ = std::make_unique<SceneRenderer>();
        drawer_ = std::make_unique<UiDrawer>();
        UseContentLooks(content_, *renderer_, *drawer_);
        world_ = std::make_unique<game::GameWorld>(content_, services_, options.seed);
        world_->scene.renderSettings.drawn = true;
        stats_ = std::make_unique<game::LevelStats>(*world_, nullptr);
        game::DebugLog::sink = stats_.get();
        lines_ = std::make_unique<game::LevelReport>(*world_, *stats_, std::cout);
        if (options.autoplay) {
            pilot_ = std::make_unique<game::LobbyPilot>(*world_);
            if (options.buy) pilot_->ShopForSkins();
            game::Pilot& autopilot = game::AddPilot(*world_);
            autopilot.steer = [p = pilot_.get()](glm::vec2 d) { p->Steer(d); };
            autopilot.reactionSeconds = static_cast<float>(options.reaction);
        }
        ui_ = std::make_unique<engine::EventSystem>(world_->scene);
        player_ = std::make_unique<FramePlayer>(*world_, *ui_, pilot_.get());
        input_ = std::make_unique<WindowInput>(*window_, *ui_, pads_);
        input_->SetPausePanel(world_->ui.pausePanel);
        input_->sink = [this](const InputEvent& e) { player_->Apply(e); };
        last_ = Clock::now();
    }

    void Frame() {
        const double began = emscripten_get_now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (pads_.Handle(e)) continue;
            window_->Track(e);
            input_->Handle(e);
        }
        const glm::ivec2 size = window_->drawableSize();
        const auto now = Clock::now();
        player_->Prepare(size, input_->Steering());
        // The pilot plays the fixed step of a headless run, so the same seed plays the same
        // level; a person plays on the clock, a stalled tab counting as one short step.
        const double elapsed = std::chrono::duration<double>(now - last_).count();
        const double dt = options_.autoplay ? options_.dt : std::min(elapsed, 0.25);
        last_ = now;
        for (int i = 0; i < steps_ && !player_->paused(); ++i) {
            player_->Step(dt);
            lines_->Flush();
        }
        if (player_->held() != soundHeld_) {
            soundHeld_ = player_->held();
            audio_.SetPaused(soundHeld_);
        }
        // The browser has no quitting: the overlay's quit keeps the profile as a closed app does.
        if (player_->quitRequested() && !quitSaved_) {
            world_->playerStorage.SavePlayer();
            quitSaved_ = true;
        }
        renderer_->Render(world_->scene, size.x, size.y);
        drawer_->Draw(size.x, size.y, renderer_->labels(), ui_.get());
        window_->Swap();
        frameMs_ = emscripten_get_now() - began;
        if (frames_++ == 0) abyss_first_frame();
    }

    // The tab went to the background or came back: the game stands still and saves as an app
    // sent away does.
    void Away(bool away) {
        if (away == player_->paused()) return;
        last_ = Clock::now();
        player_->Apply({.kind = InputEvent::Kind::Pause, .on = away});
        audio_.SetPaused(away || player_->held());
    }

    // For the page's tests: where the player is, the coins and the levels played.
    std::string State() const {
        nlohmann::json s;
        s["frame"] = frames_;
        s["frameMs"] = frameMs_;
        s["time"] = world_->scene.time.timeAsDouble();
        s["coins"] = world_->playerStorage.ConcretePlayer().PlayerCoins();
        s["profileCoins"] = world_->playerStorage.ConcretePlayer().CoinsToSave() +
                            world_->playerStorage.pendingCoins;
        s["mission"] = world_->playerStorage.ConcretePlayer().PlayerCurrentMission;
        s["playing"] = lines_->playing();
        s["levelTime"] = lines_->playing() ? s["time"].get<double>() - lines_->startTime() : 0.0;
        s["paused"] = player_->paused();
        s["soundHeld"] = WebAudioBackend::Held();
        s["levels"] = lines_->lines();
        const glm::ivec2 size = window_->drawableSize();
        s["size"] = {size.x, size.y};
        if (auto* p = world_->dependencyContainer.PlayerController) {
            const glm::vec3 at = p->transform().position();
            s["player"] = {at.x, at.y, at.z};
        }
        return s.dump();
    }

private:
    using Clock = std::chrono::steady_clock;
    game::RunOptions options_;
    int steps_;
    game::Content content_;
    game::DeviceServices device_;
    game::GameServices services_;
    std::unique_ptr<Window> window_;
    WebAudioBackend audio_;
    Gamepads pads_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiDrawer> drawer_;
    std::unique_ptr<game::LobbyPilot> pilot_;
    std::unique_ptr<game::GameWorld> world_;
    std::unique_ptr<game::LevelStats> stats_;
    std::unique_ptr<game::LevelReport> lines_;
    std::unique_ptr<engine::EventSystem> ui_;
    std::unique_ptr<FramePlayer> player_;
    std::unique_ptr<WindowInput> input_;
    Clock::time_point last_;
    uint64_t frames_ = 0;
    double frameMs_ = 0;  // the last frame's own work: input, steps, drawing
    bool soundHeld_ = false;
    bool quitSaved_ = false;
};

WebGame* game_ = nullptr;
std::string state_;

void Frame() {
    try {
        game_->Frame();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        std::cerr << "error: " << e.what() << std::endl;
        abyss_show_problem(e.what());
    }
}

}  // namespace

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* abyss_state() {
    if (!app::game_) return "null";
    app::state_ = app::game_->State();
    return app::state_.c_str();
}

EMSCRIPTEN_KEEPALIVE void abyss_away(int away) {
    if (app::game_) app::game_->Away(away != 0);
}

}  // extern "C"

int main() {
    char* query = app::abyss_query();
    const app::PageOptions page = app::ReadQuery(query);
    std::free(query);
    const game::ParsedOptions parsed = game::ParseRunOptions(page.args);
    const std::string error = page.error.empty() ? parsed.error : page.error;
    if (!error.empty()) {
        std::cerr << "abyss: " << error << std::endl;
        app::abyss_show_problem(("The page's address is not right: " + error).c_str());
        return 2;
    }
    try {
        app::game_ = new app::WebGame(parsed.options, page.steps);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << std::endl;
        app::abyss_show_problem(e.what());
        return 2;
    }
    emscripten_set_main_loop(app::Frame, 0, false);
    return 0;
}
