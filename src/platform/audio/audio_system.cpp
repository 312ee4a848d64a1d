/*
 * Makes the audio device follow the sources once a frame. EndFrame places the listener, then Sync
 * moves each source's play heads, frees finished voices and creates, starts, pauses or stops the
 * rest to match. The sources own the play state and hold the device's voice handles, so those
 * handles must be cleared when the system goes away. State reports from the sources alone, so it
 * reads the same with a silent device.
 */
#include "platform/audio/audio_system.h"

#include "platform/app/automation.h"
#include "platform/audio/sound_bank.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace rl {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(&engine), device_(std::move(device)) {
  current_ = this;
  engine.AddSystem(this);
  // Goes through current_ rather than `this`, so the entry gives an empty array once no system is
  // installed.
  engine.automation().AddState("sounds", [] { return current_ ? current_->State() : nlohmann::json::array(); });
}

AudioSystem::~AudioSystem() {
  // The handles belong to this device and mean nothing to the next. With startedSerial_ at 0, a
  // source still playing is started again by the next system, from its current time.
  for (AudioSource* s : AudioSource::all()) {
    s->voice_ = 0;
    s->startedSerial_ = 0;
    for (auto& o : s->oneShots_) o.voice = 0;
    s->finishedVoices_.clear();
  }
  if (current_ == this) current_ = nullptr;
  if (Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(this);
}

void AudioSystem::Release(AudioSource& s) {
  if (s.voice_) device_->DestroyVoice(s.voice_);
  s.voice_ = 0;
  for (auto& o : s.oneShots_)
    if (o.voice) device_->DestroyVoice(o.voice);
  for (uint32_t v : s.finishedVoices_) device_->DestroyVoice(v);
  s.finishedVoices_.clear();
}

void AudioSystem::Sync(AudioSource& s, float dt) {
  s.Advance(dt);
  // Freed before new voices are asked for below, so the device can use them again.
  for (uint32_t v : s.finishedVoices_) device_->DestroyVoice(v);
  s.finishedVoices_.clear();

  const bool alive = s.isActiveAndEnabled();
  Vector3 position = alive ? s.transform().position() : Vector3(0.0f);
  // Moving 0.5 m in 0.02 s is 25 m/s; a Doppler level of 0.5 passes on 12.5. A dt of 0, as under a
  // global pause, gives no velocity instead of a division by zero.
  Vector3 velocity = dt > 0.0f ? (position - s.lastPosition_) / dt * s.dopplerLevel : Vector3(0.0f);
  s.lastPosition_ = position;
  VoiceParams p{.gain = s.mute ? 0.0f : Mathf::Clamp01(s.volume),
                .pitch = s.pitch,
                .loop = s.loop,
                .spatial = s.spatialBlend >= 0.5f,
                .position = position,
                .velocity = velocity,
                .minDistance = s.minDistance,
                .maxDistance = s.maxDistance};

  if (s.playing_) {
    if (!s.voice_) s.voice_ = device_->CreateVoice();
    device_->Set(s.voice_, p);
    // Set has already run, so the clip starts with its right gain and pitch.
    if (s.startedSerial_ != s.playSerial_) {
      device_->Start(s.voice_, s.clip, s.time_);
      s.startedSerial_ = s.playSerial_;
    }
    device_->Pause(s.voice_, s.paused_ || AudioListener::pause);
  } else if (s.voice_ && s.startedSerial_ != 0) {
    device_->Stop(s.voice_);
    s.startedSerial_ = 0;
  }
  for (auto& o : s.oneShots_) {
    VoiceParams op = p;
    // Starts from the source's gain, so mute silences one-shots too.
    op.gain *= o.volumeScale;
    op.loop = false;
    if (!o.voice) {
      o.voice = device_->CreateVoice();
      device_->Set(o.voice, op);
      device_->Start(o.voice, o.clip, o.time);
    } else {
      device_->Set(o.voice, op);
    }
    device_->Pause(o.voice, AudioListener::pause);
  }
}

void AudioSystem::EndFrame() {
  Transform* ears = nullptr;
  if (AudioListener* l = AudioListener::main()) {
    ears = &l->transform();
  } else if (Camera* c = Camera::main()) {
    ears = &c->transform();
  }
  // Unscaled time keeps sounds at their own speed in slow motion; 0 holds the play heads during a
  // global pause.
  const float dt = AudioListener::pause ? 0.0f : Time::unscaledDeltaTime;
  ListenerPose pose{.gain = AudioListener::volume};
  if (ears) {
    pose.position = ears->position();
    pose.forward = ears->forward();
    pose.up = ears->up();
    // The camera rides with the player's car: without its own velocity every car would sound shifted.
    if (dt > 0.0f && ears == lastEarsObject_) pose.velocity = (pose.position - lastEars_) / dt;
    lastEars_ = pose.position;
  }
  // Stored even when null: after a change of ears the first frame has zero velocity, not the jump
  // between two places.
  lastEarsObject_ = ears;
  device_->SetListener(pose);
  for (AudioSource* s : AudioSource::all()) Sync(*s, dt);
}

nlohmann::json AudioSystem::State() const {
  nlohmann::json out = nlohmann::json::array();
  for (const AudioSource* s : AudioSource::all()) {
    const std::string object = s->gameObject().name;
    // A paused clip is left out, while one-shots are listed regardless. Volumes are the sources'
    // own, without mute or master volume.
    if (s->isPlaying()) {
      out.push_back({{"object", object},
                     {"clip", s->clip ? s->clip->name : ""},
                     {"volume", s->volume},
                     {"pitch", s->pitch},
                     {"loop", s->loop},
                     {"time", s->time()}});
    }
    for (const auto& o : s->oneShots())
      out.push_back({{"object", object},
                     {"clip", o.clip->name},
                     {"volume", s->volume * o.volumeScale},
                     {"pitch", s->pitch},
                     {"loop", false},
                     {"time", o.time},
                     {"oneShot", true}});
  }
  return out;
}

AudioSystem& InstallAudio(Engine& engine, bool silent) {
  std::unique_ptr<AudioDevice> device;
  if (!silent) {
    std::string error;
    device = OpenOpenAlDevice(error);
    if (!device) std::cerr << "redline: " << error << "; sound is silent\n";
  }
  if (!device) device = std::make_unique<SilentAudioDevice>();
  RegisterSoundBank();
  static std::unique_ptr<AudioSystem> installed;
  // The old system goes first, so its destructor clears the voice handles before the new one
  // registers.
  installed.reset();
  installed = std::make_unique<AudioSystem>(engine, std::move(device));
  return *installed;
}

}  // namespace rl
