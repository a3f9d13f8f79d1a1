/*
 * Keeps the player's difficulty choice, reads and writes it in a key-value store and copies it to
 * a shared target. Load and Set are the storing paths and Use changes only the running value;
 * storage errors are caught here and never reach the caller.
 */
#include "game/profile/DifficultySetting.h"

#include <iostream>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/StorageError.h"

namespace game {

void DifficultySetting::Store(engine::KeyValueStore& store, Difficulty difficulty,
                              std::ostream& warnings) {
    // A temporary setting without a target: the choice reaches the store, but no running game
    // state.
    DifficultySetting s;
    s.store = &store;
    s.warnings = &warnings;
    s.Set(difficulty);
}

Difficulty DifficultySetting::Next(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Classic:
            return Difficulty::Normal;
        case Difficulty::Normal:
            return Difficulty::Hard;
        case Difficulty::Hard:
            return Difficulty::Classic;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return kNewPlayer;
}

std::string_view DifficultySetting::Caption(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Classic:
            return "CLASSIC";
        case Difficulty::Normal:
            return "NORMAL";
        case Difficulty::Hard:
            return "HARD";
    }
    return "";
}

// A missing, unknown or unreadable value all give kNewPlayer, without a warning.
Difficulty DifficultySetting::Stored(const engine::KeyValueStore& store) {
    try {
        if (const std::optional<std::string> stored = store.Get(kKey))
            return kDifficultyNames.Parse(*stored).value_or(kNewPlayer);
    } catch (const engine::StorageError&) {
    }
    return kNewPlayer;
}

void DifficultySetting::Use(Difficulty difficulty) {
    current_ = difficulty;
    if (target) *target = current_;
}

void DifficultySetting::Load() {
    // Normal is set first, so each failure below simply leaves it in place.
    current_ = kNewPlayer;
    std::ostream& out = warnings ? *warnings : std::cerr;
    if (store) {
        try {
            if (const std::optional<std::string> stored = store->Get(kKey)) {
                if (const std::optional<Difficulty> d = kDifficultyNames.Parse(*stored)) {
                    current_ = *d;
                } else {
                    out << "warning: the stored difficulty is not classic, normal or hard; "
                           "playing normal until one is chosen\n";
                }
            }
        } catch (const engine::StorageError& e) {
            out << "warning: the difficulty could not be read: " << e.what()
                << "; playing normal\n";
        }
    }
    // Done on every path, even without a store, so the target never keeps an older choice.
    if (target) *target = current_;
}

void DifficultySetting::Set(Difficulty difficulty) {
    // Comes before the write, so the choice holds for this run even if saving fails.
    Use(difficulty);
    if (!store) return;
    try {
        store->Set(kKey, kDifficultyNames.Name(difficulty));
    } catch (const engine::StorageError& e) {
        (warnings ? *warnings : std::cerr)
            << "error: the difficulty could not be saved: " << e.what() << "\n";
    }
}

}  // namespace game
