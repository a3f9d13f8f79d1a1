#pragma once

#include <ostream>

#include "engine/services/UrlOpener.h"

namespace app {

// Opens links with the desktop's URL handler; a failure is a warning, and the game goes on.
class DesktopUrlOpener : public engine::UrlOpener {
public:
    explicit DesktopUrlOpener(std::ostream& warnings) : warnings_(warnings) {}
    bool Open(std::string_view url) override;

private:
    std::ostream& warnings_;
};

}  // namespace app
