#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "game/core/Difficulty.h"

namespace engine {
class KeyValueStore;
}  // namespace engine

namespace game {

// The difficulty the player chose, kept in the data directory's store under its own key as the
// nickname is, so the profile record stays as it is. A new player gets Normal.
class DifficultySetting {
public:
    static constexpr const char* kKey = "_difficulty";
    static constexpr Difficulty kNewPlayer = Difficulty::Normal;

    // Stores a choice made before the game starts (--difficulty).
    static void Store(engine::KeyValueStore& store, Difficulty difficulty, std::ostream& warnings);
    // The stored choice as Load takes it, without a word: what a recording's header holds.
    static Difficulty Stored(const engine::KeyValueStore& store);
    // The next one of the selector's cycle: Classic, Normal, Hard, Classic…
    static Difficulty Next(Difficulty difficulty);
    // "CLASSIC", "NORMAL", "HARD": what the selector says.
    static std::string_view Caption(Difficulty difficulty);

    engine::KeyValueStore* store = nullptr;
    std::ostream* warnings = nullptr;
    // Where the choice takes effect: the shared state's difficulty, read when a level starts.
    Difficulty* target = nullptr;

    // The stored choice, or Normal. A value that cannot be read gets one warning and Normal, and
    // stays in the store until the player chooses again.
    void Load();
    // Stores the choice and puts it on the target. A store that fails keeps it for this run and
    // says so.
    void Set(Difficulty difficulty);
    // Plays by that difficulty for this run without storing it (a replay's).
    void Use(Difficulty difficulty);
    Difficulty Current() const { return current_; }

private:
    Difficulty current_ = kNewPlayer;
};

}  // namespace game
