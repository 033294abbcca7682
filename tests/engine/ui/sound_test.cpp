/*
 * Checks that sound sources send their plays to whichever audio output is installed, with a
 * recording mixer standing in for a device. The tests add sources to the fixture's scene, install
 * the recorder at a chosen moment and compare its list of clip and source names. The output is
 * global, so the fixture clears it in TearDown, before the recorder is destroyed.
 */
#include "engine/ui/SoundSource.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Synth.h"

namespace {

using eng::Audio;
using eng::SoundClip;
using eng::SoundSource;

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override { recorder.SetRecording(true); }
  void TearDown() override { eng::SetAudioOutput(nullptr); }

  SoundSource* AddSource(const char* name, bool loop = false) {
    auto* source = scene.CreateObject(name)->AddComponent<SoundSource>();
    source->loop = loop;
    return source;
  }

  Audio recorder;  // never opened: records what would sound
  eng::Scene scene;
  SoundClip hit{"hit", eng::Synth::Tone(440, 0.05f, eng::Waveform::Square)};
  SoundClip tune{"tune", eng::Synth::Tone(220, 0.2f, eng::Waveform::Sine)};
};

TEST_F(Sounds, EffectsPlayOnTheirSourceAndALoopIsTheMusic) {
  eng::SetAudioOutput(&recorder);
  SoundSource* effects = AddSource("Effects");
  SoundSource* music = AddSource("Music", true);
  effects->clip = &hit;
  music->clip = &tune;
  effects->Play();
  effects->PlayOneShot(tune);
  music->Play();
  // A looping source is listed as "music", not under its object's name "Music". A one-shot is
  // listed under the source that played it, whatever that source's own clip is.
  EXPECT_EQ(recorder.Played(), (std::vector<Audio::PlayedSound>{{"hit", "Effects"}, {"tune", "Effects"},
                                                                {"tune", "music"}}));
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());

  // Volume is capped at 1, so 2 reads back as 1.
  effects->SetVolume(2);
  EXPECT_EQ(effects->volume(), 1);
}

TEST_F(Sounds, SourceFollowsTheMixerInstalledLater) {
  SoundSource* effects = AddSource("Effects");  // made on the silent mixer
  effects->clip = &hit;
  effects->Play();
  eng::SetAudioOutput(&recorder);
  effects->SetVolume(0.25f);
  effects->Play();
  // The play made before the recorder was installed is neither recorded nor replayed afterwards.
  EXPECT_EQ(recorder.Played(), (std::vector<Audio::PlayedSound>{{"hit", "Effects"}}));
}

TEST_F(Sounds, WithoutAClipOrAMixerNothingHappens) {
  SoundSource* effects = AddSource("Effects");
  effects->Play();
  effects->Pause();
  effects->UnPause();
  effects->Stop();
  EXPECT_FALSE(effects->isPlaying());
  eng::SetAudioOutput(&recorder);
  effects->Play();
  EXPECT_TRUE(recorder.Played().empty());
}

}  // namespace
