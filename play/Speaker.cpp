/*
 * Sets up the music and effect sources on child objects, synthesises their clips, and passes each
 * one-shot effect through a single gate. Awake copies both switches from the settings record; the
 * setters then change the copy and the record together, so playing an effect reads only the copy.
 * Awake itself makes no Play call on the music: SetGameMusic does.
 */
#include "play/Speaker.h"

#include "engine/core/GameObject.h"
#include "play/SpeakerSounds.h"
#include "save/DataSetting.h"

namespace game {
namespace {
eng::SoundSource* AddSource(eng::GameObject* owner, const char* name) {
  eng::GameObject* holder = owner->AddChild(name);
  return holder->AddComponent<eng::SoundSource>();
}

/// The player's sound and music switches, kept in the settings record.
DataSetting* Settings() { return DataSetting::Instance(); }
}  // namespace

void Speaker::Awake() {
  mAudioShoot = eng::SoundClip("Shoot", sounds::Shoot());
  mAudioHitBrick = eng::SoundClip("HitBrick", sounds::HitBrick());
  mAudioGetStar = eng::SoundClip("GetStar", sounds::GetStar());
  mAudioHitDoubleLife = eng::SoundClip("HitDoubleLife", sounds::HitDoubleLife());
  mAudioHitFaker = eng::SoundClip("HitFaker", sounds::HitFaker());
  mAudioHitLaser = eng::SoundClip("HitLaser", sounds::HitLaser());
  mAudioNewCheckPoint = eng::SoundClip("NewCheckPoint", sounds::NewCheckPoint());
  mAudioWin = eng::SoundClip("Win", sounds::Win());
  mMusicLoop = eng::SoundClip("Music", sounds::MusicLoop());

  mMusic = AddSource(gameObject(), "Music");
  // The source is given the address of a member, so mMusicLoop must outlive its use there.
  mMusic->clip = &mMusicLoop;
  mMusic->loop = true;
  mSound = AddSource(gameObject(), "Sound");
  mSound2 = AddSource(gameObject(), "Sound2");
  for (auto* source : {mMusic.Get(), mSound.Get(), mSound2.Get()}) source->SetEnabled(true);

  mMusicIsOn = Settings()->GetGameMusic();
  mSoundIsOn = Settings()->GetGameSound();
}

void Speaker::SetGameMusic(bool isOn) {
  mMusicIsOn = isOn;
  // Without a music source the choice is still remembered and saved.
  if (mMusic) {
    if (isOn)
      mMusic->Play();
    else
      mMusic->Pause();
  }
  Settings()->SetGameMusic(isOn);
}

void Speaker::SetGameSound(bool isOn) {
  mSoundIsOn = isOn;
  Settings()->SetGameSound(isOn);
}

// The switch is checked only when an effect starts.
void Speaker::Play(const eng::Handle<eng::SoundSource>& source, const eng::SoundClip& clip) {
  if (!mSoundIsOn || !source) return;
  source->PlayOneShot(clip);
}

}  // namespace game
