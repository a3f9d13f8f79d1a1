/*
 * Turns level events into named lists of string pairs and hands them to the analytics sink.
 * Numbers and enum values become text through the Value overloads, then Report sends the event, or
 * drops it when no sink is set.
 */
#include "game/audio/Metrica.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Value(int v) {
    return std::to_string(v);
}

// Takes the enums, as an int prefers the plain overload above. The enum's ToString name is
// lowercased, so "Lose" goes out as "lose".
template <typename E>
std::string Value(E v) {
    return Lower(ToString(v));
}

void Report(const char* name, const engine::AnalyticsParams& params) {
    if (!Metrica::sink) return;
    Metrica::sink->ReportEvent(name, params);
    // Flushed after each event, so none waits in the buffer for a later one.
    Metrica::sink->SendEventsBuffer();
}

}  // namespace

void Metrica::StartLevelEvent(int _levelNumber) {
    Report("level_start", {{"level_number", Value(_levelNumber)}});
}

void Metrica::EndLevelEvent(int _levelNumber, LevelResult _result, int _time) {
    Report("level_finish", {{"level_number", Value(_levelNumber)},
                            {"result", Value(_result)},
                            {"time", Value(_time)}});
}

void Metrica::SkipLevelEvent(int _level, int _numberAttempt, int _levelLoop, LevelResult _result,
                             int _time, int _progress, LevelType _levelType) {
    // The level number fills both level_number and level_name.
    Report("level_skipped", {{"level_number", Value(_level)},
                             {"level_name", Value(_level)},
                             {"level_count", Value(_numberAttempt)},
                             {"result", Value(_result)},
                             {"time", Value(_time)},
                             {"level_loop", Value(_levelLoop)},
                             {"progress", Value(_progress)},
                             {"level_type", Value(_levelType)}});
}

}  // namespace game
