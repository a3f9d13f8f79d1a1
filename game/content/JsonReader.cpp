/*
 * Turns the text of a content file into a JSON value and then hands its fields out under type and
 * range checks. ParseFile loads the bytes and passes them to ParseText, which tries the small
 * PlainJson parser first and nlohmann's full parser after a depth check. A JsonReader then walks
 * one object of that value: the typed reads go through Field, which records the fields asked for,
 * and Finish compares that record with the object, so it must come after the last read. Problems
 * are thrown as ContentError with the file and field path. Readers only refer to the parsed value,
 * which has to outlive them and stay unchanged.
 */
#include "game/content/JsonReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "game/content/MeshIds.h"
#include "game/core/BoundedJson.h"

namespace game {

namespace {

// The value as the file spells it, shortened so one bad entry cannot flood the message.
std::string Shown(const nlohmann::json& v) {
    return ShownJson(v);
}

// A parser for the plain JSON the content is written in: ASCII text, no escaped code points,
// numbers that fit their type. It builds what nlohmann's parser builds (an integer without a sign
// is unsigned, one with a minus signed, the last of two equal keys wins) at a fraction of its cost,
// and gives up on anything else, which nlohmann's parser then takes, errors and all.
class PlainJson {
public:
    // Keeps bare pointers into the text, so the text must stay alive until Parse returns.
    explicit PlainJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // True only if one value fills the whole text apart from white space. After false, `out` may
    // hold a half-built value, and the caller must drop it.
    bool Parse(nlohmann::json& out) {
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is compared first, so the view never reaches past the end of the text.
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Expects p_ on the first character of a value, with white space already skipped. Object and
    // Array call back into it for their contents, so nesting here is recursion on the stack.
    bool Value(nlohmann::json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                return Number(out);
        }
    }

    // Each container counts one level while it is read; too deep is left to the nesting check.
    struct Level {
        // Binds to the parser's own counter after raising it, so the destructor lowers it again on
        // whichever return leaves the container.
        explicit Level(int& depth) : depth_(++depth) {}
        ~Level() { --depth_; }
        // Exactly kMaxJsonDepth open containers are still accepted; one more is refused.
        bool tooDeep() const { return depth_ > kMaxJsonDepth; }
        int& depth_;
    };

    bool Object(nlohmann::json& out) {
        const Level level(depth_);
        if (level.tooDeep()) return false;
        ++p_;
        out = nlohmann::json::object();
        auto& fields = out.get_ref<nlohmann::json::object_t&>();
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_++ != ':') return false;
            SkipSpace();
            // The value is built in place inside the map. A repeated key finds the slot it already
            // has and overwrites it, so {"a":1,"a":2} yields 2.
            if (!Value(fields[std::move(key)])) return false;
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '}') return true;
            // After a comma the loop insists on another key, so {"a":1,} fails at the closing
            // brace.
            if (c != ',') return false;
        }
    }

    bool Array(nlohmann::json& out) {
        const Level level(depth_);
        if (level.tooDeep()) return false;
        ++p_;
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // The reference to the new element stays valid while Value fills it, because this
            // array grows again only after Value returns. In [1,] the bracket after the comma
            // reaches Number, which finds no digit and fails.
            if (!Value(items.emplace_back())) return false;
            SkipSpace();
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == ']') return true;
            if (c != ',') return false;
        }
    }

    // Starts on the opening quote and ends just past the closing one. Ordinary characters are
    // appended a run at a time, and only escapes are handled singly.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            // The casts matter where char is signed: there a byte such as 0xC3 is negative and
            // would compare as less than 0x20.
            while (p_ < end_ && *p_ != '"' && *p_ != '\\' &&
                   static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            const char c = *p_++;
            if (c == '"') return true;
            // A run that stopped at neither a quote nor a backslash met a control character or a
            // non-ASCII byte; both are left to the other parser, as is a backslash that ends the
            // text.
            if (c != '\\' || p_ == end_) return false;
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
        }
    }

    // Checks the spelling by hand first, then converts exactly the characters from start to p_.
    // from_chars alone would accept spellings JSON forbids, such as 012.
    bool Number(nlohmann::json& out) {
        const char* start = p_;
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        const auto digits = [&] {
            const char* from = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
            return p_ - from;
        };
        const char* whole = p_;
        const auto wholeDigits = digits();
        // A lone 0 passes, while 012 and a bare minus sign do not.
        if (wholeDigits == 0 || (*whole == '0' && wholeDigits > 1)) return false;
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (digits() == 0) return false;
            // A fraction or exponent makes the value a double even if it is whole: 1.0 and 1e3 are
            // later refused by the int Read.
            integer = false;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (digits() == 0) return false;
            integer = false;
        }
        // Out of its type's range, nlohmann's parser makes another type of it: left to it.
        if (integer && negative) {
            int64_t value = 0;
            const auto [at, error] = std::from_chars(start, p_, value);
            if (error != std::errc() || at != p_) return false;
            out = value;
        } else if (integer) {
            uint64_t value = 0;
            const auto [at, error] = std::from_chars(start, p_, value);
            if (error != std::errc() || at != p_) return false;
            out = value;
        } else {
            double value = 0;
            const auto [at, error] = std::from_chars(start, p_, value);
            if (error != std::errc() || at != p_) return false;
            out = value;
        }
        return true;
    }

    const char* p_;
    const char* const end_;
    int depth_ = 0;
};

}  // namespace

