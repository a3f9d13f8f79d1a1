/*
 * Writes and reads recordings as text with one JSON object per line: the header first, then a line
 * for each frame. RecordingWriter::Open writes the header and Frame appends to it. On the way back
 * ReadRecording bounds, parses and checks each line, and ReadPlayableRecording then compares the
 * header's build and content hash with those of the running program. ToJson and FromJson mirror
 * each other, as do the frame and header code, so a change to one side needs the other. The checks
 * report by string, where an empty one means all is well.
 */
#include "app/replay/Recording.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/services/Version.h"
#include "game/content/BoundedJson.h"

namespace app {

namespace {

// Compared whole with the header's format, so changing it makes every earlier recording
// unreadable.
constexpr const char* kFormat = "abyss-recording-1";

// These words are stored in files and FromJson compares against the same ones, so renaming one
// breaks existing recordings. The return after the switch is reached only by a value outside the
// enum.
const char* KindName(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Scroll:
            return "scroll";
        case InputEvent::Kind::Action:
            return "action";
        case InputEvent::Kind::Pause:
            return "pause";
        case InputEvent::Kind::Menu:
            return "menu";
        case InputEvent::Kind::Text:
            return "text";
        case InputEvent::Kind::Erase:
            return "erase";
        case InputEvent::Kind::Done:
            return "done";
    }
    return "action";
}

// The kind's name comes first, then just the fields that kind uses, in a fixed order. A Down at
// (10, 20) with pointer 0 becomes ["down",10.0,20.0,0]. Floats widen to double without loss, so
// they read back as the same floats.
nlohmann::json ToJson(const InputEvent& e) {
    nlohmann::json j = nlohmann::json::array({KindName(e.kind)});
    switch (e.kind) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Up:
            j.push_back(e.at.x);
            j.push_back(e.at.y);
            j.push_back(e.pointer);
            break;
        case InputEvent::Kind::Scroll:
            j.push_back(e.at.x);
            j.push_back(e.at.y);
            j.push_back(e.wheel.x);
            j.push_back(e.wheel.y);
            break;
        case InputEvent::Kind::Pause:
            j.push_back(e.on);
            break;
        case InputEvent::Kind::Text:
            j.push_back(e.text);
            break;
        case InputEvent::Kind::Action:
        case InputEvent::Kind::Menu:
        case InputEvent::Kind::Erase:
        case InputEvent::Kind::Done:
            break;
    }
    return j;
}

// The bound is tested first because indexing a const JSON array past its end is undefined. Whole
// numbers pass as well as fractions. On failure out keeps its old value.
bool Number(const nlohmann::json& j, size_t i, float& out) {
    if (i >= j.size() || !j[i].is_number()) return false;
    out = j[i].get<float>();
    return true;
}

// Takes an array only if its length is exactly what its kind needs, so surplus values are refused
// too. On false, e may be partly filled and must be dropped.
bool FromJson(const nlohmann::json& j, InputEvent& e) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string kind = j[0].get<std::string>();
    if (kind == "down" || kind == "move" || kind == "up") {
        e.kind = kind == "down"   ? InputEvent::Kind::Down
                 : kind == "move" ? InputEvent::Kind::Move
                                  : InputEvent::Kind::Up;
        // The length is checked before j[3] is touched. The pointer must be written as an integer:
        // 1.0 is refused.
        if (j.size() != 4 || !j[3].is_number_integer()) return false;
        e.pointer = j[3].get<int>();
        return Number(j, 1, e.at.x) && Number(j, 2, e.at.y);
    }
    if (kind == "scroll") {
        e.kind = InputEvent::Kind::Scroll;
        return j.size() == 5 && Number(j, 1, e.at.x) && Number(j, 2, e.at.y) &&
               Number(j, 3, e.wheel.x) && Number(j, 4, e.wheel.y);
    }
    if (kind == "action") {
        e.kind = InputEvent::Kind::Action;
        return j.size() == 1;
    }
    if (kind == "menu" || kind == "erase" || kind == "done") {
        e.kind = kind == "menu"    ? InputEvent::Kind::Menu
                 : kind == "erase" ? InputEvent::Kind::Erase
                                   : InputEvent::Kind::Done;
        return j.size() == 1;
    }
    if (kind == "text") {
        e.kind = InputEvent::Kind::Text;
        if (j.size() != 2 || !j[1].is_string()) return false;
        e.text = j[1].get<std::string>();
        return true;
    }
    if (kind == "pause") {
        e.kind = InputEvent::Kind::Pause;
        if (j.size() != 2 || !j[1].is_boolean()) return false;
        e.on = j[1].get<bool>();
        return true;
    }
    return false;
}

