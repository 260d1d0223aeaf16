// A submitted move, sent as a client sends it: the old path's delete and
// the new path's add, marked as one move in a call's tail by their
// positions among every item of the submit, so that the two may lie in
// two calls. The changeset lists the move as one edit with its rename
// path; a tail that does not pair a delete with an add refuses the submit
// whole.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SubmitFixture.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {
namespace {

using WIRE::TChangeItemRecord;
using WIRE::TChangesetSummaryRecord;
using WIRE::TSubmitItemRecord;

constexpr std::uint16_t kSubmittedChanges = 150;

typedef std::vector<std::pair<std::uint32_t, std::uint32_t>> TMoves;

class ServerSubmitMove : public SubmitFixture {
protected:
  static TSubmitItemRecord Delete(const std::string& path) {
    TSubmitItemRecord item;
    item.action = TSubmitItemRecord::kDelete;
    item.path = path;
    item.baseRevision = 1;
    return item;
  }
  static TSubmitItemRecord Edit(const std::string& path) {
    TSubmitItemRecord item = Add(path);
    item.action = TSubmitItemRecord::kEdit;
    item.baseRevision = 1;
    return item;
  }
  // The status of one call of items with the moves' tail (none when
  // empty); the reply's changeset, when the last call made one.
  int Send(const std::vector<TSubmitItemRecord>& items, bool last, const TMoves& moves,
           std::uint32_t* changeset = nullptr) {
    TBytes values;
    WIRE::CWriter out(values);
    PutHead(out, "move t.txt", last, items.size());
    for (const TSubmitItemRecord& item : items) {
      EXPECT_TRUE(WIRE::CRecordCodec::Put(out, item));
    }
    if (!moves.empty()) {
      out.PutU16(static_cast<std::uint16_t>(moves.size()));
      for (const auto& [deleteAt, addAt] : moves) {
        out.PutU32(deleteAt);
        out.PutU32(addAt);
      }
    }
    WIRE::CMessage reply = m_client->Call(m_submit, kSubmitItems, values);
    const int status = Status(reply);
    if (status == 0 && last && changeset != nullptr) {
      reply.Reader().GetU8();
      *changeset = reply.Reader().GetU32();
    }
    return status;
  }

  TChangesetSummaryRecord Newest() {
    const std::uint16_t handle =
        HandOut(*m_client, m_view, kSubmittedChanges, 7,
                CServerFrames::Join({CServerFrames::U32(kStream), CServerFrames::U32(3), CServerFrames::U32(0),
                                     {std::uint8_t(0)}, CServerFrames::Text("")}));
    const std::vector<TChangesetSummaryRecord> history = Fetch<TChangesetSummaryRecord>(*m_client, handle);
    return history.empty() ? TChangesetSummaryRecord() : history.front();
  }