// Stores a reference to the object, not a copy, so never pass a temporary. An empty path marks the
// top level. Refusing non-objects here lets the other methods look up keys without checking again.
JsonReader::JsonReader(const nlohmann::json& object, std::string file, std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
    if (!object_.is_object())
        throw ContentError(file_, path_, "expected an object, found " + TypeOf(object_));
}

// Integers and fractions are both "a number", so 1.5 in an int field reads "expected an integer,
// found a number".
std::string JsonReader::TypeOf(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

std::string JsonReader::PathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

// Changes only a path that ends in a bracket, that is, an array element's; otherwise it does
// nothing. Call it once and early: a second call adds a second name, and paths already handed to
// nested readers keep the old text.
void JsonReader::Label(const std::string& name) {
    if (!path_.empty() && path_.back() == ']') {
        path_.insert(path_.size() - 1, " \"" + name + "\"");
    }
}

void JsonReader::Fail(const std::string& key, const std::string& problem) const {
    throw ContentError(file_, PathOf(key), problem);
}

// Looks the key up directly instead of through Field, so it also works for a missing key and does
// not mark the field as read.
void JsonReader::Expected(const std::string& key, const std::string& expected) const {
    const auto it = object_.find(key);
    const std::string found = it == object_.end() ? "missing" : "is " + Shown(*it);
    Fail(key, found + ", expected " + expected);
}

// The typed reads, Object and Array all fetch their value here, which is what makes a field count
// as known. Has does not, so a field only tested with Has is still unknown to Finish.
const nlohmann::json& JsonReader::Field(const char* key) {
    const auto it = object_.find(key);
    if (it == object_.end()) Fail(key, "missing required field");
    // The address identifies the field, and it holds only while the object is not modified.
    // Reading a key twice stores it twice; Finish removes the repeats.
    seen_.push_back(&*it);
    return *it;
}

void JsonReader::Read(const char* key, float& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_number()) Fail(key, "expected a number, found " + TypeOf(v));
    const double value = v.get<double>();
    // Tested as a double before narrowing, since 1e39 is a fine double but does not fit a float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Expected(key, "a number of at most 3.4e38 either way");
    }
    out = static_cast<float>(value);
}