// The reason a frame line is not one, or empty.
std::string ReadFrame(const nlohmann::json& j, FrameRecord& f) {
    if (!j.is_object()) return "is not a JSON object";
    if (!j.contains("w") || !j["w"].is_number_integer() || !j.contains("h") ||
        !j["h"].is_number_integer())
        return "\"w\" and \"h\" must be whole numbers";
    f.size = {j["w"].get<int>(), j["h"].get<int>()};
    // The shift binds tighter than the comparison, so the limit is 65536 a side, itself allowed.
    // Zero is allowed too.
    if (f.size.x < 0 || f.size.y < 0 || f.size.x > 1 << 16 || f.size.y > 1 << 16)
        return "\"w\" and \"h\" must be a screen's size";
    // A missing "steer" becomes a null value, which fails the array test and gives the same
    // message as a malformed one.
    const auto& s = j.value("steer", nlohmann::json());
    if (!s.is_array() || s.size() != 2 || !Number(s, 0, f.steering.x) ||
        !Number(s, 1, f.steering.y))
        return "\"steer\" must be [x, y]";
    // The small margin is for rounding: a full push stored as two floats can measure a hair over
    // 1.
    if (glm::length(f.steering) > 1.001f) return "\"steer\" must be at most 1 long";
    // A frame without "dt" leaves f.dt empty; FramePlayer::Play then applies its input and
    // steering but takes no step.
    if (j.contains("dt")) {
        if (!j["dt"].is_number() || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 60)
            return "\"dt\" must be seconds from 0 to 60";
        f.dt = j["dt"].get<double>();
    }
    // The writer leaves "in" out when a frame has no events, so its absence means an empty list.
    if (j.contains("in")) {
        if (!j["in"].is_array()) return "\"in\" must be a list of inputs";
        for (const auto& e : j["in"]) {
            InputEvent event;
            if (!FromJson(e, event))
                return "\"in\" holds an input that is not one: " + game::ShownJson(e);
            f.events.push_back(event);
        }
    }
    return "";
}

// Fields the header gained later; an older recording without them ran with these defaults.
std::string ReadLaterHeaderFields(const nlohmann::json& j, RecordingHeader& h) {
    if (j.contains("reaction")) {
        const auto& v = j["reaction"];
        if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 5)
            return "\"reaction\" must be seconds from 0 to 5";
        h.reaction = v.get<double>();
    }
    if (j.contains("buy")) {
        if (!j["buy"].is_boolean()) return "\"buy\" must be true or false";
        h.buy = j["buy"].get<bool>();
    }
    if (j.contains("difficulty")) {
        const auto& v = j["difficulty"];
        const std::optional<game::Difficulty> d =
            v.is_string() ? game::kDifficultyNames.Parse(v.get<std::string>()) : std::nullopt;
        if (!d) return "\"difficulty\" must be \"classic\", \"normal\" or \"hard\"";
        h.difficulty = *d;
    }
    if (j.contains("profile")) {
        const auto& p = j["profile"];
        if (!p.is_object()) return "\"profile\" must be an object of records";
        // Gathered apart and moved into the header only once every record has passed. An empty
        // object still sets the profile, to an empty map, which differs from having no "profile"
        // at all.
        std::map<std::string, std::string> records;
        for (const auto& [key, value] : p.items()) {
            if (!value.is_string()) return "\"profile\" must hold its records as strings";
            records[key] = value.get<std::string>();
        }
        h.profile = std::move(records);
    }
    return "";
}

// End means that nothing was left to read. A last line without a newline still counts as Line:
// "a\nb" gives two lines and then End.
enum class LineRead { Line, End, TooLong };

