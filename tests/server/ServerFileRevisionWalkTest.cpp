// A file's revisions as its history (newest first) and its revision
// enumeration (oldest first) list them from the store: the revisions that
// deleted it left out without ending the walk, the file it was moved from
// going on after its own, a file of one revision, and another stream's file
// of the same path kept out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVChangeMoveTable.h"
#include "SRVChangeTable.h"
#include "SRVFileHistorySource.h"
#include "SRVFileRevisionSource.h"
#include "SRVFileTree.h"
#include "SRVStore.h"
#include "TempDir.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIREFileItemRecord.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kDemo = 1;
constexpr std::uint32_t kDemoDev = 2;
constexpr std::uint32_t kDemoTest = 3;

template <class TRecord>
std::vector<TRecord> Decode(const std::vector<TBytes>& listed) {
  std::vector<TRecord> records;
  for (const TBytes& bytes : listed) {
    WIRE::CReader reader(bytes.data(), bytes.size());
    TRecord record;
    WIRE::CRecordCodec::Get(reader, record);
    EXPECT_TRUE(reader.AtEnd());
    records.push_back(record);
  }
  return records;
}

// What a history entry or a revision tells apart: the file (0 for the one
// asked for), its revision and the changeset that wrote it.
struct TSeen {
  std::uint32_t fileId;
  std::uint32_t revision;
  std::uint32_t changesetId;
  bool operator==(const TSeen& o) const {
    return fileId == o.fileId && revision == o.revision && changesetId == o.changesetId;
  }
};

std::ostream& operator<<(std::ostream& out, const TSeen& seen) {
  return out << "{file " << seen.fileId << ", r" << seen.revision << ", changeset " << seen.changesetId << "}";
}

class ServerFileRevisionWalk : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_store.SeedDemo()); }

  sqlite3* Db() { return m_store.Handle(); }

  std::uint32_t Commit(std::uint32_t stream, const std::string& description,
                       const std::vector<CChangeTable::TItem>& items) {
    return CChangeTable(Db()).Commit(stream, description, "", items);
  }

  std::uint32_t FileIdOf(std::uint32_t stream, const std::string& path) {
    for (const CFileTree::TItem& item : CFileTree(Db()).Items(stream)) {
      if (!item.folder && item.path == path) {
        return item.id;
      }
    }
    return 0;
  }

  std::vector<WIRE::TFileHistoryRecord> History(std::uint32_t stream, const std::string& path) {
    CFileHistorySource source(Db(), kDemo, stream, FileIdOf(stream, path));
    return Decode<WIRE::TFileHistoryRecord>(source.List());
  }

  std::vector<TSeen> HistorySeen(std::uint32_t stream, const std::string& path) {
    std::vector<TSeen> seen;
    for (const WIRE::TFileHistoryRecord& r : History(stream, path)) {
      EXPECT_EQ(r.streamId, stream);
      seen.push_back({r.fileId, r.revision, r.changesetId});
    }
    return seen;
  }

  std::vector<TSeen> RevisionsSeen(std::uint32_t stream, const std::string& path) {
    const std::uint32_t fileId = FileIdOf(stream, path);
    CFileRevisionSource source(Db(), kDemo, stream, fileId);
    std::vector<TSeen> seen;
    for (const WIRE::TFileItemRecord& r : Decode<WIRE::TFileItemRecord>(source.List())) {
      seen.push_back({r.id == fileId ? 0 : r.id, r.revision, r.changesetId});
    }
    return seen;
  }

  TEST::CTempDir m_dir;
  CStore m_store{m_dir.Path()};
};

