/*
 * Checks what a player gets from an installation: the drawn icon, the lookup of content beside the
 * executable, a staged install and a Debian package. The last two run cmake, cpack and dpkg-deb
 * through the shell against ABYSS_BUILD_DIR, which must already hold a finished build. Both feed a
 * file listing to the same layout check, and each test writes its results into its own temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image.h>

#include "app/platform/AppIcon.h"
#include "app/platform/InstalledAssets.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::TempDir;

using Command = game::testing::BinaryResult;
using game::testing::Quoted;
using game::testing::RunShell;

// What a desktop needs of an installed game, under a prefix.
void ExpectTheInstalledLayout(const std::string& listing) {
    // The paths carry no leading prefix and are searched as substrings, so one list serves both a
    // listing relative to the prefix and dpkg-deb's, where entries start with ./usr/.
    for (const char* file :
         {"bin/abyss", "bin/abyss-window", "share/abyss-arena/assets/balance.json",
          "share/abyss-arena/assets/level.json", "share/applications/abyss-arena.desktop",
          "share/icons/hicolor/256x256/apps/abyss-arena.png"}) {
        EXPECT_NE(listing.find(file), std::string::npos) << file << " in\n" << listing;
    }
}

TEST(InstallTest, TheIconIsASquarePictureWithAKrakenOnASeaAndClearCorners) {
    TempDir dir;
    std::string problem;
    ASSERT_TRUE(app::WriteAppIcon(dir / "icon.png", 64, problem)) << problem;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, so the offsets below can step 4
    // bytes a pixel.
    unsigned char* px = stbi_load((dir / "icon.png").c_str(), &w, &h, &channels, 4);
    // Fatal, because the checks after it read through the pointer.
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // Byte 3 is the alpha of the top-left pixel.
    EXPECT_EQ(px[3], 0) << "the rounded corner is see-through";
    // Row 32, column 32: (32 * 64 + 32) * 4 = byte 8320, the red of the centre pixel.
    const unsigned char* middle = px + (32 * 64 + 32) * 4;
    EXPECT_EQ(middle[3], 255);
    // The kraken's pink between the eyes, over the blue of the sea.
    EXPECT_GT(middle[0], middle[2]);
    // The same row, two pixels in from the left edge, where blue must outweigh red.
    const unsigned char* edge = px + (32 * 64 + 2) * 4;
    EXPECT_GT(edge[2], edge[0]);
    stbi_image_free(px);
}

TEST(InstallTest, AnInstalledGameFindsItsContentBesideItsFolder) {
    TempDir dir;
    // Asked before the folder exists, the lookup must give nothing: it depends on what is on disk,
    // not just on the path's shape.
    EXPECT_FALSE(app::InstalledAssetsDirectory(dir / "bin" / "abyss").has_value());
    std::filesystem::create_directories(dir / "share" / "abyss-arena" / "assets");
    engine::testing::WriteFile(dir / "share" / "abyss-arena" / "assets" / "balance.json", "{}");
    // No executable is ever created here; its path alone leads from bin to the neighbouring share
    // folder.
    EXPECT_EQ(app::InstalledAssetsDirectory(dir / "bin" / "abyss").value_or(""),
              dir / "share" / "abyss-arena" / "assets");
}

// Staged as a package build would, then run from there: the installed game plays with the
// installed content, without --content.
TEST(InstallTest, AStagedInstallHoldsTheGameItsContentEntryAndIconAndRunsFromThere) {
    TempDir dir;
    const auto stage = dir / "stage";
    // DESTDIR is put in front of the prefix, so the files land in stage/opt/abyss and the
    // machine's real /opt stays untouched.
    const Command install = RunShell("DESTDIR=" + Quoted(stage) + " cmake --install " +
                                     Quoted(ABYSS_BUILD_DIR) + " --prefix /opt/abyss");
    ASSERT_EQ(install.status, 0) << install.output;
    const auto prefix = stage / "opt" / "abyss";
    std::string listing;
    for (const auto& f : std::filesystem::recursive_directory_iterator(prefix))
        listing += f.path().lexically_relative(prefix).string() + "\n";
    ExpectTheInstalledLayout(listing);
    // The anchors demand a whole line, and grep -c prints the number of matching lines, so the
    // output "1" means exactly one such entry.
    const Command entry = RunShell("grep -c '^Exec=abyss$' " +
                                   Quoted(prefix / "share/applications/abyss-arena.desktop"));
    EXPECT_EQ(entry.output, "1\n");

    // A broken installed content file is named by its installed path: that is the one read.
    engine::testing::WriteFile(prefix / "share/abyss-arena/assets/balance.json", "{");
    ::unsetenv("ABYSS_CONTENT");
    // The child inherits this process's environment, so ABYSS_CONTENT had to be cleared first or
    // it could name other content. The data directory is a temporary one, to keep the run away
    // from a real profile.
    const Command run = RunShell(Quoted(prefix / "bin/abyss") +
                                 " --headless --max-seconds 1 --data-dir " + Quoted(dir / "data"));
    // The lone brace is not valid JSON, so the run has to end with status 2 instead of playing.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find((prefix / "share/abyss-arena/assets/balance.json").string()),
              std::string::npos)
        << run.output;
}

TEST(InstallTest, ThePackageHoldsTheGameAndDependsOnTheLibrariesItLinksAndLoads) {
    TempDir dir;
    // With -B the package is written to the temporary directory, which is then searched by
    // extension, so the test need not know the package's file name.
    const Command pack =
        RunShell("cpack -G DEB --config " +
                 Quoted(std::filesystem::path(ABYSS_BUILD_DIR) / "CPackConfig.cmake") + " -B " +
                 Quoted(dir.path()));
    ASSERT_EQ(pack.status, 0) << pack.output;
    std::filesystem::path deb;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        if (f.path().extension() == ".deb") deb = f.path();
    ASSERT_FALSE(deb.empty()) << pack.output;
    const Command contents = RunShell("dpkg-deb -c " + Quoted(deb));
    ASSERT_EQ(contents.status, 0) << contents.output;
    ExpectTheInstalledLayout(contents.output);
    // The shared layout check accepts any prefix; this one pins the package's to /usr.
    EXPECT_NE(contents.output.find("./usr/bin/abyss"), std::string::npos) << contents.output;
    const Command depends = RunShell("dpkg-deb -f " + Quoted(deb) + " Depends");
    // libgl1 and libegl1 are loaded by libepoxy at run time, out of dpkg-shlibdeps' sight:
    // without them the installed game opens no window.
    for (const char* library : {"libsdl2", "libsdl2-mixer", "libepoxy", "libsqlite3", "libc6",
                                "fonts-dejavu-core", "libgl1", "libegl1"}) {
        // A substring is enough, so version limits and name suffixes don't matter: an entry such
        // as libsdl2-2.0-0 satisfies libsdl2.
        EXPECT_NE(depends.output.find(library), std::string::npos)
            << library << ": " << depends.output;
    }
}

}  // namespace
