// The OpenAL Soft device: one AL source per voice, one AL buffer per clip.
#include "platform/audio/audio_device.h"

#include "platform/scene/log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace rl {

namespace {
// A failed call is our fault (a bad value or state), never the player's: say so, once per kind.
void Check(const char* what) {
  // Reading the error also clears it, so a failure left by an unchecked call, such as those in
  // Pause, is reported here under this label.
  ALenum e = alGetError();
  if (e == AL_NO_ERROR) return;
  static std::map<std::string, bool> told;
  // The lookup adds a false entry on first use. The key is the label alone, so a different error
  // under the same label stays quiet.
  if (told[what]) return;
  told[what] = true;
  LogError(std::string("sound: OpenAL refused ") + what + ": " + (alGetString(e) ? alGetString(e) : "?"));
}

// Our world is left-handed (z forward), OpenAL's right-handed (−z forward).
void ToAl(Vector3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Hands out its own voice ids and maps them to AL sources, so callers hold no AL names. It owns
// the device and context it is given and closes both on destruction.
class OpenAlDevice : public AudioDevice {
 public:
  OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlDevice() override {
    // Sources go before buffers because AL refuses to delete a buffer that a source still uses.
    // Both need the context, so that goes afterwards, and the device last.
    for (auto& [voice, source] : sources_) alDeleteSources(1, &source);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string name() const override {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return n ? n : "OpenAL";
  }

  uint32_t CreateVoice() override {
    ALuint source = 0;
    // Drops any older error, so the test below judges only the new source.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Ids count up from 1, which leaves 0 to mean failure.
    sources_[++next_] = source;
    return next_;
  }

  void DestroyVoice(uint32_t voice) override {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
  }

  void Start(uint32_t voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) override {
    ALuint s = Source(voice);
    if (!s || !clip) return;
    // AL lets a buffer be swapped only on a source that is neither playing nor paused, and an
    // offset set while stopped takes effect at the play call.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
    alSourcef(s, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(s);
    Check("to play a clip");
  }

  void Stop(uint32_t voice) override {
    if (ALuint s = Source(voice)) alSourceStop(s);
    Check("to stop a voice");
  }

  void Pause(uint32_t voice, bool paused) override {
    ALuint s = Source(voice);
    if (!s) return;
    ALint state = 0;
    // Playing an already playing source would restart it, and playing a stopped one would revive a
    // finished clip, so only a paused source is resumed.
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(s);
    if (!paused && state == AL_PAUSED) alSourcePlay(s);
  }

  void Set(uint32_t voice, const VoiceParams& p) override {
    ALuint s = Source(voice);
    if (!s) return;
    alSourcef(s, AL_GAIN, p.gain);
    // OpenAL takes pitches in (0, ∞); a stopped engine's pitch of 0 plays as near-silence.
    alSourcef(s, AL_PITCH, std::max(p.pitch, 0.01f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice sits at position zero relative to the listener, so it stays at the ears
    // wherever they move.
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    ALfloat v[3] = {0, 0, 0};
    if (p.spatial) ToAl(p.position, v);
    alSourcefv(s, AL_POSITION, v);
    ALfloat vel[3] = {0, 0, 0};
    if (p.spatial) ToAl(p.velocity, vel);
    alSourcefv(s, AL_VELOCITY, vel);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    Check("a voice's settings");
  }

  void SetListener(const ListenerPose& ears) override {
    ALfloat v[3];
    ToAl(ears.position, v);
    alListenerfv(AL_POSITION, v);
    ToAl(ears.velocity, v);
    alListenerfv(AL_VELOCITY, v);
    ALfloat orientation[6];
    ToAl(ears.forward, orientation);
    ToAl(ears.up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, ears.gain);
    Check("the listener");
  }

 private:
  struct BufferEntry {
    // Weak, so the cache does not keep a clip alive, and an expired owner reveals that the address
    // now belongs to another clip.
    std::weak_ptr<AudioClip> owner;
    ALuint buffer = 0;
  };

  ALuint Source(uint32_t voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
  }

  ALuint Buffer(const std::shared_ptr<AudioClip>& clip) {
    BufferEntry& e = buffers_[clip.get()];
    if (e.buffer && !e.owner.expired()) return e.buffer;
    // A buffer still attached to a voice cannot be refilled: a clip new at this address gets its own.
    if (e.buffer) alDeleteBuffers(1, &e.buffer);
    alGenBuffers(1, &e.buffer);
    e.owner = clip;
    // AL copies the samples, so the clip may go afterwards. The size is in bytes: 1000 samples
    // give 2000.
    alBufferData(e.buffer, AL_FORMAT_MONO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), clip->frequency());
    return e.buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<uint32_t, ALuint> sources_;
  std::map<const AudioClip*, BufferEntry> buffers_;
  uint32_t next_ = 0;
};
}  // namespace

std::unique_ptr<AudioDevice> OpenOpenAlDevice(std::string& error) {
  // The sound libraries print their probing of every backend on stderr; a machine without sound
  // gets our one-line notice instead.
  fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int devNull = open("/dev/null", O_WRONLY);
  // Redirects only if the old descriptor was saved, since otherwise stderr could not be put back.
  if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  // Pushes out buffered library text while it still goes to /dev/null.
  fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (devNull >= 0) close(devNull);
  if (!device) {
    error = "no sound device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the sound device gives no context";
    return nullptr;
  }
  // This is context state, so it must follow making the context current. With the default rolloff
  // and a reference distance of 5, a source at distance 10 plays at half gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace rl
