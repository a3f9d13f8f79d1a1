#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "app/platform/WindowSettings.h"

namespace app {

// The game window with its OpenGL 3.3 core context (loaded through libepoxy): resizable,
// high-DPI aware, vsync on where the driver allows.
class Window {
public:
    // Null with a one-line reason when there is no display or no usable OpenGL.
    // The stored place is used only when it lies on a display the computer has today.
    static std::unique_ptr<Window> Open(const std::string& title, const WindowSettings& settings,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // The window size in screen coordinates, which mouse events use.
    glm::ivec2 windowSize() const;
    void ToggleFullscreen();
    // Follows the window's moves and resizes, so the windowed size survives fullscreen.
    void Track(const SDL_Event& e);
    // What to store at quit: the last windowed size and place, and the fullscreen state.
    WindowSettings settings() const;
    // The refresh rate of the display the window is on; 60 when the display does not say.
    int refreshRate() const;
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    Window(SDL_Window* window, SDL_GLContext context, const WindowSettings& settings)
        : window_(window), context_(context), windowed_(settings) {}
    bool fullscreen() const;
    void RememberWindowed();
    SDL_Window* window_;
    SDL_GLContext context_;
    WindowSettings windowed_;
};

}  // namespace app
