#pragma once

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/platform/Window.h"

namespace apptest {

// An offscreen window with a GL context (Mesa's software OpenGL through EGL, no display needed).
inline std::unique_ptr<app::Window> OpenOffscreenWindow(int width, int height, std::string& error) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return app::Window::Open("test", width, height, error);
}

// The RGB pixels of the bound framebuffer, bottom row first.
inline std::vector<unsigned char> ReadPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace apptest
