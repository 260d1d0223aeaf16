// A list handed out after its records were listed: the first fetch takes
// those records without listing the source again, a later one lists it
// afresh, and changes still go to the source.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SRVListedSource.h"
#include "SRVRecordList.h"
#include "SRVStatus.h"

namespace KOLVEX::SRV {
namespace {

// Lists one record holding how many times it has been listed, and answers
// a delete of id 7 only.
class CCountingSource : public IRecordSource {
public:
  explicit CCountingSource(int& listings) : m_listings(listings) {}
  std::vector<TBytes> List() override {
    ++m_listings;
    return {TBytes{static_cast<std::uint8_t>(m_listings)}};
  }
  std::uint8_t Delete(std::uint32_t id) override { return id == 7 ? 0 : 5; }

private:
  int& m_listings;
};

CRecordList Listed(std::initializer_list<std::uint8_t> values) {
  CRecordList list;
  for (std::uint8_t value : values) {
    list.AddBytes(TBytes{value});
  }
  return list;
}

std::vector<TBytes> Fetched(IRecordSource& source, CRecordList into) {
  source.ListInto(into);
  return into.Split();
}

TEST(ServerListedSource, TheFirstFetchTakesTheListedRecordsAndLaterOnesListTheSourceAfresh) {
  int listings = 0;
  CListedSource source(std::make_unique<CCountingSource>(listings), Listed({40, 41}));
  EXPECT_EQ(Fetched(source, CRecordList()), (std::vector<TBytes>{{40}, {41}}));
  EXPECT_EQ(listings, 0);
  EXPECT_EQ(Fetched(source, CRecordList()), (std::vector<TBytes>{{1}}));
  EXPECT_EQ(source.List(), (std::vector<TBytes>{{2}}));
  EXPECT_EQ(listings, 2);
}

TEST(ServerListedSource, TheListedRecordsFollowWhatTheListAlreadyHolds) {
  struct TCase {
    const char* name;
    bool asVector;
  };
  for (const TCase& c : {TCase{"into a list", false}, TCase{"as records", true}}) {
    SCOPED_TRACE(c.name);
    int listings = 0;
    CListedSource source(std::make_unique<CCountingSource>(listings), Listed({40, 41}));
    const std::vector<TBytes> records = c.asVector ? source.List() : Fetched(source, Listed({9}));
    EXPECT_EQ(records, c.asVector ? (std::vector<TBytes>{{40}, {41}}) : (std::vector<TBytes>{{9}, {40}, {41}}));
    EXPECT_EQ(listings, 0);
  }
}

TEST(ServerListedSource, ChangesGoToTheSource) {
  int listings = 0;
  CListedSource source(std::make_unique<CCountingSource>(listings), Listed({}));
  EXPECT_EQ(source.Delete(7), 0);
  EXPECT_EQ(source.Delete(8), 5);
  EXPECT_EQ(source.DeleteAll(), TStatus::kNotSupported);
}

}  // namespace
}  // namespace KOLVEX::SRV
