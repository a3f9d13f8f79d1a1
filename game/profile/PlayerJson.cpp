/*
 * Turns a Player into one compact JSON object and back. Write fills an ordered object, so the keys
 * come out in the order they are assigned. Read first refuses text that is nested too deep, is not
 * JSON or is not an object, then Fields readers pull the known keys into a scratch Player. A wrong
 * type stops the read with a message in the caller's error, while a number out of range is bounded
 * and reported through one shared Notes list. The scratch record and the notes reach the caller
 * only after the last check has passed.
 */
#include "game/profile/PlayerJson.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/core/BoundedJson.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Compares as int, so a number from the file is tested before it is ever cast to the enum.
template <typename E>
bool IsMember(int value, std::initializer_list<E> members) {
    for (E e : members) {
        if (static_cast<int>(e) == value) return true;
    }
    return false;
}

bool IsSkinType(int v) {
    return IsMember(v, {SkinType::Skin_Level_01, SkinType::Skin_Level_02, SkinType::Skin_Level_03,
                        SkinType::None, SkinType::Default});
}

bool IsWorld(int v) {
    return IsMember(v, {World::City, World::Desert, World::Water, World::None});
}

// The counters' sound bounds: a balance is never negative, the level number starts at 1 and
// stays far below where adding a level could overflow it.
constexpr int64_t kMaxCoins = INT32_MAX;
constexpr int64_t kMaxMission = 1000000000;

// A JSON number as the nearest whole number in lo..hi; `exact` is false when that changed it.
int64_t Nearest(const Json& v, int64_t lo, int64_t hi, bool& exact) {
    int64_t n = 0;
    // The unsigned test must come first, as is_number_integer is true for unsigned values too.
    // Read as signed, 18446744073709551615 would turn into -1 and land on lo instead of hi. The
    // casts of hi need it to be non-negative, which holds for the callers here.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        n = u > static_cast<uint64_t>(hi) ? hi : static_cast<int64_t>(u);
        exact = n == static_cast<int64_t>(u) && u <= static_cast<uint64_t>(hi);
    } else if (v.is_number_integer()) {
        n = v.get<int64_t>();
        exact = true;
    } else {
        // The bounds are compared before rounding, so llround never gets a value that int64_t
        // cannot hold. 12.5 rounds to 13 and is not exact; 3.0 gives 3 and is.
        const double d = v.get<double>();
        n = d <= static_cast<double>(lo)   ? lo
            : d >= static_cast<double>(hi) ? hi
                                           : static_cast<int64_t>(std::llround(d));
        exact = static_cast<double>(n) == d;
    }
    // Catches what the branches above let through: a mission of 0 with lo 1 becomes 1 and counts
    // as changed.
    if (n < lo || n > hi) {
        n = n < lo ? lo : hi;
        exact = false;
    }
    return n;
}

// What was read as something else, bounded: a record of millions of odd entries must not make
// a warning of millions of lines.
class Notes {
public:
    // Counts past the limit without storing, so Take can still tell how many were left off.
    void Add(std::string note) {
        ++total_;
        if (list_.size() < PlayerJson::kMaxNotes) list_.push_back(std::move(note));
    }
    // Takes back the newest note. It is in the list only while both counts agree; with 9 added and
    // 8 listed, the ninth was merely counted, so only the total goes down.
    void DropLast() {
        if (total_ == 0) return;
        if (total_ == list_.size()) list_.pop_back();
        --total_;
    }
    // With 11 notes added this gives the first 8 and "and 3 more". It moves the list out, so it is
    // meant to be called once, at the end.
    std::vector<std::string> Take() {
        if (total_ > list_.size())
            list_.push_back("and " + std::to_string(total_ - list_.size()) + " more");
        return std::move(list_);
    }

private:
    std::vector<std::string> list_;
    size_t total_ = 0;
};

// Reads one key when present. A present key of the wrong type makes the record unreadable; a
// number of the right type out of its range is read as the nearest sound value and noted.
class Fields {
public:
    // Keeps references to the object, the error and the notes, so all three must outlive the
    // reader. The prefix, such as "progressSkin.", goes before the key in messages, so a nested
    // value is named by its full path.
    Fields(const Json& object, std::string& error, Notes& adjusted, std::string prefix = {})
        : object_(object), error_(error), adjusted_(adjusted), prefix_(std::move(prefix)) {}

