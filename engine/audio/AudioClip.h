#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as mono float samples in [-1, 1]. Clips are shared by pointer and never change once
// made, so a backend may cache what it converted them to by the clip's address.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, int rate, std::vector<float> data)
        : name(std::move(clipName)), sampleRate(rate), samples(std::move(data)) {}

    // A clip for a run that plays no sound: it lasts as long as the one made from the same
    // recipe, but holds no samples.
    static AudioClip Unheard(std::string clipName, int rate, std::size_t frames) {
        AudioClip clip(std::move(clipName), rate, {});
        clip.unheardFrames_ = frames;
        return clip;
    }

    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    std::size_t frames() const { return samples.empty() ? unheardFrames_ : samples.size(); }
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }

private:
    std::size_t unheardFrames_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
