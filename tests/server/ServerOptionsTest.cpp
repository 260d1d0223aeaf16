#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SRVForcedAnswer.h"
#include "SRVOptions.h"
#include "SRVStartupError.h"

namespace KOLVEX::SRV {
namespace {

using TArgs = std::vector<std::string>;

TEST(ServerOptions, ProfileSetsDefaultsThatLaterOptionsOverride) {
  // --profile comes last, yet --build still wins over the profile's default.
  const COptions o = COptions::Parse({"--data", "d", "--build", "7", "--port", "0x10", "--profile", "2004/1"});
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.port, 16);
  EXPECT_EQ(o.details.year, 2004);
  EXPECT_FALSE(o.details.withIdentity);
  EXPECT_FALSE(o.details.withBuild);
  EXPECT_EQ(o.details.build, 7u);

  const COptions defaults = COptions::Parse({"--data", "d"});
  EXPECT_EQ(defaults.port, 0);
  EXPECT_EQ(defaults.details.year, 2016);
  EXPECT_EQ(defaults.details.build, 1234u);
  EXPECT_EQ(defaults.details.capabilities, 0u);
  EXPECT_TRUE(defaults.details.withIdentity && defaults.details.withBuild);
  EXPECT_EQ(defaults.keepAliveMs, 0u);
}

TEST(ServerOptions, ForcedAnswersRepeatAndTakeTheirCallsByTypeMethodAndCount) {
  const COptions o = COptions::Parse({"--data", "d", "--force-answer", "41:2:6@2", "--force-answer", "0x2e:0x2:close",
                                      "--force-answer", "41:2:3@3"});
  ASSERT_EQ(o.login.forcedAnswers.size(), 3u);
  EXPECT_EQ(o.login.forcedAnswers[1].type, 46);
  EXPECT_TRUE(o.login.forcedAnswers[1].close);
  CForcedAnswers answers(o.login.forcedAnswers);
  std::vector<int> statuses;
  for (int i = 0; i < 4; ++i) {
    const auto rule = answers.Take(41, 2);
    statuses.push_back(rule ? rule->status : -1);
  }
  EXPECT_EQ(statuses, (std::vector<int>{-1, 6, 3, -1}));
  EXPECT_FALSE(answers.Take(41, 1)) << "another method of the type";
  EXPECT_FALSE(answers.Take(11, 2)) << "another type";
  for (int i = 0; i < 2; ++i) {
    const auto rule = answers.Take(46, 2);
    ASSERT_TRUE(rule) << "without @N every call";
    EXPECT_TRUE(rule->close);
  }
}

TEST(ServerOptions, AForcedAnswerMayCarryValuesAfterItsStatus) {
  const COptions o = COptions::Parse({"--data", "d", "--force-answer", "39:1:0+00000002Ff@2"});
  ASSERT_EQ(o.login.forcedAnswers.size(), 1u);
  const TForcedAnswer& rule = o.login.forcedAnswers[0];
  EXPECT_EQ(rule.status, 0);
  EXPECT_EQ(rule.nth, 2u);
  EXPECT_FALSE(rule.close);
  EXPECT_EQ(rule.values, (std::vector<std::uint8_t>{0, 0, 0, 2, 0xFF}));
}

// Held-back answers are counted apart from forced ones: a held call that
// is carried out later meets the forced rules as any call does.
TEST(ServerOptions, DelayedAnswersAreRulesOfTheirOwn) {
  const COptions o = COptions::Parse({"--data", "d", "--delay-answer", "41:1:2000@2", "--force-answer", "41:1:1@1"});
  ASSERT_EQ(o.login.delayedAnswers.size(), 1u);
  ASSERT_EQ(o.login.forcedAnswers.size(), 1u);
  EXPECT_EQ(o.login.delayedAnswers[0].type, 41);
  EXPECT_EQ(o.login.delayedAnswers[0].method, 1);
  EXPECT_EQ(o.login.delayedAnswers[0].delayMs, 2000u);
  CForcedAnswers delays(o.login.delayedAnswers);
  std::vector<unsigned> held;
  for (int i = 0; i < 3; ++i) {
    const auto rule = delays.Take(41, 1);
    held.push_back(rule ? rule->delayMs : 0);
  }
  EXPECT_EQ(held, (std::vector<unsigned>{0, 2000, 0}));
}

TEST(ServerOptions, CloseAfterCarriesTheCallOutAndSharesTheCountsOfForcedAnswers) {
  const COptions o = COptions::Parse({"--data", "d", "--close-after", "11:3@2", "--force-answer", "11:3:1@1"});
  ASSERT_EQ(o.login.forcedAnswers.size(), 2u);
  const TForcedAnswer& after = o.login.forcedAnswers[0];
  EXPECT_EQ(after.type, 11);
  EXPECT_EQ(after.method, 3);
  EXPECT_TRUE(after.close && after.afterCall);
  EXPECT_FALSE(o.login.forcedAnswers[1].afterCall);
  CForcedAnswers answers(o.login.forcedAnswers);
  std::vector<std::string> taken;
  for (int i = 0; i < 3; ++i) {
    const auto rule = answers.Take(11, 3);
    taken.push_back(!rule ? "none" : rule->afterCall ? "close after" : "status " + std::to_string(rule->status));
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"status 1", "close after", "none"}));
}

