/*
 * Plays sound effects and one looping music clip through SDL_mixer. Channel 0 carries the music,
 * and each source owns a block of channels after it, grouped under the source's id. Sources with
 * their volume and paused state outlive the device, so they can be made before Open and are set up
 * again by a later one. Starting a clip notes its peak, and the peaks of the busy channels give
 * one shared gain that holds the effects within what the music leaves free. While the mixer is
 * closed, calls only keep this state and the recording.
 */
#include "engine/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/SoundDriverMessages.h"
#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr int kMusicChannel = 0;
// Mix_OpenAudioDevice counts this in sample frames, so one buffer lasts about 23 ms at 44100 Hz.
constexpr int kChunkBytes = 1024;
constexpr char kMusicSourceName[] = "music";


// Rounds to the nearest mixer step: 0.3 of 128 is 38.4 and gives 38.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SoundClip::SoundClip(std::string name, const Pcm& pcm) : name_(std::move(name)) {
  samples_.reserve(pcm.samples.size() * 2);
  for (float sample : pcm.samples) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Taken after clamping, so the peak is at most 1 and matches what is really stored.
    peak_ = std::max(peak_, std::fabs(clamped));
    const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    // The mono sample is written twice, for left and right.
    samples_.push_back(value);
    samples_.push_back(value);
  }
}

SoundClip::~SoundClip() {
  // The chunk only points into samples_, so it has to go while the samples still exist.
  // Mix_FreeChunk also halts a channel that is playing it.
  if (chunk_) Mix_FreeChunk(chunk_);
}

SoundClip::SoundClip(SoundClip&& other) noexcept
    : name_(std::move(other.name_)), samples_(std::move(other.samples_)), peak_(other.peak_), chunk_(other.chunk_) {
  other.chunk_ = nullptr;
}

SoundClip& SoundClip::operator=(SoundClip&& other) noexcept {
  if (this != &other) {
    // Freed before samples_ is replaced, since the old chunk points into the old buffer.
    if (chunk_) Mix_FreeChunk(chunk_);
    name_ = std::move(other.name_);
    samples_ = std::move(other.samples_);
    peak_ = other.peak_;
    chunk_ = other.chunk_;
    other.chunk_ = nullptr;
  }
  return *this;
}

// Two stored samples make one frame: 88200 samples are 44100 frames, one second.
double SoundClip::Seconds() const { return static_cast<double>(samples_.size() / 2) / kSynthSampleRate; }

Mix_Chunk* SoundClip::Chunk() const {
  // Mix_QuickLoad_RAW does not copy the samples. If it fails, chunk_ stays null and the next play
  // tries again.
  if (!chunk_ && !samples_.empty())
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples_.data())),
                               static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
  return chunk_;
}

Audio::~Audio() { Close(); }

bool Audio::Open(const AudioDef& def) {
  Close();
  // Set before the early returns, so a silent run still records.
  recording_ = def.record;
  if (!def.enabled) {
    Log::Info("Audio: off; the game stays silent");
    return false;
  }
  QuietSoundDriverMessages();
  if (def.dummyDevice) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (def.dummyDevice) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later Open picks its own device
  if (!started) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game stays silent");
    return false;
  }
  // Set before the mixer opens, so that Close shuts the audio subsystem down again if opening
  // fails.
  opened_ = true;
  // No format changes allowed: SDL converts, so the clips' 16-bit stereo samples always fit.
  if (Mix_OpenAudioDevice(kSynthSampleRate, AUDIO_S16SYS, 2, kChunkBytes, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); the game stays silent");
    Close();
    return false;
  }
  on_ = true;
  channelCount_ = 1;
  // Sources of 16 and 4 voices hold channels 1 to 16 and 17 to 20, which makes 21 channels.
  for (const Source& source : sources_) channelCount_ = std::max(channelCount_, source.firstChannel + source.voices);
  Mix_AllocateChannels(channelCount_);
  channelPeak_.assign(static_cast<size_t>(channelCount_), 0.0f);
  effectsGain_ = 1;
  // Keeps channel 0 out of SDL_mixer's own search for a free channel.
  Mix_ReserveChannels(1);
  for (size_t id = 0; id < sources_.size(); ++id) {
    const Source& source = sources_[id];
    Mix_GroupChannels(source.firstChannel, source.firstChannel + source.voices - 1, static_cast<int>(id));
    ApplyVolume(source);
  }
  Mix_Volume(kMusicChannel, MixerVolume(musicVolume_));
  Log::Info(std::string("Audio: mixer open on ") + SDL_GetCurrentAudioDriver());
  return true;
}

