// The four typed getters as every reading site relies on them.
#include "sdk/remote_config.h"

#include "platform/scene/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rl {
namespace {

// Checks how the typed getters turn remote text into values and when they fall back to the
// caller's default. A test lets values arrive through Apply and reads them back with a getter,
// giving a default that shows whether the text was accepted. The configuration is one instance for
// the whole process, so it is reset around every test. A log listener counts all lines, since
// falling back has to be silent.
class RemoteGetters : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoteConfig::GetInstance().Reset();
    listener_ = AddLogListener([this](LogLevel, const std::string&) { ++logged_; });
  }
  void TearDown() override {
    RemoteConfig::GetInstance().Reset();
    RemoveLogListener(listener_);
  }
  void Arrive(const std::string& key, std::optional<std::string> value) {
    RemoteConfig::GetInstance().Apply({{key, std::move(value)}});
  }
  int logged_ = 0;
  int listener_ = 0;
};

TEST_F(RemoteGetters, AKeyThatHasNotArrivedGivesTheDefaultSilently) {
  RemoteConfig& config = RemoteConfig::GetInstance();
  EXPECT_EQ(config.Get("notificationBody", "RACE NOW!"), "RACE NOW!");
  EXPECT_EQ(config.GetInt("bossLevelDensity", 5), 5);
  EXPECT_TRUE(config.GetBool("is_banner_active", true));
  EXPECT_FLOAT_EQ(config.GetFloat("nitroTimer", 7.0f), 7.0f);
  EXPECT_EQ(logged_, 0);
}

TEST_F(RemoteGetters, ANullValueGivesTheDefaultAndAnEmptyTextStaysEmpty) {
  // A key that arrived with null counts as absent and gives the default, whereas an empty text is
  // a value in its own right and is returned as it is.
  Arrive("discardLevel", std::nullopt);
  Arrive("notificationTitle", "");
  EXPECT_EQ(RemoteConfig::GetInstance().Get("discardLevel", "2|12"), "2|12");
  EXPECT_EQ(RemoteConfig::GetInstance().Get("notificationTitle", "Come And Defeat Your Enemies, Racer!"), "");
}

struct IntCase {
  const char* text;
  int32_t expected;
};

TEST_F(RemoteGetters, GetIntTakesSignedDecimalDigitsInThe32BitRangeOnly) {
  // No accepted text yields 99, so a 99 always means the default. Surrounding white space is
  // allowed, but a space after the sign is not. 2147483647 is the largest value taken; one more
  // falls back instead of wrapping. The smallest is written as a subtraction because its digits
  // without the sign do not fit a 32-bit int.
  const IntCase cases[] = {
      {"5", 5},
      {"  -12 ", -12},
      {"+7", 7},
      {"\t30\n", 30},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 99},
      {"1.5", 99},
      {"", 99},
      {"   ", 99},
      {"1,000", 99},
      {"0x10", 99},
      {"12abc", 99},
      {"- 3", 99},
      {"+", 99},
      {"1e3", 99},
  };
  for (const IntCase& c : cases) {
    Arrive("k", c.text);
    EXPECT_EQ(RemoteConfig::GetInstance().GetInt("k", 99), c.expected) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(logged_, 0);
}

// Each text is read twice with opposite defaults. Equal columns mean the text was understood;
// false and true mean it was not and each default came back, as with "1" and "0".
struct BoolCase {
  const char* text;
  bool whenDefaultFalse;
  bool whenDefaultTrue;
};

TEST_F(RemoteGetters, GetBoolKnowsOnlyTrueAndFalseInAnyCase) {
  const BoolCase cases[] = {
      {"true", true, true},        {" TRUE ", true, true}, {"tRuE", true, true},   {"False", false, false},
      {"\tfalse\n", false, false}, {"1", false, true},     {"0", false, true},     {"yes", false, true},
      {"", false, true},           {"true1", false, true}, {"t rue", false, true},
  };
  for (const BoolCase& c : cases) {
    Arrive("k", c.text);
    EXPECT_EQ(RemoteConfig::GetInstance().GetBool("k", false), c.whenDefaultFalse) << "\"" << c.text << "\"";
    EXPECT_EQ(RemoteConfig::GetInstance().GetBool("k", true), c.whenDefaultTrue) << "\"" << c.text << "\"";
  }
}

struct FloatCase {
  const char* text;
  float expected;
};

TEST_F(RemoteGetters, GetFloatReadsTheInvariantNumberFormat) {
  // The default is -1, which no accepted text here yields. Commas are skipped as group separators
  // wherever they stand, so "0,5" reads as 05 and gives 5. A number too large for the type, such
  // as 1e400, gives the default and not infinity, and so does "NaN".
  const FloatCase cases[] =
      {
          {"0.25", 0.25f},     {" -1.5 ", -1.5f}, {"3", 3.0f},      {"1,234.5", 1234.5f},
          {"1,000,000", 1e6f}, {".5", 0.5f},      {"5.", 5.0f},     {"2e3", 2000.0f},
          {"1.5E-2", 0.015f},  {"+4", 4.0f},      {"0,5", 5.0f},  // the comma is a group separator here, never a
                                                                  // decimal one
          {"", -1.0f},         {"abc", -1.0f},    {"1.2.3", -1.0f}, {"1e", -1.0f},
          {"1e400", -1.0f},    {"NaN", -1.0f},    {".", -1.0f},
      };
  for (const FloatCase& c : cases) {
    Arrive("k", c.text);
    EXPECT_FLOAT_EQ(RemoteConfig::GetInstance().GetFloat("k", -1.0f), c.expected) << "\"" << c.text << "\"";
  }
}

TEST_F(RemoteGetters, ALaterArrivalOverwritesAndNothingIsEverRemoved) {
  RemoteConfig& config = RemoteConfig::GetInstance();
  config.Apply({{"ad_interval", "30"}, {"time_scale", "1"}});
  // Apply merges into the table: ad_interval changes from 30 to 45, while time_scale, not
  // mentioned this time, keeps its value.
  config.Apply({{"ad_interval", "45"}});
  EXPECT_EQ(config.GetInt("ad_interval", 0), 45);
  EXPECT_EQ(config.Get("time_scale", ""), "1");
  EXPECT_EQ(config.userTag, "NOT_TAGGED");
}

TEST_F(RemoteGetters, EveryCallReachesTheSameInstance) {
  EXPECT_EQ(&RemoteConfig::GetInstance(), &RemoteConfig::GetInstance());
  EXPECT_EQ(RemoteConfig::instance, &RemoteConfig::GetInstance());
}

}  // namespace
}  // namespace rl
