#include "game/profile/PlayerJson.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::ordered_json;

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

// Reads one key when present; a present key of the wrong type makes the record unreadable.
class Fields {
public:
    Fields(const Json& object, std::string& error) : object_(object), error_(error) {}

    bool Int(const char* key, int& out, bool (*valid)(int) = nullptr) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_number_integer()) return Fail(key, "an integer");
        const int64_t v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX || (valid && !valid(static_cast<int>(v)))) {
            return Fail(key, "a known value");
        }
        out = static_cast<int>(v);
        return true;
    }

    bool Bool(const char* key, bool& out) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_boolean()) return Fail(key, "true or false");
        out = it->get<bool>();
        return true;
    }

    bool Date(const char* key, JsonDateTime& out) {
        const auto it = object_.find(key);
        if (it == object_.end()) return true;
        if (!it->is_object()) return Fail(key, "an object with \"value\"");
        const auto v = it->find("value");
        if (v == it->end()) return true;
        if (!v->is_number_integer()) return Fail(key, "an integer \"value\"");
        out.value = v->get<int64_t>();
        return true;
    }

    bool Fail(const std::string& key, const char* expected) {
        error_ = "\"" + key + "\" is not " + expected;
        return false;
    }

private:
    const Json& object_;
    std::string& error_;
};

}  // namespace

std::string PlayerJson::Write(const Player& p, int owedCoins) {
    Json skins = Json::array();
    for (const HeroSkin& s : p.avialableSkins) {
        skins.push_back(Json{{"skinType", static_cast<int>(s.SkinType())}, {"isNew", s.IsNew}});
    }
    const game::ProgressSkin progress = p.progressSkin.value_or(game::ProgressSkin{});
    Json j;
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
    Fields f(j, error);
    int world = static_cast<int>(p.PlayerWorld);
    int skin = static_cast<int>(p.CurrencySkin);
    if (!f.Int("playerCoins", p.playerCoins) ||
        !f.Int("playerCurrentMission", p.PlayerCurrentMission) ||
        !f.Int("playerWorld", world, IsWorld) || !f.Int("currencySkin", skin, IsSkinType) ||
        !f.Bool("isMusicOn", p.isMusicOn) || !f.Bool("isSoundOn", p.isSoundOn) ||
        !f.Bool("isVibrationcOn", p.isVibrationcOn) || !f.Bool("isRateUs", p.IsRateUs) ||
        !f.Date("dateLastRateTry", p.DateLastRateTry) ||
        !f.Date("timeLastSession", p.TimeLastSession) ||
        !f.Bool("isBuyADSOffer", p.isBuyADSOffer)) {
        return false;
    }
    p.PlayerWorld = static_cast<World>(world);
    p.CurrencySkin = static_cast<SkinType>(skin);

    if (const auto it = j.find("avialableSkins"); it != j.end()) {
        if (!it->is_array()) return f.Fail("avialableSkins", "an array");
        std::vector<HeroSkin> skins;
        for (const Json& entry : *it) {
            if (!entry.is_object()) return f.Fail("avialableSkins", "an array of objects");
            int type = static_cast<int>(SkinType::Default);
            bool isNew = false;
            Fields e(entry, error);
            if (!e.Int("skinType", type, IsSkinType) || !e.Bool("isNew", isNew)) {
                error = "avialableSkins: " + error;
                return false;
            }
            skins.emplace_back(static_cast<SkinType>(type), isNew);
        }
        p.avialableSkins = std::move(skins);
    }
    if (const auto it = j.find("progressSkin"); it != j.end()) {
        if (!it->is_object()) return f.Fail("progressSkin", "an object");
        int type = 0;
        game::ProgressSkin progress;
        Fields e(*it, error);
        if (!e.Int("skin", type, IsSkinType) || !e.Int("skinProgress", progress.Progress)) {
            error = "progressSkin: " + error;
            return false;
        }
        progress.Skin = static_cast<SkinType>(type);
        p.progressSkin = progress;
    }
    out.Assign(std::move(p));
    return true;
}

}  // namespace game
