#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/ui/SoundSource.h"

/// Plays short interface sounds by file name (under `defaultPath`) when sound effects are on,
/// through a pool of audio sources on its own object that grows when every source is busy.
/// One instance for the whole run; owns the loaded clips.
namespace game {

class AudioSourcePool : public Singleton<AudioSourcePool> {
 public:
  std::string defaultPath;
  std::vector<eng::Handle<eng::SoundSource>> mAudioSourceList;

  void Awake() override;
  void PlaySound(const std::string& filePath);

 private:
  eng::Task PlayFile(std::string path);
  /// The clip of a sound file, loaded once; null (logged once) for a file the game does not ship.
  const eng::SoundClip* LoadClip(const std::string& path);

  std::map<std::string, std::unique_ptr<eng::SoundClip>> mLoadedClips;
};

}  // namespace game
