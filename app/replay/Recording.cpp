/*
 * Turns frames of input into lines of JSON and reads them back. RecordingWriter puts down a header
 * line and then a line per frame; ReadRecording takes the first line as the header and the later
 * ones as frames, stopping at the first it refuses. ToJson and FromJson are two halves of one
 * layout and have to change together. ReadPlayableRecording adds the test that the build name and
 * the content hash equal those of the running game.
 */
#include "app/replay/Recording.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/services/Version.h"

namespace app {

namespace {

// Compared whole with the header's "format", so a file with a different value is refused at its
// first line.
constexpr const char* kFormat = "abyss-recording-1";

// These words are part of the file format. FromJson compares with the same literals, so changing
// one here alone makes new recordings unreadable.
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
    }
    // Taken when no case matches, so the function still returns a word that FromJson knows.
    return "action";
}

// Fields stand by position after the word, for example ["down",10.0,20.0,0],
// ["scroll",10.0,20.0,0.0,-1.0], ["pause",true] or ["action"]. A float widens to the library's
// double without loss, so Number gets the same value back.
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
        case InputEvent::Kind::Action:
            break;
    }
    return j;
}

// The size test comes first because indexing a const array past its end is undefined. The output
// changes only on success. A null, which the library writes for NaN or infinity, is refused.
bool Number(const nlohmann::json& j, size_t i, float& out) {
    if (i >= j.size() || !j[i].is_number()) return false;
    out = j[i].get<float>();
    return true;
}

// The element count must fit the kind exactly, so a missing or an extra field is an error. On
// failure the event may be half filled, and ReadFrame drops it.
bool FromJson(const nlohmann::json& j, InputEvent& e) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
    const std::string kind = j[0].get<std::string>();
    if (kind == "down" || kind == "move" || kind == "up") {
        e.kind = kind == "down"   ? InputEvent::Kind::Down
                 : kind == "move" ? InputEvent::Kind::Move
                                  : InputEvent::Kind::Up;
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
    // Tested first because the key lookups below need an object. The frame fills up as the checks
    // pass, so a caller must drop it when a reason comes back.
    if (!j.is_object()) return "is not a JSON object";
    if (!j.contains("w") || !j["w"].is_number_integer() || !j.contains("h") ||
        !j["h"].is_number_integer())
        return "\"w\" and \"h\" must be whole numbers";
    f.size = {j["w"].get<int>(), j["h"].get<int>()};
    // The shift binds tighter than the comparison, so the limit is 65536: that passes and 65537
    // does not. Zero passes too.
    if (f.size.x < 0 || f.size.y < 0 || f.size.x > 1 << 16 || f.size.y > 1 << 16)
        return "\"w\" and \"h\" must be a screen's size";
    // A missing "steer" becomes null here and fails the array test below.
    const auto& s = j.value("steer", nlohmann::json());
    if (!s.is_array() || s.size() != 2 || !Number(s, 0, f.steering.x) ||
        !Number(s, 1, f.steering.y))
        return "\"steer\" must be [x, y]";
    // The extra 0.001 leaves room for rounding, since a normalised diagonal in floats can come out
    // a hair over 1.
    if (glm::length(f.steering) > 1.001f) return "\"steer\" must be at most 1 long";
    // Without "dt" the optional stays empty, which is how the writer marks a frame that took no
    // step. A "dt" of 0 is something else: a step of zero length.
    if (j.contains("dt")) {
        if (!j["dt"].is_number() || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 60)
            return "\"dt\" must be seconds from 0 to 60";
        f.dt = j["dt"].get<double>();
    }
    // The writer leaves "in" out when there was no input, so its absence is no error. The events
    // keep the order of the list.
    if (j.contains("in")) {
        if (!j["in"].is_array()) return "\"in\" must be a list of inputs";
        for (const auto& e : j["in"]) {
            InputEvent event;
            if (!FromJson(e, event)) return "\"in\" holds an input that is not one: " + e.dump();
            f.events.push_back(event);
        }
    }
    return "";
}

}  // namespace

