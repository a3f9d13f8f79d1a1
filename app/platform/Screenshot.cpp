/*
 * Reads the drawn pixels back from the current OpenGL context, turns them upside down in memory
 * and encodes them as a PNG, before a swap leaves the back buffer undefined.
 */
#include "app/platform/Screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <stb_image_write.h>

#include "app/render/Gl.h"

namespace app {

bool WriteScreenshot(const std::filesystem::path& path, int width, int height, std::string& error) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // The default alignment of 4 would pad rows past the buffer's size: at width 5, 15 bytes
    // become 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint framebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
    // GL_BACK names a buffer of the default framebuffer only; a framebuffer object keeps its own
    // read buffer.
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom-up; PNG's top-down.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // At height 3, output row 0 takes row 2.
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    }
    if (!stbi_write_png(path.string().c_str(), width, height, 3, flipped.data(),
                        static_cast<int>(row))) {
        error = "cannot write the screenshot " + path.string();
        return false;
    }
    return true;
}

}  // namespace app
