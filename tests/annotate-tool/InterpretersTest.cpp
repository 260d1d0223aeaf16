// The four colourings of the annotate window: how changes fall into
// chunks, what the legend calls each chunk, and the brushes.

#include "VWAChangeDataInterpreter.h"
#include "VWAFileData.h"
#include "VWAStreamDataInterpreter.h"
#include "VWATimeDataInterpreter.h"
#include "VWAUserDataInterpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

const int64_t NOW = 1735000000; // a fixed now, in seconds

struct TSpec
{
  std::wstring strName;
  std::wstring strClient;
  std::wstring strStream;
  int64_t nAge; // seconds before now; -1 for no time
  uint32_t nChangeID = 7;
};

void Fill(VWA::CFileData& data, const std::vector<TSpec>& aSpecs)
{
  for (const TSpec& spec : aSpecs)
  {
    VWA::TChange change;
    change.nChangeID = spec.nChangeID;
    change.oName = data.oStringPool.AddString(spec.strName);
    change.oClient = data.oStringPool.AddString(spec.strClient);
    change.oStream = data.oStringPool.AddString(spec.strStream);
    if (spec.nAge >= 0)
      change.oTimestamp = VCM::CTimestamp(NOW - spec.nAge);
    data.aChanges.Add(change);
  }
}

std::vector<std::string> Names(VWA::CDataInterpreter& view, unsigned int nCount = 16)
{
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < nCount; ++i)
    aNames.push_back(view.GetChunkName(i).ToUTF8String());
  return aNames;
}

std::vector<int> Chunks(VWA::CDataInterpreter& view, const VWA::CFileData& data)
{
  std::vector<int> aChunks;
  for (int i = 0; i < data.aChanges.GetCount(); ++i)
    aChunks.push_back(view.GetChunkIndex(VWA::TLine(), data.aChanges[i]));
  return aChunks;
}

std::string Rgb(const wxBrush& brush)
{
  const wxColour colour = brush.GetColour();
  return std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," + std::to_string(colour.Blue());
}

// The colours at the chosen indices after InitialiseBrushes(count), and
// how many brushes there were.
std::pair<int, std::vector<std::string>> Brushes(VWA::CDataInterpreter& view, unsigned int nCount,
                                                 const std::vector<int>& aIndices)
{
  VCM::CArray<wxBrush> aBrushes;
  view.InitialiseBrushes(aBrushes, nCount);
  std::vector<std::string> aColours;
  for (int n : aIndices)
  {
    if (n >= aBrushes.GetCount())
      return {aBrushes.GetCount(), {}};
    EXPECT_EQ(aBrushes[n].GetStyle(), wxBRUSHSTYLE_SOLID);
    aColours.push_back(Rgb(aBrushes[n]));
  }
  return {aBrushes.GetCount(), aColours};
}

using TColours = std::pair<int, std::vector<std::string>>;

VWA::CTimeDataInterpreter FixedClockTime()
{
  return VWA::CTimeDataInterpreter([] { return NOW * 1000; });
}

TEST(InterpretersTest, TimeChunksSpanTheOldestAgeInWholeUnits)
{
  VWA::CFileData data;
  Fill(data, {{L"a", L"", L"", 0}, {L"b", L"", L"", 10 * 86400}, {L"c", L"", L"", 3 * 3600}});
  VWA::CTimeDataInterpreter view = FixedClockTime();
  view.Initialise(data, 16);
  std::vector<std::string> aExpected;
  for (int i = 0; i < 16; ++i)
    aExpected.push_back(std::to_string(16 * i) + "-" + std::to_string(16 * i + 16) + " hour(s)");
  EXPECT_EQ(Names(view), aExpected);
  EXPECT_EQ(Chunks(view, data), (std::vector<int>{0, 15, 0}));
  EXPECT_EQ(view.GetDisplayName(), VCM::CString(L"Changes by Time"));
  EXPECT_EQ(Brushes(view, 16, {0, 1, 15}), (TColours{16, {"50,204,50", "63,207,63", "245,249,245"}}));
}

