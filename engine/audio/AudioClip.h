#pragma once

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

    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
