#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/content/InterfaceContent.h"

namespace game {

// Reads assets/ui.json strictly: every element, font size and colour the interface needs.
void ReadInterfaceContent(const nlohmann::json& root, const std::string& file,
                          InterfaceContent& out);

}  // namespace game
