#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Audio.h"

/// An audio source on a scene object: plays clips over each other, or one looping clip
/// (a looping source is the music: it plays on the mixer's music channel).
/// Goes through the host's mixer (silent when there is none).
namespace eng {

class SoundSource : public Component {
 public:
  const SoundClip* clip = nullptr;
  bool loop = false;
  int voices = Audio::kDefaultVoices;

  void Awake() override;
  void Play();
  void PlayOneShot(const SoundClip& c);
  void Pause();
  void UnPause();
  void Stop();
  void SetVolume(float v);
  [[nodiscard]] float volume() const { return volume_; }
  [[nodiscard]] bool isPlaying() const;

 private:
  /// The source on the current mixer, made again if the mixer changed.
  AudioSource Bind();

  Audio* audio_ = nullptr;
  AudioSource source_;
  float volume_ = 1;
};

/// The mixer the sources play through; the host installs it (tests may install a recording one).
[[nodiscard]] Audio& AudioOutput();
void SetAudioOutput(Audio* audio);

}  // namespace eng
