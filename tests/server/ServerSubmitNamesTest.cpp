// A submit that names a path the stream cannot hold, sent to the server as
// a hostile client would (the client's own path rules never let one out):
// the whole submit is refused with 8 and the stream stays as it was, a good
// item sent beside the bad one included; the same submit object then takes
// a good submit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SubmitFixture.h"
#include "kolvex/wire/WIRERecordCodec.h"
#include "kolvex/wire/WIRESHA1.h"
#include "kolvex/wire/WIREUtf8.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::SRV::TEST {
namespace {

constexpr int kInvalidName = 8;

class ServerSubmitNames : public SubmitFixture {
protected:
  // The status of one submit of these items.
  int Submit(const std::vector<WIRE::TSubmitItemRecord>& items) {
    TBytes values;
    WIRE::CWriter out(values);
    PutHead(out, "hostile", true, items.size());
    for (const WIRE::TSubmitItemRecord& item : items) {
      if (WIRE::CUtf8::IsValid(item.path.data(), item.path.size())) {
        EXPECT_TRUE(WIRE::CRecordCodec::Put(out, item));
        continue;
      }
      // The writer sends only valid UTF-8: a hostile client's bytes take
      // the place of a stand-in of their length.
      WIRE::TSubmitItemRecord standIn = item;
      standIn.path.assign(item.path.size(), '?');
      const std::size_t at = values.size();
      EXPECT_TRUE(WIRE::CRecordCodec::Put(out, standIn));
      const auto found = std::search(values.begin() + static_cast<std::ptrdiff_t>(at), values.end(),
                                     standIn.path.begin(), standIn.path.end());
      EXPECT_NE(found, values.end());
      if (found != values.end()) {
        std::copy(item.path.begin(), item.path.end(), found);
      }
    }
    return Status(m_client->Call(m_submit, kSubmitItems, values));
  }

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
  editInside.size = static_cast<std::uint32_t>(Bytes().size());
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

// The bounds of a name and its characters: past them the submit is
// refused whole; at them it is taken, and the stream's listing holds it.
TEST_F(ServerSubmitNames, RefusesNamesTooLongNotUtf8OrWithControlOrDirectionCharacters) {
  const TBytes before = Stream();
  ASSERT_EQ(before.at(0), 0);
  std::string deep;  // 17 items of 240 bytes: 4,096 bytes
  for (int i = 0; i < 17; ++i) {
    deep += (i == 0 ? "" : "/") + std::string(239, 'd') + static_cast<char>('a' + i);
  }
  ASSERT_EQ(deep.size(), 4096u);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"an item of 256 bytes", "dir/" + std::string(256, 'x')},
      {"a path of 4,097 bytes", deep + "x"},
      {"a byte that starts no UTF-8 sequence", "bad\xff.txt"},
      {"a sequence cut short", "bad\xc3.txt"},
      {"an overlong slash", "bad\xc0\xaf.txt"},
      {"a surrogate", "bad\xed\xa0\x80.txt"},
      {"a newline", "line\nbreak.txt"},
      {"a tab", "tab\there.txt"},
      {"a delete character", "del\x7f.txt"},
      {"a right-to-left override", "evil\xe2\x80\xaetxt.exe"},
      {"a left-to-right embedding", "e\xe2\x80\xaa.txt"},
      {"a first strong isolate", "i\xe2\x81\xa8.txt"},
      {"a pop directional isolate", "i\xe2\x81\xa9.txt"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Submit({Add("fresh.txt"), Add(test.path)}), kInvalidName);
    EXPECT_EQ(Stream(), before) << "no revision, no changeset, no file";
  }
  const std::string longest = "dir/" + std::string(255, 'y');
  EXPECT_EQ(Submit({Add(longest), Add(deep), Add("caf\xc3\xa9 \xe2\x80\x8f.txt")}), 0)
      << "255 bytes an item, 4,096 a path, other characters of any kind";
  const TBytes after = Stream();
  ASSERT_EQ(after.at(0), 0) << "the listing a fresh workspace's get starts from";
  const std::string listing(after.begin(), after.end());
  for (const std::string& name : {std::string(255, 'y'), std::string(239, 'd') + "q"}) {
    EXPECT_NE(listing.find(name), std::string::npos) << name.substr(0, 8) << "... is listed";
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
