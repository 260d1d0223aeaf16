// The rows of a workspace file's history without a workspace: what a
// submitted revision's columns and picture show of its changeset and item,
// and which record meets which cached row.

#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace KOLVEX {
namespace {

using namespace VWX;

// File 4 and stream key 2 are fixed, so within one factory the revision number alone tells these
// records apart.
VDB::TFileRevRecord Revision(uint32_t nRevision)
{
  VDB::TFileRevRecord revision;
  revision.FileID = 4;
  revision.StreamKey = 2;
  revision.Revision = nRevision;
  return revision;
}

// Takes the time as well, so that a test can vary it and show that it does not decide which row is
// found.
VDB::TFileRevRecord RevisionOf(uint32_t nFile, uint32_t nKey, uint32_t nRevision, uint32_t nTime)
{
  VDB::TFileRevRecord revision;
  revision.FileID = nFile;
  revision.StreamKey = nKey;
  revision.Revision = nRevision;
  revision.Time = nTime;
  return revision;
}

TEST(WSFileHistoryRows, ASubmittedRowIsPicturedByWhatItsChangesetDidToTheFile)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  // The reinstate flag changes the picture of type 1 from 16 to 14, the one type 0 has. Type 7
  // gets 16, as a plain type 1 does.
  const struct
  {
    uint32_t nType;
    bool bReinstate;
    int nImage;
  } aCases[] = {{0, false, 14}, {1, false, 16}, {1, true, 14}, {2, false, 21},
                {3, false, 15}, {4, false, 22}, {7, false, 16}};
  // Every case needs a revision of its own, here 2 to 8. The factory finds a row by file, stream
  // key and revision, so a repeated number would hand back the earlier case's row with the earlier
  // item.
  uint32_t nRevision = 2;
  for (const auto& tCase : aCases)
  {
    VRW::CTakenInChanges::TItem item;
    item.nType = tCase.nType;
    item.bReinstate = tCase.bReinstate;
    CWSFileHistorySubmittedRevNodePtr row = factory.GetFileHistorySubmittedRevNode(
      Revision(nRevision++), VCM::CFilePath(L"a.txt"), 3, VDB::TChangeRecord(), item);
    EXPECT_EQ(row->GetTreeImage(false), static_cast<EImageId>(tCase.nImage))
      << tCase.nType << (tCase.bReinstate ? " reinstated" : "");
  }
}

TEST(WSFileHistoryRows, ASubmittedRowShowsItsChangesetServerRevisionAndItemPath)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VDB::TChangeRecord change;
  change.IDText = L"CS-12";
  change.User = L"anna";
  change.Description = L"Reword the workspace lines";
  VRW::CTakenInChanges::TItem item;
  item.strPath = L"docs/a.txt";
  item.strFileType = L"text/plain";
  // Server revision 0 leaves the revision column blank instead of showing "0".
  CWSFileHistorySubmittedRevNodePtr first =
    factory.GetFileHistorySubmittedRevNode(Revision(1), VCM::CFilePath(L"a.txt"), 0, change, item);
  EXPECT_EQ(first->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET), VCM::CString(L"CS-12"));
  EXPECT_EQ(first->GetListColTxt(CWSFileHistoryNode::N_COL_REV), VCM::CString()) << "server revision 0";
  EXPECT_EQ(first->GetListColTxt(CWSFileHistoryNode::N_COL_USER), VCM::CString(L"anna"));
  EXPECT_EQ(first->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString(L"docs/a.txt")) << "revision 1";
  EXPECT_EQ(first->GetListColTxt(CWSFileHistoryNode::N_COL_FILETYPE), VCM::CString(L"text/plain"));
  EXPECT_EQ(first->GetToolTip(), VCM::CString(L"Reword the workspace lines"));
  EXPECT_TRUE(first->OnTreeUpdateUI(20105));
  EXPECT_FALSE(first->OnTreeUpdateUI(20187)) << "nothing before revision 1";

  // The item still carries docs/a.txt, but past revision 1 that path is not shown; the server
  // revision, now 9, is.
  CWSFileHistorySubmittedRevNodePtr later =
    factory.GetFileHistorySubmittedRevNode(Revision(2), VCM::CFilePath(L"a.txt"), 9, change, item);
  EXPECT_EQ(later->GetListColTxt(CWSFileHistoryNode::N_COL_REV), VCM::CString(L"9"));
  EXPECT_EQ(later->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString()) << "a later revision: no path";
  // A second path is what fills the column of a later revision. The change reaches a row because
  // revision 3 is new to the factory and so gets a row built from the item as it now stands.
  item.strSecondPath = L"moved/a.txt";
  CWSFileHistorySubmittedRevNodePtr moved =
    factory.GetFileHistorySubmittedRevNode(Revision(3), VCM::CFilePath(L"a.txt"), 10, change, item);
  EXPECT_EQ(moved->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString(L"moved/a.txt"));
}

