// The changesets the merge-rule lists answer (a rule's changesets in one
// state, a stream's changesets seen along a rule) over the demo seed and a
// few more changesets with submitters, clients, workspaces, merges and
// states: every listed record byte for byte as recorded from the lists
// when each of them still read every changeset through joins.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVIntegratedChanges.h"
#include "SRVMergeRules.h"
#include "SRVMergeStateSource.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kDemo = 1;
constexpr std::uint32_t kDev = 2;
constexpr std::uint32_t kTest = 3;

// A list's records as one text: each record's bytes in hex, one per line,
// so that a difference shows the record and the byte it is in.
std::string Hex(const std::vector<TBytes>& records) {
  std::string text;
  for (const TBytes& record : records) {
    for (std::uint8_t byte : record) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", byte);
      text += pair;
    }
    text += '\n';
  }
  return text;
}

class ServerRuleListings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_store.SeedDemo());
    AddChangesets();
  }

  // Changesets on both rules' sources and on the demo, each with or without
  // a submitter (one the user table no longer holds, and none), a client
  // (an empty one too), a workspace; merges taking them in whole and in
  // part, and states on both rules.
  void AddChangesets() {
    sqlite3* db = m_store.Handle();
    CChangeTable changes(db);
    CMergeRules rules(db);
    const std::uint32_t devA = changes.Commit(kDev, "Dev change with ümlaut", "shown", {{"dir/a.txt", "edit", "a\n"}, {"n.txt", "add", "n\n"}});
    const std::uint32_t devB = changes.Commit(kDev, "Dev change gone user", "", {{"n.txt", "edit", "n2\n"}});
    const std::uint32_t devC = changes.Commit(kDev, "", "", {{"m.txt", "add", "m\n"}});
    const std::uint32_t testA = changes.Commit(kTest, "Test change", "", {{"t.txt", "edit", "t2\n"}, {"u.txt", "add", "u\n"}});
    const std::uint32_t testB = changes.Commit(kTest, "Test change two", "", {{"u.txt", "edit", "u2\n"}});
    const std::uint32_t merged = changes.Commit(kDemo, "Merged from dev in part", "", {{"dir/a.txt", "edit", "a\n"}});
    const std::uint32_t mergedTest = changes.Commit(kDemo, "Merged from test", "", {{"t.txt", "edit", "t2\n"}});
    rules.Link(merged, devA, 1);
    rules.Link(mergedTest, testA, 2);
    rules.Link(mergedTest, devB, 1);
    for (const auto& [id, user, time] : {std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>{devA, 1, 1800000000},
                                        {devB, 4242, 1800000100},
                                        {devC, 0, 1800000200},
                                        {testA, 2, 1800000300},
                                        {merged, 1, 1800000400}}) {
      CStatement(db, "INSERT OR REPLACE INTO changeset_user (changeset_id, user_id, time) VALUES (?1, ?2, ?3)")
          .Bind(1, id)
          .Bind(2, user)
          .Bind(3, time)
          .Run();
    }
    for (const auto& [id, client] : {std::pair<std::uint32_t, const char*>{devA, "alpha@host"}, {devC, ""},
                                     {testB, "beta@host"}, {mergedTest, "merger@host"}}) {
      CStatement(db, "INSERT OR REPLACE INTO changeset_client (changeset_id, client_name) VALUES (?1, ?2)")
          .Bind(1, id)
          .Bind(2, std::string(client))
          .Run();
    }
    for (const auto& [id, workspace] : {std::pair<std::uint32_t, std::uint32_t>{devA, 7}, {testB, 9}}) {
      CStatement(db, "INSERT OR REPLACE INTO changeset_origin (changeset_id, workspace_id) VALUES (?1, ?2)")
          .Bind(1, id)
          .Bind(2, workspace)
          .Run();
    }
    rules.PutState({devA, kDev, kDemo, WIRE::TMergePathChangeRecord::kInProgress});
    rules.PutState({devC, kDev, kDemo, WIRE::TMergePathChangeRecord::kExcluded});
    rules.PutState({testA, kTest, kDemo, WIRE::TMergePathChangeRecord::kPending});
    rules.PutState({testB, kTest, kDemo, WIRE::TMergePathChangeRecord::kPending});
  }

  std::vector<TBytes> States(std::uint32_t source, std::uint32_t dest, std::uint16_t state) {
    WIRE::TMergePathChangeRecord query;
    query.sourceStreamId = source;
    query.destStreamId = dest;
    query.state = state;
    return CMergeStateSource(m_store.Handle(), 1, 1, query).List();
  }
  std::vector<TBytes> Along(std::uint32_t stream, std::uint32_t kind, std::uint32_t other) {
    return CIntegratedChanges(m_store.Handle(), 1, stream, kind, other).List();
  }


  // Every rule list of the setting, named, in one text: a rule's
  // changesets in each state on both rules, and each stream's changesets of
  // every kind seen from the other end of its rule, both ways.
  std::string Dump() {
    std::string dump;
    for (std::uint32_t source : {kDev, kTest}) {
      for (std::uint16_t state : {1, 2, 4}) {
        dump += "== state " + std::to_string(state) + " on " + std::to_string(source) + ">1\n";
        dump += Hex(States(source, kDemo, state));
      }
    }
    const std::pair<std::uint32_t, std::uint32_t> ends[] = {{kDev, kDemo}, {kTest, kDemo}, {kDemo, kDev}, {kDemo, kTest}};
    for (const auto& [stream, other] : ends) {
      for (std::uint32_t kind : {CIntegratedChanges::kAlong, CIntegratedChanges::kLinked,
                                 CIntegratedChanges::kUnmerged, CIntegratedChanges::kPartial}) {
        dump += "== kind " + std::to_string(kind) + " of " + std::to_string(stream) + " from " +
                std::to_string(other) + "\n";
        dump += Hex(Along(stream, kind, other));
      }
    }
    return dump;
  }

  TEST::CTempDir m_dir;
  CStore m_store{m_dir.Path()};
};

TEST_F(ServerRuleListings, EveryListedRecordIsTheOneTheJoinedListsAnswered) {
  const std::string dump = Dump();
  const std::filesystem::path golden = std::filesystem::path(KOLVEX_SERVER_GOLDEN_DIR) / "rule-listings.txt";
  std::ifstream file(golden);
  ASSERT_TRUE(file.good()) << golden;
  const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dump, expected);
}

}  // namespace
}  // namespace KOLVEX::SRV
