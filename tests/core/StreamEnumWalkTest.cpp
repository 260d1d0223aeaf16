// The stream enumeration's walks by holding folder and its lookups, over
// records it holds already (no server asked): the top level, every entry,
// a folder's own entries in ID order, the stream folders alone, the
// made-from chain of a stream and the folder chain of a folder, and a
// folder listed inside itself, which ends every walk; and a listing fetched
// over another connection, which stands as the enumeration's own fetch.

#include "VROStreamEnum.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace KOLVEX {
namespace {

using VRO::CStreamEnum;
using VRO::TStream;

// nFolder is the ID of the folder that holds the entry, 0 at the top level. aAncestors is the
// separate made-from line, nearest first: {2, 1} means made from 2, with 1 further back.
TStream Stream(uint32_t nID, uint32_t nFolder, const wchar_t* pszName, bool bFolder,
               std::initializer_list<unsigned int> aAncestors = {})
{
  TStream stream;
  stream.nID = nID;
  stream.nParentID = nFolder;
  stream.strName = pszName;
  stream.bFolder = bFolder;
  for (unsigned int nUp : aAncestors)
    stream.aAncestorIDs.Add(nUp);
  return stream;
}

// An enumeration whose fetch is over: it holds what the test adds.
class CHeldStreams : public CStreamEnum
{
public:
  CHeldStreams() : CStreamEnum(nullptr, 0)
  {
    // With both flags set, the walks take the records held as the whole answer. The connection is
    // null, so no fetch could be made.
    m_bRequested = true;
    m_bComplete = true;
  }
};

// The demo's layout, added out of ID order: the walks answer in ID order.
class StreamEnumWalk : public ::testing::Test
{
protected:
  // By folder: 0 holds 1, 2, 3 and 4; folder 4 holds 5 and 6; folder 6 holds 7. The made-from
  // links run across this: 5 comes from 2, and 2, 3 and 7 come from 1.
  StreamEnumWalk()
  {
    for (const TStream& stream :
         {Stream(7, 6, L"demo_old", false, {1}), Stream(1, 0, L"demo", false), Stream(5, 4, L"demo_rel", false, {2, 1}),
          Stream(2, 0, L"demo_dev", false, {1}), Stream(4, 0, L"releases", true), Stream(6, 4, L"archive", true),
          Stream(3, 0, L"demo_test", false, {1})})
      m_tStreams.AddRec(stream);
  }

  // nAt is the walk's position and belongs to the caller: GetFirst() sets it and GetNext() moves
  // it on. Both calls must name the same parent.
  std::vector<unsigned int> Walk(uint32_t nParent)
  {
    std::vector<unsigned int> aIDs;
    TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = m_tStreams.GetFirst(nAt, nParent, stream); bMore; bMore = m_tStreams.GetNext(nAt, nParent, stream))
      aIDs.push_back(stream.nID);
    return aIDs;
  }

  // The same loop over the folder pair of calls, which skips entries that are streams.
  std::vector<unsigned int> Folders(uint32_t nParent)
  {
    std::vector<unsigned int> aIDs;
    TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = m_tStreams.GetFirstFolder(nAt, nParent, stream); bMore;
         bMore = m_tStreams.GetNextFolder(nAt, nParent, stream))
      aIDs.push_back(stream.nID);
    return aIDs;
  }

  // Uses the overload that takes an ID. Its path ends with the record asked for, unlike that of
  // the overload taking a record.
  std::vector<unsigned int> PathOf(unsigned int nID)
  {
    VCM::CArray<TStream> aPath;
    m_tStreams.GetStreamPathRecords(nID, aPath);
    std::vector<unsigned int> aIDs;
    for (int n = 0; n < aPath.GetCount(); ++n)
      aIDs.push_back(aPath[n].nID);
    return aIDs;
  }

  // googletest builds a new fixture for each test, so a record changed in one does not reach the
  // next.
  CHeldStreams m_tStreams;
};

