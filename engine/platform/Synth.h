#pragma once
#include <initializer_list>
#include <vector>

namespace eng {

inline constexpr int kSynthSampleRate = 44100;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Loudness ramps of a tone, in seconds: up from silence at the start, down to silence at the end.
struct Envelope {
  float attackSeconds = 0.005f;
  float decaySeconds = 0.05f;
};

/// Mono samples from -1 to 1 at kSynthSampleRate.
struct Pcm {
  std::vector<float> samples;
  [[nodiscard]] double Seconds() const { return static_cast<double>(samples.size()) / kSynthSampleRate; }
};

/// A tiny synthesiser for the game's sound effects and music; every call is deterministic.
namespace Synth {
[[nodiscard]] int SampleCount(float seconds);
[[nodiscard]] float NoteHz(int midiNote);
[[nodiscard]] Pcm Silence(float seconds);
[[nodiscard]] Pcm Tone(float hz, float seconds, Waveform wave, Envelope envelope = {}, float volume = 0.5f);
/// A tone whose pitch glides from `startHz` to `endHz` over its length.
[[nodiscard]] Pcm Sweep(float startHz, float endHz, float seconds, Waveform wave, Envelope envelope = {},
                        float volume = 0.5f);
/// One after another.
[[nodiscard]] Pcm Concat(std::initializer_list<const Pcm*> parts);
/// Sounding together; as long as the longest part.
[[nodiscard]] Pcm Mix(std::initializer_list<const Pcm*> parts);
/// Adds `layer` into `target` starting `atSeconds` in, lengthening `target` when needed.
void MixInto(Pcm& target, const Pcm& layer, float atSeconds, float gain = 1.0f);
/// A calm four-bar loop (C, Am, F, G arpeggios over a soft bass), about ten seconds, seamless when repeated.
[[nodiscard]] Pcm ArpeggioLoop();
}  // namespace Synth

}  // namespace eng
