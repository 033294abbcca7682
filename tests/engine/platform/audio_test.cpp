/*
 * Checks generated sound buffers first, then the clips made from them, then the player that gives
 * those clips voices on named sources. Buffers are judged by sample counts, peaks and zero
 * crossings, so nothing has to be heard. The player tests open SDL's dummy device, a driver that
 * does not exist, or no device at all. They then read back voice counts, a bound on the mix's
 * peak, or the list of recorded plays. Sources are created after Open, whether or not it
 * succeeded.
 */
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Synth.h"
#include "engine/services/LogCapture.h"
#include "tests/support/ScopedEnv.h"

namespace {

using eng::Audio;
using eng::Pcm;
using eng::SoundClip;
using eng::Waveform;
namespace Synth = eng::Synth;

// Estimates pitch by counting steps from below zero to zero or above, one per cycle of a plain
// wave. A wave that starts at zero gets no count for that first rise, and fewer than two samples
// give 0.
int RisingZeroCrossings(const Pcm& pcm) {
  int count = 0;
  for (size_t i = 1; i < pcm.samples.size(); ++i) count += pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0;
  return count;
}

// Largest absolute sample in the half-open range from..to. The end is cut to the buffer's length,
// and an empty range gives 0.
float Peak(const Pcm& pcm, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < to && i < pcm.samples.size(); ++i) peak = std::max(peak, std::fabs(pcm.samples[i]));
  return peak;
}

TEST(Synth, ToneHasTheRequestedLengthPitchAndEnvelope) {
  const Pcm tone = Synth::Tone(441, 0.5f, Waveform::Sine, {0.01f, 0.1f}, 0.5f);
  EXPECT_EQ(tone.samples.size(), 22050u);
  EXPECT_NEAR(RisingZeroCrossings(tone), 220, 2);  // 441 Hz over half a second
  EXPECT_LT(std::fabs(tone.samples.front()), 0.01f);
  EXPECT_LT(std::fabs(tone.samples.back()), 0.01f);
  // At 44100 samples a second this window skips the first 0.11 s and the last 0.16 s, so neither
  // the 0.01 s nor the 0.1 s envelope time affects the level.
  EXPECT_NEAR(Peak(tone, 5000, 15000), 0.5f, 0.01f);
  // 0.01 s is 441 samples, so a straight rise to 0.5 has reached only about 0.11 after 100.
  EXPECT_LT(Peak(tone, 0, 100), 0.15f);  // still rising through the attack
}

TEST(Synth, SweepGlidesBetweenItsPitches) {
  const Pcm sweep = Synth::Sweep(200, 2000, 1.0f, Waveform::Square, {0, 0}, 0.3f);
  // A tenth of the one-second sweep is 4410 samples. A linear glide averages 290 Hz here, about 29
  // crossings, and 1910 Hz in the last tenth, about 191.
  const Pcm firstTenth{{sweep.samples.begin(), sweep.samples.begin() + 4410}};
  const Pcm lastTenth{{sweep.samples.end() - 4410, sweep.samples.end()}};
  EXPECT_LT(RisingZeroCrossings(firstTenth), 35);   // around 290 Hz
  EXPECT_GT(RisingZeroCrossings(lastTenth), 180);   // around 1900 Hz
}

TEST(Synth, ConcatAndMixCombineLengths) {
  const Pcm a = Synth::Tone(300, 0.1f, Waveform::Triangle);
  const Pcm b = Synth::Tone(500, 0.25f, Waveform::Noise);
  EXPECT_EQ(Synth::Concat({&a, &b}).samples.size(), 4410u + 11025u);
  const Pcm mixed = Synth::Mix({&a, &b});
  ASSERT_EQ(mixed.samples.size(), 11025u);
  // Index 100 lies inside both inputs, so the mix must be their plain sum, with no scaling.
  EXPECT_FLOAT_EQ(mixed.samples[100], a.samples[100] + b.samples[100]);
  Pcm late = Synth::Silence(0.1f);
  // The offset of 0.2 s is sample 8820, past the 4410 samples of silence, so the target has to
  // grow to hold the gap and the whole tone.
  Synth::MixInto(late, a, 0.2f);
  EXPECT_EQ(late.samples.size(), 8820u + 4410u);
}

TEST(Synth, MusicLoopIsAFewBarsAndStaysInRange) {
  const Pcm loop = Synth::ArpeggioLoop();
  EXPECT_GE(loop.Seconds(), 8.0);
  EXPECT_LE(loop.Seconds(), 16.0);
  EXPECT_LE(Peak(loop, 0, loop.samples.size()), 1.0f);
  // The lower bound keeps a silent loop from passing the range check.
  EXPECT_GT(Peak(loop, 0, loop.samples.size()), 0.1f);
}

TEST(SoundClip, HoldsStereoSamplesOfItsPcm) {
  SoundClip clip("pop", Synth::Tone(880, 0.2f, Waveform::Sine));
  EXPECT_EQ(clip.Name(), "pop");
  EXPECT_NEAR(clip.Seconds(), 0.2, 1e-4);
  // From here only the moved-to clip is used; it must have kept the full length.
  const SoundClip moved = std::move(clip);
  EXPECT_NEAR(moved.Seconds(), 0.2, 1e-4);
}