void Audio::Close() {
  // The two flags are undone separately, because the subsystem can be up without the mixer. With
  // both false this does nothing to SDL, so repeated calls are fine.
  if (on_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  if (opened_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  on_ = false;
  opened_ = false;
  music_ = nullptr;
}

const Audio::Source* Audio::Find(AudioSource source) const {
  return source.id >= 0 && source.id < static_cast<int>(sources_.size()) ? &sources_[source.id] : nullptr;
}

Audio::Source* Audio::Find(AudioSource source) {
  return const_cast<Source*>(static_cast<const Audio*>(this)->Find(source));
}

AudioSource Audio::CreateSource(std::string name, int voices) {
  voices = std::max(voices, 1);
  const AudioSource handle{static_cast<int>(sources_.size())};
  int first = 1;
  for (const Source& source : sources_) first = std::max(first, source.firstChannel + source.voices);
  sources_.push_back({std::move(name), first, voices});
  // While closed, only the entry is kept, and Open sets its channels up. The new block lies at the
  // end, so growing leaves the channels in use and their peaks as they are.
  if (on_) {
    channelCount_ = first + voices;
    Mix_AllocateChannels(channelCount_);
    channelPeak_.resize(static_cast<size_t>(channelCount_), 0.0f);
    Mix_GroupChannels(first, first + voices - 1, handle.id);
    ApplyVolume(sources_.back());
  }
  return handle;
}

void Audio::Record(const SoundClip& clip, const std::string& source) {
  if (recording_) played_.push_back({clip.Name(), source});
}

void Audio::Play(AudioSource handle, const SoundClip& clip) {
  Source* source = Find(handle);
  if (!source || clip.IsEmpty()) return;
  // Recorded before the device check, so silent runs list the same requests; an invalid source or
  // empty clip is not listed.
  Record(clip, source->name);
  if (!on_) return;
  int channel = Mix_GroupAvailable(handle.id);
  // No voice is free, so the one started longest ago is cut.
  if (channel < 0) {
    channel = Mix_GroupOldest(handle.id);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0) return;
  if (Mix_Chunk* chunk = clip.Chunk()) {
    channelPeak_[static_cast<size_t>(channel)] = clip.Peak();
    Mix_PlayChannel(channel, chunk, 0);
    // Starting a clip clears the channel's pause, so a paused source has to pause it again.
    if (source->paused) Mix_Pause(channel);
    Rebalance();
  }
}

template <class Weight>
float Audio::AddPlayingPeaks(float sum, Weight&& weight) const {
  // Mix_Playing is also true for paused channels, so they keep their share and Resume needs no new
  // balance. Call only while the mixer is on: channelPeak_ is not grown for sources made while it
  // is closed.
  for (const Source& source : sources_)
    for (int ch = source.firstChannel; ch < source.firstChannel + source.voices; ++ch)
      if (Mix_Playing(ch)) sum += channelPeak_[static_cast<size_t>(ch)] * weight(source, ch);
  return sum;
}

void Audio::Rebalance() {
  if (!on_) return;
  const float music = Mix_Playing(kMusicChannel) && music_ ? musicPeak_ * musicVolume_ : 0.0f;
  // Sounds playing now only end before the next one starts, so the sum never grows in between.
  const float effects = AddPlayingPeaks(0.0f, [](const Source& source, int) { return source.volume; });
  const float room = std::max(1.0f - music, 0.0f);
  // Two effects of peak 1 at full volume add up to 2. Music at 0.5 leaves room for 0.5, so the
  // gain is 0.25 and the total is 1. Division happens only when effects is above room, so never by
  // zero.
  const float gain = effects > room ? room / effects : 1.0f;
  if (gain == effectsGain_) return;
  effectsGain_ = gain;
  for (const Source& source : sources_) ApplyVolume(source);
}

int Audio::PlayingVoices(AudioSource handle) const {
  const Source* source = Find(handle);
  if (!on_ || !source) return 0;
  int playing = 0;
  // Paused voices are counted too, unlike in IsPlaying.
  for (int ch = source->firstChannel; ch < source->firstChannel + source->voices; ++ch) playing += Mix_Playing(ch) ? 1 : 0;
  return playing;
}

float Audio::MixPeakBound() const {
  if (!on_) return 0;
  // What the mixer really applies: its volumes are whole steps of MIX_MAX_VOLUME.
  auto applied = [](int channel) { return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME; };
  const float music = Mix_Playing(kMusicChannel) && music_ ? musicPeak_ * applied(kMusicChannel) : 0.0f;
  return AddPlayingPeaks(music, [&](const Source&, int channel) { return applied(channel); });
}

void Audio::SetVolume(AudioSource handle, float volume) {
  Source* source = Find(handle);
  if (!source) return;
  source->volume = std::clamp(volume, 0.0f, 1.0f);
  if (!on_) return;
  // Applied here as well, because Rebalance returns early when the shared gain has not changed.
  ApplyVolume(*source);
  Rebalance();
}

float Audio::Volume(AudioSource handle) const {
  const Source* source = Find(handle);
  return source ? source->volume : 0.0f;
}

void Audio::Pause(AudioSource handle) { SetPaused(handle, true); }

void Audio::Resume(AudioSource handle) { SetPaused(handle, false); }

void Audio::SetPaused(AudioSource handle, bool paused) {
  Source* source = Find(handle);
  if (!source) return;
  source->paused = paused;
  if (!on_) return;
  for (int ch = source->firstChannel; ch < source->firstChannel + source->voices; ++ch)
    paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void Audio::ApplyVolume(const Source& source) const {
  // Rounded down, so that turned-down voices never add up past the room they were given.
  const int volume = effectsGain_ < 1 ? static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * effectsGain_ *
                                                         MIX_MAX_VOLUME)
                                      : MixerVolume(source.volume);
  for (int ch = source.firstChannel; ch < source.firstChannel + source.voices; ++ch) Mix_Volume(ch, volume);
}

void Audio::Stop(AudioSource handle) {
  // The paused flag stays set, so the next clip on a paused source starts paused.
  if (on_ && Find(handle)) Mix_HaltGroup(handle.id);
}

bool Audio::IsPlaying(AudioSource handle) const {
  const Source* source = Find(handle);
  if (!on_ || !source) return false;
  for (int ch = source->firstChannel; ch < source->firstChannel + source->voices; ++ch)
    if (Mix_Playing(ch) && !Mix_Paused(ch)) return true;
  return false;
}

void Audio::PlayMusic(const SoundClip& clip) {
  if (clip.IsEmpty()) return;
  // Paused music still counts as playing, so asking for the same clip again does not resume it.
  if (music_ == &clip && IsMusicPlaying()) return;
  Record(clip, kMusicSourceName);
  music_ = &clip;
  musicPeak_ = clip.Peak();
  if (!on_) return;
  if (Mix_Chunk* chunk = clip.Chunk()) Mix_PlayChannel(kMusicChannel, chunk, -1);
  Rebalance();
}

void Audio::StopMusic() {
  music_ = nullptr;
  if (on_) Mix_HaltChannel(kMusicChannel);
}

void Audio::PauseMusic() {
  if (on_) Mix_Pause(kMusicChannel);
}

void Audio::ResumeMusic() {
  if (on_) Mix_Resume(kMusicChannel);
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!on_) return;
  Mix_Volume(kMusicChannel, MixerVolume(musicVolume_));
  Rebalance();
}

bool Audio::IsMusicPlaying() const {
  // With no device, a clip that was started and not stopped counts as playing, so a repeated
  // PlayMusic is recorded once.
  if (!on_) return music_ != nullptr;
  return Mix_Playing(kMusicChannel) != 0;
}

}  // namespace eng
