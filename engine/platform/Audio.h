#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Synth.h"

struct Mix_Chunk;

namespace eng {

/// A sound ready for the mixer: 16-bit stereo samples at kSynthSampleRate, owned by the clip.
/// Keep a clip alive while it may be playing; destroying it stops it.
class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(std::string name, const Pcm& pcm);
  ~SoundClip();
  SoundClip(SoundClip&& other) noexcept;
  SoundClip& operator=(SoundClip&& other) noexcept;
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] double Seconds() const;
  [[nodiscard]] bool IsEmpty() const { return samples_.empty(); }
  /// The loudest sample, 0 to 1 of full scale.
  [[nodiscard]] float Peak() const { return peak_; }

 private:
  friend class Audio;
  Mix_Chunk* Chunk() const;  // made on first play, once the mixer is open

  std::string name_;
  std::vector<int16_t> samples_;  // interleaved left, right
  float peak_ = 0;
  mutable Mix_Chunk* chunk_ = nullptr;
};

/// How the audio opens.
struct AudioDef {
  bool enabled = true;       ///< false: stay silent without touching the sound device
  bool dummyDevice = false;  ///< open SDL's silent "dummy" device (headless runs)
  bool record = false;       ///< keep a list of every sound played (for tests)
};

/// A group of mixer voices that plays clips over each other; stays valid while its Audio lives.
struct AudioSource {
  int id = -1;
  [[nodiscard]] bool IsValid() const { return id >= 0; }
};

/// The mixer: sources of overlapping sound effects and one looping music channel.
/// With no sound device every call still works and nothing is heard. The mix never clips: when
/// the sounds playing together could add up past full scale, every effect is turned down alike
/// until they fit (the music keeps its level).
class Audio {
 public:
  /// One entry of the recording: which clip started on which source ("music" for the music).
  struct PlayedSound {
    std::string clip;
    std::string source;
    bool operator==(const PlayedSound&) const = default;
  };

  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Opens the mixer at 44100 Hz stereo; without a device logs one line and stays silent. Returns IsOn().
  bool Open(const AudioDef& def);
  void Close();
  [[nodiscard]] bool IsOn() const { return on_; }

  /// A new source that can sound `voices` clips at once (the oldest is cut when all are busy).
  AudioSource CreateSource(std::string name, int voices = kDefaultVoices);
  static constexpr int kDefaultVoices = 16;
  void Play(AudioSource source, const SoundClip& clip);
  /// Volume from 0 to 1.
  void SetVolume(AudioSource source, float volume);
  [[nodiscard]] float Volume(AudioSource source) const;
  void Pause(AudioSource source);
  void Resume(AudioSource source);
  void Stop(AudioSource source);
  [[nodiscard]] bool IsPlaying(AudioSource source) const;

  /// Loops `clip` on the music channel until stopped; a clip already looping is left alone.
  void PlayMusic(const SoundClip& clip);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);
  [[nodiscard]] bool IsMusicPlaying() const;

  /// How many clips of a source are sounding now.
  [[nodiscard]] int PlayingVoices(AudioSource source) const;
  /// The loudest the mix can get now, 0 to 1 of full scale: the peaks of everything playing at
  /// their mixer volumes, added up.
  [[nodiscard]] float MixPeakBound() const;

  void SetRecording(bool on) { recording_ = on; }
  [[nodiscard]] const std::vector<PlayedSound>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  struct Source {
    std::string name;
    int firstChannel = 0;
    int voices = 0;
    float volume = 1;
    bool paused = false;
  };
  const Source* Find(AudioSource source) const;
  Source* Find(AudioSource source);
  void Record(const SoundClip& clip, const std::string& source);
  void SetPaused(AudioSource source, bool paused);
  void ApplyVolume(const Source& source) const;
  /// Turns every playing effect down alike so that the mix stays within full scale.
  void Rebalance();
  /// `sum` plus the peak of every effect sounding now, each times `weight(source, channel)`.
  template <class Weight>
  [[nodiscard]] float AddPlayingPeaks(float sum, Weight&& weight) const;

  bool on_ = false;
  bool opened_ = false;
  bool recording_ = false;
  std::vector<Source> sources_;
  int channelCount_ = 1;  // channel 0 is the music's
  float musicVolume_ = 1;
  const SoundClip* music_ = nullptr;  // which clip loops, for "already playing"; not read after its start
  float musicPeak_ = 0;               // its peak, kept: the clip is the caller's and may go first
  std::vector<float> channelPeak_;  // peak of the clip last started on each channel
  float effectsGain_ = 1;
  std::vector<PlayedSound> played_;
};

}  // namespace eng
