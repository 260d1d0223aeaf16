// The trees of the integrations merges left between changesets: what a
// changeset took in and what took it in, each changeset below the one it
// came from, whole or in part, over the demo seed and links a test writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVChangeIntegrationTree.h"
#include "SRVMergeRules.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

// "parent>changeset(stream)" and a "+" for a whole one, in the tree's order.
std::vector<std::string> Read(const std::vector<WIRE::TChangeIntegrationRecord>& tree) {
  std::vector<std::string> rows;
  for (const WIRE::TChangeIntegrationRecord& row : tree) {
    EXPECT_EQ(row.idText, std::to_string(row.changesetId));
    rows.push_back(std::to_string(row.parentId) + ">" + std::to_string(row.changesetId) + "(" +
                   std::to_string(row.streamId) + ")" + (row.full ? "+" : ""));
  }
  return rows;
}

class ServerChangeIntegrationTree : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_store.SeedDemo()); }
  // Links as a merge writes them: (made, taken in, items that came).
  void Link(std::initializer_list<std::vector<std::uint32_t>> links) {
    for (const std::vector<std::uint32_t>& link : links) {
      CMergeRules(m_store.Handle()).Link(link[0], link[1], link[2]);
    }
  }
  std::vector<std::string> From(std::uint32_t id) { return Read(CChangeIntegrationTree(m_store.Handle()).MergedFrom(id)); }
  std::vector<std::string> To(std::uint32_t id) { return Read(CChangeIntegrationTree(m_store.Handle()).MergedTo(id)); }

  TEST::CTempDir m_dir;
  CStore m_store{m_dir.Path()};
};

// The seed: demo's 7 took dev's 1 (four items, all of them), demo_release's
// 24 took dev's 5 (one item).
TEST_F(ServerChangeIntegrationTree, TheSeedsMergesReadBothWays) {
  EXPECT_EQ(From(24), std::vector<std::string>{"0>5(2)+"});
  EXPECT_EQ(To(5), std::vector<std::string>{"0>24(10)+"});
  EXPECT_EQ(From(7), std::vector<std::string>{"0>1(2)+"});
  EXPECT_EQ(To(1), std::vector<std::string>{"0>7(1)+"});
  EXPECT_TRUE(From(5).empty()) << "no merge made it";
  EXPECT_TRUE(To(24).empty()) << "nothing took it in";
  EXPECT_TRUE(From(999).empty());
}

// 8 took 1 in part and 4 whole, 4 took 3 whole, 3 took 2 whole: below each
// changeset what it took, in number order, down to the end.
TEST_F(ServerChangeIntegrationTree, DeeperMergesHangBelowTheChangesetTheyMade) {
  Link({{8, 1, 2}, {8, 4, 1}, {4, 3, 1}, {3, 2, 1}});
  EXPECT_EQ(From(8), (std::vector<std::string>{"0>1(2)", "0>4(2)+", "4>3(2)+", "3>2(2)+"}));
  EXPECT_EQ(To(2), (std::vector<std::string>{"0>3(2)+", "3>4(2)+", "4>8(1)+"}));
  EXPECT_EQ(To(1), (std::vector<std::string>{"0>7(1)+", "0>8(1)"})) << "8 took two of its four items";
}

// Two merges took 3: its own tree is there once, below the first; a link
// that leads back up its own branch is left out, so the tree ends.
TEST_F(ServerChangeIntegrationTree, ASharedChangesetIsExpandedOnceAndALoopEnds) {
  Link({{8, 3, 1}, {8, 4, 1}, {4, 3, 1}, {3, 2, 1}});
  EXPECT_EQ(From(8), (std::vector<std::string>{"0>3(2)+", "3>2(2)+", "0>4(2)+", "4>3(2)+"}));
  Link({{2, 8, 1}});
  EXPECT_EQ(From(8), (std::vector<std::string>{"0>3(2)+", "3>2(2)+", "0>4(2)+", "4>3(2)+"}))
      << "2 back to 8 closes a loop";
  EXPECT_EQ(To(8), (std::vector<std::string>{"0>2(2)+", "2>3(2)+", "3>4(2)+"}));
}

// A list's records carry their trees: one no merge made, none.
TEST_F(ServerChangeIntegrationTree, ARecordOfAListGetsItsMergedFromTree) {
  CChangeIntegrationTree tree(m_store.Handle());
  WIRE::TChangesetSummaryRecord record;
  record.id = 24;
  tree.Fill(record);
  EXPECT_EQ(Read(record.mergedFrom), std::vector<std::string>{"0>5(2)+"});
  record.id = 5;
  tree.Fill(record);
  EXPECT_TRUE(record.mergedFrom.empty()) << "what the record held before goes";
}

}  // namespace
}  // namespace KOLVEX::SRV
