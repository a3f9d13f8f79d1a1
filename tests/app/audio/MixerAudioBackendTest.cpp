#include "app/audio/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include <SDL.h>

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
    EXPECT_TRUE(backend_->Paused());
    EXPECT_TRUE(backend_->IsPlaying(voice)) << "a held voice has not ended";
    backend_->SetPaused(false);
    EXPECT_FALSE(backend_->Paused());

    backend_->Stop(voice);
    EXPECT_FALSE(backend_->IsPlaying(voice));
    EXPECT_FALSE(backend_->IsPlaying(voice + 1)) << "a voice never handed out";
}

// A hold must not hang on the mixer's millisecond clock, which reads 0 right after the audio
// opened, nor let through a voice started while held. Held voices outlive their own length
// however long the wait; once let go they end.
TEST_F(MixerAudioBackendTest, HeldVoicesOutliveTheirLengthAndEndOnceLetGo) {
    const auto before = backend_->Play(Tone(0.1f), 1.0f, false);
    backend_->SetPaused(true);
    const auto during = backend_->Play(Tone(0.1f), 1.0f, false);
    ASSERT_NE(before, 0u);
    ASSERT_NE(during, 0u);

    SDL_Delay(300);
    EXPECT_TRUE(backend_->IsPlaying(before)) << "a voice playing when the hold came";
    EXPECT_TRUE(backend_->IsPlaying(during)) << "a voice started during the hold";

    backend_->SetPaused(false);
    for (int waited = 0;
         waited < 5000 && (backend_->IsPlaying(before) || backend_->IsPlaying(during));
         waited += 10)
        SDL_Delay(10);
    EXPECT_FALSE(backend_->IsPlaying(before));
    EXPECT_FALSE(backend_->IsPlaying(during));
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
