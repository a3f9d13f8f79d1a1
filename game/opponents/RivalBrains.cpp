/*
 * Builds a rival's brain as a chain in which each outer brain owns the next, with the prop seeker
 * innermost in every kind.
 */
#include "game/opponents/RivalBrains.h"

#include "game/opponents/HunterBrain.h"
#include "game/opponents/NearPropBrain.h"
#include "game/opponents/WaryBrain.h"

namespace game {

std::unique_ptr<BotBrain> MakeRivalBrain(BrainKind kind, const DifficultyBalance& eyes) {
    std::unique_ptr<BotBrain> seeker = std::make_unique<NearPropBrain>(eyes);
    switch (kind) {
        case BrainKind::PropSeeker:
            return seeker;
        case BrainKind::Hunter:
            return std::make_unique<HunterBrain>(eyes, std::move(seeker));
        case BrainKind::Wary:
            return std::make_unique<WaryBrain>(eyes, std::move(seeker));
        case BrainKind::WaryHunter:
            // The wary brain is outermost, so it looks for danger before the hunter is asked for a
            // target.
            return std::make_unique<WaryBrain>(
                eyes, std::make_unique<HunterBrain>(eyes, std::move(seeker)));
    }
    return seeker;
}

}  // namespace game