// The type of many fields: each seed as given, the user only when named.
TEST(ServerOptions, TypesOfManyFieldsAreSeededInTheirOrder) {
  const COptions o = COptions::Parse({"--data", "d", "--seed-issue-type", "demo:Feature request:3:ann",
                                      "--seed-issue-type", "other:Wide:500"});
  ASSERT_EQ(o.fieldsTypeSeeds.size(), 2u);
  EXPECT_EQ(o.fieldsTypeSeeds[0].repository, "demo");
  EXPECT_EQ(o.fieldsTypeSeeds[0].name, "Feature request");
  EXPECT_EQ(o.fieldsTypeSeeds[0].fields, 3u);
  EXPECT_EQ(o.fieldsTypeSeeds[0].user, std::optional<std::string>("ann"));
  EXPECT_EQ(o.fieldsTypeSeeds[1].fields, 500u);
  EXPECT_FALSE(o.fieldsTypeSeeds[1].user.has_value());
}

struct TBadArgs {
  const char* name;
  TArgs args;
  const char* message;
};

class ServerOptionsRefused : public ::testing::TestWithParam<TBadArgs> {};

TEST_P(ServerOptionsRefused, WithAMessageNamingTheProblem) {
  const TBadArgs& c = GetParam();
  try {
    COptions::Parse(c.args);
    FAIL() << "accepted";
  } catch (const EStartupError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerOptionsRefused,
    ::testing::Values(
        TBadArgs{"no_data", {"--port", "0"}, "--data DIR is required"},
        TBadArgs{"flags_without_user", {"--data", "d", "--user-flags", "locked"}, "must follow an --add-user"},
        TBadArgs{"unknown_user_flag", {"--data", "d", "--add-user", "bob", "--user-flags", "locked,admin"},
                 "unknown flag 'admin'"},
        TBadArgs{"referral_without_port", {"--data", "d", "--refer", "127.0.0.1"}, "--refer needs HOST:PORT"},
        TBadArgs{"unknown_point", {"--data", "d", "--refer-at", "later"}, "--refer-at needs details or request"},
        TBadArgs{"port_too_big", {"--data", "d", "--port", "65536"}, "--port must be at most 65535"},
        TBadArgs{"port_not_number", {"--data", "d", "--port", "12a"}, "--port needs a number"},
        TBadArgs{"value_missing", {"--data", "d", "--log"}, "--log needs a value"},
        TBadArgs{"unknown_profile", {"--data", "d", "--profile", "1999/1"}, "unknown version profile '1999/1'"},
        TBadArgs{"short_identity", {"--data", "d", "--identity", "0102"}, "--identity needs 20 bytes"},
        TBadArgs{"unknown_option", {"--data", "d", "--colour", "red"}, "unknown option --colour"},
        TBadArgs{"stray_word", {"--data", "d", "extra"}, "unexpected argument 'extra'"},
        TBadArgs{"forced_answer_short", {"--data", "d", "--force-answer", "41:2"}, "--force-answer needs TYPE:METHOD"},
        TBadArgs{"forced_answer_word", {"--data", "d", "--force-answer", "41:2:later"}, "--force-answer needs"},
        TBadArgs{"forced_answer_type", {"--data", "d", "--force-answer", "256:2:1"}, "--force-answer needs"},
        TBadArgs{"forced_answer_status", {"--data", "d", "--force-answer", "41:2:300"}, "--force-answer needs"},
        TBadArgs{"forced_answer_odd_hex", {"--data", "d", "--force-answer", "39:1:0+abc"}, "--force-answer needs STATUS+HEX"},
        TBadArgs{"forced_answer_not_hex", {"--data", "d", "--force-answer", "39:1:0+zz"}, "--force-answer needs STATUS+HEX"},
        TBadArgs{"forced_answer_no_hex", {"--data", "d", "--force-answer", "39:1:0+"}, "--force-answer needs STATUS+HEX"},
        TBadArgs{"forced_answer_too_long", {"--data", "d", "--force-answer", "39:1:0+" + std::string(130002, 'a')},
                 "--force-answer needs STATUS+HEX"},
        TBadArgs{"forced_answer_zeroth", {"--data", "d", "--force-answer", "41:2:1@0"}, "counts calls from 1"},
        TBadArgs{"forced_answer_sign", {"--data", "d", "--force-answer", "41:-2:1"}, "--force-answer needs"},
        TBadArgs{"close_after_short", {"--data", "d", "--close-after", "11"}, "--close-after needs TYPE:METHOD[@N]"},
        TBadArgs{"close_after_answer", {"--data", "d", "--close-after", "11:3:1"}, "--close-after needs"},
        TBadArgs{"close_after_zeroth", {"--data", "d", "--close-after", "11:3@0"}, "--close-after counts calls from 1"},
        TBadArgs{"delay_short", {"--data", "d", "--delay-answer", "41:1"}, "--delay-answer needs TYPE:METHOD:MS[@N]"},
        TBadArgs{"delay_word", {"--data", "d", "--delay-answer", "41:1:soon"}, "--delay-answer needs"},
        TBadArgs{"delay_too_long", {"--data", "d", "--delay-answer", "41:1:3600001"}, "--delay-answer needs"},
        TBadArgs{"delay_zeroth", {"--data", "d", "--delay-answer", "41:1:2000@0"}, "--delay-answer counts calls from 1"},
        TBadArgs{"type_without_fields", {"--data", "d", "--seed-issue-type", "demo:Wide"},
                 "--seed-issue-type needs REPOSITORY:NAME:FIELDS[:USER]"},
        TBadArgs{"type_without_name", {"--data", "d", "--seed-issue-type", "demo::3"}, "--seed-issue-type needs"},
        TBadArgs{"type_name_with_colon", {"--data", "d", "--seed-issue-type", "demo:a:b:3:ann"}, "--seed-issue-type needs"},
        TBadArgs{"type_of_no_field", {"--data", "d", "--seed-issue-type", "demo:Wide:0"}, "must be at least 1"},
        TBadArgs{"type_of_too_many_fields", {"--data", "d", "--seed-issue-type", "demo:Wide:1001"},
                 "--seed-issue-type must be at most 1000"}),
    [](const ::testing::TestParamInfo<TBadArgs>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KOLVEX::SRV
