// The access lists a stream listing carries: a stream's or folder's own
// stream entries, and what it inherits: the entries of the nearest holding
// folder that has its own, else the global stream table; the file lists
// come from the global file table, as no stream or folder has its own yet.

#include <gtest/gtest.h>

#include <map>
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

class ServerStreamAccessLists : public ReposViewFixture {
protected:
  // The stream's own stream list through view method 172.
  void SetOwn(CSessionClient& client, std::uint16_t view, std::uint32_t stream, const TList& entries) {
    std::vector<TBytes> parts = {CServerFrames::U32(stream), CServerFrames::U32(static_cast<std::uint32_t>(entries.size()))};
    for (const auto& [id, mask] : entries) {
      parts.push_back(CServerFrames::U32(id));
      parts.push_back(CServerFrames::U32(mask));
    }
    TBytes values;
    for (const TBytes& part : parts) {
      values.insert(values.end(), part.begin(), part.end());
    }
    ASSERT_EQ(Status(client.Call(view, 172, values)), 0);
  }
};

TEST_F(ServerStreamAccessLists, ComeFromTheNearestHoldingFolderWithItsOwnElseTheGlobalTables) {
  StartWithUsers();
  auto client = LogIn("admin");
  const std::uint16_t view = OpenView(*client, 1);
  ASSERT_NE(view, 0);
  const std::vector<WIRE::TStreamRecord> before = Fetch<WIRE::TStreamRecord>(*client, HandOut(*client, view, 1, 10));
  ASSERT_FALSE(before.empty());
  const TList global = Pairs(before[0].parentStreamIds, before[0].parentStreamMasks);
  const TList globalFiles = Pairs(before[0].parentFileIds, before[0].parentFileMasks);
  ASSERT_FALSE(global.empty()) << "the seeded global stream table";
  ASSERT_FALSE(globalFiles.empty()) << "the seeded global file table";

  // releases (4) holds demo_rel (5) and archive (6), which holds demo_old (7).
  const TList releases = {{0, 0x2}, {7, 0x6}};
  const TList old = {{5, 0x4}};
  SetOwn(*client, view, 4, releases);
  SetOwn(*client, view, 7, old);
  struct TCase {
    std::uint32_t id;
    TList own;
    TList inherited;
  };
  const std::vector<TCase> cases = {
      {1, {}, global},        // demo, at the top level
      {4, releases, global},  // the folder's own, and the global table above it
      {5, {}, releases},      // demo_rel, in releases
      {6, {}, releases},      // archive, in releases
      {7, old, releases},     // demo_old: its own, and releases' through archive, which has none
  };
  std::map<std::uint32_t, WIRE::TStreamRecord> listed;
  for (const WIRE::TStreamRecord& r : Fetch<WIRE::TStreamRecord>(*client, HandOut(*client, view, 1, 10))) {
    listed[r.id] = r;
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(listed.count(c.id), 1u);
    const WIRE::TStreamRecord& r = listed[c.id];
    EXPECT_EQ(Pairs(r.streamIds, r.streamMasks), c.own);
    EXPECT_EQ(Pairs(r.parentStreamIds, r.parentStreamMasks), c.inherited);
    EXPECT_TRUE(r.fileIds.empty()) << "no own file list yet";
    EXPECT_EQ(Pairs(r.parentFileIds, r.parentFileMasks), globalFiles);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
