/*
 * Plays a scene object's clips through whichever mixer is installed, or a silent one when there is
 * none. Looping playback goes to the mixer's music channel; the rest goes to a source that Bind
 * makes on demand and makes again after a mixer change. PlayOneShot uses that source even when
 * loop is set.
 */
#include "engine/ui/SoundSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

Audio* gOutput = nullptr;

// Never opened: every call is accepted and nothing sounds.
Audio& SilentAudio() {
  static Audio silent;
  return silent;
}

}  // namespace

Audio& AudioOutput() { return gOutput ? *gOutput : SilentAudio(); }
void SetAudioOutput(Audio* audio) { gOutput = audio; }

void SoundSource::Awake() { Bind(); }

AudioSource SoundSource::Bind() {
  Audio& output = AudioOutput();
  // The mixer may have been swapped since (a test installing a recording one): follow it.
  if (audio_ != &output || !source_.IsValid()) {
    audio_ = &output;
    source_ = output.CreateSource(gameObject() ? gameObject()->name() : std::string("SoundSource"), voices);
    // volume_ outlives the mixer's source, so a remade source gets the earlier setting back here.
    output.SetVolume(source_, volume_);
  }
  return source_;
}

void SoundSource::Play() {
  if (!clip) return;
  if (loop) {
    // The music channel is shared, so another looping source may have left its own volume on it.
    AudioOutput().SetMusicVolume(volume_);
    AudioOutput().PlayMusic(*clip);
  } else {
    AudioOutput().Play(Bind(), *clip);
  }
}

void SoundSource::PlayOneShot(const SoundClip& c) { AudioOutput().Play(Bind(), c); }

void SoundSource::Pause() {
  if (loop)
    AudioOutput().PauseMusic();
  else
    AudioOutput().Pause(Bind());
}

void SoundSource::UnPause() {
  if (loop)
    AudioOutput().ResumeMusic();
  else
    AudioOutput().Resume(Bind());
}

void SoundSource::Stop() {
  if (loop)
    AudioOutput().StopMusic();
  else
    AudioOutput().Stop(Bind());
}

void SoundSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (loop)
    AudioOutput().SetMusicVolume(volume_);
  else
    AudioOutput().SetVolume(Bind(), volume_);
}

bool SoundSource::isPlaying() const {
  if (loop) return AudioOutput().IsMusicPlaying();
  // A const query cannot Bind, so a source made on an earlier mixer counts as not playing and its
  // handle never reaches the new one.
  return audio_ == &AudioOutput() && AudioOutput().IsPlaying(source_);
}

}  // namespace eng
