/*
 * Keeps one shared backend pointer that starts at, and falls back to, a static silent backend.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {

NullAudioBackend nullBackend;
AudioBackend* current = &nullBackend;

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *current;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    current = backend ? backend : &nullBackend;
}

}  // namespace engine
