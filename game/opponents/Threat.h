#pragma once

namespace game {

// How a kraken's level stands against the player's, by the arrows' rule: above the player it is
// dangerous, level with it an equal, below it prey.
enum class Threat { Danger, Equal, Prey };

constexpr Threat ThreatOf(int playerLevel, int krakenLevel) {
    if (playerLevel < krakenLevel) return Threat::Danger;
    if (playerLevel == krakenLevel) return Threat::Equal;
    return Threat::Prey;
}

// A shape for each, so the rule reads without telling red from green: ▲ bigger than you, ● your
// equal, ▼ smaller (UTF-8).
constexpr const char* ThreatMark(Threat threat) {
    switch (threat) {
        case Threat::Danger:
            return "\xE2\x96\xB2";
        case Threat::Equal:
            return "\xE2\x97\x8F";
        case Threat::Prey:
            return "\xE2\x96\xBC";
    }
    return "";
}

}  // namespace game