TEST(InterpretersTest, TimeChunksOfChangesAtNowAreZeroSecondsAndAllLast)
{
  VWA::CFileData data;
  Fill(data, {{L"a", L"", L"", 0}, {L"b", L"", L"", 0}});
  VWA::CTimeDataInterpreter view = FixedClockTime();
  view.Initialise(data, 16);
  EXPECT_EQ(Names(view), std::vector<std::string>(16, "0-0 second(s)"));
  EXPECT_EQ(Chunks(view, data), (std::vector<int>{15, 15}));
}

// Offline every change is a default one: no name, no time. None may take
// the newest colour.
TEST(InterpretersTest, ChangesWithoutATimeFallInTheLastChunk)
{
  VWA::CFileData data;
  Fill(data, {{L"", L"", L"", -1}, {L"", L"", L"", -1}, {L"", L"", L"", -1}});
  VWA::CTimeDataInterpreter view = FixedClockTime();
  view.Initialise(data, 16);
  EXPECT_EQ(Chunks(view, data), (std::vector<int>{15, 15, 15}));
  // Mixed: the unset one is older than everything, and the remembered
  // answer is never handed to a change of another time.
  VWA::CFileData mixed;
  Fill(mixed,
       {{L"", L"", L"", 0}, {L"", L"", L"", -1}, {L"n", L"", L"", 60}, {L"n", L"", L"", -1}, {L"o", L"", L"", 3600}});
  VWA::CTimeDataInterpreter other = FixedClockTime();
  other.Initialise(mixed, 16);
  EXPECT_EQ(Chunks(other, mixed), (std::vector<int>{0, 15, 0, 15, 15}));
}

TEST(InterpretersTest, TimeSpansRoundUpToTheNextWholeUnit)
{
  using TI = VWA::CTimeDataInterpreter;
  const std::vector<std::tuple<int64_t, int64_t, TI::TUnit>> aCases = {
    {45, 45, TI::UNIT_SECOND},
    {46, 60, TI::UNIT_MINUTE},
    {60, 120, TI::UNIT_MINUTE},
    {2700, 2760, TI::UNIT_MINUTE},
    {2701, 3600, TI::UNIT_HOUR},
    {54000, 57600, TI::UNIT_HOUR},
    {64801, 86400, TI::UNIT_DAY},
    {453601, 604800, TI::UNIT_WEEK},
    {1944001, 2592000, TI::UNIT_MONTH},
    {23652001, 31536000, TI::UNIT_YEAR},
    {31536000 * 150LL, 31536000 * 151LL, TI::UNIT_YEAR},
  };
  for (const auto& span : aCases)
  {
    TI::TUnit nUnit = TI::UNIT_SECOND;
    EXPECT_EQ(TI::NormalizeTimeSpan(std::get<0>(span), nUnit), std::get<1>(span)) << std::get<0>(span);
    EXPECT_EQ(nUnit, std::get<2>(span)) << std::get<0>(span);
  }
}

std::vector<TSpec> Streams(int nCount)
{
  std::vector<TSpec> aSpecs;
  for (int i = 1; i <= nCount; ++i)
  {
    const std::wstring strKey = L"s" + std::to_wstring(i);
    aSpecs.push_back({L"c" + std::to_wstring(i), strKey, strKey, i});
  }
  return aSpecs;
}

