#pragma once

#include <filesystem>
#include <string>

namespace app {

// Reads the bound framebuffer's back buffer (before the swap) and writes it as a PNG.
// False with a reason when the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& path, int width, int height, std::string& error);

}  // namespace app