TEST_F(StreamEnumWalk, WalksByHoldingFolderInIdOrder)
{
  EXPECT_EQ(Walk(0), (std::vector<unsigned int>{1, 2, 3, 4})) << "the top level";
  EXPECT_EQ(Walk(4), (std::vector<unsigned int>{5, 6}));
  EXPECT_EQ(Walk(6), (std::vector<unsigned int>{7}));
  EXPECT_EQ(Walk(CStreamEnum::ALL_ENTRIES), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Walk(2), std::vector<unsigned int>()) << "a stream holds no streams";
  // An ID that is not listed gives an empty walk, just as a stream does. It is not reported as an
  // error.
  EXPECT_EQ(Walk(99), std::vector<unsigned int>());
  TStream stream;
  ASSERT_TRUE(m_tStreams.GetByID(6, stream));
  EXPECT_EQ(stream.strName, VCM::CString(L"archive"));
  EXPECT_FALSE(m_tStreams.GetByID(99, stream));
}

TEST_F(StreamEnumWalk, TheFolderWalkMeetsTheFoldersAloneAndFollowsAChange)
{
  EXPECT_EQ(Folders(0), (std::vector<unsigned int>{4}));
  EXPECT_EQ(Folders(4), (std::vector<unsigned int>{6}));
  EXPECT_EQ(Folders(6), std::vector<unsigned int>()) << "archive holds a stream only";
  EXPECT_EQ(Folders(CStreamEnum::ALL_ENTRIES), (std::vector<unsigned int>{4, 6}));
  // The walks above have already run, so anything they built over the records must follow this
  // change: 6 leaves folder 4 for the top level.
  m_tStreams.UpdateRec(Stream(6, 0, L"archive", true));
  EXPECT_EQ(Folders(0), (std::vector<unsigned int>{4, 6})) << "moved to the top level in place";
  m_tStreams.AddRec(Stream(8, 6, L"attic", true));
  EXPECT_EQ(Folders(6), (std::vector<unsigned int>{8}));
}

TEST_F(StreamEnumWalk, AStreamsPathIsItsMadeFromChainAndAFoldersItsFolders)
{
  // From 5 the links lead to 2 and then to 1. Turned round with the record itself last, that is 1,
  // 2, 5; the holding folder 4 plays no part.
  EXPECT_EQ(PathOf(5), (std::vector<unsigned int>{1, 2, 5}));
  EXPECT_EQ(PathOf(7), (std::vector<unsigned int>{1, 7}));
  // 6 is a folder, so the holding folders are followed instead: 6 lies in 4, and 4 at the top.
  EXPECT_EQ(PathOf(6), (std::vector<unsigned int>{4, 6}));
}

TEST_F(StreamEnumWalk, ARecordChangedInPlaceIsWalkedWhereItIsNow)
{
  m_tStreams.UpdateRec(Stream(3, 4, L"demo_test", false, {1}));
  EXPECT_EQ(Walk(0), (std::vector<unsigned int>{1, 2, 4}));
  // 3 comes before 5 although it arrived last: its place follows from its ID, not from the time of
  // the change.
  EXPECT_EQ(Walk(4), (std::vector<unsigned int>{3, 5, 6}));
}

TEST_F(StreamEnumWalk, AFolderListedInsideItselfEndsEveryWalk)
{
  m_tStreams.UpdateRec(Stream(6, 6, L"archive", true));
  m_tStreams.UpdateRec(Stream(2, 0, L"demo_dev", false, {5}));
  // The walk lists a single level, so 6 appears once as an entry of itself, beside 7, and is not
  // entered again.
  EXPECT_EQ(Walk(6), (std::vector<unsigned int>{6, 7}));
  EXPECT_EQ(PathOf(6), (std::vector<unsigned int>{6}));
  // 5 was made from 2, and 2 now names 5, so the chain is 5, 2 and stops. 1 is missing although 5
  // lists it too: the chain goes from record to record by the nearest link, not through the stored
  // list.
  EXPECT_EQ(PathOf(5), (std::vector<unsigned int>{2, 5})) << "a made-from cycle ends where it meets itself";
}