TEST(Audio, DummyDeviceOpensAndRecordsEveryPlay) {
  Audio audio;
  ASSERT_TRUE(audio.Open({.dummyDevice = true, .record = true}));
  const SoundClip hit("hit", Synth::Tone(660, 0.05f, Waveform::Square));
  const SoundClip music("music-loop", Synth::ArpeggioLoop());
  const eng::AudioSource balls = audio.CreateSource("balls", 2);
  const eng::AudioSource ui = audio.CreateSource("ui");
  for (int i = 0; i < 3; ++i) audio.Play(balls, hit);  // more than its voices: the oldest is cut
  audio.Play(ui, hit);
  audio.PlayMusic(music);
  audio.PlayMusic(music);  // already looping: not restarted
  EXPECT_TRUE(audio.IsPlaying(balls));
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.SetVolume(balls, 0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(balls), 0.25f);
  audio.Pause(balls);
  EXPECT_FALSE(audio.IsPlaying(balls));
  audio.Resume(balls);
  audio.Stop(balls);
  EXPECT_FALSE(audio.IsPlaying(balls));
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());

  // Plays are listed in call order as clip and source name. The third hit appears although it cut
  // an older one, the repeated PlayMusic does not, and music goes under the source name "music".
  const std::vector<Audio::PlayedSound> expected = {
      {"hit", "balls"}, {"hit", "balls"}, {"hit", "balls"}, {"hit", "ui"}, {"music-loop", "music"}};
  EXPECT_EQ(audio.Played(), expected);
  audio.ClearPlayed();
  EXPECT_TRUE(audio.Played().empty());
}

// A big volley: brick hits pile up faster than they end. Every hit is heard (none is cut while
// the source has voices), and however many sound together the mix stays within full scale.
TEST(Audio, AVolleyOfHitsSoundsTogetherWithoutClipping) {
  Audio audio;
  ASSERT_TRUE(audio.Open({.dummyDevice = true}));
  // Two seconds is long enough for the hits to overlap. At 0.16 each, seven of them would add up
  // to 1.12 if nothing turned the mix down.
  const SoundClip hit("hit", Synth::Tone(1320, 2.0f, Waveform::Sine, eng::Envelope{0.001f, 1.9f}, 0.16f));
  const SoundClip loud("loud", Synth::Tone(440, 2.0f, Waveform::Square, eng::Envelope{0.001f, 1.9f}, 0.9f));
  const SoundClip music("music-loop", Synth::ArpeggioLoop());
  const eng::AudioSource bricks = audio.CreateSource("bricks");
  const eng::AudioSource other = audio.CreateSource("other");

  // A single hit plays at its own level.
  audio.Play(bricks, hit);
  EXPECT_NEAR(audio.MixPeakBound(), hit.Peak(), 0.01f);

  audio.PlayMusic(music);
  // Starts at 1 because one hit is already sounding, so the last pass fills the final voice.
  for (int i = 1; i < Audio::kDefaultVoices; ++i) {
    audio.Play(bricks, hit);
    EXPECT_EQ(audio.PlayingVoices(bricks), i + 1);
    EXPECT_LE(audio.MixPeakBound(), 1.0f) << i + 1 << " hits";
  }
  // Past its voices the oldest gives way; other sources and louder sounds still fit.
  audio.Play(bricks, hit);
  EXPECT_EQ(audio.PlayingVoices(bricks), Audio::kDefaultVoices);
  // Four of these alone would sum to 3.6 at full level.
  for (int i = 0; i < 4; ++i) audio.Play(other, loud);
  EXPECT_LE(audio.MixPeakBound(), 1.0f);
  EXPECT_GT(audio.MixPeakBound(), 0.8f);  // turned down together, not silenced
}

TEST(Audio, WithoutADeviceStaysSilentButStillRecords) {
  const testsupport::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  // Created before Open so that the line logged by the failure is caught.
  eng::LogCapture capture;
  Audio audio;
  EXPECT_FALSE(audio.Open({.record = true}));
  EXPECT_FALSE(audio.IsOn());
  EXPECT_EQ(capture.Lines().size(), 1u);
  const SoundClip hit("hit", Synth::Tone(660, 0.05f, Waveform::Square));
  const eng::AudioSource source = audio.CreateSource("balls");
  audio.Play(source, hit);
  audio.Pause(source);
  audio.SetVolume(source, 0.5f);
  audio.PlayMusic(hit);
  audio.PauseMusic();
  audio.Play({42}, hit);  // an unknown source is ignored
  EXPECT_FALSE(audio.IsPlaying(source));
  // Requests are recorded under their source names even with no device, while the play on the
  // unknown source leaves no entry.
  EXPECT_EQ(audio.Played(), (std::vector<Audio::PlayedSound>{{"hit", "balls"}, {"hit", "music"}}));
}

TEST(Audio, DisabledNeverTouchesTheDevice) {
  Audio audio;
  EXPECT_FALSE(audio.Open({.enabled = false}));
  const SoundClip hit("hit", Synth::Tone(660, 0.05f, Waveform::Square));
  audio.Play(audio.CreateSource("ui"), hit);
  EXPECT_TRUE(audio.Played().empty());  // not recording
}

}  // namespace
