#include "app/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include <SDL_mixer.h>

namespace {

engine::AudioClipPtr Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(22050 * seconds), 0.25f);
    return std::make_shared<engine::AudioClip>("tone", 22050, std::move(samples));
}

// SDL's dummy driver mixes without a sound card, so voices play and end as they would.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend_ = app::MixerAudioBackend::Open(warnings_);
        if (!backend_) GTEST_SKIP() << "no dummy audio: " << warnings_.str();
    }
    std::ostringstream warnings_;
    std::unique_ptr<app::MixerAudioBackend> backend_;
};

TEST_F(MixerAudioBackendTest, AVoicePlaysUntilStoppedAndAPauseHoldsItWithoutEndingIt) {
    const auto voice = backend_->Play(Tone(0.5f), 1.0f, true);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend_->IsPlaying(voice));

    backend_->SetPaused(true);
    EXPECT_GT(Mix_Paused(-1), 0);
    EXPECT_TRUE(backend_->IsPlaying(voice)) << "a held voice has not ended";
    backend_->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);

    backend_->Stop(voice);
    EXPECT_FALSE(backend_->IsPlaying(voice));
    EXPECT_FALSE(backend_->IsPlaying(voice + 1)) << "a voice never handed out";
}

TEST(MixerAudioBackendOpenTest, WithoutADeviceItSaysSoOnceAndGivesNothing) {
    ::setenv("SDL_AUDIODRIVER", "none_such", 1);
    std::ostringstream warnings;
    EXPECT_EQ(app::MixerAudioBackend::Open(warnings), nullptr);
    const std::string text = warnings.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("playing silently"), std::string::npos) << text;
}

}  // namespace
