// The deleted and the client-only file nodes of a workspace: what they
// show and which of their commands are on.

#include "MappingFileNodeFixture.h"
#include "VCMFilePath.h"
#include "VRODeletedFile.h"
#include "VDBChangeItemRecord.h"
#include "VRWWSDatabase.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingDelFileNode.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MappingItemFixture;

struct TCommandRow
{
  unsigned int nCommand;
  bool bW;
  bool bEnabled;
};

class MappingDelFileNodeTest : public MappingItemFixture
{
protected:
  std::unique_ptr<CMappingDelFileNode> Make()
  {
    VRO::TDeletedFile tFile;
    tFile.nID = 9;
    tFile.strName = L"gone.txt";
    return std::make_unique<CMappingDelFileNode>(m_pFactory.get(), tFile, 2, VCM::CFilePath(L"src/gone.txt"));
  }
};

TEST_F(MappingDelFileNodeTest, NodeKindAndName)
{
  auto pNode = Make();
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_MAPPING_DEL_FILE);
  EXPECT_EQ(pNode->GetNodeImage(), 15);
  EXPECT_EQ(pNode->GetTreeImage(false), 15);
  EXPECT_EQ(pNode->GetTreeImage(true), 15);
  EXPECT_EQ(pNode->GetStyle(), 3u);
  EXPECT_TRUE(pNode->HasOwnTab());
  EXPECT_FALSE(pNode->ExistsOnClient());
  EXPECT_TRUE(pNode->ExistsOnServer());
  EXPECT_EQ(pNode->GetDisplayWndType(), 5);
  EXPECT_EQ(pNode->GetParentFolderID(), 2u);
  EXPECT_EQ(pNode->GetListColTxt(0), "gone.txt");
  for (int nColumn = 1; nColumn < 6; ++nColumn)
    EXPECT_EQ(pNode->GetListColTxt(nColumn), "") << nColumn;
  EXPECT_EQ(pNode->GetTreeTxt(), "gone.txt");
  VRO::TDeletedFile tNewer;
  tNewer.nID = 9;
  tNewer.strName = L"renamed.txt";
  pNode->UpdateFile(tNewer);
  EXPECT_EQ(pNode->GetNameColTxt(), "renamed.txt");
}

// The deletion is not a local change (submitted): Reinstate, no Revert.
TEST_F(MappingDelFileNodeTest, ASubmittedDeletionOffersReinstateNotRevert)
{
  const TCommandRow aRows[] = {
    {20192, true, true},   {20174, true, false},  {20192, false, false}, {20174, false, false},
    {20110, false, true},  {20126, false, true},  {20129, false, true},  {20130, false, true},
    {20159, false, true},  {20171, true, false},  {20301, true, false},  {20164, true, false},
    {20165, true, false},  {20166, true, false},  {20111, true, false},  {20169, true, false},
  };
  for (const TCommandRow& row : aRows)
  {
    SetFeatures(row.bW ? 0x80 : 0);
    auto pNode = Make();
    EXPECT_FALSE(pNode->IsLocalDelete());
    EXPECT_EQ(pNode->IsCommandAllowed(row.nCommand), row.bEnabled) << row.nCommand << " W " << row.bW;
    // Opening, history, revert and reinstating are built, and are the
    // window tests' (FileOpenGuiTest, FileDiffGuiTest, WorkspaceRevertGuiTest,
    // WorkspaceReinstateGuiTest).
    const bool bBuilt = row.nCommand == 20110 || row.nCommand == 20174 || row.nCommand == 20192 ||
                        (row.nCommand >= 20126 && row.nCommand <= 20159);
    EXPECT_EQ(pNode->OnTreeUpdateUI(row.nCommand), bBuilt && row.bEnabled) << "built: " << row.nCommand;
    // Revert of a submitted deletion has nothing to take back: it is
    // answered as handled and does nothing.
    if (row.nCommand == 20174)
    {
      EXPECT_TRUE(pNode->OnTreeCmd(row.nCommand, CPerspectivePtr()));
    }
    else if (!bBuilt && row.nCommand != 20110)
    {
      EXPECT_FALSE(pNode->OnTreeCmd(row.nCommand, CPerspectivePtr())) << "not handled yet: " << row.nCommand;
    }
  }
}

// The deletion is a change of this workspace not yet submitted: Revert.
TEST_F(MappingDelFileNodeTest, ALocalDeletionOffersRevertAndReinstate)
{
  VDB::TChangeItemRecord tItem;
  tItem.nID = 1;
  tItem.nChangeID = 1;
  tItem.nItemID = 9;
  tItem.nType = VDB::TChangeItemRecord::TYPE_DELETE;
  tItem.strName = L"src/gone.txt";
  VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
  pDB->Add(pDB->GetChangeItemTable(), tItem);
  auto pNode = Make();
  EXPECT_TRUE(pNode->IsLocalDelete());
  EXPECT_TRUE(pNode->IsCommandAllowed(20174));
  EXPECT_TRUE(pNode->IsCommandAllowed(20192));
  SetFeatures(0);
  EXPECT_FALSE(pNode->IsCommandAllowed(20174)) << "not without the workspace-changes feature";
  EXPECT_FALSE(pNode->IsCommandAllowed(20192));

  // Submitted meanwhile: the next update from the factory asks again.
  pDB->Remove(pDB->GetChangeItemTable(), tItem);
  SetFeatures(0x80);
  EXPECT_TRUE(pNode->IsLocalDelete()) << "kept until the factory updates the node";
  pNode->UpdateFile(pNode->GetFile());
  EXPECT_FALSE(pNode->IsLocalDelete());
  EXPECT_FALSE(pNode->IsCommandAllowed(20174));
  EXPECT_TRUE(pNode->IsCommandAllowed(20192));
}

