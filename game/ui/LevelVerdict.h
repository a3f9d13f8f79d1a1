#pragma once

#include <string>
#include <vector>

#include "game/core/Difficulty.h"
#include "game/core/Enums.h"

namespace game {

class KrakenData;

// How a level ended, as the result panel says it. The rules decide the cause; the panel only
// words it, so another rule set can hand it a cause of its own.
enum class VerdictCause {
    TopLevel,       // won by reaching the top level
    LastAlive,      // won as the last kraken alive
    FirstAtTimeUp,  // won by leading when the time ran out
    TimeUp,         // lost: the time ran out
    EatenBy,        // lost: eaten by a bot
    LostToBoss,     // lost: a boss's blows took the last level
};

struct LevelVerdict {
    VerdictCause cause = VerdictCause::TimeUp;
    // The player's place in the standings, from 1; 0 when unknown.
    int place = 0;
    // The eater's nickname, for EatenBy.
    std::string eater;

    bool Won() const {
        return cause == VerdictCause::TopLevel || cause == VerdictCause::LastAlive ||
               cause == VerdictCause::FirstAtTimeUp;
    }
};

// "YOU WIN!", "TIME'S UP", "EATEN BY NAME", "LOST TO A BOSS".
std::string VerdictTitle(const LevelVerdict& verdict);
// What decided it and the place: "Top level reached · 1st place".
std::string VerdictDetail(const LevelVerdict& verdict);
// "1st", "2nd", "3rd", "4th", … "11th", "12th", "13th", "21st".
std::string Ordinal(int place);

// What the present rules decide: a win at the top level, as the last alive or (timeUp) first when
// the time ran out; a loss to an eater, to a boss's blows, or to the timer. died and eater come
// from the player's death, if it died.
LevelVerdict PresentRulesVerdict(LevelResult result, const KrakenData& player, int topLevel,
                                 bool died, const KrakenData* eater, int place, bool timeUp);

// What the time running out means for the player at that place in the standings: Classic loses
// the level whatever the place; Normal and Hard give it to the kraken that leads.
LevelResult TimeUpResult(Difficulty difficulty, int place);

}  // namespace game
