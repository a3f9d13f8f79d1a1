/*
 * Plays clips through an AudioSource in a stepped scene, first without an audio backend and then
 * with a fake one. Without a backend the source itself counts the clip's length against the
 * scene's time; with one, the backend's voice decides whether it still plays. The current backend
 * is static state shared by all sources, so TearDown sets it back to null for the next test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace {

engine::AudioClipPtr ClipOf(float seconds) {
    // At 1000 samples a second, 0.1 s gives 100 samples.
    return std::make_shared<engine::AudioClip>(
        "c", 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

// Counts what the sources asked for.
class FakeBackend : public engine::AudioBackend {
public:
    Voice Play(const engine::AudioClipPtr&, float v, bool) override {
        volume = v;
        // Voices count up from 1, which leaves 0 in playing to mean silence. Only the newest voice
        // is tracked, so stopping an older one changes nothing.
        playing = ++last;
        return last;
    }
    void Stop(Voice voice) override {
        if (voice == playing) playing = 0;
    }
    void SetVolume(Voice, float v) override { volume = v; }
    bool IsPlaying(Voice voice) const override { return voice == playing; }
    Voice last = 0, playing = 0;
    float volume = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = &scene_.CreateObject("Source").AddComponent<engine::AudioSource>();
        scene_.FlushCreated();
    }
    void TearDown() override {
        scene_.Teardown();
        engine::AudioBackend::SetCurrent(nullptr);
    }
    engine::Scene scene_;
    engine::AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, WithoutASoundCardAClipPlaysForItsLengthInRealTime) {
    source_->clip = ClipOf(0.1f);
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    scene_.Step(0.05);
    EXPECT_TRUE(source_->isPlaying());
    // The two steps add up to 0.11 s, just past the clip's 0.1 s.
    scene_.Step(0.06);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndNoClipPlaysNothing) {
    source_->clip = ClipOf(0.1f);
    source_->loop = true;
    source_->Play();
    scene_.Step(1.0);
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    source_->clip = nullptr;
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ABackendVoiceDecidesAndIsStoppedWithTheSourceOrItsObject) {
    FakeBackend backend;
    engine::AudioBackend::SetCurrent(&backend);
    source_->clip = ClipOf(0.1f);
    source_->volume = 0.4f;
    source_->Play();
    EXPECT_EQ(backend.volume, 0.4f);
    // Ten times the clip's length: without a backend the source would have finished by now.
    scene_.Step(1.0);
    EXPECT_TRUE(source_->isPlaying());  // the voice still plays
    source_->volume = 0.2f;
    // Setting the volume field does not reach a voice that is already playing; this call passes it
    // on.
    source_->ApplyVolume();
    EXPECT_EQ(backend.volume, 0.2f);
    source_->Play();  // a new play stops the old voice first
    EXPECT_EQ(backend.playing, 2u);
    source_->gameObject().SetActive(false);
    EXPECT_EQ(backend.playing, 0u);
    EXPECT_FALSE(source_->isPlaying());
}

}  // namespace
