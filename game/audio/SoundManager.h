#pragma once

#include <functional>
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace game {

class SoundManager : public engine::Component {
public:
    // Global switches, set from the profile; a looping sound stops at its next check.
    static inline bool CanPlayMusic = true;
    static inline bool CanPlaySounds = true;

    static inline engine::Event<SoundType> PlaySomeSoundOnce{"SoundManager.PlaySomeSoundOnce"};
    static inline engine::Event<SoundType, std::function<bool()>> PlaySomeSoundContinuous{
        "SoundManager.PlaySomeSoundContinuous"};
    static inline engine::Event<SoundType> StopSomeSoundNow{"SoundManager.StopSomeSoundNow"};
    static inline engine::Event<> StopAllSoundNow{"SoundManager.StopAllSoundNow"};
    static inline engine::Event<> StopAllSoundWithoutMelodyNow{
        "SoundManager.StopAllSoundWithoutMelodyNow"};
};

}  // namespace game
