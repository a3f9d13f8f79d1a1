/*
 * Creates the sound manager's object with a child that holds its audio sources, and gives the
 * manager a template for making more. The manager keeps the address of `sounds`, which must
 * outlive it.
 */
#include "game/scene/BuildAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioSourceObject.h"

namespace game {

SoundManager& BuildAudio(engine::Scene& scene, const SoundsStorage& sounds) {
    engine::GameObject& root = scene.CreateObject("SoundManager");
    engine::GameObject& pool = scene.CreateObject("AudioSources", &root);
    SoundManager& manager = root.AddComponent<SoundManager>();
    manager.soundStorageSO = &sounds;
    manager.audioParent = &pool;
    manager.audioSourcePrefab = [](engine::Scene& s,
                                   engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = s.CreateObject("AudioSource", parent);
        engine::AudioSource& source = o.AddComponent<engine::AudioSource>();
        // The wrapper needs the source's address, so the source is added first, on the same
        // object.
        o.AddComponent<AudioSourceObject>().audioSource = &source;
        return o;
    };
    return manager;
}

}  // namespace game
