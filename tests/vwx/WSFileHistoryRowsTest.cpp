// The rows of a workspace file's history without a workspace: what a
// submitted revision's columns and picture show of its changeset and item.

#include "VWXMappingNodeFactory.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;

VDB::TFileRevRecord Revision(uint32_t nRevision)
{
  VDB::TFileRevRecord revision;
  revision.FileID = 4;
  revision.StreamKey = 2;
  revision.Revision = nRevision;
  return revision;
}

TEST(WSFileHistoryRows, ASubmittedRowIsPicturedByWhatItsChangesetDidToTheFile)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  const struct
  {
    uint32_t nType;
    bool bReinstate;
    int nImage;
  } aCases[] = {{0, false, 14}, {1, false, 16}, {1, true, 14}, {2, false, 21},
                {3, false, 15}, {4, false, 22}, {7, false, 16}};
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

  CWSFileHistorySubmittedRevNodePtr later =
    factory.GetFileHistorySubmittedRevNode(Revision(2), VCM::CFilePath(L"a.txt"), 9, change, item);
  EXPECT_EQ(later->GetListColTxt(CWSFileHistoryNode::N_COL_REV), VCM::CString(L"9"));
  EXPECT_EQ(later->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString()) << "a later revision: no path";
  item.strSecondPath = L"moved/a.txt";
  CWSFileHistorySubmittedRevNodePtr moved =
    factory.GetFileHistorySubmittedRevNode(Revision(3), VCM::CFilePath(L"a.txt"), 10, change, item);
  EXPECT_EQ(moved->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString(L"moved/a.txt"));
}

} // namespace
} // namespace KOLVEX
