// The server-wide table of failed logins per user name: when a name is
// braked, for how long, and that made-up names cannot grow it without end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVLoginBrake.h"

namespace KOLVEX::SRV {
namespace {

using namespace std::chrono_literals;

struct TBrakeCase {
  const char* name;
  // Seconds after the start at which "alice" failed.
  std::vector<double> failures;
  double askedAt;
  bool braked;
};

TTime At(double seconds) {
  return TTime() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
}

TEST(ServerLoginBrakeTable, BrakesANameWithTenFailuresInAMinuteForTheNextMinute) {
  const std::vector<double> tenQuick = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const TBrakeCase cases[] = {
      {"nine failures", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 10, false},
      {"ten within a minute", tenQuick, 10, true},
      {"still braked just before a minute after the last", tenQuick, 68.9, true},
      {"free a minute after the last", tenQuick, 69.1, false},
      {"ten spread over more than a minute", {0, 7, 14, 21, 28, 35, 42, 49, 56, 63}, 64, false},
      {"a new failure while braked keeps the brake on", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 50}, 100, true},
  };
  TLimits limits;
  for (const TBrakeCase& test : cases) {
    SCOPED_TRACE(test.name);
    CLoginBrake brake(limits);
    for (double t : test.failures) {
      brake.OnFailure("alice", At(t));
    }
    const TTime asked = At(test.askedAt);
    EXPECT_EQ(brake.AnswerTime("alice", asked), test.braked ? asked + limits.userDelay : asked);
    EXPECT_EQ(brake.AnswerTime("bob", asked), asked) << "another name is not braked";
  }
}

TEST(ServerLoginBrakeTable, KeepsABoundedNumberOfNamesAndDropsTheOldestFirst) {
  TLimits limits;
  limits.trackedUsers = 3;
  limits.userFailures = 2;
  CLoginBrake brake(limits);
  for (int i = 0; i < 2; ++i) {
    brake.OnFailure("braked", At(i));
  }
  ASSERT_EQ(brake.AnswerTime("braked", At(2)), At(2) + limits.userDelay);
  brake.OnFailure("a", At(3));
  brake.OnFailure("b", At(4));
  EXPECT_EQ(brake.AnswerTime("braked", At(4)), At(4) + limits.userDelay) << "three names fit";
  brake.OnFailure("c", At(5));
  EXPECT_EQ(brake.AnswerTime("braked", At(5)), At(5)) << "the name failed longest ago went for the fourth";
  for (int i = 0; i < 2; ++i) {
    brake.OnFailure("c", At(6 + i));
  }
  EXPECT_EQ(brake.AnswerTime("c", At(8)), At(8) + limits.userDelay);
}

}  // namespace
}  // namespace KOLVEX::SRV