class MappingClientFileNodeTest : public MappingItemFixture
{
protected:
  std::unique_ptr<CMappingClientFileNode> Make(const wchar_t* pszPath)
  {
    return std::make_unique<CMappingClientFileNode>(m_pFactory.get(), VCM::CFilePath(pszPath));
  }
};

TEST_F(MappingClientFileNodeTest, NodeKindAndName)
{
  WriteFile("notes.md", 4);
  auto pNode = Make(L"notes.md");
  EXPECT_EQ(pNode->GetType(), NODE_TYPE_MAPPING_CLIENT_FILE);
  EXPECT_EQ(pNode->GetNodeImage(), 9);
  EXPECT_EQ(pNode->GetStyle(), 3u);
  EXPECT_TRUE(pNode->HasOwnTab());
  EXPECT_TRUE(pNode->ExistsOnClient());
  EXPECT_FALSE(pNode->ExistsOnServer());
  EXPECT_EQ(pNode->GetDisplayWndType(), 5);
  EXPECT_EQ(pNode->GetListColTxt(0), "notes.md");
  for (int nColumn = 1; nColumn < 6; ++nColumn)
    EXPECT_EQ(pNode->GetListColTxt(nColumn), "") << nColumn;
  EXPECT_EQ(pNode->GetFileDnDSource(), wxString::FromUTF8(LocalPath("notes.md")));
  EXPECT_EQ(Make(L"")->GetNameColTxt(), "") << "an empty path has no name";
}

TEST_F(MappingClientFileNodeTest, AnIgnoredFileShowsImageNineAndOffersNoAdd)
{
  m_pWorkspace->GetDB()->AddIgnorePattern(L"*.o", false);
  auto pIgnored = Make(L"main.o");
  auto pPlain = Make(L"main.c");
  EXPECT_TRUE(pIgnored->ShouldBeIgnored());
  EXPECT_EQ(pIgnored->GetTreeImage(false), 9);
  EXPECT_EQ(pIgnored->GetTreeImage(true), 9);
  EXPECT_FALSE(pIgnored->IsCommandAllowed(20104));
  EXPECT_EQ(pPlain->GetTreeImage(false), 127);
  EXPECT_TRUE(pPlain->IsCommandAllowed(20104));

  // The rules change: the answer is kept until the parent's refresh
  // updates the node.
  ASSERT_TRUE(m_pWorkspace->GetDB()->RemoveIgnorePattern(L"*.o", false));
  EXPECT_EQ(pIgnored->GetTreeImage(false), 9);
  pIgnored->UpdateFile(VCM::CFilePath(L"main.o"));
  EXPECT_EQ(pIgnored->GetTreeImage(false), 127);
  EXPECT_TRUE(pIgnored->IsCommandAllowed(20104));
}

TEST_F(MappingClientFileNodeTest, CommandStatesFollowTheFeature)
{
  const TCommandRow aRows[] = {
    {20104, true, true},   {20104, false, false}, {20165, true, true},   {20165, false, false},
    {20166, true, true},   {20166, false, false}, {20126, false, true},  {20129, false, true},
    {20130, false, true},  {20159, false, true},  {20171, true, false},  {20301, true, false},
    {20164, true, false},  {20110, true, false},  {20183, true, false},  {20184, true, false},
  };
  for (const TCommandRow& row : aRows)
  {
    SetFeatures(row.bW ? 0x80 : 0);
    auto pNode = Make(L"main.c");
    EXPECT_EQ(pNode->IsCommandAllowed(row.nCommand), row.bEnabled) << row.nCommand << " W " << row.bW;
    const bool bBuilt =
      (row.nCommand >= 20126 && row.nCommand <= 20159) || row.nCommand == 20165 || row.nCommand == 20104 ||
      row.nCommand == 20166;
    EXPECT_EQ(pNode->OnTreeUpdateUI(row.nCommand), bBuilt && row.bEnabled) << "built: " << row.nCommand;
  }
  auto pNode = Make(L"main.c");
  // Add, like delete, goes to the parent folder's selection.
  for (unsigned int nCommand : {20104u, 20166u, 20171u})
    EXPECT_FALSE(pNode->OnTreeCmd(nCommand, CPerspectivePtr())) << nCommand;
  // The rename is the node's own: handled, and nothing asked while the
  // repository keeps no workspace changes (the window tests run it).
  SetFeatures(0);
  EXPECT_TRUE(pNode->OnTreeCmd(20165u, CPerspectivePtr()));
}

// Whatever the file allows, a row whose command the node does not handle
// yet is disabled.
TEST_F(MappingClientFileNodeTest, EveryRowWithoutAnActionIsDisabled)
{
  auto pNode = Make(L"main.c");
  for (unsigned int nCommand : TEST::ITEM_MENU_ROWS)
    // Add and delete go to the parent folder's selection (WorkspaceDeleteGuiTest).
    if (!TEST::IsBuiltRow(nCommand) && nCommand != 20104 && nCommand != 20166 &&
        !pNode->OnTreeCmd(nCommand, CPerspectivePtr()))
    {
      EXPECT_FALSE(pNode->OnTreeUpdateUI(nCommand)) << nCommand;
    }
}

TEST_F(MappingDelFileNodeTest, EveryRowWithoutAnActionIsDisabled)
{
  auto pNode = Make();
  for (unsigned int nCommand : TEST::ITEM_MENU_ROWS)
    if (!TEST::IsBuiltRow(nCommand) && !pNode->OnTreeCmd(nCommand, CPerspectivePtr()))
    {
      EXPECT_FALSE(pNode->OnTreeUpdateUI(nCommand)) << nCommand;
    }
}

} // namespace
} // namespace KOLVEX
