#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a link (the store page) outside the game; the app implements it with the desktop's URL
// handler. Returns whether the link could be handed over.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(std::string_view url) = 0;
};

// Records the links instead of opening them, for tests and headless runs.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    // What Open reports; set false to act as a machine without a URL handler.
    bool succeeds = true;

    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return succeeds;
    }
};

}  // namespace engine
