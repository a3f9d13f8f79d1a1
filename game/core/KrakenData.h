#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class KrakenData;
class KrakenSkinSettings;

// Told when a record's level or life is written with a new value, so that the ranking revisits
// only what changed instead of every record. Writes happen on the main thread.
class RecordWatcher {
public:
    virtual void RecordChanged(int key) = 0;
    virtual void RecordGone(int key) = 0;

protected:
    ~RecordWatcher() = default;
};

// A field of the record that reads and writes as its value and tells the record's watcher of a
// write that changes it. A copy is a plain value: it watches nothing.
template <typename T>
class WatchedField {
public:
    WatchedField(KrakenData& owner, T value) : owner_(&owner), value_(value) {}
    WatchedField(const WatchedField& other) : value_(other.value_) {}
    WatchedField& operator=(const WatchedField& other) { return *this = other.value_; }
    WatchedField& operator=(T value);
    operator T() const { return value_; }

private:
    KrakenData* owner_ = nullptr;
    T value_;
};

// The record every kraken carries: the ranking, the eat rule and the lists read it.
class KrakenData : public engine::Component {
public:
    ~KrakenData() override {
        if (watcher_) watcher_->RecordGone(watchKey_);
    }

    WatchedField<bool> IsAlive{*this, false};
    bool Shilded = false;
    game::UnitType UnitType = UnitType::Enemy;
    std::string Nickname;
    int Score = 0;
    WatchedField<int> Level{*this, 0};
    game::LevelStage LevelStage = LevelStage::Down;
    game::KrakenSkinSettings* KrakenSkinSettings = nullptr;

    // Back into the level: alive with no score; level, layer, shield and name stay.
    void Reset() {
        IsAlive = true;
        Score = 0;
    }

    // One watcher at a time, which names the record by its key; nullptr stops the watching.
    void Watch(RecordWatcher* watcher, int key) {
        watcher_ = watcher;
        watchKey_ = key;
    }
    const RecordWatcher* Watcher() const { return watcher_; }
    int WatchKey() const { return watchKey_; }
    void Changed() const {
        if (watcher_) watcher_->RecordChanged(watchKey_);
    }

private:
    RecordWatcher* watcher_ = nullptr;
    int watchKey_ = -1;
};

template <typename T>
WatchedField<T>& WatchedField<T>::operator=(T value) {
    if (value == value_) return *this;
    value_ = value;
    if (owner_) owner_->Changed();
    return *this;
}

template <typename Json, typename T>
void to_json(Json& out, const WatchedField<T>& field) {
    out = static_cast<T>(field);
}

// The trace names a kraken by its nickname.
inline nlohmann::json TraceValue(KrakenData* data) {
    return data ? nlohmann::json(data->Nickname) : nlohmann::json(nullptr);
}

inline nlohmann::json TraceValue(const std::vector<KrakenData*>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (KrakenData* d : list)
        out.push_back(TraceValue(d));
    return out;
}

}  // namespace game