TEST_F(ServerFileRevisionWalk, LeavesOutTheDeletionsAndGoesOnBelowThem) {
  std::vector<std::uint32_t> at;
  at.push_back(Commit(kDemoDev, "one", {{"gap.txt", "add", "1\n"}}));
  at.push_back(Commit(kDemoDev, "two", {{"gap.txt", "edit", "2\n"}}));
  at.push_back(Commit(kDemoDev, "gone", {{"gap.txt", "delete", ""}}));
  at.push_back(Commit(kDemoDev, "back", {{"gap.txt", "add", "4\n"}}));
  at.push_back(Commit(kDemoDev, "five", {{"gap.txt", "edit", "5\n"}}));
  // The same path in another stream, newer than all of them.
  Commit(kDemoTest, "elsewhere", {{"gap.txt", "add", "x\n"}});
  Commit(kDemoTest, "elsewhere again", {{"gap.txt", "edit", "y\n"}});

  const std::vector<TSeen> newest = {{0, 5, at[4]}, {0, 4, at[3]}, {0, 2, at[1]}, {0, 1, at[0]}};
  EXPECT_EQ(HistorySeen(kDemoDev, "gap.txt"), newest);
  EXPECT_EQ(RevisionsSeen(kDemoDev, "gap.txt"), std::vector<TSeen>(newest.rbegin(), newest.rend()));

  const std::vector<WIRE::TFileHistoryRecord> history = History(kDemoDev, "gap.txt");
  ASSERT_EQ(history.size(), 4u);
  const char* const descriptions[] = {"five", "back", "two", "one"};
  for (std::size_t n = 0; n < history.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(history[n].description, descriptions[n]) << "each entry carries its own changeset's description";
    EXPECT_EQ(history[n].changesetText, std::to_string(history[n].changesetId));
    EXPECT_EQ(history[n].path, "gap.txt");
  }
  EXPECT_EQ(history.back().changeType, WIRE::TChangeItemRecord::kAdd);
  EXPECT_EQ(history.front().changeType, WIRE::TChangeItemRecord::kEdit);
}

TEST_F(ServerFileRevisionWalk, GoesOnWithTheRevisionsOfTheFileItWasMovedFrom) {
  const std::uint32_t first = Commit(kDemoDev, "start", {{"old.txt", "add", "1\n"}});
  const std::uint32_t second = Commit(kDemoDev, "more", {{"old.txt", "edit", "2\n"}});
  const std::uint32_t oldId = FileIdOf(kDemoDev, "old.txt");
  const std::uint32_t moved = Commit(kDemoDev, "move", {{"old.txt", "delete", ""}, {"new.txt", "add", "2\n"}});
  CChangeMoveTable(Db()).Note(moved, "old.txt", "new.txt");
  const std::uint32_t edited = Commit(kDemoDev, "after", {{"new.txt", "edit", "3\n"}});
  ASSERT_NE(oldId, 0u);

  const std::vector<TSeen> expected = {{0, 2, edited}, {0, 1, moved}, {oldId, 2, second}, {oldId, 1, first}};
  EXPECT_EQ(HistorySeen(kDemoDev, "new.txt"), expected);
  EXPECT_EQ(RevisionsSeen(kDemoDev, "new.txt"), (std::vector<TSeen>{{0, 1, moved}, {0, 2, edited}}))
      << "the revision enumeration lists the file's own revisions only";
}

TEST_F(ServerFileRevisionWalk, ListsAFileOfOneRevisionAndNothingForAnUnknownFile) {
  const std::uint32_t only = Commit(kDemoDev, "only", {{"one.txt", "add", "1\n"}});
  EXPECT_EQ(HistorySeen(kDemoDev, "one.txt"), (std::vector<TSeen>{{0, 1, only}}));
  EXPECT_EQ(RevisionsSeen(kDemoDev, "one.txt"), (std::vector<TSeen>{{0, 1, only}}));
  EXPECT_TRUE(CFileHistorySource(Db(), kDemo, kDemoDev, 4242).List().empty());
  EXPECT_TRUE(CFileHistorySource(Db(), kDemo + 1, kDemoDev, FileIdOf(kDemoDev, "one.txt")).List().empty())
      << "a stream of another repository lists nothing";
}

}  // namespace
}  // namespace KOLVEX::SRV
