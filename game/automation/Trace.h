#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/EventRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/KeyValueStore.h"
#include "game/core/DebugLog.h"

namespace game {

// The run's trace: one NDJSON line per raise of a bus event (handled or not), per analytics
// event, per vibration, per save and per debug line, each stamped with the frame and the game
// time.
class Trace : public engine::RaiseObserver, public DebugLogSink {
public:
    Trace(std::ostream& out, const engine::Time& time) : out_(out), time_(&time) {}
    void SetClock(const engine::Time& time) { time_ = &time; }

    void OnRaise(const engine::EventBase& event,
                 engine::FunctionRef<nlohmann::json()> args) override;
    void Analytics(std::string_view name, const engine::AnalyticsParams& params);
    void Vibrate(long milliseconds);
    void Save(std::string_view key, std::string_view value);
    void Log(std::string_view message, const nlohmann::json& details) override;

private:
    void Write(nlohmann::ordered_json line);

    std::ostream& out_;
    const engine::Time* time_;
};

// Passes everything on to the real sink and tells the trace.
class TracingAnalyticsSink : public engine::AnalyticsSink {
public:
    TracingAnalyticsSink(engine::AnalyticsSink& inner, Trace& trace)
        : inner_(inner), trace_(trace) {}
    void ReportEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        trace_.Analytics(name, params);
        inner_.ReportEvent(name, params);
    }
    void SendEventsBuffer() override { inner_.SendEventsBuffer(); }
    void Flush() override { inner_.Flush(); }

private:
    engine::AnalyticsSink& inner_;
    Trace& trace_;
};

// Passes everything on to the real store and tells the trace of each write.
class TracingKeyValueStore : public engine::KeyValueStore {
public:
    TracingKeyValueStore(engine::KeyValueStore& inner, Trace& trace)
        : inner_(inner), trace_(trace) {}
    std::optional<std::string> Get(std::string_view key) const override { return inner_.Get(key); }
    void Set(std::string_view key, std::string_view value) override {
        inner_.Set(key, value);
        trace_.Save(key, value);
    }
    void Remove(std::string_view key) override { inner_.Remove(key); }
    // Told when handed over, on the game's thread, so the trace stays a function of the run.
    void SetSoon(std::string_view key, std::string_view value) override {
        trace_.Save(key, value);
        inner_.SetSoon(key, value);
    }
    void Flush() override { inner_.Flush(); }

private:
    engine::KeyValueStore& inner_;
    Trace& trace_;
};

}  // namespace game