// A history's refresh makes its rows newest first inside a listing batch;
// outside one each row enters its cache at once. Either way a record meets
// the row first made for its file, stream key and revision, whatever its
// time, and two files committed together at the same revision and time
// keep rows of their own.
TEST(WSFileHistoryRows, ARowIsFoundByItsFileStreamKeyAndRevision)
{
  const struct
  {
    const char* pszCase;
    bool bBatch;
    bool bNewestFirst;
  } aCases[] = {{"batch, newest first", true, true},
                {"batch, oldest first", true, false},
                {"no batch, newest first", false, true},
                {"no batch, oldest first", false, false}};
  for (const auto& tCase : aCases)
  {
    CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
    const auto record = &RevisionOf;
    // Both lambdas reduce the factory's handle to a plain node pointer, so that the checks compare
    // which node was returned, not what it shows. The handle is gone after the call; the test
    // relies on the factory keeping the row.
    const auto local = [&](const VDB::TFileRevRecord& revision) {
      return static_cast<CNode*>(
        static_cast<CWSFileHistoryLocalRevNode*>(factory.GetFileHistoryLocalRevNode(revision, VCM::CFilePath(L"f"))));
    };
    const auto submitted = [&](const VDB::TFileRevRecord& revision) {
      return static_cast<CNode*>(static_cast<CWSFileHistorySubmittedRevNode*>(factory.GetFileHistorySubmittedRevNode(
        revision, VCM::CFilePath(L"f"), 0, VDB::TChangeRecord(), VRW::CTakenInChanges::TItem())));
    };
    // Keyed by file, revision and whether the row is local. The stream key is left out because
    // every row stored here has stream key 2.
    std::map<std::tuple<uint32_t, uint32_t, bool>, CNode*> mapMade;
    {
      // The batch lasts until the end of this block, so the lookups in the loop over mapMade run
      // after it has closed. Without a batch the pointer stays null and the block changes nothing.
      std::unique_ptr<CMappingNodeFactory::CListingBatch> pBatch;
      if (tCase.bBatch)
        pBatch = std::make_unique<CMappingNodeFactory::CListingBatch>(&factory);
      for (uint32_t n = 1; n <= 120; ++n)
      {
        // Newest first counts down: n = 1 gives revision 120 and n = 120 gives revision 1.
        const uint32_t nRevision = tCase.bNewestFirst ? 121 - n : n;
        for (uint32_t nFile : {4u, 5u})
        {
          // Every third revision is local, so each file gets 40 local and 80 submitted rows, mixed
          // in the order they are made.
          const bool bLocal = nRevision % 3 == 0;
          const VDB::TFileRevRecord revision = record(nFile, 2, nRevision, 1000);
          mapMade[{nFile, nRevision, bLocal}] = bLocal ? local(revision) : submitted(revision);
        }
      }
      // Inside the batch a row made earlier must already be found. Revision 100 is a submitted
      // one, as 100 % 3 is 1.
      EXPECT_EQ(submitted(record(4, 2, 100, 1000)), (mapMade[{4, 100, false}])) << tCase.pszCase << ": while held";
    }
    for (const auto& entry : mapMade)
    {
      const uint32_t nFile = std::get<0>(entry.first);
      const uint32_t nRevision = std::get<1>(entry.first);
      // Same file, stream key and revision, but time 2000 where the row was made with 1000. The
      // lookup must use the row's own kind, since the two kinds do not share rows.
      const VDB::TFileRevRecord later = record(nFile, 2, nRevision, 2000);
      CNode* pFound = std::get<2>(entry.first) ? local(later) : submitted(later);
      EXPECT_EQ(pFound, entry.second) << tCase.pszCase << ": file " << nFile << " revision " << nRevision;
    }
    EXPECT_NE((mapMade[{4, 7, false}]), (mapMade[{5, 7, false}])) << tCase.pszCase << ": one row per file";
    EXPECT_NE(submitted(record(4, 3, 7, 1000)), (mapMade[{4, 7, false}])) << tCase.pszCase << ": another stream key";
    // Revision 7 was made as a submitted row only, so asking for a local one must give a different
    // node.
    EXPECT_NE(local(record(4, 2, 7, 1000)), (mapMade[{4, 7, false}])) << tCase.pszCase << ": the local kind's own";
    // The ID is read before the removal, as the pointer must not be used after it. IDs are
    // compared and not pointers, because a new node could be given the address of the removed one.
    const uint32_t nGone = mapMade[{4, 9, true}]->GetNodeID();
    factory.RemoveNode(mapMade[{4, 9, true}]);
    EXPECT_NE(local(record(4, 2, 9, 1000))->GetNodeID(), nGone) << tCase.pszCase << ": made anew once removed";
  }
}

