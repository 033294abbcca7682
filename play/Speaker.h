#pragma once
#include <memory>

#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/platform/Audio.h"
#include "engine/ui/SoundSource.h"

/// Background music and the one-shot sound effects of the field, obeying the player's sound and
/// music switches. One instance for the whole run; owns its clips.
namespace game {

class Speaker : public Singleton<Speaker> {
 public:
  eng::Handle<eng::SoundSource> mMusic;
  eng::Handle<eng::SoundSource> mSound;
  eng::Handle<eng::SoundSource> mSound2;
  eng::SoundClip mAudioShoot, mAudioHitBrick, mAudioGetStar, mAudioHitDoubleLife, mAudioHitFaker, mAudioHitLaser,
      mAudioNewCheckPoint, mAudioWin;
  eng::SoundClip mMusicLoop;
  bool mMusicIsOn = true;
  bool mSoundIsOn = true;

  void Awake() override;

  void SetGameMusic(bool isOn);
  void SetGameSound(bool isOn);
  void PlayShoot() { Play(mSound2, mAudioShoot); }
  void PlayHitBrick() { Play(mSound, mAudioHitBrick); }
  void PlayGetStar() { Play(mSound2, mAudioGetStar); }
  void PlayHitDoubleLife() { Play(mSound2, mAudioHitDoubleLife); }
  void PlayHitFaker() { Play(mSound2, mAudioHitFaker); }
  void PlayHitLaser() { Play(mSound2, mAudioHitLaser); }
  void PlayNewCheckPoint() { Play(mSound2, mAudioNewCheckPoint); }
  void PlayWin() { Play(mSound2, mAudioWin); }

 private:
  void Play(const eng::Handle<eng::SoundSource>& source, const eng::SoundClip& clip);
};

}  // namespace game
