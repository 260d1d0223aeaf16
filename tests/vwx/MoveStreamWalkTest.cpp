// The Move/Rename dialog's test whether a destination lies in the folder
// being moved, over an enumeration that holds its records already (no
// server asked): the folder itself, folders below it at any depth, folders
// elsewhere, the top level, and two folders each listed as the other's
// holder, where the walk must end within the record count.

#include "VROStreamEnum.h"
#include "VWXMoveStreamDlg.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using VRO::TStream;
using VWX::CMoveStreamDlg;

// An enumeration whose fetch is over: it holds what the test adds.
class CHeldStreams : public VRO::CStreamEnum
{
public:
  CHeldStreams() : VRO::CStreamEnum(nullptr, 0)
  {
    m_bRequested = true;
    m_bComplete = true;
  }

  void AddFolder(uint32_t nID, uint32_t nHolder)
  {
    TStream folder;
    folder.nID = nID;
    folder.nParentID = nHolder;
    folder.bFolder = true;
    AddRec(folder);
  }
};

TEST(MoveStreamWalkTest, FindsTheFolderItselfAndEveryFolderBelowIt)
{
  // 1 holds 2, which holds 3; 4 stands beside them at the top level.
  CHeldStreams tStreams;
  tStreams.AddFolder(1, 0);
  tStreams.AddFolder(2, 1);
  tStreams.AddFolder(3, 2);
  tStreams.AddFolder(4, 0);
  const struct
  {
    unsigned int nDestination;
    unsigned int nMoved;
    bool bInside;
  } aCases[] = {{1, 1, true}, {2, 1, true}, {3, 1, true}, {3, 2, true}, {4, 1, false},
                {0, 1, false}, {1, 2, false}, {99, 1, false}};
  for (const auto& tCase : aCases)
    EXPECT_EQ(CMoveStreamDlg::IsParentFolder(tCase.nDestination, tCase.nMoved, &tStreams), tCase.bInside)
      << tCase.nDestination << " in " << tCase.nMoved;
}

TEST(MoveStreamWalkTest, TwoFoldersHoldingEachOtherEndTheWalk)
{
  // A (1) and B (2) each name the other as their folder; 5 is nowhere in
  // the chain, so the walk has to give up rather than circle.
  CHeldStreams tStreams;
  tStreams.AddFolder(1, 2);
  tStreams.AddFolder(2, 1);
  EXPECT_FALSE(CMoveStreamDlg::IsParentFolder(1, 5, &tStreams));
  EXPECT_TRUE(CMoveStreamDlg::IsParentFolder(1, 2, &tStreams)) << "a link of the cycle is still found";
}

} // namespace
} // namespace KOLVEX
