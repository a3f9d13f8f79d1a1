#pragma once

#include <ostream>

#include "engine/services/UrlOpener.h"

namespace app {

// Opens web links with the desktop's URL handler; a failure, or a link that is not http or
// https, is a warning, and the game goes on.
class DesktopUrlOpener : public engine::UrlOpener {
public:
    explicit DesktopUrlOpener(std::ostream& warnings) : warnings_(warnings) {}
    bool Open(std::string_view url) override;

private:
    std::ostream& warnings_;
};

}  // namespace app
