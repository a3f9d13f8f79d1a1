#include "engine/scene/Tag.h"

#include <mutex>
#include <set>

namespace engine {

namespace {

const std::string& Untagged() {
    static const std::string& untagged = *new std::string("Untagged");
    return untagged;
}

}  // namespace

Tag::Tag() : text_(&Untagged()) {}

const std::string& Tag::Intern(std::string_view text) {
    if (text == Untagged()) return Untagged();
    // Never destroyed, so a tag read during another static's teardown still reads.
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::string, std::less<>>& texts = *new std::set<std::string, std::less<>>;
    const std::lock_guard lock(mutex);
    auto it = texts.find(text);
    if (it == texts.end()) it = texts.emplace(text).first;
    return *it;
}

}  // namespace engine