// std::getline with a bound: a file without newlines must not grow the line without limit.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n') return LineRead::Line;
        // Tested after the newline check, so a line of exactly limit bytes passes. With a limit of
        // 3, "abc" followed by a newline is a Line, and "abcd" is TooLong at the d, with the rest
        // left unread.
        if (line.size() >= limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

// Compared as a whole by WhyNotPlayable, so two builds of one version from different commits do
// not match.
std::string BuildName() {
    return std::string(engine::kAppVersion) + " (" + engine::kAppCommit + ")";
}

// Hashes the name and bytes of each .json file directly in the directory, leaving out
// subdirectories, with 64-bit FNV-1a. Renaming a file therefore changes the result just as editing
// it does.
std::string ContentHash(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(contentDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified and the hash depends on order, so without the sort the same
    // content could hash differently on two machines.
    std::sort(files.begin(), files.end());
    uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](const std::string& bytes) {
        for (const unsigned char c : bytes) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
        // The end of each piece, so "ab"+"c" and "a"+"bc" differ.
        hash ^= 0xff;
        hash *= 0x100000001b3ull;
    };
    for (const auto& f : files) {
        // Binary mode keeps line endings as they are on disk, so the hash covers the true bytes.
        std::ifstream in(f, std::ios::binary);
        mix(f.filename().string());
        mix({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    // Sixteen hex digits and the terminator. The format pads with leading zeros, so the text has
    // the same length for every hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::unique_ptr<RecordingWriter> RecordingWriter::Open(const std::filesystem::path& file,
                                                       const RecordingHeader& header,
                                                       std::string& error) {
    auto w = std::unique_ptr<RecordingWriter>(new RecordingWriter());
    w->out_.open(file, std::ios::binary | std::ios::trunc);
    // The ordered kind keeps keys as inserted, so "format" opens the file.
    nlohmann::ordered_json h;
    h["format"] = kFormat;
    h["build"] = header.build;
    h["content"] = header.content;
    h["seed"] = header.seed;
    h["autoplay"] = header.autoplay;
    h["reaction"] = header.reaction;
    h["buy"] = header.buy;
    h["difficulty"] = game::kDifficultyNames.Name(header.difficulty);
    h["calendarStartMs"] = header.calendarStartMs;
    if (header.profile) h["profile"] = *header.profile;
    w->out_ << h.dump() << "\n";
    // One check covers opening and writing: if the open failed, the stream is already in a failed
    // state, the output above does nothing and flush reports it. An existing file of that name has
    // been emptied by then.
    if (!w->out_.flush()) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return w;
}

void RecordingWriter::Frame(const FrameRecord& frame) {
    nlohmann::ordered_json j;
    if (frame.dt) j["dt"] = *frame.dt;
    j["w"] = frame.size.x;
    j["h"] = frame.size.y;
    j["steer"] = {frame.steering.x, frame.steering.y};
    if (!frame.events.empty()) {
        nlohmann::json in = nlohmann::json::array();
        for (const auto& e : frame.events)
            in.push_back(ToJson(e));
        j["in"] = in;
    }
    out_ << j.dump() << "\n";
    // Flushed at each frame, so a run that crashes still leaves the frames that led up to it.
    out_.flush();
}

std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + file.string();
        return std::nullopt;
    }
    Recording r;
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = "the recording " + file.string() + ", line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (true) {
        const LineRead got = ReadLine(in, line, kMaxRecordingLine);
        if (got == LineRead::End) break;
        ++number;
        if (got == LineRead::TooLong)
            return fail("is longer than " + std::to_string(kMaxRecordingLine) + " bytes");
        std::string deep;
        const nlohmann::json j = game::ParseBounded(line, deep);
        // Both ways parsing can fail are dealt with before any field is looked at.
        if (!deep.empty()) return fail(deep);
        if (j.is_discarded()) return fail("is not JSON");
        if (number == 1) {
            // The object test comes first because value() throws on anything else.
            if (!j.is_object() || j.value("format", "") != kFormat)
                return fail("is not the header of an Abyss Arena recording");
            // at() throws for a missing key and get() for a value of the wrong type, so one
            // handler answers for all five required fields.
            try {
                r.header.build = j.at("build").get<std::string>();
                r.header.content = j.at("content").get<std::string>();
                r.header.seed = j.at("seed").get<uint64_t>();
                r.header.autoplay = j.at("autoplay").get<bool>();
                r.header.calendarStartMs = j.at("calendarStartMs").get<int64_t>();
            } catch (const nlohmann::json::exception&) {
                return fail(
                    "the header needs \"build\", \"content\", \"seed\", \"autoplay\" and "
                    "\"calendarStartMs\"");
            }
            // Beyond these the calendar's nanoseconds would overflow.
            if (r.header.calendarStartMs < 0 || r.header.calendarStartMs > kLastCalendarMs)
                return fail("\"calendarStartMs\" must be a time from 1970 to 9999");
            const std::string why = ReadLaterHeaderFields(j, r.header);
            if (!why.empty()) return fail(why);
            continue;
        }
        FrameRecord f;
        const std::string why = ReadFrame(j, f);
        if (!why.empty()) return fail(why);
        r.frames.push_back(std::move(f));
    }
    // Only a file with no bytes gets here with 0. A header with no frames after it is a valid
    // recording of nothing.
    if (number == 0) return fail("is empty");
    return r;
}

std::string WhyNotPlayable(const RecordingHeader& header, const std::filesystem::path& file,
                           const std::string& contentHash) {
    // The build is compared first, so when both differ only the build is reported. Text taken from
    // the file is shortened, as a header may hold a very long string.
    if (header.build != BuildName())
        return "the recording " + file.string() + " was made by abyss " +
               game::Shortened(header.build, 80) + ", and this is abyss " + BuildName() +
               "; only the build that recorded it plays "
               "it back the same";
    if (header.content != contentHash)
        return "the recording " + file.string() + " was made with other content (hash " +
               game::Shortened(header.content, 40) + ", here " + contentHash + ")";
    return "";
}

std::optional<Recording> ReadPlayableRecording(const std::filesystem::path& file,
                                               const std::filesystem::path& contentDir,
                                               std::ostream& err) {
    std::string problem;
    std::optional<Recording> r = ReadRecording(file, problem);
    // The content is hashed only once the recording has been read. After this line problem holds
    // either the read error or the reason it cannot be played, and is empty only when r is fit to
    // return.
    if (r) problem = WhyNotPlayable(r->header, file, ContentHash(contentDir));
    if (!problem.empty()) {
        err << "error: " << problem << "\n";
        return std::nullopt;
    }
    return r;
}

}  // namespace app
