#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace app {

// The game window with its OpenGL 3.3 core context (loaded through libepoxy): resizable,
// high-DPI aware, vsync on where the driver allows.
class Window {
public:
    // Null with a one-line reason when there is no display or no usable OpenGL.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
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
    // The refresh rate of the display the window is on; 60 when the display does not say.
    int refreshRate() const;
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace app
