/*
 * Turns what happens in a run into JSON lines. Each public method takes a stamped object from
 * Stamp, adds the fields of its own kind and hands it to Write, the one place that touches the
 * stream. Key order is kept as inserted, so lines start with frame, time and kind.
 */
#include "game/automation/Trace.h"

#include "engine/core/Event.h"

namespace game {

// dump without an indent escapes line breaks inside strings, so a record always fills exactly one
// line.
void Trace::Write(nlohmann::ordered_json line) {
    out_ << line.dump() << '\n';
}

namespace {

nlohmann::ordered_json Stamp(const engine::Time& time, const char* kind) {
    nlohmann::ordered_json line;
    line["frame"] = time.frameCount;
    // The frame's clock in double, as waits read it: the float clock widened would print
    // 2.6500000953674316 beside an exact 2.5.
    line["time"] = time.timeAsDouble();
    line["kind"] = kind;
    return line;
}

}  // namespace

void Trace::OnRaise(const engine::EventBase& event, engine::FunctionRef<nlohmann::json()> args) {
    nlohmann::ordered_json line = Stamp(*time_, "event");
    line["name"] = std::string(event.Name());
    line["args"] = args();
    Write(std::move(line));
}

void Trace::Analytics(std::string_view name, const engine::AnalyticsParams& params) {
    nlohmann::ordered_json line = Stamp(*time_, "analytics");
    line["name"] = std::string(name);
    // Made an object up front so that an event without parameters prints {} and not null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        p[key] = value;
    line["params"] = std::move(p);
    Write(std::move(line));
}

void Trace::Vibrate(long milliseconds) {
    nlohmann::ordered_json line = Stamp(*time_, "vibrate");
    line["ms"] = milliseconds;
    Write(std::move(line));
}

void Trace::Save(std::string_view key, std::string_view value) {
    nlohmann::ordered_json line = Stamp(*time_, "save");
    line["key"] = std::string(key);
    line["value"] = std::string(value);
    Write(std::move(line));
}

void Trace::Log(std::string_view message, const nlohmann::json& details) {
    nlohmann::ordered_json line = Stamp(*time_, "log");
    line["message"] = std::string(message);
    // A null value leaves the key out altogether.
    if (!details.is_null()) line["details"] = details;
    Write(std::move(line));
}

}  // namespace game