    // A missing key succeeds and leaves `out` as it was, as in the other readers here. The bounds
    // must lie within int, because the result is cast to it.
    bool Int(const char* key, int& out, int64_t lo, int64_t hi) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_number()) return Fail(key, "a number");
        bool exact = true;
        out = static_cast<int>(Nearest(*it, lo, hi, exact));
        if (!exact) Note(key, *it, std::to_string(out));
        return true;
    }

    // An enumeration member; an unknown one reads as `fallback`.
    bool Enum(const char* key, int& out, bool (*valid)(int), int fallback) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_number()) return Fail(key, "a number");
        bool exact = true;
        // Bounded to int before the cast, so a huge number cannot wrap round to a valid member:
        // 4294967297 becomes 2147483647, is no longer exact and takes the fallback. A fraction
        // takes it too, rather than the member nearest to it.
        const int64_t v = Nearest(*it, INT32_MIN, INT32_MAX, exact);
        if (exact && valid(static_cast<int>(v))) {
            out = static_cast<int>(v);
        } else {
            out = fallback;
            Note(key, *it, std::to_string(fallback));
        }
        return true;
    }

    bool Bool(const char* key, bool& out) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_boolean()) return Fail(key, "true or false");
        out = it->get<bool>();
        return true;
    }

    // A date later than `latest` reads as `latest`, said as "in the future".
    bool Date(const char* key, JsonDateTime& out, std::optional<int64_t> latest = {}) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_object()) return Fail(key, "an object with \"value\"");
        const auto v = it->find("value");
        if (v == it->end()) return true;
        if (!v->is_number()) return Fail(key, "an object with a number \"value\"");
        bool exact = true;
        const int64_t n = Nearest(*v, INT64_MIN, INT64_MAX, exact);
        out.value = JsonDateTime::Nearest(n);
        // Tested before the general case, so a date that is both bounded and in the future gets
        // one note, not two.
        if (latest && n > *latest) {
            out.value = *latest;
            adjusted_.Add(prefix_ + key + ".value " + v->dump() +
                          " is in the future, read as now (" + std::to_string(out.value) + ")");
        } else if (!exact || out.value != n) {
            Note(std::string(key) + ".value", *v, std::to_string(out.value));
        }
        return true;
    }

    // Returns false so that a caller can set the error and leave in one statement.
    bool Fail(const std::string& key, const char* expected) {
        error_ = "\"" + prefix_ + key + "\" is not " + expected;
        return false;
    }

    void Note(const std::string& key, const Json& found, const std::string& readAs) {
        adjusted_.Add(prefix_ + key + " " + found.dump() + " read as " + readAs);
    }

private:
    const Json& object_;
    std::string& error_;
    Notes& adjusted_;
    std::string prefix_;
};

}  // namespace

std::string PlayerJson::Write(const Player& p, int owedCoins) {
    Json skins = Json::array();
    for (const HeroSkin& s : p.avialableSkins) {
        skins.push_back(Json{{"skinType", static_cast<int>(s.SkinType())}, {"isNew", s.IsNew}});
    }
    // A profile without skin progress is written with a default one, so the key is present in each
    // record.
    const game::ProgressSkin progress = p.progressSkin.value_or(game::ProgressSkin{});
    Json j;
    // Owed coins are folded into the balance and get no key of their own, so Read cannot tell them
    // apart afterwards.
    j["playerCoins"] = p.CoinsToSave() + owedCoins;
    j["playerCurrentMission"] = p.PlayerCurrentMission;
    j["playerWorld"] = static_cast<int>(p.PlayerWorld);
    j["currencySkin"] = static_cast<int>(p.CurrencySkin);
    j["avialableSkins"] = std::move(skins);
    j["progressSkin"] =
        Json{{"skin", static_cast<int>(progress.Skin)}, {"skinProgress", progress.Progress}};
    j["isMusicOn"] = p.isMusicOn;
    j["isSoundOn"] = p.isSoundOn;
    j["isVibrationcOn"] = p.isVibrationcOn;
    j["isRateUs"] = p.IsRateUs;
    j["dateLastRateTry"] = Json{{"value", p.DateLastRateTry.value}};
    j["timeLastSession"] = Json{{"value", p.TimeLastSession.value}};
    j["isBuyADSOffer"] = p.isBuyADSOffer;
    return j.dump();
}

