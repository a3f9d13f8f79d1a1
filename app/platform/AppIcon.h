#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The game's icon, drawn by the game itself (no picture file to ship): a kraken on a rounded
// square of deep sea. RGBA rows top-down, size x size pixels.
std::vector<uint8_t> RenderAppIcon(int size);

// Writes the icon as a PNG; false with a reason when the file cannot be written.
bool WriteAppIcon(const std::filesystem::path& file, int size, std::string& error);

}  // namespace app
