// Sources as the game drives them, heard through a recording device and read from the state.
#include "platform/app/automation.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "recording_device.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace rl {
namespace {

using testing::EngineTest;
using testing::RecordingAudioDevice;

/// A clip of `seconds` of silence at 1000 samples per second.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  // The length is seconds times 1000 samples, so 0.5 gives 500 samples and 0 gives an empty clip.
  return std::make_shared<AudioClip>(name, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

// Runs the audio system on a recording device, so a test drives a source, lets frames pass and
// then reads what the device was told. Device records are read after at least one frame, which
// gives the system time to pass changes on.
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<RecordingAudioDevice>();
    // The raw pointer is taken before the move, and stays valid as long as system_ owns the
    // device.
    device_ = device.get();
    system_ = std::make_unique<AudioSystem>(engine(), std::move(device));
  }
  void TearDown() override {
    // The engine is torn down while the audio system and its device still exist; system_ goes
    // last.
    EngineTest::TearDown();
    system_.reset();
  }

  AudioSource& Source(const std::string& name = "Speaker", std::shared_ptr<AudioClip> clip = nullptr) {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    // Turned off so that a clip sounds only once the test calls Play.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return *s;
  }

  RecordingAudioDevice& device() { return *device_; }
  nlohmann::json Sounds() { return engine().automation().Lookup("sounds"); }

 private:
  RecordingAudioDevice* device_ = nullptr;
  std::unique_ptr<AudioSystem> system_;
};

