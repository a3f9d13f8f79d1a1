/*
 * Returns the constant from Version.h, so callers include only AppVersion.h.
 */
#include "engine/services/AppVersion.h"

#include "engine/services/Version.h"

namespace engine {

std::string_view AppVersion() {
    return kAppVersion;
}

}  // namespace engine
