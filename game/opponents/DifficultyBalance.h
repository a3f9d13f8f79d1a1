#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

// The brains a bot may get, and the share of the level's bots that gets each.
enum class BrainKind { PropSeeker = 0, Hunter = 1, Wary = 2, WaryHunter = 3 };

struct BrainShares {
    std::array<float, 4> share{1.0f, 0.0f, 0.0f, 0.0f};

    float& operator[](BrainKind k) { return share[static_cast<size_t>(k)]; }
    float operator[](BrainKind k) const { return share[static_cast<size_t>(k)]; }

    // The kind that owns the point r of [0, 1) when the shares are laid end to end.
    BrainKind Pick(float r) const {
        float end = 0;
        for (size_t i = 0; i < share.size(); ++i) {
            end += share[i];
            if (r < end) return static_cast<BrainKind>(i);
        }
        return BrainKind::PropSeeker;
    }
};

// How the mission number raises the pressure: each mission after the first adds these, up to
// CapMission (later missions are as hard as that one).
struct DifficultyPressure {
    float StartLevelPerMission = 0;
    float SpeedPerMission = 0;
    float HunterSharePerMission = 0;
    int CapMission = 1;

    int Steps(int mission) const { return std::clamp(mission - 1, 0, std::max(CapMission - 1, 0)); }
};

// What a bot is given at a mission of one difficulty, the pressure applied.
struct RivalSetup {
    BrainShares shares;
    float speedFactor = 1;
    int startLevelBonus = 0;
};

// One difficulty's row of the table: who the bots are, how they see and how they grow harder.
struct DifficultyBalance {
    BrainShares Shares;
    // Bots that enter a level.
    int BotCount = 10;
    // Chance that a bot starts at a level drawn from [MinStartLevel, MaxStartLevel) instead of 0.
    float LargeProbability = 0.5f;
    int MinStartLevel = 0;
    int MaxStartLevel = 2;
    // Multiplies the bots' swimming speed.
    float SpeedFactor = 1;
    // A bot sees SightRadius + SightPerSize x its size ahead, within SightHalfAngle degrees of
    // its heading, and all round within NearSense.
    float SightRadius = 9;
    float SightPerSize = 3.5f;
    float SightHalfAngle = 90;
    float NearSense = 3;
    // Seconds from seeing a kraken to acting on it.
    float ReactionSeconds = 0.3f;
    // A chase that has not caught its prey by then is given up.
    float HuntSeconds = 3;
    // Hunters leave the player be for this long after entering the level: nobody loses a level
    // before it got going.
    float PlayerGraceSeconds = 0;
    // A bigger kraken this near (plus the two sizes) turns a wary bot away.
    float WaryDistance = 6;
    DifficultyPressure Pressure;

    // The row at a mission: start levels, speed and the hunters' share raised, capped.
    RivalSetup AtMission(int mission) const {
        const int steps = Pressure.Steps(mission);
        RivalSetup s;
        s.shares = Shares;
        s.speedFactor = SpeedFactor + Pressure.SpeedPerMission * static_cast<float>(steps);
        s.startLevelBonus =
            static_cast<int>(std::floor(Pressure.StartLevelPerMission * static_cast<float>(steps)));
        // The hunters gain what the peaceful seekers lose, then the merely wary.
        float more = Pressure.HunterSharePerMission * static_cast<float>(steps);
        for (BrainKind from : {BrainKind::PropSeeker, BrainKind::Wary}) {
            const float moved = std::min(more, s.shares[from]);
            s.shares[from] -= moved;
            s.shares[BrainKind::Hunter] += moved;
            more -= moved;
        }
        return s;
    }
};

}  // namespace game
