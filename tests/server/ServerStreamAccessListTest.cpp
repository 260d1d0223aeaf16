// The access lists a stream listing carries: a stream's or folder's own
// file and stream entries, and for each kind what it inherits: the entries
// of the nearest holding folder that has its own, else the global table of
// that kind. The lists are those the property sheet's request writes, and
// the older request of the stream kind writes the same store.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"

namespace KOLVEX::SRV::TEST {
namespace {

using TList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

TList Pairs(const std::vector<std::uint32_t>& ids, const std::vector<std::uint32_t>& masks) {
  EXPECT_EQ(ids.size(), masks.size());
  TList pairs;
  for (std::size_t n = 0; n < ids.size() && n < masks.size(); ++n) {
    pairs.emplace_back(ids[n], masks[n]);
  }
  return pairs;
}

// What the listing carries for one stream or folder.
struct TLists {
  std::uint32_t id;
  TList ownFiles, inheritedFiles, ownStream, inheritedStream;
};

class ServerStreamAccessLists : public ReposViewFixture {
protected:
  // Logged in as admin with the repository's view open, and the global
  // tables as the first listing shows them.
  void Open() {
    StartWithUsers();
    m_client = LogIn("admin");
    m_view = OpenView(*m_client, 1);
    ASSERT_NE(m_view, 0);
    const std::map<std::uint32_t, WIRE::TStreamRecord> before = Listed();
    ASSERT_FALSE(before.empty());
    const WIRE::TStreamRecord& first = before.begin()->second;
    m_globalStreams = Pairs(first.parentStreamIds, first.parentStreamMasks);
    m_globalFiles = Pairs(first.parentFileIds, first.parentFileMasks);
    ASSERT_FALSE(m_globalStreams.empty()) << "the seeded global stream table";
    ASSERT_FALSE(m_globalFiles.empty()) << "the seeded global file table";
  }
  std::map<std::uint32_t, WIRE::TStreamRecord> Listed() {
    std::map<std::uint32_t, WIRE::TStreamRecord> listed;
    for (const WIRE::TStreamRecord& r : Fetch<WIRE::TStreamRecord>(*m_client, HandOut(*m_client, m_view, 1, 10))) {
      listed[r.id] = r;
    }
    return listed;
  }
  // The list through a request whose payload starts with `head` (172: the
  // stream; 181: the kind, then the stream).
  void Set(std::uint16_t method, std::vector<std::uint32_t> head, const TList& entries) {
    head.push_back(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [id, mask] : entries) {
      head.push_back(id);
      head.push_back(mask);
    }
    TBytes values;
    for (std::uint32_t value : head) {
      const TBytes part = CServerFrames::U32(value);
      values.insert(values.end(), part.begin(), part.end());
    }
    ASSERT_EQ(Status(m_client->Call(m_view, method, values)), 0);
  }

  void ExpectListed(const std::vector<TLists>& cases) {
    std::map<std::uint32_t, WIRE::TStreamRecord> listed = Listed();
    for (const TLists& c : cases) {
      SCOPED_TRACE(c.id);
      ASSERT_EQ(listed.count(c.id), 1u);
      const WIRE::TStreamRecord& r = listed[c.id];
      EXPECT_EQ(Pairs(r.fileIds, r.fileMasks), c.ownFiles);
      EXPECT_EQ(Pairs(r.parentFileIds, r.parentFileMasks), c.inheritedFiles);
      EXPECT_EQ(Pairs(r.streamIds, r.streamMasks), c.ownStream);
      EXPECT_EQ(Pairs(r.parentStreamIds, r.parentStreamMasks), c.inheritedStream);
    }
  }

  std::unique_ptr<CSessionClient> m_client;
  std::uint16_t m_view = 0;
  TList m_globalStreams, m_globalFiles;
};

TEST_F(ServerStreamAccessLists, ComeFromTheNearestHoldingFolderWithItsOwnElseTheGlobalTables) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const TList& global = m_globalStreams;
  // releases (4) holds demo_rel (5) and archive (6), which holds demo_old (7).
  const TList releases = {{0, 0x2}, {7, 0x6}};
  const TList old = {{5, 0x4}};
  Set(172, {4}, releases);
  Set(172, {7}, old);
  const TList& files = m_globalFiles;
  ExpectListed({
      {1, {}, files, {}, global},        // demo, at the top level
      {4, {}, files, releases, global},  // the folder's own, and the global table above it
      {5, {}, files, {}, releases},      // demo_rel, in releases
      {6, {}, files, {}, releases},      // archive, in releases
      {7, {}, files, old, releases},     // demo_old: its own, and releases' through archive, which has none
  });
}

// The file kind is inherited along the folders apart from the stream kind,
// and a list set by the sheet's request is what the next listing shows.
TEST_F(ServerStreamAccessLists, FileAndStreamListsOfTheSheetAreListedEachInheritedOnItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const TList& global = m_globalStreams;
  const TList& globalFiles = m_globalFiles;
  // releases (4) has its own files list only; archive (6) its own stream
  // list only; demo_old (7), in archive, a files list of its own.
  const TList releasesFiles = {{0, 0x2 | 0x20}, {3, 0x1 | 0x6}};
  const TList archiveStream = {{0, 0x2 | 0x20 | 0x400}};
  const TList oldFiles = {{0, 0x22}};
  Set(181, {0, 4}, releasesFiles);
  Set(181, {1, 6}, archiveStream);
  Set(181, {0, 7}, oldFiles);
  ExpectListed({
      {1, {}, globalFiles, {}, global},
      {4, releasesFiles, globalFiles, {}, global},
      {5, {}, releasesFiles, {}, global},
      {6, {}, releasesFiles, archiveStream, global},
      {7, oldFiles, releasesFiles, {}, archiveStream},
  });
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
