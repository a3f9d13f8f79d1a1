#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class KrakenSkinSettings;

// The record every kraken carries: the ranking, the eat rule and the lists read it.
class KrakenData : public engine::Component {
public:
    bool IsAlive = false;
    bool Shilded = false;
    game::UnitType UnitType = UnitType::Enemy;
    std::string Nickname;
    int Score = 0;
    int Level = 0;
    game::LevelStage LevelStage = LevelStage::Down;
    game::KrakenSkinSettings* KrakenSkinSettings = nullptr;

    // Back into the level: alive with no score; level, layer, shield and name stay.
    void Reset() {
        IsAlive = true;
        Score = 0;
    }
};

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
