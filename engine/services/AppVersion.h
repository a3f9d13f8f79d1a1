#pragma once

#include <string_view>

namespace engine {

// The application's version string, from the build's project version (for example "0.1.0").
std::string_view AppVersion();

}  // namespace engine
