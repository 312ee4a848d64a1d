// Parameter bags: two values of each type at most, chained setters, one error per refused value.
#include "sdk/params.h"

#include "platform/scene/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace rl {
namespace {

// Checks the limit of two values per type in a parameter bag. The bag keeps ints, strings and
// doubles in separate maps, and the overload of Set picks the map from the type of the argument.
// The fixture listens to the log and collects the error lines, so a test can see both what was
// dropped and how often that was reported; the echo is off meanwhile.
class ParamsBag : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogEcho(false);
    listener_ = AddLogListener([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors_.push_back(line);
    });
  }
  void TearDown() override {
    RemoveLogListener(listener_);
    SetLogEcho(true);
  }
  std::vector<std::string> errors_;
  int listener_ = 0;
};

TEST_F(ParamsBag, ChainedSettersFillEachTypeOnItsOwn) {
  // 4.0 goes to the doubles, which leaves room for previousGear as the second int.
  Params bag = Params::New().Set("gear", 3).Set("currentSpeed", "45").Set("newGear", 4.0).Set("previousGear", 2);
  EXPECT_EQ(bag.intVals.size(), 2u);
  EXPECT_EQ(bag.stringVals.at("currentSpeed"), "45");
  EXPECT_DOUBLE_EQ(bag.doubleVals.at("newGear"), 4.0);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ParamsBag, AThirdValueOfATypeIsDroppedWithTheErrorOnce) {
  Params ints = Params::New().Set("a", 1).Set("b", 2).Set("c", 3);
  Params texts = Params::New().Set("a", "1").Set("b", "2").Set("c", "3");
  Params doubles = Params::New().Set("a", 1.0).Set("b", 2.0).Set("c", 3.0);
  EXPECT_EQ(ints.intVals.count("c"), 0u);
  EXPECT_EQ(texts.stringVals.count("c"), 0u);
  EXPECT_EQ(doubles.doubleVals.count("c"), 0u);
  EXPECT_EQ(ints.intVals.at("b"), 2);
  // One dropped value in each of three bags gives three errors, all with the same text whatever
  // the type.
  ASSERT_EQ(errors_.size(), 3u);
  for (const std::string& e : errors_) EXPECT_EQ(e, "You cannot set more than 2 string values for event parameters.");
}

TEST_F(ParamsBag, TwoOfEachTypeMakeSixValues) {
  Params bag = Params::New().Set("i1", 1).Set("i2", 2).Set("s1", "x").Set("s2", "y").Set("d1", 0.5).Set("d2", 1.5);
  EXPECT_EQ(bag.ToJson().size(), 6u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ParamsBag, AnExistingKeyIsOverwrittenWhileThereIsRoom) {
  // The second Set replaces 1 by 5 and takes no further slot, so the size stays 1.
  Params bag = Params::New().Set("gear", 1).Set("gear", 5);
  EXPECT_EQ(bag.intVals.size(), 1u);
  EXPECT_EQ(bag.intVals.at("gear"), 5);
}

}  // namespace
}  // namespace rl
