#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/replay/InputEvent.h"
#include "game/core/Difficulty.h"

namespace app {

// What a recording needs to be played back by the same game: the build, the content, the seed,
// whether the pilot played and how (its reaction, its shopping), the calendar day the profile saw,
// and the profile's records as the run found them. A recording made before a field was kept
// reads it as the default of that time; one without the profile plays on the profile there is.
struct RecordingHeader {
    std::string build;
    std::string content;
    uint64_t seed = 1;
    bool autoplay = false;
    double reaction = 0.25;
    bool buy = false;
    // Recordings made before the setting played the game as first tuned.
    game::Difficulty difficulty = game::Difficulty::Classic;
    int64_t calendarStartMs = 0;
    std::optional<std::map<std::string, std::string>> profile;
};

// One frame: the input read, the screen's size, the steering (keys and stick as one), and the
// frame time stepped; no frame time when the game stood still (paused, or the window closing).
struct FrameRecord {
    std::vector<InputEvent> events;
    glm::ivec2 size{0};
    glm::vec2 steering{0.0f};
    std::optional<double> dt;

    bool operator==(const FrameRecord&) const = default;
};

struct Recording {
    RecordingHeader header;
    std::vector<FrameRecord> frames;
};

// This build: the version and the commit it was built from.
std::string BuildName();
// A hash of every content file's name and bytes (FNV-1a, in name order); a file that cannot be
// read adds nothing here, since loading the content reports it.
std::string ContentHash(const std::filesystem::path& contentDir);

// Writes the header at once and a line per frame (NDJSON), flushed as it goes, so a crash keeps
// the frames before it.
class RecordingWriter {
public:
    static std::unique_ptr<RecordingWriter> Open(const std::filesystem::path& file,
                                                 const RecordingHeader& header, std::string& error);
    void Frame(const FrameRecord& frame);

private:
    std::ofstream out_;
};

// The end of the year 9999 in milliseconds since 1970: the latest calendar start a recording holds.
inline constexpr int64_t kLastCalendarMs = 253402300799999;

// The longest line a recording may hold: a frame's line is a few hundred bytes, a header with a
// profile a few kilobytes. A longer one (a file with no newline, /dev/zero) is damage.
inline constexpr size_t kMaxRecordingLine = 1 << 20;

// Null with a message naming the file and the line when the recording is damaged.
std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string& error);

// Empty when this build with this content can play the recording back; else what differs.
std::string WhyNotPlayable(const RecordingHeader& header, const std::filesystem::path& file,
                           const std::string& contentHash);

// The recording when this build can play it with this content; else null after an error line.
std::optional<Recording> ReadPlayableRecording(const std::filesystem::path& file,
                                               const std::filesystem::path& contentDir,
                                               std::ostream& err);

}  // namespace app
