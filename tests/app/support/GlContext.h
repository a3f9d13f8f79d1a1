#pragma once

#include <stdlib.h>

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/platform/Window.h"

namespace apptest {

// The offscreen window with its GL context (Mesa's software OpenGL through EGL, no display
// needed); tests draw into its lower-left corner, up to 540 x 960. Null with a reason when there is
// none. One window serves every test and stays open until the program ends: closing it unloads
// Mesa's driver, whose little allocations would then read as leaks.
inline app::Window* OffscreenWindow(std::string& error) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static std::string failure;
    static app::Window* window =
        app::Window::Open("test", app::WindowSettings{}, failure).release();
    if (!window) error = failure;
    return window;
}

// The RGB pixels of the bound framebuffer, bottom row first.
inline std::vector<unsigned char> ReadPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace apptest