// The holding folders of a record, top first, as the stream picker opens
// them: no made-from link counts, the record itself is left out.
TEST_F(StreamEnumWalk, TheHoldingFoldersOfARecordTopFirst)
{
  struct TCase
  {
    unsigned int nID;
    bool bKnown;
    std::vector<unsigned int> aFolders;
  } aCases[] = {{7, true, {4, 6}}, {5, true, {4}}, {6, true, {4}}, {2, true, {}}, {4, true, {}}, {99, false, {}}};
  for (const TCase& test : aCases)
  {
    TStream stream;
    stream.nID = test.nID;
    VCM::CArray<TStream> aPath;
    // Left in the array on purpose: the call must empty it first, even for the unknown ID 99.
    aPath.Add(Stream(50, 0, L"stale", false));
    // Only nID is filled in, so the holding folder must come from the record held. An empty path
    // alone is no failure: 2 and 4 lie at the top level and return true.
    EXPECT_EQ(m_tStreams.GetStreamPathRecords(stream, aPath), test.bKnown) << test.nID;
    std::vector<unsigned int> aIDs;
    for (int n = 0; n < aPath.GetCount(); ++n)
      aIDs.push_back(aPath[n].nID);
    // For 7 the folders met are 6 and then 4, turned round to 4, 6. For 5 only folder 4 is given,
    // though it was made from 2 and 1.
    EXPECT_EQ(aIDs, test.aFolders) << test.nID;
  }
}

TEST_F(StreamEnumWalk, AFolderChainThatComesRoundHasNoHoldingFolders)
{
  struct TCase
  {
    const char* pszWhat;
    std::vector<TStream> aChanged;
    unsigned int nID;
  } aCases[] = {
    {"a folder inside itself", {Stream(6, 6, L"archive", true)}, 6},
    {"a stream in a folder inside itself", {Stream(6, 6, L"archive", true)}, 7},
    {"two folders inside each other", {Stream(4, 6, L"releases", true)}, 7},
    {"a holding folder the list lacks", {Stream(6, 40, L"archive", true)}, 7}};
  for (const TCase& test : aCases)
  {
    // A new enumeration for each case, so one case's changed record does not affect the next.
    CHeldStreams tStreams;
    for (const TStream& stream : {Stream(4, 0, L"releases", true), Stream(6, 4, L"archive", true),
                                  Stream(7, 6, L"demo_old", false, {1})})
      tStreams.AddRec(stream);
    // For the two folders inside each other, 4 now lies in 6 while 6 still lies in 4: from 7 the
    // chain runs 6, 4, 6 and never reaches the top.
    for (const TStream& stream : test.aChanged)
      tStreams.UpdateRec(stream);
    TStream stream;
    stream.nID = test.nID;
    VCM::CArray<TStream> aPath;
    EXPECT_FALSE(tStreams.GetStreamPathRecords(stream, aPath)) << test.pszWhat;
    // All or nothing: the folders met before the chain came round, or before the missing 40, are
    // not handed back.
    EXPECT_EQ(aPath.GetCount(), 0) << test.pszWhat;
  }
}

TEST_F(StreamEnumWalk, AStreamIsFoundByItsPathIgnoringCaseAndALeadingSeparator)
{
  TStream rel = Stream(5, 4, L"demo_rel", false, {2, 1});
  // Stream() leaves strPath empty, so only the two records given one here can be found by path.
  rel.strPath = L"demo/demo_dev/demo_rel";
  m_tStreams.UpdateRec(rel);
  TStream archive = Stream(6, 4, L"archive", true);
  archive.strPath = L"releases/archive";
  m_tStreams.UpdateRec(archive);
  // "demo/demo_rel" shows that the whole path must match, not just its ends. For "" and "/"
  // nothing remains to look for, and the records whose own path is empty must not answer.
  struct TCase
  {
    const wchar_t* pszPath;
    unsigned int nID;
  } aCases[] = {{L"demo/demo_dev/demo_rel", 5}, {L"/demo/demo_dev/demo_rel", 5}, {L"DEMO/Demo_Dev/demo_REL", 5},
                {L"releases/archive", 6},       {L"demo/demo_rel", 0},          {L"", 0},
                {L"/", 0}};
  for (const TCase& test : aCases)
  {
    // Filled beforehand so that a failed lookup can be seen to leave the caller's record alone:
    // its ID stays 77.
    TStream found = Stream(77, 0, L"untouched", false);
    EXPECT_EQ(m_tStreams.GetStreamFromPath(test.pszPath, found), test.nID != 0) << wxString(test.pszPath);
    EXPECT_EQ(found.nID, test.nID != 0 ? test.nID : 77u) << wxString(test.pszPath);
  }
}

