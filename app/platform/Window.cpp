#include "app/platform/Window.h"

#include "app/render/Gl.h"

#include <cstring>
#include <string_view>

namespace app {

namespace {

// Whether SDL_VIDEODRIVER names this driver (it may hold a comma-separated list).
bool AskedForByName(std::string_view driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    std::string_view list = wanted ? wanted : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Without a comma the count is npos, which takes the whole rest of the list.
        const std::string_view name = list.substr(0, comma);
        // Equal lengths are checked first: the names are slices with no terminator, and comparing
        // a prefix alone would let a longer name match.
        if (name.size() == driver.size() &&
            SDL_strncasecmp(name.data(), driver.data(), driver.size()) == 0)
            return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Whether a window placed at (x, y) would show at least a corner of itself on some display.
bool OnSomeDisplay(int x, int y) {
    constexpr int kVisible = 48;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        if (x >= b.x - kVisible && y >= b.y && x + kVisible <= b.x + b.w &&
            y + kVisible <= b.y + b.h)
            return true;
    }
    return false;
}

#ifndef __EMSCRIPTEN__
// An empty variable points nowhere, as an unset one.
bool IsSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, const WindowSettings& settings,
                                     std::string& error) {
    constexpr const char* kNoDisplay =
        "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one";
    // SDL would try every driver in turn, and Wayland's library prints its own error line on the
    // way when XDG_RUNTIME_DIR is unset: ask it only for what the environment points to.
#ifndef __EMSCRIPTEN__
    // A browser page always has its canvas and none of these variables.
    if (!IsSet("SDL_VIDEODRIVER")) {
        if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
            error = kNoDisplay;
            return nullptr;
        }
        if (!IsSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back by itself to a driver with no screen, and a person would
    // play a game nobody can see until they kill it. Only a run that named it gets one.
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* screenless : {"offscreen", "dummy"}) {
        if (driver && std::strcmp(driver, screenless) == 0 && !AskedForByName(screenless)) {
            error = kNoDisplay;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0 is WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    WindowSettings placed = settings;
    if (!placed.x || !placed.y || !OnSomeDisplay(*placed.x, *placed.y)) {
        placed.x = placed.y = std::nullopt;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), placed.x.value_or(SDL_WINDOWPOS_CENTERED),
                         placed.y.value_or(SDL_WINDOWPOS_CENTERED), placed.width, placed.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (placed.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // In the browser WebGL 2 was asked for, and the page's frames pace themselves.
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers less than version 3.3";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive vsync where offered, else plain vsync; without either, run free.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
    auto result = std::unique_ptr<Window>(new Window(window, context, placed));
    if (!placed.fullscreen) result->RememberWindowed();
    return result;
}

Window::~Window() {
    // The reverse of the order in Open: the context goes before its window, and the subsystem
    // last.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 60;
    return mode.refresh_rate;
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of
    // fullscreen gives true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    const bool full = fullscreen();
    // Has to happen before the switch, while the window still has its windowed size.
    if (!full) RememberWindowed();
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Leaves windowed_.fullscreen alone; settings() overwrites that field anyway.
void Window::RememberWindowed() {
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    windowed_.x = x;
    windowed_.y = y;
}

void Window::Track(const SDL_Event& e) {
    // In fullscreen these events carry the screen's size, which must not replace the windowed one.
    if (e.type != SDL_WINDOWEVENT || fullscreen()) return;
    const auto ev = e.window.event;
    // Maximized is a state of the desktop, not a size to come back to.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    if (ev == SDL_WINDOWEVENT_MOVED || ev == SDL_WINDOWEVENT_SIZE_CHANGED ||
        ev == SDL_WINDOWEVENT_RESIZED)
        RememberWindowed();
}

WindowSettings Window::settings() const {
    WindowSettings s = windowed_;
    s.fullscreen = fullscreen();
    return s;
}

}  // namespace app