// WhyNotPlayable compares this text whole, so another commit of the same version counts as another
// build.
std::string BuildName() {
    return std::string(engine::kAppVersion) + " (" + engine::kAppCommit + ")";
}

// Looks at the folder itself, not at folders inside it. If the folder cannot be listed, the error
// code ends the loop instead of an exception.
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
        // A signed char would widen a byte such as 0x80 to a negative number and flip the upper 56
        // bits of the hash as well.
        for (const unsigned char c : bytes) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
        // The end of each piece, so "ab"+"c" and "a"+"bc" differ.
        hash ^= 0xff;
        hash *= 0x100000001b3ull;
    };
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // The name goes in before the bytes, so renaming a file changes the hash.
        mix(f.filename().string());
        mix({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    // Sixteen hex digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::unique_ptr<RecordingWriter> RecordingWriter::Open(const std::filesystem::path& file,
                                                       const RecordingHeader& header,
                                                       std::string& error) {
    auto w = std::unique_ptr<RecordingWriter>(new RecordingWriter());
    // An existing file is emptied. A failed open needs no test of its own: later writes do nothing
    // and the flush below reports it.
    w->out_.open(file, std::ios::binary | std::ios::trunc);
    nlohmann::ordered_json h;
    h["format"] = kFormat;
    h["build"] = header.build;
    h["content"] = header.content;
    h["seed"] = header.seed;
    h["autoplay"] = header.autoplay;
    h["calendarStartMs"] = header.calendarStartMs;
    w->out_ << h.dump() << "\n";
    if (!w->out_.flush()) {
        error = "cannot write the recording " + file.string();
        return nullptr;
    }
    return w;
}

// A frame comes out as, for example,
// {"dt":0.016,"w":1280,"h":720,"steer":[0.0,1.0],"in":[["down",10.0,20.0,0]]}. "dt" and "in" are
// left out when there is nothing to say.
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
    // Without an indent, dump writes no line breaks, which keeps a frame on the one line that the
    // reader's getline expects.
    out_ << j.dump() << "\n";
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
    while (std::getline(in, line)) {
        ++number;
        // The last argument turns exceptions off, so bad text gives a discarded value. A blank
        // line or a line cut short also ends up here, and the whole recording is refused.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("is not JSON");
        if (number == 1) {
            if (!j.is_object() || j.value("format", "") != kFormat)
                return fail("is not the header of an Abyss Arena recording");
            // A missing key throws from at and a wrong type from get; both are caught as one
            // message.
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
            continue;
        }
        FrameRecord f;
        const std::string why = ReadFrame(j, f);
        if (!why.empty()) return fail(why);
        r.frames.push_back(std::move(f));
    }
    // The loop never ran. A header with no frames after it is accepted.
    if (number == 0) return fail("is empty");
    return r;
}

std::string WhyNotPlayable(const RecordingHeader& header, const std::filesystem::path& file,
                           const std::string& contentHash) {
    // The build is compared first, so when both differ only the build is named.
    if (header.build != BuildName())
        return "the recording " + file.string() + " was made by abyss " + header.build +
               ", and this is abyss " + BuildName() +
               "; only the build that recorded it plays "
               "it back the same";
    if (header.content != contentHash)
        return "the recording " + file.string() + " was made with other content (hash " +
               header.content + ", here " + contentHash + ")";
    return "";
}

std::optional<Recording> ReadPlayableRecording(const std::filesystem::path& file,
                                               const std::filesystem::path& contentDir,
                                               std::ostream& err) {
    std::string problem;
    std::optional<Recording> r = ReadRecording(file, problem);
    // ReadRecording leaves the message empty on success, so the one test below covers both a
    // damaged file and one this build cannot play.
    if (r) problem = WhyNotPlayable(r->header, file, ContentHash(contentDir));
    if (!problem.empty()) {
        err << "error: " << problem << "\n";
        return std::nullopt;
    }
    return r;
}

}  // namespace app
