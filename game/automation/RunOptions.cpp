/*
 * Turns the command line into a set of run options or one error message, and holds the help text
 * that describes those options. A single pass walks the arguments: small helpers inside the parser
 * fetch an option's value, read it as a number or check it as a picture name, and each leaves its
 * own error behind when it refuses. Limits on a single value are checked as soon as it is read.
 * Rules about which options fit together wait until the pass is over, because options may come in
 * any order. The first problem found is the one reported.
 */
#include "game/automation/RunOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace game {

namespace {

// In seconds, and itself allowed. The error for --dt and the usage text spell the same limit out
// by hand, so all three change together.
constexpr double kMinDt = 0.001;

// Reads the whole text as one number or refuses it: trailing characters, an empty text and a value
// out of range all give false. The type of `out` chooses the branch, so the same option text can
// pass for one field and fail for another: "1.5" is fine for seconds and refused for a count.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            const double v = std::stod(text, &used);
            // `used` is how many characters stod took: for "1.5s" it is 3 of 4, so the text is
            // refused. stod also accepts "inf" and "nan", which would slip through or upset the
            // range checks of the callers, hence the test for a finite value.
            if (used != text.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (const std::exception&) {
            // stod throws when there is no number at all, as in "" or "abc", and when the number
            // does not fit a double, as in "1e999". Both count as an ordinary refusal.
            return false;
        }
    } else {
        // Whole numbers skip the double, which cannot hold each integer above 2^53. from_chars
        // takes neither leading spaces nor a plus sign. For "12x" it stores 12 in `out` before the
        // end check refuses the text, so `out` means nothing after a false.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// The pictures are PNG data: a name that says otherwise would mislead whatever opens the file.
bool NamesAPng(const std::string& file) {
    // Only the last extension counts: "shot.png.txt" gives ".txt" and is refused. A file called
    // just ".png" has no extension by the rules of std::filesystem, so it is refused too.
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

// The literals join into one string at compile time. Limits and defaults in it are typed by hand,
// not taken from the constants the parser checks against, so a change to either needs the other.
std::string UsageText() {
    return "Usage: abyss [options]\n"
           "\n"
           "Steer a kraken through the sea, eat and grow, and reach the top level (or be the last\n"
           "kraken alive) before the time runs out. In normal and hard, leading the ranking when\n"
           "it runs out wins too.\n"
           "\n"
           "Options:\n"
           "  --help               show this text and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           run without a window, as fast as the CPU allows\n"
           "  --autoplay           let the built-in pilot play as a person would\n"
           "  --buy                with --autoplay: back in the lobby, the pilot buys the\n"
           "                       cheapest skin it can afford in the store and wears it\n"
           "  --seed N             seed of the run's randomness (default 1)\n"
           "  --data-dir DIR       where the profile and analytics live\n"
           "                       (default $XDG_DATA_HOME/abyss-arena or\n"
           "                       ~/.local/share/abyss-arena)\n"
           "  --content DIR        folder of the content files (default: the game's assets)\n"
           "  --nickname NAME      the name you go by in the top list and the standings, kept\n"
           "                       for later runs (at most 16 characters; \"\" for the default)\n"
           "  --dt S               frame time of a headless run in seconds, 0.001 to 1\n"
           "                       (default 1/60)\n"
           "  --max-seconds S      quit after S seconds of game time (headless default 300,\n"
           "                       or with --levels N: N x (level length + 300 s))\n"
           "  --levels N           quit after N finished levels, once their coins are credited\n"
           "                       (headless: needs --autoplay, since nothing else plays)\n"
           "  --reaction S         the autoplay pilot's reaction time in seconds (default 0.25)\n"
           "  --difficulty D       classic, normal or hard: how hard the bots contest a level,\n"
           "                       kept for later runs (a new player plays normal; the lobby\n"
           "                       and the pause overlay choose it too); classic is the game\n"
           "                       as first tuned\n"
           "  --threads N          threads a frame's bots are worked out on, 1 to 64 (default\n"
           "                       1); only crowds of 128 bots or more use them, and a seeded\n"
           "                       run plays the same with any number\n"
           "  --trace FILE         write the run's events as NDJSON to FILE (not a file the\n"
           "                       game keeps: the profile, analytics, window settings)\n"
           "  --screenshot FILE    write a PNG of the window to FILE (with --at) and quit\n"
           "  --at S               the game time of the screenshot\n"
           "  --size WxH           the window's size in pixels (default: as it was last closed,\n"
           "                       at first 540x960)\n"
           "  --fullscreen         start fullscreen (F11 toggles it; the state is kept)\n"
           "  --record FILE        write each frame's time and input (pointer, keys, stick) to\n"
           "                       FILE, to play the session back later\n"
           "  --replay FILE        play a recorded session back (headless or in a window) with\n"
           "                       its seed and pilot; a recording of another build or other\n"
           "                       content is refused; it plays on a copy of the profile\n"
           "                       that is then forgotten, and sends no analytics\n"
           "  --into-profile       with --replay: play on the real profile and keep what the\n"
           "                       replay earns\n"
           "  --write-icon FILE    write the game's icon as a PNG to FILE and exit\n"
           "\n"
           "Exit status: 0 done; 2 bad input, content or environment (no display, a profile\n"
           "or trace file that cannot be written, an analytics outbox that cannot be opened);\n"
           "1 internal error. Analytics failing in play is one warning; play goes on.\n";
}

// On an error it returns at once with the options read so far still filled in, so a result can
// carry both `help` and an error, as with "--help --nonsense". Nothing refuses an option given
// twice: the later value replaces the earlier, so "--threads 2 --threads 4" ends with 4.
ParsedOptions ParseRunOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    RunOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to this element, not to whatever `i` points at later: it still names the
        // option after `value` has moved `i` on, which the error messages rely on.
        const std::string& flag = args[i];
        // Fetches the argument after the option. Only a double dash marks a missing value, so "-1"
        // passes here and is left to the range checks, and an empty argument passes as a value
        // too.
        auto value = [&](std::string& out) {
            // `--screenshot --at 3` is a missing file name, not a file called "--at".
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                parsed.error = flag + " needs a value";
                return false;
            }
            // Moving `i` here makes the loop step over the value; otherwise it would be read as
            // the next option and refused as unknown.
            out = args[++i];
            return true;
        };
        // `what` names the expected kind of value in the message. The parameter is `auto` so that
        // the field's own type picks the branch in ParseNumber.
        auto number = [&](auto& out, const char* what) {
            std::string text;
            // `value` has already set the error, so it is passed up unchanged.
            if (!value(text)) return false;
            if (!ParseNumber(text, out)) {
                parsed.error = flag + " expects " + what + ", got \"" + text + "\"";
                return false;
            }
            return true;
        };
        // `out` is filled before the name is checked, so callers hand in a scratch string and copy
        // it to the options only on success.
        auto png = [&](std::string& out) {
            if (!value(out)) return false;
            if (!NamesAPng(out)) {
                parsed.error = flag + " writes a PNG picture; give a file name ending in .png";
                return false;
            }
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--buy") {
            o.buy = true;
        } else if (flag == "--seed") {
            if (!number(o.seed, "a whole number")) return parsed;
        } else if (flag == "--data-dir") {
            if (!value(text)) return parsed;
            o.dataDir = text;
        } else if (flag == "--nickname") {
            if (!value(text)) return parsed;
            o.nickname = text;
        } else if (flag == "--content") {
            if (!value(text)) return parsed;
            o.contentDir = text;
        } else if (flag == "--trace") {
            if (!value(text)) return parsed;
            o.tracePath = text;
        } else if (flag == "--screenshot") {
            if (!png(text)) return parsed;
            o.screenshotPath = text;
        } else if (flag == "--at") {
            double at = 0;
            if (!number(at, "seconds")) return parsed;
            // Zero is allowed. NaN, which would pass this comparison, was already refused by
            // ParseNumber.
            if (at < 0) {
                parsed.error = "--at must not be negative";
                return parsed;
            }
            o.screenshotAt = at;
        } else if (flag == "--dt") {
            if (!number(o.dt, "seconds")) return parsed;
            // Finer steps tell nothing more of the game, and a run of minutes in steps of a
            // nanosecond would never end (the float clock stops advancing long before).
            if (!(o.dt >= kMinDt) || o.dt > 1) {
                parsed.error = "--dt must be from 0.001 to 1 second";
                return parsed;
            }
        } else if (flag == "--max-seconds") {
            double s = 0;
            if (!number(s, "seconds")) return parsed;
            if (s < 0) {
                parsed.error = "--max-seconds must not be negative";
                return parsed;
            }
            o.maxSeconds = s;
        } else if (flag == "--size") {
            if (!value(text)) return parsed;
            // Splits at the first x of either case: "1280x720" gives "1280" and "720". With
            // "1x2x3" the second part is "2x3", which ParseNumber refuses.
            const size_t x = text.find_first_of("xX");
            int w = 0, h = 0;
            // The test for npos must come first: npos + 1 wraps to 0, so the second part would be
            // the whole text. For "1280x" the second part is empty, which substr allows and
            // ParseNumber refuses.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) ||
                !ParseNumber(text.substr(x + 1), h)) {
                parsed.error = "--size expects WIDTHxHEIGHT in pixels, got \"" + text + "\"";
                return parsed;
            }
            // Zero and negative sides parse as whole numbers and are caught here.
            if (w < 64 || h < 64 || w > 16384 || h > 16384) {
                parsed.error = "--size takes sides from 64 to 16384 pixels, got \"" + text + "\"";
                return parsed;
            }
            o.windowSize = std::make_pair(w, h);
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--record") {
            if (!value(text)) return parsed;
            o.recordPath = text;
        } else if (flag == "--replay") {
            if (!value(text)) return parsed;
            o.replayPath = text;
        } else if (flag == "--into-profile") {
            o.intoProfile = true;
        } else if (flag == "--write-icon") {
            if (!png(text)) return parsed;
            o.iconPath = text;
        } else if (flag == "--levels") {
            int n = 0;
            if (!number(n, "a whole number")) return parsed;
            if (n < 1) {
                parsed.error = "--levels must be at least 1";
                return parsed;
            }
            o.levels = n;
        } else if (flag == "--reaction") {
            if (!number(o.reaction, "seconds")) return parsed;
            if (o.reaction < 0 || o.reaction > 5) {
                parsed.error = "--reaction must be between 0 and 5 seconds";
                return parsed;
            }
        } else if (flag == "--difficulty") {
            if (!value(text)) return parsed;
            o.difficulty = kDifficultyNames.Parse(text);
            // An empty result means the name was not recognised. After this check a set difficulty
            // always means the option was given, which the replay rule below depends on.
            if (!o.difficulty) {
                parsed.error = "--difficulty is classic, normal or hard, got \"" + text + "\"";
                return parsed;
            }
        } else if (flag == "--threads") {
            int n = 0;
            if (!number(n, "a whole number")) return parsed;
            // The message and the usage text write 64 out, so they must follow kMaxThreads if it
            // changes.
            if (n < 1 || n > RunOptions::kMaxThreads) {
                parsed.error = "--threads must be between 1 and 64";
                return parsed;
            }
            o.threads = n;
        } else {
            parsed.error = "unknown option \"" + flag + "\" (see --help)";
            return parsed;
        }
    }
    // One chain, so a single error is reported even when several rules are broken, and the order
    // decides which. "--screenshot a.png --headless" is first told about the missing --at, and
    // about --headless only once that is added.
    if (o.screenshotPath.has_value() != o.screenshotAt.has_value()) {
        parsed.error = "--screenshot and --at go together";
    } else if (o.screenshotPath && o.headless) {
        parsed.error = "--screenshot pictures the window; leave out --headless";
    } else if (o.buy && !o.autoplay) {
        parsed.error = "--buy tells the pilot to shop; add --autoplay";
    } else if (o.recordPath && o.headless) {
        parsed.error = "--record keeps what a person did in the window; leave out --headless";
    } else if (o.recordPath && o.replayPath) {
        parsed.error = "--record and --replay do not go together";
    } else if (o.replayPath && (o.autoplay || o.screenshotPath)) {
        parsed.error =
            "--replay plays the recording's own pilot and seed; leave out --autoplay "
            "and --screenshot";
    } else if (o.replayPath && (o.levels || o.maxSeconds)) {
        // A replay plays every recorded frame; a limit would be ignored, and a silent limit
        // misleads.
        parsed.error =
            "--replay plays the recording to its end; leave out --levels and --max-seconds";
    } else if (o.replayPath && o.difficulty) {
        parsed.error = "--replay plays by the recording's own difficulty; leave out --difficulty";
    } else if (o.intoProfile && !o.replayPath) {
        parsed.error = "--into-profile tells a replay where to play; add --replay FILE";
    } else if (o.headless && (o.windowSize || o.fullscreen)) {
        parsed.error = "--size and --fullscreen shape the window; leave out --headless";
    } else if (o.levels && o.headless && !o.autoplay) {
        // Nothing would press play, so no level would ever finish.
        parsed.error =
            "--levels counts finished levels, and nothing plays a headless run without "
            "--autoplay; add --autoplay, or use --max-seconds (see --help)";
    }
    // When no rule was broken, `error` is as it was at the start.
    return parsed;
}

}  // namespace game
