// Which commands a stream or stream folder offers, by the repository's
// feature word, the server's version, the kind of node, the lock holder
// and the connection: one table, each row the whole set of commands it
// enables among every command the node answers and a few it does not.

#include "VWXStreamCommandRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace KOLVEX {
namespace {

using VWX::CStreamCommandRules;

const unsigned int ALL_IDS[] = {20101, 20120, 20121, 20123, 20137, 20139, 20140, 20141, 20142, 20154, 20164, 20166,
                                20189, 20190, 20193, 20257, 20258, 20259, 20260, 20303,
                                // custom action ids, their edges, and commands of other nodes
                                20000, 20001, 20050, 20099, 20100, 20102, 20118, 20165};

std::set<unsigned int> Enabled(const CStreamCommandRules::TState& state)
{
  std::set<unsigned int> aIDs;
  for (unsigned int nID : ALL_IDS)
    if (CStreamCommandRules::IsEnabled(nID, state))
      aIDs.insert(nID);
  return aIDs;
}

std::string Text(const std::set<unsigned int>& aIDs)
{
  std::string strText;
  for (unsigned int nID : aIDs)
    strText += std::to_string(nID) + " ";
  return strText;
}

TEST(StreamCommandRulesTest, EachStateEnablesExactlyItsCommands)
{
  const uint32_t DEMO = 0x28002;
  // Every state enables these: Move/Rename, Properties, Delete and the
  // custom action ids.
  const std::set<unsigned int> ALWAYS = {20139, 20164, 20166, 20001, 20050, 20099};
  struct TCase
  {
    const char* pszWhat;
    CStreamCommandRules::TState state;
    std::set<unsigned int> aMore;
  };
  const TCase aCases[] = {
    {"a stream of the demo", {false, DEMO, 2016, 1, true, 0}, {20101, 20123, 20154, 20189, 20141, 20193}},
    {"a locked stream", {false, DEMO, 2016, 1, true, 3}, {20101, 20123, 20154, 20190, 20141, 20193}},
    {"a stream folder", {true, DEMO, 2016, 1, true, 0}, {20154}},
    {"a stream folder with a holder", {true, DEMO, 2016, 1, true, 3}, {20154}},
    {"the seed's flags: no locking", {false, 0x2, 2016, 1, true, 0}, {20101, 20123, 20154, 20141, 20193}},
    {"locking without the custom actions bit", {false, 0x8000, 2016, 1, true, 0}, {20101, 20123, 20154, 20189, 20141, 20193}},
    {"disconnected", {false, DEMO, 2016, 1, false, 0}, {20101, 20123, 20189, 20141, 20193}},
    {"the version not known", {false, DEMO, 0, 0, false, 0}, {20123}},
    {"2008/1: no locking yet", {false, DEMO, 2008, 1, true, 0}, {20123, 20154, 20141, 20193}},
    {"2008/2 locks", {false, DEMO, 2008, 2, true, 7}, {20123, 20154, 20190, 20141, 20193}},
    {"2009/2: no synchronise yet", {false, DEMO, 2009, 2, true, 0}, {20123, 20154, 20189, 20141, 20193}},
    {"2010/1 synchronises", {false, DEMO, 2010, 1, true, 0}, {20101, 20123, 20154, 20189, 20141, 20193}},
    {"2013/2", {false, DEMO, 2013, 2, true, 0}, {20101, 20123, 20154, 20189, 20141, 20193}},
    {"2007/2: no merge yet", {false, DEMO, 2007, 2, true, 0}, {20123, 20154}},
    {"2007/3 merges: neither lock nor synchronise", {false, DEMO, 2007, 3, true, 0}, {20123, 20154, 20141, 20193}},
    {"2009/1: a later year with a lower revision locks", {false, DEMO, 2009, 1, true, 0}, {20123, 20154, 20189, 20141, 20193}},
  };
  for (const TCase& tCase : aCases)
  {
    std::set<unsigned int> aExpected = ALWAYS;
    aExpected.insert(tCase.aMore.begin(), tCase.aMore.end());
    EXPECT_EQ(Text(Enabled(tCase.state)), Text(aExpected)) << tCase.pszWhat;
  }
}

} // namespace
} // namespace KOLVEX