void JsonReader::Read(const char* key, int& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_number_integer()) Fail(key, "expected an integer, found " + TypeOf(v));
    // A number above INT64_MAX is stored unsigned; get<int64_t> would wrap it.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
        Expected(key, "a whole number of at most 2147483647");
    }
    // An unsigned value is at most INT32_MAX by now, so this cannot wrap. Without the test above,
    // 18446744073709551615 would become -1 and pass as an int.
    const int64_t value = v.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        Expected(key, "a whole number in -2147483648..2147483647");
    }
    out = static_cast<int>(value);
}

// `out` is assigned before the range is tested, so it holds the refused value when this throws.
void JsonReader::Read(const char* key, float& out, const Range& range) {
    Read(key, out);
    if (!range.Contains(out)) Expected(key, range.Describe(false));
}

void JsonReader::Read(const char* key, int& out, const Range& range) {
    Read(key, out);
    if (!range.Contains(out)) Expected(key, range.Describe(true));
}

void JsonReader::Read(const char* key, bool& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_boolean()) Fail(key, "expected true or false, found " + TypeOf(v));
    out = v.get<bool>();
}

void JsonReader::Read(const char* key, std::string& out) {
    const nlohmann::json& v = Field(key);
    if (!v.is_string()) Fail(key, "expected a string, found " + TypeOf(v));
    out = v.get<std::string>();
}

void JsonReader::ReadName(const char* key, std::string& out) {
    Read(key, out);
    if (out.empty()) Expected(key, "a name that is not empty");
}

void JsonReader::ReadMesh(const char* key, std::string& out) {
    Read(key, out);
    if (!IsKnownMeshId(out)) {
        Expected(key,
                 "a mesh id of the mesh library (one that is or holds a kind such as "
                 "\"barrel\", \"kraken_level_7\" or \"sea_floor\")");
    }
}

// Serves all vector sizes: `size` must be at most 4, and the components beyond it stay 0 until the
// callers cut them off. A null `each` leaves only the check that the numbers fit a float.
glm::vec4 JsonReader::Vector(const char* key, int size, const Range* each) {
    const nlohmann::json& v = Field(key);
    // Spelled out only for a message: most vectors are fine, and a range's text costs more
    // than reading them.
    const auto expected = [&] {
        std::string text = "an array of " + std::to_string(size) + " numbers";
        if (each) {
            text += ", each " + each->Describe(false);
        } else {
            text += " of at most 3.4e38 either way";
        }
        return text;
    };
    if (!v.is_array() || static_cast<int>(v.size()) != size)
        Fail(key, "expected " + expected() + ", found " + TypeOf(v));
    glm::vec4 out(0.0f);
    for (int i = 0; i < size; ++i) {
        if (!v[i].is_number()) Expected(key, expected());
        const double value = v[i].get<double>();
        const bool fits =
            std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
        // The float limit is tested even with a range, because a Range's default bounds are those
        // of a double and would let 1e300 through to the cast.
        if (!fits || (each && !each->Contains(value))) Expected(key, expected());
        out[i] = static_cast<float>(value);
    }
    return out;
}

void JsonReader::Read(const char* key, glm::vec2& out) {
    out = glm::vec2(Vector(key, 2, nullptr));
}
void JsonReader::Read(const char* key, glm::vec3& out) {
    out = glm::vec3(Vector(key, 3, nullptr));
}
void JsonReader::Read(const char* key, glm::vec4& out) {
    out = Vector(key, 4, nullptr);
}
void JsonReader::Read(const char* key, glm::vec2& out, const Range& each) {
    out = glm::vec2(Vector(key, 2, &each));
}
void JsonReader::Read(const char* key, glm::vec3& out, const Range& each) {
    out = glm::vec3(Vector(key, 3, &each));
}
void JsonReader::Read(const char* key, glm::vec4& out, const Range& each) {
    out = Vector(key, 4, &each);
}
void JsonReader::ReadColor(const char* key, glm::vec4& out) {
    // Read without a range, so that a channel such as 1.2 is reported as a bad colour rather than
    // as a bad number in an array. 0 and 1 themselves are allowed.
    out = Vector(key, 4, nullptr);
    if (glm::any(glm::lessThan(out, glm::vec4(0.0f))) ||
        glm::any(glm::greaterThan(out, glm::vec4(1.0f)))) {
        Expected(key, "a colour [r, g, b, a] with channels in 0..1");
    }
}

