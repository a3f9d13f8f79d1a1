#include "engine/core/EventRegistry.h"

#include <algorithm>

namespace engine {

std::vector<EventBase*>& EventRegistry::All() {
    // Function-local so that events defined as static members of any translation unit can
    // register during static initialisation, whatever the order.
    static std::vector<EventBase*> all;
    return all;
}

std::vector<std::string> EventRegistry::NonEmpty() {
    std::vector<std::string> names;
    for (const EventBase* e : All()) {
        if (e->HandlerCount() > 0) names.emplace_back(e->Name());
    }
    return names;
}

void EventRegistry::ClearAll() {
    for (EventBase* e : All())
        e->Clear();
}

EventBase::~EventBase() {
    auto& all = EventRegistry::All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace engine
