// What a folder listing tells of its files besides the tree: the time of
// each revision's changeset, the locked state while anyone holds a file's
// exclusive lock, and who holds or changes it ("user@host": the holder's
// alone for a lock, else everyone changing it in a workspace, in name order).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"

namespace KOLVEX::SRV::TEST {
namespace {

constexpr std::uint32_t kDemoRel = 5;
// The demo's first changeset at 2024-01-01 00:00 UTC, the others an hour
// apart: demo_rel's three are the tenth to the twelfth.
constexpr std::uint32_t kDemoStart = 1704067200;

class ServerFolderListing : public ReposViewFixture {
protected:
  // The root folder's items of demo_rel, by name.
  std::map<std::string, WIRE::TFileItemRecord> List(CSessionClient& client, std::uint16_t view) {
    WIRE::CMessage reply =
        client.Call(view, 64, CServerFrames::Join({CServerFrames::U32(kDemoRel), CServerFrames::Text("")}));
    std::map<std::string, WIRE::TFileItemRecord> items;
    EXPECT_EQ(reply.Reader().GetU8(), 0);
    reply.Reader().GetU32();
    const std::uint16_t count = reply.Reader().GetU16();
    for (std::uint16_t n = 0; n < count; ++n) {
      WIRE::TFileItemRecord record;
      WIRE::CRecordCodec::Get(reply.Reader(), record);
      items[record.name] = record;
    }
    return items;
  }

  // The user's workspace 1 changes the file, or stops changing it.
  void Changing(CSessionClient& client, std::uint16_t view, std::uint32_t file, bool changing) {
    TBytes values;
    WIRE::CWriter out(values);
    out.PutU32(kDemoRel);
    out.PutU32(1);
    out.PutU16(1);
    out.PutU32(file);
    out.PutBool(changing);
    ASSERT_EQ(Status(client.Call(view, 82, values)), 0);
  }
};

TEST_F(ServerFolderListing, TellsEachFilesTimeLockAndWhoHoldsOrChangesIt) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  const std::uint16_t adminView = OpenView(*admin, 1);
  const std::uint16_t plainView = OpenView(*plain, 1);
  ASSERT_NE(adminView, 0);
  ASSERT_NE(plainView, 0);
  std::map<std::string, WIRE::TFileItemRecord> items = List(*admin, adminView);
  ASSERT_EQ(items.count("notes.txt"), 1u);
  ASSERT_EQ(items.count("readme"), 1u);
  ASSERT_EQ(items.count("src"), 1u);
  struct TSeen {
    std::uint32_t time;
    std::uint16_t state;
    std::string lockedBy;
    bool operator==(const TSeen& o) const { return time == o.time && state == o.state && lockedBy == o.lockedBy; }
  };
  const auto seen = [&](const std::string& name) {
    const WIRE::TFileItemRecord& r = items[name];
    return TSeen{r.time, r.state, r.lockedBy};
  };
  EXPECT_EQ(seen("notes.txt"), (TSeen{kDemoStart + 10 * 3600, 2, "lead@buildhost"}))
      << "revision 2's changeset, the eleventh; lead's lock from the build machine";
  EXPECT_EQ(seen("readme"), (TSeen{kDemoStart + 9 * 3600, 0, ""})) << "the tenth changeset; free";
  EXPECT_EQ(seen("src").state, 0) << "a folder is never locked";

  const std::uint32_t readme = items["readme"].id;
  Changing(*plain, plainView, readme, true);
  Changing(*admin, adminView, readme, true);
  items = List(*plain, plainView);
  EXPECT_EQ(seen("readme"), (TSeen{kDemoStart + 9 * 3600, 0, "admin@unknown, plain@unknown"}))
      << "everyone changing it, in name order, the caller too";

  ASSERT_EQ(Status(admin->Call(adminView, 81,
                               CServerFrames::Join({CServerFrames::U32(kDemoRel), CServerFrames::U32(readme), TBytes{1}}))),
            0);
  items = List(*plain, plainView);
  EXPECT_EQ(seen("readme"), (TSeen{kDemoStart + 9 * 3600, 2, "admin@unknown"})) << "a lock names its holder alone";

  ASSERT_EQ(Status(admin->Call(adminView, 81,
                               CServerFrames::Join({CServerFrames::U32(kDemoRel), CServerFrames::U32(readme), TBytes{0}}))),
            0);
  Changing(*admin, adminView, readme, false);
  items = List(*admin, adminView);
  EXPECT_EQ(seen("readme"), (TSeen{kDemoStart + 9 * 3600, 0, "plain@unknown"}));
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