// The new reader keeps its own record of fields. This reader's Finish covers just the key itself,
// so the caller must also call Finish on the returned one.
JsonReader JsonReader::Object(const char* key) {
    const nlohmann::json& v = Field(key);
    if (!v.is_object()) Fail(key, "expected an object, found " + TypeOf(v));
    return JsonReader(v, file_, PathOf(key));
}

// Finish runs after each callback, so the callback has to read every field its element may hold.
// Elements come in file order, the first bad one ends the loop by throwing, and an empty array
// that passes `atLeast` makes no calls.
void JsonReader::Objects(const char* key, const std::function<void(JsonReader&)>& each,
                         size_t atLeast) {
    const nlohmann::json& v = Array(key, atLeast);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
        if (!v[i].is_object())
            throw ContentError(file_, path, "expected an object, found " + TypeOf(v[i]));
        JsonReader element(v[i], file_, path);
        each(element);
        element.Finish();
    }
}

// Only the array and its length are checked; the types of the elements are left to the caller.
const nlohmann::json& JsonReader::Array(const char* key, size_t atLeast) {
    const nlohmann::json& v = Field(key);
    if (!v.is_array()) Fail(key, "expected an array, found " + TypeOf(v));
    if (v.size() < atLeast) {
        Fail(key, "has " + std::to_string(v.size()) + " entries, expected at least " +
                      std::to_string(atLeast));
    }
    return v;
}

void JsonReader::Finish() {
    // Sorting brings repeated addresses together for unique and is also what binary_search needs.
    // With fields a, b and c, reading a twice and c once leaves 2 addresses against 3 fields, and
    // the loop below then reports b.
    std::sort(seen_.begin(), seen_.end());
    seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    // Every field read once at least: nothing is left over.
    if (seen_.size() == object_.size()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!std::binary_search(seen_.begin(), seen_.end(), &*it)) Fail(it.key(), "unknown field");
    }
}

// `path` is used to open the file, while errors carry `displayName`.
nlohmann::json JsonReader::ParseFile(const std::string& path, const std::string& displayName) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        throw ContentError(displayName, "", "missing: the content folder holds no such file");
    }
    // Checked before opening, because on some platforms a folder opens as a stream and fails only
    // when read.
    if (std::filesystem::is_directory(status)) {
        throw ContentError(displayName, "", "is a folder, expected a JSON file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(displayName, "",
                           std::string("cannot open the file: ") + std::strerror(errno));
    }
    std::string text;
    char chunk[64 * 1024];
    // The last, partly filled read sets the fail state but still has a count. A file of 100000
    // bytes comes as 65536, then 34464, then a count of 0 that ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    // Reaching the end of the file sets the fail and end flags but not bad, so this catches real
    // read errors only.
    if (in.bad()) throw ContentError(displayName, "", "cannot read the file");
    return ParseText(text, displayName);
}

nlohmann::json JsonReader::ParseText(std::string_view text, const std::string& displayName) {
    // Plain text read whole nests no deeper than the limit; anything else is checked for depth
    // before nlohmann's parser builds a value of it: even destroying a deep value recurses.
    if (nlohmann::json plain; PlainJson(text).Parse(plain)) return plain;
    if (const std::string deep = NestingProblem(text); !deep.empty())
        throw ContentError(displayName, "", deep);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(displayName, "", std::string("not valid JSON: ") + e.what());
    }
}

void UniqueNames::Add(const JsonReader& r, const char* key, const std::string& name) {
    const std::string here = r.PathOf(key);
    // emplace leaves an existing entry alone, so for a repeated name `it` still holds the path of
    // the first use.
    const auto [it, added] = firstAt_.emplace(name, here);
    if (!added) r.Fail(key, "\"" + name + "\" is listed twice, first at " + it->second);
}

}  // namespace game
