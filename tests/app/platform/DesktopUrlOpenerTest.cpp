#include "app/platform/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The store link comes from content; the desktop handler would also open local files and
// programs, so anything but a web link stops here, with a warning.
TEST(DesktopUrlOpenerTest, OnlyWebLinksReachTheDesktopHandler) {
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""}) {
        std::ostringstream warnings;
        app::DesktopUrlOpener opener(warnings);
        EXPECT_FALSE(opener.Open(link)) << link;
        EXPECT_NE(warnings.str().find("only http and https"), std::string::npos) << link;
    }
}

}  // namespace