  std::vector<TChangeItemRecord> Items(const std::string& idText) {
    const std::uint16_t handle = HandOut(*m_client, m_view, 5, 8, CServerFrames::Text(idText));
    return handle != 0 ? Fetch<TChangeItemRecord>(*m_client, handle) : std::vector<TChangeItemRecord>();
  }

};

TEST_F(ServerSubmitMove, AMoveSentOverTwoCallsListsAsOneEditWithItsRenamePath) {
  const std::vector<TChangeItemRecord> before = Items("1");
  ASSERT_EQ(Send({Delete("t.txt")}, false, {}), 0);
  std::uint32_t changeset = 0;
  ASSERT_EQ(Send({Add("sub/moved.txt"), Add("fresh.txt")}, true, {{0, 1}}, &changeset), 0);
  ASSERT_NE(changeset, 0u);

  const TChangesetSummaryRecord summary = Newest();
  ASSERT_EQ(summary.id, changeset);
  EXPECT_EQ(summary.itemCount, 2u) << "the move and the add";
  const std::vector<TChangeItemRecord> items = Items(summary.idText);
  ASSERT_EQ(items.size(), 3u) << "the folder sub, the move, the add";
  EXPECT_EQ(items[0].type, TChangeItemRecord::kAddFolder);
  EXPECT_EQ(items[0].path, "sub");
  const TChangeItemRecord& move = items[1];
  EXPECT_EQ(move.type, TChangeItemRecord::kEdit);
  EXPECT_EQ(move.path, "t.txt");
  EXPECT_EQ(move.renamePath, "sub/moved.txt");
  EXPECT_EQ(move.position, 2u);
  EXPECT_EQ(move.baseRevision, 1u) << "the old path's revision before";
  EXPECT_EQ(move.newRevision, 1u) << "the new path's first revision";
  EXPECT_NE(move.fileId, 0u);
  EXPECT_EQ(move.folderId, items[0].fileId) << "the ids of the file where it now lies";
  EXPECT_EQ(move.mimeType, "text/plain");
  EXPECT_EQ(items[2].path, "fresh.txt");
  EXPECT_EQ(items[2].type, TChangeItemRecord::kAdd);
  EXPECT_TRUE(items[2].renamePath.empty());
  EXPECT_EQ(Items("1"), before) << "another changeset's items stay as they were";
}

// Without a tail the pair is what it was sent as: a delete and an add.
TEST_F(ServerSubmitMove, AnUnmarkedPairListsAsADeleteAndAnAdd) {
  std::uint32_t changeset = 0;
  ASSERT_EQ(Send({Delete("t.txt"), Add("moved.txt")}, true, {}, &changeset), 0);
  const TChangesetSummaryRecord summary = Newest();
  ASSERT_EQ(summary.id, changeset);
  EXPECT_EQ(summary.itemCount, 2u);
  const std::vector<TChangeItemRecord> items = Items(summary.idText);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].type, TChangeItemRecord::kDelete);
  EXPECT_EQ(items[1].type, TChangeItemRecord::kAdd);
  EXPECT_TRUE(items[0].renamePath.empty());
  EXPECT_TRUE(items[1].renamePath.empty());
}

// A tail that does not pair one delete with one add is a call that does not
// add up (1): nothing is written, and the same submit object then takes a
// good submit with nothing of the refused one left over.
TEST_F(ServerSubmitMove, ATailThatPairsNoDeleteWithAnAddRefusesTheSubmitWhole) {
  const TBytes before = Stream();
  ASSERT_EQ(before.at(0), 0);
  const std::vector<TSubmitItemRecord> pair = {Delete("t.txt"), Add("moved.txt")};
  const struct {
    const char* what;
    std::vector<TSubmitItemRecord> items;
    TMoves moves;
  } cases[] = {
      {"the add as the delete", pair, {{1, 0}}},
      {"one item twice", pair, {{0, 0}}},
      {"a position past the items", pair, {{0, 2}}},
      {"a position far past them", pair, {{0xFFFFFFFF, 1}}},
      {"one delete in two moves", {Delete("t.txt"), Add("moved.txt"), Add("other.txt")}, {{0, 1}, {0, 2}}},
      {"an edit as the add", {Delete("t.txt"), Edit("t.txt")}, {{0, 1}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Send(test.items, true, test.moves), 1);
    EXPECT_EQ(Stream(), before) << "no revision, no changeset, no file";
  }
  // A tail that says more moves than it holds.
  TBytes values;
  WIRE::CWriter out(values);
  PutHead(out, "cut short", true, pair.size());
  for (const TSubmitItemRecord& item : pair) {
    EXPECT_TRUE(WIRE::CRecordCodec::Put(out, item));
  }
  out.PutU16(2);
  out.PutU32(0);
  out.PutU32(1);
  EXPECT_EQ(Status(m_client->Call(m_submit, kSubmitItems, values)), 1);
  EXPECT_EQ(Stream(), before);

  std::uint32_t changeset = 0;
  ASSERT_EQ(Send(pair, true, {{0, 1}}, &changeset), 0) << "the same submit object takes a good submit";
  const std::vector<TChangeItemRecord> items = Items(Newest().idText);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].renamePath, "moved.txt");
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