bool PlayerJson::Read(std::string_view text, Player& out, std::string& error) {
    std::vector<std::string> adjusted;
    return Read(text, out, error, adjusted);
}

bool PlayerJson::Read(std::string_view text, Player& out, std::string& error,
                      std::vector<std::string>& adjusted, std::optional<int64_t> now) {
    // A record nested too deep is refused before it is built, as unreadable as broken JSON.
    if (std::string deep = NestingProblem(text); !deep.empty()) {
        error = std::move(deep);
        return false;
    }
    // With exceptions off, broken text comes back as a discarded value, which has to be tested
    // before anything else is asked of it.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Read into a scratch record so that a failure half-way changes nothing.
    Player p;
    Notes notes;
    Fields f(j, error, notes);
    // Enum writes plain ints, so the two enum fields go through locals that start at the scratch
    // record's defaults; a missing key therefore keeps the default.
    int world = static_cast<int>(p.PlayerWorld);
    int skin = static_cast<int>(p.CurrencySkin);
    // The chain stops at the first false, so `error` describes the first key that failed.
    if (!f.Int("playerCoins", p.playerCoins, 0, kMaxCoins) ||
        !f.Int("playerCurrentMission", p.PlayerCurrentMission, 1, kMaxMission) ||
        !f.Enum("playerWorld", world, IsWorld, static_cast<int>(World::City)) ||
        !f.Enum("currencySkin", skin, IsSkinType, static_cast<int>(SkinType::Default)) ||
        !f.Bool("isMusicOn", p.isMusicOn) || !f.Bool("isSoundOn", p.isSoundOn) ||
        !f.Bool("isVibrationcOn", p.isVibrationcOn) || !f.Bool("isRateUs", p.IsRateUs) ||
        !f.Date("dateLastRateTry", p.DateLastRateTry, now) ||
        !f.Date("timeLastSession", p.TimeLastSession) ||
        !f.Bool("isBuyADSOffer", p.isBuyADSOffer)) {
        return false;
    }
    p.PlayerWorld = static_cast<World>(world);
    p.CurrencySkin = static_cast<SkinType>(skin);

    if (const auto it = j.find("avialableSkins"); it != j.end()) {
        if (!it->is_array()) return f.Fail("avialableSkins", "an array");
        std::vector<HeroSkin> skins;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string at = "avialableSkins[" + std::to_string(i) + "].";
            if (!entry.is_object()) return f.Fail("avialableSkins", "an array of objects");
            int type = static_cast<int>(SkinType::Default);
            bool isNew = false;
            Fields e(entry, error, notes, at);
            // -1 marks an entry to leave out. Bool adds no note, so the newest note after this
            // line is still the one Enum made, which the DropLast below relies on.
            if (!e.Enum("skinType", type, IsSkinType, -1) || !e.Bool("isNew", isNew)) {
                return false;
            }
            bool owned = false;
            for (const HeroSkin& s : skins)
                owned = owned || static_cast<int>(s.SkinType()) == type;
            // An unknown skin or a second entry of one is left out, as AddNewSkin would.
            if (type == -1 || owned) {
                if (type == -1) notes.DropLast();
                // An entry without the key was read as Default, so there may be nothing to dump;
                // the number that was assumed is shown instead.
                const auto given = entry.find("skinType");
                const std::string shown =
                    given != entry.end() ? given->dump() : std::to_string(type);
                notes.Add(at + "skinType " + shown + (owned ? " owned twice" : " unknown") +
                          ", left out");
                continue;
            }
            skins.emplace_back(static_cast<SkinType>(type), isNew);
        }
        p.avialableSkins = std::move(skins);
    }
    if (const auto it = j.find("progressSkin"); it != j.end()) {
        if (!it->is_object()) return f.Fail("progressSkin", "an object");
        int type = 0;
        game::ProgressSkin progress;
        Fields e(*it, error, notes, "progressSkin.");
        if (!e.Enum("skin", type, IsSkinType, static_cast<int>(SkinType::Skin_Level_01)) ||
            !e.Int("skinProgress", progress.Progress, 0, INT32_MAX)) {
            return false;
        }
        progress.Skin = static_cast<SkinType>(type);
        p.progressSkin = progress;
    }
    // Nothing below can refuse the record, so `out` and `adjusted` change together or not at all.
    out.Assign(std::move(p));
    adjusted = notes.Take();
    return true;
}

}  // namespace game
