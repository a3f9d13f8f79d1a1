#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FunctionRef.h"

namespace engine {

class EventBase;

// Told of every raise of every event, with or without handlers; the trace listens here.
class RaiseObserver {
public:
    virtual ~RaiseObserver() = default;
    virtual void OnRaise(const EventBase& event, FunctionRef<nlohmann::json()> args) = 0;
};

// Every event of the bus, so that tests can check that a torn-down scene left none subscribed.
class EventRegistry {
public:
    static std::vector<EventBase*>& All();
    static std::vector<std::string> NonEmpty();
    static void ClearAll();

    static RaiseObserver* Observer() { return observer_; }
    static void SetObserver(RaiseObserver* observer) { observer_ = observer; }

private:
    static inline RaiseObserver* observer_ = nullptr;
};

class EventBase {
public:
    explicit EventBase(std::string_view name) : name_(name) {
        EventRegistry::All().push_back(this);
    }
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    std::string_view Name() const { return name_; }
    virtual size_t HandlerCount() const = 0;
    virtual void Clear() = 0;

private:
    std::string_view name_;
};

}  // namespace engine
