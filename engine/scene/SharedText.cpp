#include "engine/scene/SharedText.h"

#include <mutex>
#include <set>

namespace engine {

const std::string& SharedText::Empty() {
    static const std::string& empty = *new std::string;
    return empty;
}

const std::string& SharedText::Intern(std::string_view text) {
    if (text.empty()) return Empty();
    // Never destroyed, so a text read during another static's teardown still reads.
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::string, std::less<>>& texts = *new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    auto it = texts.find(text);
    if (it == texts.end()) it = texts.emplace(text).first;
    return *it;
}

}  // namespace engine
