#include "app/platform/DesktopUrlOpener.h"

#include <string>

#include <SDL.h>

namespace app {

bool DesktopUrlOpener::Open(std::string_view url) {
    const std::string link(url);
    // The desktop's handler also runs local files and programs: only web links go to it.
    if (!link.starts_with("https://") && !link.starts_with("http://")) {
        warnings_ << "warning: not opening " << link << " (only http and https links are opened)\n";
        return false;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        warnings_ << "warning: cannot open " << link << " (" << SDL_GetError() << ")\n";
        return false;
    }
    return true;
}

}  // namespace app
