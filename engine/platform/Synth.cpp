/*
 * Computes mono sample buffers from a running phase, a wave shape and a loudness envelope. Sweep
 * generates the sound, Tone is a sweep between equal pitches, and MixInto layers the results.
 * Lengths and offsets both go through SampleCount, so they round alike. Mixing adds without
 * clamping, so the volumes of overlapping layers must sum to 1 or less to stay in range.
 */
#include "engine/platform/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::Synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, not radians; just its fraction matters. Noise ignores it and advances
// noiseState once per call.
float Wave(Waveform wave, double phase, uint32_t& noiseState) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * cycle));
    case Waveform::Square: return cycle < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
    case Waveform::Saw: return static_cast<float>(2 * cycle - 1);
    case Waveform::Noise:
      noiseState = noiseState * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly, and dividing by 2^23 maps them to -1 up to just below
      // 1.
      return static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

// The lower ramp wins, so overlapping ramps meet without a jump: with 0.08 s each way, a 0.1 s
// tone peaks at 0.05 / 0.08 = 0.625. A zero ramp is skipped, which avoids dividing by zero.
float EnvelopeAt(const Envelope& envelope, int index, int count) {
  const float t = static_cast<float>(index) / kSynthSampleRate;
  const float left = static_cast<float>(count - index) / kSynthSampleRate;
  float gain = 1;
  if (envelope.attackSeconds > 0) gain = std::min(gain, t / envelope.attackSeconds);
  if (envelope.decaySeconds > 0) gain = std::min(gain, left / envelope.decaySeconds);
  return std::clamp(gain, 0.0f, 1.0f);
}
}  // namespace

int SampleCount(float seconds) { return seconds > 0 ? static_cast<int>(std::lround(seconds * kSynthSampleRate)) : 0; }

// Note 69 is 440 Hz and 12 semitones double the pitch, so note 57 gives 220 Hz.
float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

Pcm Silence(float seconds) { return Pcm{std::vector<float>(SampleCount(seconds), 0.0f)}; }

Pcm Sweep(float startHz, float endHz, float seconds, Waveform wave, Envelope envelope, float volume) {
  const int count = SampleCount(seconds);
  Pcm pcm{std::vector<float>(count)};
  // The fixed seed makes noise repeat exactly between calls.
  uint32_t noiseState = 0x2545F491u;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 lets the last sample reach endHz; a single sample would divide by
    // zero.
    const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    const double hz = startHz + (endHz - startHz) * progress;
    pcm.samples[i] = volume * EnvelopeAt(envelope, i, count) * Wave(wave, phase, noiseState);
    // Summing phase keeps the glide true. Multiplying the current pitch by elapsed time would make
    // a 200 to 400 Hz sweep end near 600 Hz.
    phase += hz / kSynthSampleRate;
  }
  return pcm;
}

Pcm Tone(float hz, float seconds, Waveform wave, Envelope envelope, float volume) {
  return Sweep(hz, hz, seconds, wave, envelope, volume);
}

Pcm Concat(std::initializer_list<const Pcm*> parts) {
  Pcm out;
  for (const Pcm* part : parts) out.samples.insert(out.samples.end(), part->samples.begin(), part->samples.end());
  return out;
}

Pcm Mix(std::initializer_list<const Pcm*> parts) {
  Pcm out;
  for (const Pcm* part : parts) MixInto(out, *part, 0);
  return out;
}

void MixInto(Pcm& target, const Pcm& layer, float atSeconds, float gain) {
  const size_t offset = static_cast<size_t>(SampleCount(atSeconds));
  if (target.samples.size() < offset + layer.samples.size()) target.samples.resize(offset + layer.samples.size(), 0);
  for (size_t i = 0; i < layer.samples.size(); ++i) target.samples[offset + i] += gain * layer.samples[i];
}

Pcm ArpeggioLoop() {
  constexpr float kBeatSeconds = 60.0f / 96.0f;
  constexpr float kStepSeconds = kBeatSeconds / 2;  // eighth notes
  constexpr int kStepsPerBar = 8;
  // Chord tones (MIDI) of C, Am, F and G, and the order the arpeggio walks them.
  constexpr int kChords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
  constexpr int kPattern[kStepsPerBar] = {0, 1, 2, 3, 2, 1, 2, 1};

  // 32 steps of 0.3125 s make 10 s, or 441000 samples.
  Pcm loop = Silence(4 * kStepsPerBar * kStepSeconds);
  for (int bar = 0; bar < 4; ++bar) {
    const float barStart = static_cast<float>(bar * kStepsPerBar) * kStepSeconds;
    for (int step = 0; step < kStepsPerBar; ++step) {
      const float hz = Synth::NoteHz(kChords[bar][kPattern[step]]);
      // Each note stops at 95% of its step, before the next begins, and its long decay gives a
      // plucked sound. The peak with the bass stays within 0.16 + 0.3 = 0.46.
      const Pcm note = Tone(hz, kStepSeconds * 0.95f, Waveform::Triangle, {0.01f, kStepSeconds * 0.9f}, 0.16f);
      MixInto(loop, note, barStart + static_cast<float>(step) * kStepSeconds);
    }
    // The first chord tone, two octaves down, is held for two beats, twice per bar.
    const float bassHz = Synth::NoteHz(kChords[bar][0] - 24);
    for (int half = 0; half < 2; ++half) {
      const float length = kBeatSeconds * 2 * 0.97f;
      const Pcm bass = Tone(bassHz, length, Waveform::Sine, {0.03f, length * 0.8f}, 0.3f);
      MixInto(loop, bass, barStart + static_cast<float>(half) * kBeatSeconds * 2);
    }
  }
  // Rounding of note starts may spill a few samples past four bars; the loop must stay exact.
  loop.samples.resize(SampleCount(4 * kStepsPerBar * kStepSeconds));
  return loop;
}

}  // namespace eng::Synth