// The key is the three numbers whole: records that differ in one of them
// only, however far apart (the top bit included, which a signed or
// shortened field would fold), have keys of their own; the time is no part
// of it.
TEST(WSFileHistoryRows, TheRowKeyIsTheFileStreamKeyAndRevision)
{
  const auto key = [](uint32_t nFile, uint32_t nKey, uint32_t nRevision, uint32_t nTime) {
    return CMappingNodeFactory::GetRevisionKey(RevisionOf(nFile, nKey, nRevision, nTime));
  };
  // The last two file numbers lie on either side of the signed 32-bit limit, and the last revision
  // has all its bits set.
  const struct
  {
    uint32_t nFile, nKey, nRevision;
  } aCases[] = {{0, 0, 0}, {4, 2, 10000}, {1234567890, 9, 99}, {0x7FFFFFFFu, 1, 2147483647u}, {0x80000000u, 2, 0xFFFFFFFFu}};
  for (const auto& tCase : aCases)
  {
    const auto same = key(tCase.nFile, tCase.nKey, tCase.nRevision, 77);
    EXPECT_EQ(same, key(tCase.nFile, tCase.nKey, tCase.nRevision, 78)) << tCase.nFile;
    // Flips the lowest bit, bit 16 or the top bit of one number at a time: file 4 becomes 5, 65540
    // or 2147483652. A key that dropped or overlapped any of these bits would compare equal to the
    // unflipped one.
    for (const uint32_t nFlip : {1u, 0x10000u, 0x80000000u})
    {
      EXPECT_FALSE(same == key(tCase.nFile ^ nFlip, tCase.nKey, tCase.nRevision, 77)) << tCase.nFile << " file";
      EXPECT_FALSE(same == key(tCase.nFile, tCase.nKey ^ nFlip, tCase.nRevision, 77)) << tCase.nFile << " key";
      EXPECT_FALSE(same == key(tCase.nFile, tCase.nKey, tCase.nRevision ^ nFlip, 77)) << tCase.nFile << " revision";
      // One strict order: exactly one of the two comes first.
      const auto other = key(tCase.nFile, tCase.nKey, tCase.nRevision ^ nFlip, 77);
      // Fails when both comparisons are false as well as when both are true: an ordered container
      // would take the two keys for one in the first case and lose its order in the second.
      EXPECT_NE(same < other, other < same) << tCase.nFile;
    }
  }
}

} // namespace
} // namespace KOLVEX
