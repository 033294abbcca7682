/*
 * PlaySound checks the sound setting and starts PlayFile, which gets the clip from LoadClip and
 * plays it on the first idle source, adding a source when it finds none. Clips are synthesised on
 * first use and kept by full path, so a repeated sound costs only a lookup.
 */
#include "ui/AudioSourcePool.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/platform/Synth.h"
#include "engine/services/Log.h"
#include "save/DataSetting.h"

namespace game {

namespace {

/// The interface's sound files, made by the synthesiser.
std::optional<eng::Pcm> InterfaceSound(const std::string& path) {
  using eng::Synth::Sweep;
  if (path == "Sound/btn_click.mp3")
    return Sweep(1400, 900, 0.045f, eng::Waveform::Triangle, eng::Envelope{0.002f, 0.035f}, 0.3f);
  return std::nullopt;
}

}  // namespace

void AudioSourcePool::Awake() {
  defaultPath = "Sound/";
  mAudioSourceList.clear();
}

void AudioSourcePool::PlaySound(const std::string& filePath) {
  if (!DataSetting::Instance()->GetGameSound()) return;
  StartCoroutine(PlayFile(defaultPath + filePath));
}

const eng::SoundClip* AudioSourcePool::LoadClip(const std::string& path) {
  auto found = mLoadedClips.find(path);
  if (found != mLoadedClips.end()) return found->second.get();
  std::unique_ptr<eng::SoundClip> clip;
  if (std::optional<eng::Pcm> pcm = InterfaceSound(path))
    clip = std::make_unique<eng::SoundClip>(path, *pcm);
  else
    eng::Log::Warning("AudioSourcePool has no sound file " + path);
  // A failure is stored too, as a null clip, so later requests for that path end at the lookup
  // without another warning.
  return mLoadedClips.emplace(path, std::move(clip)).first->second.get();
}

// The path is taken by value so that the coroutine owns it; PlaySound passes a temporary.
eng::Task AudioSourcePool::PlayFile(std::string path) {
  const eng::SoundClip* clip = LoadClip(path);
  if (!clip) co_return;
  eng::SoundSource* source = nullptr;
  for (const auto& pooled : mAudioSourceList) {
    if (pooled && !pooled->isPlaying()) {
      source = pooled.Get();
      break;
    }
  }
  if (!source) {
    source = gameObject()->AddComponent<eng::SoundSource>();
    mAudioSourceList.push_back(source);
  }
  source->SetVolume(1);
  source->PlayOneShot(*clip);
}

}  // namespace game
