// A file's history with the same path's file in the streams above and
// below its stream: which streams give an entry, and where each stands
// among the revisions, newest first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SRVChangeTable.h"
#include "SRVFileHistoryStreams.h"
#include "SRVFileTree.h"
#include "SRVStore.h"
#include "SRVStreamMaker.h"
#include "TempDir.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {
namespace {

constexpr std::uint32_t kDemo = 1;
constexpr std::uint32_t kDemoTest = 3;

std::uint32_t FileIdOf(sqlite3* db, std::uint32_t stream, const std::string& path) {
  for (const CFileTree::TItem& item : CFileTree(db).Items(stream)) {
    if (!item.folder && item.path == path) {
      return item.id;
    }
  }
  return 0;
}

std::vector<WIRE::TFileHistoryRecord> Decode(const std::vector<TBytes>& listed) {
  std::vector<WIRE::TFileHistoryRecord> records;
  for (const TBytes& bytes : listed) {
    WIRE::CReader reader(bytes.data(), bytes.size());
    WIRE::TFileHistoryRecord record;
    WIRE::CRecordCodec::Get(reader, record);
    EXPECT_TRUE(reader.AtEnd());
    records.push_back(record);
  }
  return records;
}

// A revision reads "r<revision>", another stream's entry "<kind>:<name>".
std::vector<std::string> Rows(const std::vector<WIRE::TFileHistoryRecord>& records) {
  std::vector<std::string> rows;
  for (const WIRE::TFileHistoryRecord& r : records) {
    rows.push_back(r.kind == WIRE::TFileHistoryRecord::kRevision ? "r" + std::to_string(r.revision)
                                                                 : std::to_string(r.kind) + ":" + r.changesetText);
  }
  return rows;
}

class ServerFileHistoryStreams : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_store.SeedDemo());
    sqlite3* db = m_store.Handle();
    CStreamMaker maker(db);
    CChangeTable changes(db);
    // demo_test's guide.txt was last written by changeset 21, its
    // revision 4 by 19 and revision 3 by 18.
    m_kid = static_cast<std::uint32_t>(maker.Insert(kDemo, "kid", false, 0, kDemoTest, 21));
    changes.Commit(m_kid, "The kid's guide", "", {{"guide.txt", "add", "kid\n"}});
    const auto late = static_cast<std::uint32_t>(maker.Insert(kDemo, "late", false, 0, kDemoTest, 18));
    changes.Commit(late, "The late guide", "", {{"guide.txt", "add", "late\n"}});
    // Made below it, but holding no file there, or one deleted since.
    const auto bare = static_cast<std::uint32_t>(maker.Insert(kDemo, "bare", false, 0, kDemoTest, 21));
    changes.Commit(bare, "Something else", "", {{"other.txt", "add", "other\n"}});
    const auto gone = static_cast<std::uint32_t>(maker.Insert(kDemo, "gone", false, 0, kDemoTest, 21));
    changes.Commit(gone, "A guide", "", {{"guide.txt", "add", "gone\n"}});
    changes.Commit(gone, "No guide", "", {{"guide.txt", "delete", ""}});
    // The guide merged into the stream above.
    changes.Commit(kDemo, "The merged guide", "", {{"guide.txt", "add", "merged\n"}});
  }

  std::vector<WIRE::TFileHistoryRecord> History(std::uint32_t stream, std::uint32_t options) {
    CFileHistoryStreams source(m_store.Handle(), kDemo, stream, FileIdOf(m_store.Handle(), stream, "guide.txt"),
                               options);
    return Decode(source.List());
  }

  TEST::CTempDir m_dir;
  CStore m_store{m_dir.Path()};
  std::uint32_t m_kid = 0;
};

TEST_F(ServerFileHistoryStreams, PlacesTheStreamsAboveAndBelowAsTheOptionsAsk) {
  using TRows = std::vector<std::string>;
  const TRows own = {"r6", "r5", "r4", "r3", "r2", "r1"};
  const struct {
    const char* what;
    std::uint32_t stream;
    std::uint32_t options;
    TRows rows;
  } cases[] = {
      {"no options", kDemoTest, 0, own},
      {"the parent, last: demo_test was made at no changeset",
       kDemoTest,
       2,
       {"r6", "r5", "r4", "r3", "r2", "r1", "2:demo"}},
      {"each child where it branched; none for a stream without the file or with it deleted",
       kDemoTest,
       4,
       {"4:kid", "r6", "r5", "r4", "4:late", "r3", "r2", "r1"}},
      {"both", kDemoTest, 6, {"4:kid", "r6", "r5", "r4", "4:late", "r3", "r2", "r1", "2:demo"}},
      {"other bits ask nothing", kDemoTest, 1, own},
      {"every stream above, the nearest first, after the revisions newer than the branch point",
       0,
       2,
       {"r1", "2:demo_test", "2:demo"}},
      {"a stream with nothing below", 0, 4, {"r1"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Rows(History(test.stream == 0 ? m_kid : test.stream, test.options)), test.rows);
  }
}

TEST_F(ServerFileHistoryStreams, AnEntryNamesTheOtherStreamsFile) {
  const std::vector<WIRE::TFileHistoryRecord> records = History(kDemoTest, 2);
  ASSERT_EQ(records.size(), 7u);
  const WIRE::TFileHistoryRecord& parent = records.back();
  EXPECT_EQ(parent.streamId, kDemo);
  EXPECT_EQ(parent.fileId, FileIdOf(m_store.Handle(), kDemo, "guide.txt"));
  EXPECT_NE(parent.fileId, 0u) << "0 would name the file asked for";
  EXPECT_EQ(parent.revision, 1u);
  EXPECT_EQ(parent.path, "guide.txt");
  EXPECT_EQ(parent.mimeType, records.front().mimeType);
  EXPECT_NE(parent.changesetId, 0u);
  EXPECT_EQ(Rows(History(kDemoTest, 2)), Rows(records)) << "a second listing is the same";
}

TEST_F(ServerFileHistoryStreams, AnUnknownFileListsNoEntriesOfOtherStreams) {
  CFileHistoryStreams source(m_store.Handle(), kDemo, kDemoTest, 4242, 6);
  EXPECT_TRUE(source.List().empty());
}

}  // namespace
}  // namespace KOLVEX::SRV