// Streams and users follow one rule, each by its own text.
TEST(InterpretersTest, KeyChunksAreTheFirstKeysMetAndOthers)
{
  VWA::CFileData data;
  Fill(data, Streams(17));
  VWA::CStreamDataInterpreter streams;
  VWA::CUserDataInterpreter users;
  for (VWA::CDataInterpreter* pView : std::vector<VWA::CDataInterpreter*>{&streams, &users})
  {
    pView->Initialise(data, 16);
    std::vector<std::string> aExpected;
    for (int i = 1; i <= 15; ++i)
      aExpected.push_back("s" + std::to_string(i));
    aExpected.push_back("Others");
    aExpected.push_back("");
    EXPECT_EQ(Names(*pView, 17), aExpected) << pView->GetDisplayName();
    std::vector<int> aChunks = Chunks(*pView, data);
    EXPECT_EQ(aChunks[0], 0);
    EXPECT_EQ(aChunks[14], 14);
    EXPECT_EQ(aChunks[15], 15);
    EXPECT_EQ(aChunks[16], 15);
    EXPECT_EQ(Brushes(*pView, 3, {0, 1, 7, 15}),
              (TColours{16, {"173,234,234", "204,50,50", "255,255,0", "255,255,255"}}));
  }
  EXPECT_EQ(streams.GetDisplayName(), VCM::CString(L"Changes by Stream"));
  EXPECT_EQ(users.GetDisplayName(), VCM::CString(L"Changes by User"));
  // Sixteen keys fit, without "Others".
  VWA::CFileData fits;
  Fill(fits, Streams(16));
  streams.Initialise(fits, 16);
  EXPECT_EQ(streams.GetChunkName(15), VCM::CString(L"s16"));
}

TEST(InterpretersTest, RecentChangesAreTheNewestNamesEachAlone)
{
  VWA::CFileData data;
  Fill(data, {{L"CS-2", L"lead@box", L"", 200},
              {L"CS-3", L"demo@box", L"", 100},
              {L"CS-1", L"x@y", L"", 300},
              {L"CS-3", L"other@box", L"", 50}});
  VWA::CChangeDataInterpreter view;
  view.Initialise(data, 16);
  EXPECT_EQ(Names(view, 4), (std::vector<std::string>{"CS-3 - demo@box", "CS-2 - lead@box", "CS-1 - x@y", ""}));
  EXPECT_EQ(Chunks(view, data), (std::vector<int>{1, 0, 2, 0}));
  EXPECT_EQ(view.GetDisplayName(), VCM::CString(L"Recent Changes"));
  // No local change: every brush is on the older gradient, one per chunk.
  EXPECT_EQ(Brushes(view, 16, {0}), (TColours{3, {"50,204,50"}}));
}

TEST(InterpretersTest, RecentChangesKeepTheFifteenNewestAndOthers)
{
  VWA::CFileData data;
  std::vector<TSpec> aSpecs;
  // Ages 16 down to 1, then one as old as the oldest kept: it does not
  // replace it.
  for (int i = 16; i >= 1; --i)
    aSpecs.push_back({L"n" + std::to_wstring(i), L"c", L"", i * 10});
  aSpecs.push_back({L"tie", L"c", L"", 150});
  aSpecs[15].nChangeID = 0; // the newest, a local change
  Fill(data, aSpecs);
  VWA::CChangeDataInterpreter view;
  view.Initialise(data, 16);
  std::vector<std::string> aExpected;
  for (int i = 1; i <= 15; ++i)
    aExpected.push_back("n" + std::to_string(i) + " - c");
  aExpected.push_back("Others");
  EXPECT_EQ(Names(view), aExpected);
  EXPECT_EQ(view.GetChunkIndex(VWA::TLine(), data.aChanges[0]), 15) << "n16 is among the others";
  EXPECT_EQ(view.GetChunkIndex(VWA::TLine(), data.aChanges[16]), 15) << "the tie is too";
  // The local change leads: one brush of the recent gradient, then the
  // older one for the remaining fifteen chunks, in fourteen steps.
  EXPECT_EQ(Brushes(view, 16, {0, 1, 2, 15}), (TColours{16, {"226,54,12", "50,204,50", "64,207,64", "246,246,246"}}));
}

} // namespace
} // namespace KOLVEX