TEST_F(AudioSourceTest, ClipPlaysToItsEndAtItsPitchUnlessLooped) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    int frames;
    bool stillPlaying;
  };
  // At 60 frames a second 25 frames are 0.42 s and 35 are 0.58 s, on either side of the clip's 0.5
  // s. At pitch 2, 17 frames take 0.28 s but cover 0.57 s of clip.
  const Case cases[] = {
      {"half a second at pitch 1, before the end", 1.0f, false, 25, true},
      {"half a second at pitch 1, past the end", 1.0f, false, 35, false},
      {"pitch 2 plays it in half the time", 2.0f, false, 17, false},
      {"looped, long past the end", 1.0f, true, 100, true},
  };
  for (const Case& c : cases) {
    AudioSource& s = Source(c.name, Clip("Sounds/tick", 0.5f));
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.Play();
    Frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.stillPlaying) << c.name;
    if (c.loop) {
      EXPECT_LT(s.time(), 0.5f) << c.name << ": the play head wraps";
    }
    // The object is destroyed and given a frame to go, so the next case starts without it.
    Object::Destroy(&s.gameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
  AudioSource& s = Source();
  s.Play();
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(device().starts.empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource& s = Source("Engine", Clip("Sounds/Engine", 1.0f));
  s.Play();
  Frames(30);
  EXPECT_GT(s.time(), 0.4f);
  s.Play();
  // Checked before any frame runs, so Play itself has to reset the play head.
  EXPECT_EQ(s.time(), 0.0f);
  Frames(1);
  ASSERT_EQ(device().starts.size(), 2u);
  EXPECT_EQ(device().starts[1].offset, 0.0f);
  EXPECT_EQ(device().starts[0].voice, device().starts[1].voice) << "the source keeps its voice";
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOnItsOwnVoiceAndEndOnTheirOwn) {
  AudioSource& s = Source("Game Audio");
  s.volume = 0.8f;
  s.PlayOneShot(Clip("Sounds/tick", 0.1f));
  s.PlayOneShot(Clip("Sounds/Victory", 1.0f), 0.5f);
  Frames(1);
  ASSERT_EQ(s.oneShots().size(), 2u);
  ASSERT_EQ(device().starts.size(), 2u);
  EXPECT_NE(device().starts[0].voice, device().starts[1].voice);
  EXPECT_FLOAT_EQ(device().params[device().starts[1].voice].gain, 0.4f) << "volume × volume scale";

  // The 0.1 s tick lasts 6 frames and the 1 s Victory 60. After 11 frames in all only Victory is
  // left, and after 71 both are gone.
  Frames(10);
  ASSERT_EQ(s.oneShots().size(), 1u);
  EXPECT_EQ(s.oneShots()[0].clip->name, "Sounds/Victory");
  EXPECT_EQ(device().alive.count(device().starts[0].voice), 0u) << "the finished one-shot's voice is freed";
  Frames(60);
  EXPECT_TRUE(s.oneShots().empty());
  // The source had no clip of its own, so once the one-shots end no voice is left.
  EXPECT_TRUE(device().alive.empty());
}

TEST_F(AudioSourceTest, EmptyOneShotsAreIgnored) {
  AudioSource& s = Source();
  s.PlayOneShot(nullptr);
  s.PlayOneShot(Clip("Sounds/none", 0.0f));
  EXPECT_TRUE(s.oneShots().empty());
}

TEST_F(AudioSourceTest, PauseHoldsThePlayHeadAndTheVoice) {
  AudioSource& s = Source("Engine", Clip("Sounds/Engine", 1.0f));
  s.Play();
  Frames(10);
  s.Pause();
  float held = s.time();
  Frames(10);
  EXPECT_FALSE(s.isPlaying());
  // Exact equality, because a paused play head must not move at all in ten frames.
  EXPECT_EQ(s.time(), held);
  EXPECT_TRUE(device().paused[device().starts[0].voice]);
  s.UnPause();
  Frames(1);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(device().paused[device().starts[0].voice]);
}

TEST_F(AudioSourceTest, StopSilencesTheVoiceOnce) {
  AudioSource& s = Source("Engine", Clip("Sounds/Engine", 1.0f));
  s.Play();
  Frames(2);
  s.Stop();
  // Three frames pass, so a stop repeated on each frame would show up as more than one.
  Frames(3);
  EXPECT_EQ(device().stops.size(), 1u);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeviceFollowsVolumePitchMuteAndPlacement) {
  AudioSource& s = Source("Sound of engine", Clip("Sounds/Engine", 1.0f));
  s.loop = true;
  s.Play();
  s.transform().localPosition = {3, 0, 10};
  struct Case {
    float volume, pitch, spatialBlend;
    bool mute;
    float wantGain;
    bool wantSpatial;
  };
  // Volume 2.0 reaches the device as a gain of 1.0, and mute gives 0 even at full volume. Pitch
  // and loop go through unchanged.
  const Case cases[] = {{0.5f, 1.2f, 0.0f, false, 0.5f, false},
                        {1.0f, 3.5f, 1.0f, false, 1.0f, true},
                        {2.0f, 0.85f, 1.0f, false, 1.0f, true},
                        {1.0f, 1.0f, 0.0f, true, 0.0f, false}};
  for (const Case& c : cases) {
    s.volume = c.volume;
    s.pitch = c.pitch;
    s.spatialBlend = c.spatialBlend;
    s.mute = c.mute;
    Frames(1);
    const VoiceParams& p = device().params[device().starts[0].voice];
    EXPECT_FLOAT_EQ(p.gain, c.wantGain);
    EXPECT_FLOAT_EQ(p.pitch, c.pitch);
    EXPECT_EQ(p.spatial, c.wantSpatial);
    EXPECT_TRUE(p.loop);
    EXPECT_EQ(p.position, Vector3(3, 0, 10));
  }
}

TEST_F(AudioSourceTest, DopplerLevelScalesTheVelocityTheDeviceHears) {
  AudioSource& moving = Source("Passing car", Clip("Sounds/Engine", 1.0f));
  AudioSource& flat = Source("Own engine", Clip("Sounds/Engine", 1.0f));
  flat.dopplerLevel = 0.0f;
  // The order matters: moving starts first, so starts[0] holds its voice and starts[1] the voice
  // of flat.
  for (AudioSource* s : {&moving, &flat}) {
    s->spatialBlend = 1.0f;
    s->loop = true;
    s->Play();
  }
  // Gives the system a first position to measure from. The next frame's 0.5 m in 1/60 s then makes
  // 30 m/s.
  Frames(1);
  for (AudioSource* s : {&moving, &flat}) s->transform().localPosition.z += 0.5f;  // 30 m/s at 60 frames/s
  Frames(1);
  EXPECT_NEAR(device().params[device().starts[0].voice].velocity.z, 30.0f, 0.01f);
  EXPECT_EQ(device().params[device().starts[1].voice].velocity, Vector3(0.0f));
}

TEST_F(AudioSourceTest, ListenerIsTheMainCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().localPosition = {0, 2, -5};
  Frames(1);
  EXPECT_EQ(device().listener.position, Vector3(0, 2, -5));
  cam->transform().localPosition.z += 0.5f;  // following a car at 30 m/s
  Frames(1);
  EXPECT_NEAR(device().listener.velocity.z, 30.0f, 0.01f);
  GameObject* ears = GameObject::Create("Ears");
  ears->AddComponent<AudioListener>();
  ears->transform().localPosition = {1, 1, 1};
  Frames(1);
  EXPECT_EQ(device().listener.position, Vector3(1, 1, 1)) << "a listener wins over the camera";
  // The ears go from (0, 2, -4.5) to (1, 1, 1) in one frame, which taken as motion would be 330
  // m/s along z alone.
  EXPECT_EQ(device().listener.velocity, Vector3(0.0f)) << "changing ears is not a jump at great speed";
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilentAndFreeTheirVoices) {
  AudioSource& a = Source("A", Clip("Sounds/Engine", 1.0f));
  AudioSource& b = Source("B", Clip("Sounds/Engine", 1.0f));
  for (AudioSource* s : {&a, &b}) {
    s->Play();
    s->PlayOneShot(Clip("Sounds/switch", 1.0f));
  }
  Frames(1);
  // Two sources, each with one voice for its clip and one for its one-shot.
  EXPECT_EQ(device().alive.size(), 4u);
  a.gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(a.oneShots().empty());
  EXPECT_EQ(device().alive.size(), 3u) << "A's one-shot voice is freed; its own voice waits for the next Play";
  Object::Destroy(&b.gameObject());
  Frames(1);
  // B gives up both its voices, which leaves only the one A keeps.
  EXPECT_EQ(device().alive.size(), 1u);
}

TEST_F(AudioSourceTest, InactiveSourcesCannotStartPlaying) {
  AudioSource& s = Source("Hidden", Clip("Sounds/tick", 0.5f));
  s.gameObject().SetActive(false);
  s.Play();
  s.PlayOneShot(Clip("Sounds/switch", 0.5f));
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.oneShots().empty());
  EXPECT_TRUE(device().starts.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAClipAtCreation) {
  GameObject* go = GameObject::Create("Countdown");
  // Inactive while it is set up, so the clip is in place before the source wakes; playOnAwake is
  // left at its default. Activation alone starts the clip, with no frame in between.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = Clip("Sounds/Race Countdown", 3.5f);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, SoundsStateListsWhatPlays) {
  AudioSource& engineSound = Source("Sound of engine", Clip("Sounds/Engine", 1.0f));
  engineSound.loop = true;
  engineSound.pitch = 1.5f;
  engineSound.volume = 0.35f;
  engineSound.Play();
  // Has a clip but is not played, so the list must leave it out and hold two entries.
  Source("Quiet", Clip("Sounds/tick", 0.1f));
  Source("Game Audio").PlayOneShot(Clip("Sounds/Victory", 1.0f), 0.5f);
  Frames(1);
  nlohmann::json sounds = Sounds();
  ASSERT_EQ(sounds.size(), 2u) << sounds.dump();
  EXPECT_EQ(sounds[0]["object"], "Sound of engine");
  EXPECT_EQ(sounds[0]["clip"], "Sounds/Engine");
  EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.35f);
  EXPECT_FLOAT_EQ(sounds[0]["pitch"].get<float>(), 1.5f);
  EXPECT_EQ(sounds[0]["loop"], true);
  EXPECT_EQ(sounds[1]["clip"], "Sounds/Victory");
  EXPECT_EQ(sounds[1]["oneShot"], true);
  EXPECT_FLOAT_EQ(sounds[1]["volume"].get<float>(), 0.5f);
  EXPECT_EQ(engine().automation().Lookup("sounds.0.clip"), "Sounds/Engine");
}

TEST_F(AudioSourceTest, PausedListenerHoldsEverySound) {
  AudioSource& s = Source("Engine", Clip("Sounds/Engine", 1.0f));
  s.Play();
  Frames(5);
  AudioListener::pause = true;
  float held = s.time();
  Frames(5);
  // The flag is static and would carry over to later tests in the same process, so it is cleared
  // before the checks. No frame runs after that, so the device still shows the pause.
  AudioListener::pause = false;
  EXPECT_EQ(s.time(), held);
  EXPECT_TRUE(device().paused[device().starts[0].voice]);
}

}  // namespace
}  // namespace rl
