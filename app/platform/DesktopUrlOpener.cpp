#include "app/platform/DesktopUrlOpener.h"

#include <string>

#include <SDL.h>

namespace app {

bool DesktopUrlOpener::Open(std::string_view url) {
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        warnings_ << "warning: cannot open " << link << " (" << SDL_GetError() << ")\n";
        return false;
    }
    return true;
}

}  // namespace app
