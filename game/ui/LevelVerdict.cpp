/*
 * Turns the end of a level into a cause and then into words. TimeUpResult settles win or loss when
 * the clock runs out, PresentRulesVerdict picks the cause from the result and the player's death,
 * and the title and detail functions only read that verdict.
 */
#include "game/ui/LevelVerdict.h"

#include "game/player/KrakenData.h"

namespace game {

std::string Ordinal(int place) {
    const int tens = place % 100;
    const char* suffix = "th";
    // The last two digits decide first: 112 leaves 12 and keeps "th", while 21 falls through to
    // its last digit and gives "21st".
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string VerdictTitle(const LevelVerdict& verdict) {
    switch (verdict.cause) {
        case VerdictCause::TopLevel:
        case VerdictCause::LastAlive:
        case VerdictCause::FirstAtTimeUp:
            return "YOU WIN!";
        case VerdictCause::TimeUp:
            return "TIME'S UP";
        case VerdictCause::EatenBy:
            return "EATEN BY " + verdict.eater;
        case VerdictCause::LostToBoss:
            return "LOST TO A BOSS";
    }
    return "";
}

std::string VerdictDetail(const LevelVerdict& verdict) {
    std::string why;
    switch (verdict.cause) {
        case VerdictCause::TopLevel:
            why = "Top level reached";
            break;
        case VerdictCause::LastAlive:
            why = "Last kraken alive";
            break;
        case VerdictCause::FirstAtTimeUp:
            why = "First when time ran out";
            break;
        case VerdictCause::TimeUp:
            why = "Time ran out";
            break;
        case VerdictCause::EatenBy:
            why = "A bigger kraken caught you";
            break;
        case VerdictCause::LostToBoss:
            why = "Its blows took your last level";
            break;
    }
    // A place of 0 means unknown and is left out. The space after the escape also ends it, as a
    // hex escape takes in every hex digit that follows.
    if (verdict.place > 0) why += " \xC2\xB7 " + Ordinal(verdict.place) + " place";
    return why;
}

LevelVerdict PresentRulesVerdict(LevelResult result, const KrakenData& player, int topLevel,
                                 bool died, const KrakenData* eater, int place, bool timeUp) {
    LevelVerdict verdict;
    verdict.place = place;
    // Time is tested before level, so a leader at the top level when the clock runs out still gets
    // FirstAtTimeUp. Otherwise level 10 of 10 gives TopLevel and 7 of 10 LastAlive.
    if (result == LevelResult::Win && timeUp) {
        verdict.cause = VerdictCause::FirstAtTimeUp;
    } else if (result == LevelResult::Win) {
        verdict.cause = player.Level >= topLevel ? VerdictCause::TopLevel : VerdictCause::LastAlive;
    } else if (died && eater) {
        verdict.cause = VerdictCause::EatenBy;
        verdict.eater = eater->Nickname;
    } else if (died) {
        verdict.cause = VerdictCause::LostToBoss;
    } else {
        verdict.cause = VerdictCause::TimeUp;
    }
    return verdict;
}

LevelResult TimeUpResult(Difficulty difficulty, int place) {
    if (difficulty == Difficulty::Classic) return LevelResult::Lose;
    // An unknown place, 0, counts as a loss.
    return place == 1 ? LevelResult::Win : LevelResult::Lose;
}

}  // namespace game
