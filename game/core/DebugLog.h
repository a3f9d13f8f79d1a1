#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Where the game's debug lines go: nowhere unless a run listens (the trace does). They carry
// what the bus does not show, such as where bosses and boosters were placed.
class DebugLogSink {
public:
    virtual ~DebugLogSink() = default;
    virtual void Log(std::string_view message, const nlohmann::json& details) = 0;
};

class DebugLog {
public:
    static inline DebugLogSink* sink = nullptr;

    static void Log(std::string_view message, const nlohmann::json& details = nullptr) {
        if (sink) sink->Log(message, details);
    }
};

}  // namespace game
