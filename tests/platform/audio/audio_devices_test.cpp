// The devices sources play through: OpenAL Soft (its null backend here, no sound card needed) and
// the silent fallback.
#include "platform/app/automation.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_bank.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace rl {
namespace {

using testing::EngineTest;

/// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::string old_;
};

class AudioDevicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The listener captures this fixture, so TearDown has to remove it before the fixture goes
    // away.
    listener_ = AddLogListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors_.push_back(line);
    });
  }
  void TearDown() override {
    RemoveLogListener(listener_);
    EngineTest::TearDown();
  }
  std::vector<std::string> errors_;

 private:
  int listener_ = 0;
};

TEST_F(AudioDevicesTest, OpenAlPlaysLoopsOneShotsAndStopsWithoutError) {
  // Has to be set before InstallAudio, because OpenAL Soft picks its backends from this variable
  // when it starts.
  ScopedEnv drivers("ALSOFT_DRIVERS", "null");
  ::testing::internal::CaptureStderr();
  AudioSystem& audio = InstallAudio(engine(), false);
  std::string notice = ::testing::internal::GetCapturedStderr();
  if (audio.device().name() == "silent") GTEST_SKIP() << "OpenAL Soft has no null backend here: " << notice;

  GameObject* car = GameObject::Create("Sound of engine");
  auto* engineSound = car->AddComponent<AudioSource>();
  engineSound->clip = AudioClip::Load("Sounds/Engine");
  engineSound->loop = true;
  engineSound->spatialBlend = 1.0f;
  engineSound->Play();
  // Frames run between the changes so that the audio system gets to pass each one on to the
  // device.
  Frames(3);
  engineSound->pitch = 3.5f;
  engineSound->PlayOneShot(AudioClip::Load("Sounds/tick"));
  engineSound->PlayOneShot(AudioClip::Load("Sounds/switch"), 0.5f);
  Frames(3);
  engineSound->pitch = 0.0f;  // a stopped engine
  Frames(1);
  engineSound->Stop();
  Frames(1);
  Object::Destroy(car);
  Frames(1);
  // errors_.front() is evaluated only when the check fails, and then the list has at least one
  // line.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(AudioDevicesTest, NoSoundDeviceFallsBackToSilenceWithOneNotice) {
  ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-backend");
  ::testing::internal::CaptureStderr();
  AudioSystem& audio = InstallAudio(engine(), false);
  std::string notice = ::testing::internal::GetCapturedStderr();
  // OpenAL Soft reads its backend list once per process (ctest runs each test on its own).
  if (audio.device().name() != "silent") GTEST_SKIP() << "OpenAL was started earlier in this process";
  // One newline means one line of notice, so a second message would fail here.
  EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), 1) << notice;
  EXPECT_NE(notice.find("silent"), std::string::npos) << notice;
}

TEST_F(AudioDevicesTest, HeadlessRunsUseTheSilentDeviceAndStillKeepState) {
  ::testing::internal::CaptureStderr();
  // The true here asks for a headless run; the other tests pass false so that a real device is
  // tried.
  AudioSystem& audio = InstallAudio(engine(), true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "headless runs never try a sound device";
  EXPECT_EQ(audio.device().name(), "silent");
  GameObject* go = GameObject::Create("Game Audio");
  auto* s = go->AddComponent<AudioSource>();
  s->PlayOneShot(AudioClip::Load("Sounds/Victory"));
  // The state is read after one frame, while the one-shot still plays; it is entry 0 because
  // nothing else makes a sound.
  Frames(1);
  EXPECT_EQ(engine().automation().Lookup("sounds.0.clip"), "Sounds/Victory");
}

}  // namespace
}  // namespace rl