// A worker fetches the listing over a connection of its own and hands the
// records over: they replace whatever the enumeration held, and its walks,
// lookups and counts answer from them without asking for a fetch.
TEST_F(StreamEnumWalk, AListingFetchedElsewhereReplacesWhatWasHeldAndIsWalkedAsAFetch)
{
  // Neither requested nor filled, so asking for a count must answer 0 and not start a fetch, which
  // IsRequested() then confirms.
  CStreamEnum tUnfetched(nullptr, 0);
  EXPECT_EQ(tUnfetched.GetFetchedEntryCount(0), 0u) << "nothing is fetched for a count";
  EXPECT_FALSE(tUnfetched.IsRequested());

  // Walked before the handover on purpose: what was built over the old records must not answer for
  // the new ones.
  ASSERT_EQ(Walk(4), (std::vector<unsigned int>{5, 6})) << "the index is built over the records held";
  VCM::CArray<TStream> aFetched;
  for (const TStream& stream : {Stream(9, 4, L"demo_new", false, {1}), Stream(1, 0, L"demo", false),
                                Stream(4, 0, L"releases", true), Stream(5, 4, L"demo_rel", false, {2, 1})})
    aFetched.Add(stream);
  // One enumeration holds older records and has been walked, the other has never fetched. Both
  // must end up in the same state.
  for (CStreamEnum* pStreams : {static_cast<CStreamEnum*>(&m_tStreams), &tUnfetched})
  {
    // Each pass hands over a copy of its own, so aFetched is whole for the second enumeration
    // whatever the call does to its argument.
    VCM::CArray<TStream> aHanded(aFetched);
    ASSERT_TRUE(pStreams->AdoptFetched(aHanded));
    EXPECT_TRUE(pStreams->IsRequested() && pStreams->IsComplete() && !pStreams->HasFailed());
    TStream stream;
    unsigned int nAt = 0;
    std::vector<unsigned int> aTop, aInReleases;
    for (bool bMore = pStreams->GetFirst(nAt, 0, stream); bMore; bMore = pStreams->GetNext(nAt, 0, stream))
      aTop.push_back(stream.nID);
    // nAt still stands where the first walk ended; GetFirst() must start it afresh.
    for (bool bMore = pStreams->GetFirst(nAt, 4, stream); bMore; bMore = pStreams->GetNext(nAt, 4, stream))
      aInReleases.push_back(stream.nID);
    EXPECT_EQ(aTop, (std::vector<unsigned int>{1, 4}));
    // The records were handed over as 9, 1, 4, 5, so the order 5, 9 comes from their IDs.
    EXPECT_EQ(aInReleases, (std::vector<unsigned int>{5, 9})) << "in ID order, archive no more";
    EXPECT_EQ(pStreams->GetFetchedEntryCount(4), 2u);
    // Folder 6 was not in the new listing, so the stream 7 it used to hold must no longer be
    // counted.
    EXPECT_EQ(pStreams->GetFetchedEntryCount(6), 0u);
    EXPECT_FALSE(pStreams->GetByID(7, stream)) << "a record held before is gone";
    ASSERT_TRUE(pStreams->GetByID(9, stream));
    EXPECT_EQ(stream.strName, VCM::CString(L"demo_new"));
  }
}

} // namespace
} // namespace KOLVEX
