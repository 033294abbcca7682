#include "play/SpeakerSounds.h"

#include <cstddef>

namespace game::sounds {
using eng::Envelope;
using eng::Pcm;
using eng::Waveform;
namespace Synth = eng::Synth;

namespace {
/// Notes one after another, each `seconds` long, with the last one held `lastSeconds`.
Pcm Melody(std::initializer_list<int> notes, float seconds, float lastSeconds, Waveform wave, float volume) {
  Pcm out;
  float at = 0;
  std::size_t i = 0;
  for (int note : notes) {
    bool last = ++i == notes.size();
    float length = last ? lastSeconds : seconds;
    Pcm tone = Synth::Tone(Synth::NoteHz(note), length, wave, Envelope{0.004f, length * 0.6f}, volume);
    Synth::MixInto(out, tone, at);
    at += seconds;
  }
  return out;
}
}  // namespace

// A quick downward "pew".
Pcm Shoot() { return Synth::Sweep(880, 420, 0.09f, Waveform::Square, Envelope{0.003f, 0.06f}, 0.22f); }

// A soft, very short wooden tick.
Pcm HitBrick() { return Synth::Tone(1320, 0.035f, Waveform::Sine, Envelope{0.001f, 0.03f}, 0.16f); }

// Two bright rising notes.
Pcm GetStar() { return Melody({88, 95}, 0.06f, 0.12f, Waveform::Triangle, 0.35f); }

// A shimmering two-note chime with its octave: the ball's second life.
Pcm HitDoubleLife() {
  Pcm low = Melody({76, 83}, 0.08f, 0.22f, Waveform::Sine, 0.3f);
  Pcm high = Melody({88, 95}, 0.08f, 0.22f, Waveform::Sine, 0.12f);
  return Synth::Mix({&low, &high});
}

// One pitch splitting into two gliding apart.
Pcm HitFaker() {
  Pcm up = Synth::Sweep(600, 1000, 0.16f, Waveform::Triangle, Envelope{0.003f, 0.08f}, 0.25f);
  Pcm down = Synth::Sweep(600, 360, 0.16f, Waveform::Triangle, Envelope{0.003f, 0.08f}, 0.25f);
  return Synth::Mix({&up, &down});
}

// A buzzing zap that falls fast.
Pcm HitLaser() {
  Pcm zap = Synth::Sweep(2200, 180, 0.2f, Waveform::Saw, Envelope{0.002f, 0.1f}, 0.2f);
  Pcm hiss = Synth::Tone(1, 0.06f, Waveform::Noise, Envelope{0.001f, 0.05f}, 0.08f);
  return Synth::Mix({&zap, &hiss});
}

// A short rising fanfare: C E G C.
Pcm NewCheckPoint() {
  Pcm lead = Melody({72, 76, 79, 84}, 0.11f, 0.4f, Waveform::Square, 0.16f);
  Pcm body = Melody({60, 64, 67, 72}, 0.11f, 0.4f, Waveform::Triangle, 0.22f);
  return Synth::Mix({&lead, &body});
}

// A longer fanfare ending on a full chord.
Pcm Win() {
  Pcm run = Melody({67, 72, 76, 79, 76, 79}, 0.12f, 0.12f, Waveform::Square, 0.15f);
  Pcm c1 = Synth::Tone(Synth::NoteHz(72), 0.7f, Waveform::Triangle, Envelope{0.01f, 0.5f}, 0.2f);
  Pcm c2 = Synth::Tone(Synth::NoteHz(76), 0.7f, Waveform::Triangle, Envelope{0.01f, 0.5f}, 0.16f);
  Pcm c3 = Synth::Tone(Synth::NoteHz(84), 0.7f, Waveform::Square, Envelope{0.01f, 0.5f}, 0.1f);
  Pcm chord = Synth::Mix({&c1, &c2, &c3});
  Synth::MixInto(run, chord, 0.72f);
  return run;
}

Pcm MusicLoop() { return Synth::ArpeggioLoop(); }

}  // namespace game::sounds
