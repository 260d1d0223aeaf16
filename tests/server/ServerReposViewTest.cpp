// The repository view's enumerations on the running server: its streams
// with their parents and paths, one project item by id (nothing for another
// repository's or an unknown id), a stream's changesets, a changeset's
// items, a file's revisions and history, and calls it does not know.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"

namespace KOLVEX::SRV::TEST {
namespace {

TBytes U32(std::uint32_t value) { return CServerFrames::U32(value); }
TBytes Join(std::initializer_list<TBytes> parts) { return CServerFrames::Join(parts); }
TBytes Text(const std::string& text) { return CServerFrames::Text(text); }

class ServerReposView : public ReposViewFixture {};

TEST_F(ServerReposView, HandsOutTheRepositorysStreamsWithParentsAndPaths) {
  StartWithUsers({"--repository", "other:0"});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  const std::uint16_t streams = HandOut(*client, demo, 1, 10);
  ASSERT_NE(streams, 0);
  // The fields the seed decides, stream by stream in id order: the holding
  // folder, the path, folder or stream, the made-from chain, the streams
  // made from it and the changeset it was made at.
  struct TSeen {
    std::uint32_t id, parentId;
    std::string name, path;
    bool folder;
    std::vector<std::uint32_t> ancestors, descendants;
    std::uint32_t lastParentRef;
    bool operator==(const TSeen& o) const {
      return id == o.id && parentId == o.parentId && name == o.name && path == o.path && folder == o.folder &&
             ancestors == o.ancestors && descendants == o.descendants && lastParentRef == o.lastParentRef;
    }
  };
  const auto seen = [](const std::vector<WIRE::TStreamRecord>& records) {
    std::vector<TSeen> out;
    for (const WIRE::TStreamRecord& r : records) {
      out.push_back({r.id, r.parentId, r.name, r.path, r.folder, r.ancestorIds, r.descendantIds, r.lastParentRefNo});
      EXPECT_EQ(r.rootFolderId == 0, r.folder) << r.name << ": a stream has a root folder, a folder none";
    }
    return out;
  };
  const std::vector<WIRE::TStreamRecord> listed = Fetch<WIRE::TStreamRecord>(*client, streams);
  const std::vector<TSeen> expected = {{1, 0, "demo", "demo", false, {}, {2, 3, 5, 7, 8, 9, 10}, 0},
                                       {2, 0, "demo_dev", "demo/demo_dev", false, {1}, {5}, 0},
                                       {3, 0, "demo_test", "demo/demo_test", false, {1}, {}, 0},
                                       {4, 0, "releases", "releases", true, {}, {}, 0},
                                       {5, 4, "demo_rel", "demo/demo_dev/demo_rel", false, {2, 1}, {}, 5},
                                       {6, 4, "archive", "releases/archive", true, {}, {}, 0},
                                       {7, 6, "demo_old", "demo/demo_old", false, {1}, {}, 0},
                                       {8, 0, "compare_left", "demo/compare_left", false, {1}, {}, 0},
                                       {9, 0, "compare_right", "demo/compare_right", false, {1}, {}, 0},
                                       {10, 0, "demo_release", "demo/demo_release", false, {1}, {}, 0}};
  EXPECT_EQ(seen(listed), expected);
  EXPECT_EQ(Fetch<WIRE::TStreamRecord>(*client, HandOut(*client, demo, 1, 10)), listed)
      << "the root folders stay what they were";
  EXPECT_NE(HandOut(*client, demo, 1, 10), streams) << "a new enumeration per call";

  const std::uint16_t other = OpenView(*client, 2);
  ASSERT_NE(other, 0);
  const std::uint16_t otherStreams = HandOut(*client, other, 1, 10);
  const std::vector<WIRE::TStreamRecord> otherListed = Fetch<WIRE::TStreamRecord>(*client, otherStreams);
  ASSERT_EQ(otherListed.size(), 1u) << "the added repository's root stream of its name";
  EXPECT_EQ(otherListed[0].name, "other");
  EXPECT_EQ(otherListed[0].parentId, 0u);
  EXPECT_EQ(Status(client->Call(demo, 9)), 2) << "a call the view does not know";
}

TEST_F(ServerReposView, HandsOutOneProjectItemOfItsOwnRepository) {
  StartWithUsers({"--repository", "other:0", "--project-item", "demo:3:fix:the first fix", "--project-item",
                  "other:0:plan"});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  const struct {
    std::uint32_t id;
    std::vector<WIRE::TStreamDataRecord> records;
  } cases[] = {
      {1, {{1, 3, 0, 0, "fix", "the first fix", 0, 3, 0, 0, "", false, "", 0, false}}},
      {2, {}},  // the other repository's
      {9, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.id);
    const std::uint16_t items = HandOut(*client, demo, 2, 49, Join({U32(test.id), {0}}));
    ASSERT_NE(items, 0);
    EXPECT_EQ(Fetch<WIRE::TStreamDataRecord>(*client, items), test.records);
  }
  EXPECT_EQ(Status(client->Call(demo, 2, U32(1))), 1) << "a payload cut short";
}

TEST_F(ServerReposView, HandsOutAStreamsChangesetsNewestFirst) {
  StartWithUsers({"--repository", "other:0"});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  const struct {
    std::uint32_t stream;
    std::vector<std::uint32_t> ids;
  } cases[] = {
      {2, {9, 5, 4, 3, 2, 1}},
      {3, {21, 20, 19, 18, 17, 16, 6}},
      {1, {8, 7}},
      {4, {}},  // the other repository's
      {99, {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.stream);
    const std::uint16_t changesets = HandOut(*client, demo, 4, 7, U32(test.stream));
    ASSERT_NE(changesets, 0);
    std::vector<std::uint32_t> ids;
    for (const WIRE::TChangesetSummaryRecord& record : Fetch<WIRE::TChangesetSummaryRecord>(*client, changesets)) {
      EXPECT_EQ(record.idText, std::to_string(record.id));
      EXPECT_EQ(record.streamId, test.stream);
      ids.push_back(record.id);
    }
    EXPECT_EQ(ids, test.ids);
  }
  EXPECT_EQ(Status(client->Call(demo, 4, {1, 2})), 1) << "a payload cut short";
}

// What follows the stream and the file differs between a file's revisions
// (69: a bool) and its history (71: the options, and nothing after them).
TEST_F(ServerReposView, HandsOutAFilesRevisionsAndHistoryOnlyForAWholePayload) {
  StartWithUsers({});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  const struct {
    const char* what;
    std::uint16_t method;
    TBytes payload;
    std::uint8_t type;  // 0: refused with status 1
  } cases[] = {
      {"revisions", 69, Join({U32(2), U32(4242), {1}}), 9},
      {"revisions without the bool", 69, Join({U32(2), U32(4242)}), 0},
      {"revisions cut short", 69, U32(2), 0},
      {"history", 71, Join({U32(2), U32(4242), U32(6)}), 43},
      {"history without the options", 71, Join({U32(2), U32(4242)}), 0},
      {"bytes after the history's options", 71, Join({U32(2), U32(4242), U32(6), {0}}), 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.type == 0) {
      EXPECT_EQ(Status(client->Call(demo, test.method, test.payload)), 1);
      continue;
    }
    const std::uint16_t handle = HandOut(*client, demo, test.method, test.type, test.payload);
    ASSERT_NE(handle, 0);
    const bool empty = test.method == 69 ? Fetch<WIRE::TFileItemRecord>(*client, handle).empty()
                                         : Fetch<WIRE::TFileHistoryRecord>(*client, handle).empty();
    EXPECT_TRUE(empty) << "an unknown file lists nothing";
  }
}

// A loaded history of many revisions, each a changeset of its own a minute
// after the one before: every revision in the history, newest first, each
// with its own changeset, and in the revision enumeration oldest first;
// the same path's file in another stream adds nothing.
TEST_F(ServerReposView, HandsOutALongHistoryWithEachRevisionsOwnChangeset) {
  constexpr std::uint32_t kRevisions = 40;
  std::string list;
  for (std::uint32_t n = 1; n <= kRevisions; ++n) {
    m_dir.Write("v" + std::to_string(n), "revision " + std::to_string(n) + "\n");
    list += "v" + std::to_string(n) + "\n";
  }
  m_dir.Write("list", list);
  m_dir.Write("other", "v1\nv2\nv3\n");
  StartWithUsers({"--load-history", "2:long.txt:" + m_dir.File("list"), "--load-history",
                  "3:long.txt:" + m_dir.File("other")});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  WIRE::CMessage root = client->Call(demo, 64, Join({U32(2), Text("")}));
  ASSERT_EQ(root.Reader().GetU8(), 0);
  root.Reader().GetU32();
  std::uint32_t fileId = 0;
  for (std::uint16_t n = root.Reader().GetU16(); n > 0; --n) {
    WIRE::TFileItemRecord item;
    WIRE::CRecordCodec::Get(root.Reader(), item);
    fileId = item.name == "long.txt" ? item.id : fileId;
  }
  ASSERT_NE(fileId, 0u);

  const std::vector<WIRE::TFileHistoryRecord> history =
      Fetch<WIRE::TFileHistoryRecord>(*client, HandOut(*client, demo, 71, 43, Join({U32(2), U32(fileId), U32(0)})));
  ASSERT_EQ(history.size(), kRevisions);
  for (std::size_t n = 0; n < history.size(); ++n) {
    const WIRE::TFileHistoryRecord& r = history[n];
    const auto revision = static_cast<std::uint32_t>(kRevisions - n);
    SCOPED_TRACE(revision);
    EXPECT_EQ(r.revision, revision);
    EXPECT_EQ(r.streamId, 2u);
    EXPECT_EQ(r.fileId, 0u);
    EXPECT_EQ(r.path, "long.txt");
    EXPECT_EQ(r.description, "Version " + std::to_string(revision));
    EXPECT_EQ(r.changesetText, std::to_string(r.changesetId));
    EXPECT_EQ(r.changeType, revision == 1 ? WIRE::TChangeItemRecord::kAdd : WIRE::TChangeItemRecord::kEdit);
    if (n > 0) {
      EXPECT_EQ(history[n - 1].changesetId, r.changesetId + 1) << "one changeset per revision, in order";
      EXPECT_EQ(history[n - 1].time, r.time + 60) << "each revision's own changeset's time";
    }
  }

  const std::vector<WIRE::TFileItemRecord> revisions =
      Fetch<WIRE::TFileItemRecord>(*client, HandOut(*client, demo, 69, 9, Join({U32(2), U32(fileId), {1}})));
  ASSERT_EQ(revisions.size(), kRevisions);
  for (std::size_t n = 0; n < revisions.size(); ++n) {
    EXPECT_EQ(revisions[n].revision, n + 1);
    EXPECT_EQ(revisions[n].changesetId, history[kRevisions - 1 - n].changesetId);
  }
}

TEST_F(ServerReposView, HandsOutAChangesetsItemsInItsOrder) {
  StartWithUsers({"--repository", "other:0"});
  auto client = LogIn("plain");
  const std::uint16_t demo = OpenView(*client, 1);
  ASSERT_NE(demo, 0);
  auto items = [&](std::uint16_t view, const std::string& text) {
    const std::uint16_t handle = HandOut(*client, view, 5, 8, Text(text));
    EXPECT_NE(handle, 0);
    return handle != 0 ? Fetch<WIRE::TChangeItemRecord>(*client, handle) : std::vector<WIRE::TChangeItemRecord>();
  };
  // The files of changeset 1, after the two folders it brought into being.
  std::vector<WIRE::TChangeItemRecord> first = items(demo, "1");
  ASSERT_EQ(first.size(), 6u);
  first.erase(first.begin(), first.begin() + 2);
  const char* paths[] = {"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt"};
  std::set<std::uint32_t> ids;
  for (std::size_t n = 0; n < first.size(); ++n) {
    SCOPED_TRACE(paths[n]);
    EXPECT_EQ(first[n].changesetId, 1u);
    EXPECT_EQ(first[n].changesetText, "1");
    EXPECT_EQ(first[n].position, n + 3);
    EXPECT_EQ(first[n].type, WIRE::TChangeItemRecord::kAdd);
    EXPECT_EQ(first[n].path, paths[n]);
    EXPECT_NE(first[n].fileId, 0u);
    ids.insert(first[n].fileId);
  }
  EXPECT_EQ(ids.size(), 4u) << "a file id per file";

  const std::vector<WIRE::TChangeItemRecord> edit = items(demo, "3");
  ASSERT_EQ(edit.size(), 1u);
  EXPECT_EQ(edit[0].type, WIRE::TChangeItemRecord::kEdit);
  EXPECT_EQ(edit[0].path, "a.txt");
  EXPECT_EQ(edit[0].fileId, first[0].fileId) << "the file keeps its id";
  const std::vector<WIRE::TChangeItemRecord> test = items(demo, "6");
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test[0].path, "t.txt");

  EXPECT_TRUE(items(demo, "99").empty()) << "no changeset of that text";
  EXPECT_TRUE(items(demo, "").empty());
  const std::uint16_t other = OpenView(*client, 2);
  ASSERT_NE(other, 0);
  EXPECT_TRUE(items(other, "1").empty()) << "another repository's changeset";
  EXPECT_EQ(Status(client->Call(demo, 5, {0, 5, '1'})), 1) << "a text cut short";
  EXPECT_EQ(Status(client->Call(demo, 5, Join({Text("1"), U32(0)}))), 1) << "bytes after the text";
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
