// A submit that names a path the stream cannot hold, sent to the server as
// a hostile client would (the client's own path rules never let one out):
// the whole submit is refused with 8 and the stream stays as it was, a good
// item sent beside the bad one included; the same submit object then takes
// a good submit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReposViewFixture.h"
#include "ServerFrames.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {
namespace {

constexpr std::uint32_t kStream = 3;  // demo_test, holding t.txt
constexpr std::uint8_t kBeginSubmit = 11;
constexpr std::uint8_t kSubmitType = 11;
constexpr std::uint16_t kPutPiece = 2;
constexpr std::uint16_t kSubmitItems = 3;
constexpr int kInvalidName = 8;

const std::string kBytes = "new bytes\n";

class ServerSubmitNames : public ReposViewFixture {
protected:
  void SetUp() override {
    StartWithUsers();
    m_client = LogIn("admin");
    m_view = OpenView(*m_client, 1);
    ASSERT_NE(m_view, 0);
    m_submit = HandOut(*m_client, m_view, kBeginSubmit, kSubmitType,
                       CServerFrames::Join({CServerFrames::U32(0), CServerFrames::Text("")}));
    ASSERT_NE(m_submit, 0);
    TBytes piece;
    WIRE::CWriter out(piece);
    out.PutSHA1(Digest());
    out.PutBinary(reinterpret_cast<const std::uint8_t*>(kBytes.data()), kBytes.size());
    ASSERT_EQ(Status(m_client->Call(m_submit, kPutPiece, piece)), 0);
  }

  static WIRE::TRaw20 Digest() { return WIRE::CSHA1::Of(kBytes.data(), kBytes.size()); }

  static WIRE::TSubmitItemRecord Add(const std::string& path) {
    WIRE::TSubmitItemRecord item;
    item.action = WIRE::TSubmitItemRecord::kAdd;
    item.path = path;
    item.sha1 = Digest();
    item.size = static_cast<std::uint32_t>(kBytes.size());
    return item;
  }

  // The status of one submit of these items.
  int Submit(const std::vector<WIRE::TSubmitItemRecord>& items) {
    TBytes values;
    WIRE::CWriter out(values);
    out.PutU32(kStream);
    out.PutU32(0);
    out.PutString("hostile");
    out.PutBool(true);
    out.PutU16(static_cast<std::uint16_t>(items.size()));
    for (const WIRE::TSubmitItemRecord& item : items) {
      EXPECT_TRUE(WIRE::CRecordCodec::Put(out, item));
    }
    return Status(m_client->Call(m_submit, kSubmitItems, values));
  }

  // What the stream holds, as the reply of "changes since 0" gives it:
  // the head, then every folder and file with its revision and digest.
  TBytes Stream() {
    return CSessionClient::Values(
        m_client->Call(m_view, 66, CServerFrames::Join({CServerFrames::U32(kStream), CServerFrames::U32(0),
                                                        CServerFrames::U32(0)})));
  }

  std::unique_ptr<CSessionClient> m_client;
  std::uint16_t m_view = 0;
  std::uint16_t m_submit = 0;
};

TEST_F(ServerSubmitNames, RefusesAPathThatIsNotPlainAndWritesNothing) {
  const TBytes before = Stream();
  ASSERT_GT(before.size(), 9u);
  ASSERT_EQ(before[0], 0) << "the stream's listing";
  WIRE::TSubmitItemRecord deleteUp;
  deleteUp.action = WIRE::TSubmitItemRecord::kDelete;
  deleteUp.path = "../t.txt";
  deleteUp.baseRevision = 1;
  WIRE::TSubmitItemRecord editInside;
  editInside.action = WIRE::TSubmitItemRecord::kEdit;
  editInside.path = ".kolvex/x";
  editInside.baseRevision = 1;
  editInside.sha1 = Digest();
  editInside.size = static_cast<std::uint32_t>(kBytes.size());
  const struct {
    const char* what;
    WIRE::TSubmitItemRecord item;
  } cases[] = {
      {"the parent", Add("..")},
      {"a path from above", Add("../up.txt")},
      {"an absolute path", Add("/abs")},
      {"the metadata folder", Add(".kolvex/x")},
      {"the metadata folder in capitals", Add("dir/_KOLVEX/x")},
      {"a NUL", Add(std::string("a\0b.txt", 7))},
      {"an empty item", Add("dir//x.txt")},
      {"the folder itself", Add("dir/./x.txt")},
      {"a trailing slash", Add("dir/")},
      {"the empty path", Add("")},
      {"a delete from above", deleteUp},
      {"an edit in the metadata folder", editInside},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Submit({Add("fresh.txt"), test.item}), kInvalidName);
    EXPECT_EQ(Submit({test.item}), kInvalidName);
    EXPECT_EQ(Stream(), before) << "no revision, no changeset, no file";
  }
  EXPECT_EQ(Submit({Add("fresh.txt"), Add("fresh.txt")}), kInvalidName) << "a path named twice";
  EXPECT_EQ(Stream(), before);

  EXPECT_EQ(Submit({Add("fresh.txt")}), 0) << "the same submit object takes a good submit";
  EXPECT_NE(Stream(), before);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
