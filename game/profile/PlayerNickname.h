#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace game {

class KrakenData;

// The name the player goes by in the top list and the standings. Kept in the data directory's
// store beside the profile, under its own key, so the profile record stays as it is.
class PlayerNickname {
public:
    static constexpr const char* kDefault = "You";
    static constexpr const char* kKey = "_playerNickname";
    static constexpr size_t kMaxCodePoints = 16;

    // Whitespace trimmed, at most kMaxCodePoints code points of any script, broken UTF-8
    // dropped. Empty stays empty: it means the default.
    static std::string Clean(std::string_view raw);
    static size_t CodePoints(std::string_view utf8);
    // The text with broken UTF-8 and control characters dropped, nothing trimmed.
    static std::string WellFormed(std::string_view raw);
    // Stores a name given before the game starts (--nickname).
    static void Store(engine::KeyValueStore& store, std::string_view raw, std::ostream& warnings);

    engine::KeyValueStore* store = nullptr;
    std::ostream* warnings = nullptr;
    // The player's record, whose nickname the top list and the standings show.
    KrakenData* player = nullptr;
    // Called after the name is put on the player, so the lists show it; given by the builder.
    std::function<void()> onApplied;

    // The stored name (or the default), put on the player before anything lists it.
    void Load();
    // Cleans, stores (an empty name removes the key) and puts it on the player. A store that
    // fails keeps the name for this run and says so.
    void Set(std::string_view raw);
    const std::string& Name() const { return name_; }

private:
    void Apply();

    std::string name_ = kDefault;
};

}  // namespace game
