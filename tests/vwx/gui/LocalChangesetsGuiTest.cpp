// A workspace's local changesets and their current changeset nodes,
// against the local server: the totals, texts, image and status line, the
// default changeset and the delete, with changesets made through the core.

#include "ContextMenuChoice.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "RecordingClientSide.h"
#include "ToolsOptions.h"
#include "TwoUsersFixture.h"
#include "VDBChangeRecord.h"
#include "VRMClientSide.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWMyTasksEnum.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXClientSide.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConsistencyWizard.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBoxBase.h"
#include "VWXMyChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTreeView.h"
#include "VWXWsPsp.h"
#include "VWXWsPspCtrler.h"
#include "WaitFor.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int W = 0x80;
const unsigned int TASKS = 0x4000000;

std::string Flags(unsigned int nFlags)
{
  return "demo:" + std::to_string(nFlags);
}

// nCount new files "<stem>-<i>.txt" added into the local changeset named.
void AddFiles(TTwoUsers& t, const wchar_t* pszChangeset, const std::string& strStem, int nCount)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
  ASSERT_TRUE(proxy.IsOk());
  for (int i = 0; i < nCount; ++i)
  {
    const std::string strName = strStem + "-" + std::to_string(i) + ".txt";
    WriteFile(t.strFolderA + "/" + strName, "new\n");
    VCM::CFilePath path(VCM::CString::FromUTF8(strName));
    ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", pszChangeset), VRW::frSuccess) << strName;
  }
  ASSERT_FALSE(proxy->Commit(false));
}

VWX::CMyChangesetsNode& Changesets(TTwoUsers& t)
{
  VWX::CMyChangesetsNodePtr node = t.pFactoryA->GetMyChangesetsNode();
  return *static_cast<VWX::CMyChangesetsNode*>(node);
}

// The local changeset node of that identifier text, its record read
// afresh (its items as they were last listed).
VWX::CCurrentChangesetNode* ChangesetNode(TTwoUsers& t, const wchar_t* pszID)
{
  VWX::CMyChangesetsNode& changesets = Changesets(t);
  changesets.Refresh(0, true, false);
  for (int i = 0; i < changesets.GetChildren().GetCount(); ++i)
  {
    auto* pNode = static_cast<VWX::CCurrentChangesetNode*>(static_cast<VWX::CNode*>(changesets.GetChildren()[i]));
    if (pNode != nullptr && pNode->GetChange().pszID == VCM::CString(pszID))
      return pNode;
  }
  return nullptr;
}

std::vector<std::string> Labels(wxMenu& menu)
{
  std::vector<std::string> aLabels;
  for (wxMenuItem* pItem : menu.GetMenuItems())
    aLabels.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
  return aLabels;
}

std::vector<std::string> FinishedMenu(VWX::CNode& node)
{
  VWX::CCommonMenu menu(nullptr, false, false, false);
  node.PopulateTreeMenu(menu);
  menu.Finalise(VWX::CNodePtr(&node), VWX::CNodePtr(), nullptr);
  return Labels(menu);
}

// Opens the workspace's perspective and selects the changeset on its
// Changesets page, as a click would; false when the page never shows it.
bool SelectOnChangesetsPage(TTwoUsers& t, VWX::CCurrentChangesetNode* pNode)
{
  MainFrame().CreateWorkspacePerspectiveNow(VWX::CMappingFolderNodePtr(t.pRootA));
  VWX::CWsPsp* pWsPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
  if (pWsPsp == nullptr || pWsPsp->GetWsCtrler() == nullptr || pWsPsp->GetWsCtrler()->GetChangesPage() == nullptr)
    return false;
  VWX::CTreeView* pPage = pWsPsp->GetWsCtrler()->GetChangesPage();
  pPage->ExpandNode(VWX::CNodePtr(&Changesets(t)));
  wxTreeItemId item;
  if (!WaitFor([&] {
        item = pPage->FindItem(pNode);
        return item.IsOk() && pWsPsp->IsShownOnScreen();
      }))
    return false;
  pPage->SelectItem(item);
  return true;
}

// The client's options show at most nCount items of a changeset.
void LimitShownChanges(uint32_t nCount)
{
  VRO::COptionsConfig options;
  options.SetFetchAllChanges(false);
  options.SetFetchChangeCount(nCount);
}

// The log pane's rows holding the text.
int LogRowsWith(const char* pszText)
{
  int nCount = 0;
  for (const std::string& strRow : LogPaneRows())
    nCount += strRow.find(pszText) != std::string::npos;
  return nCount;
}

bool Has(const std::vector<std::string>& aLabels, const char* pszLabel)
{
  return std::find(aLabels.begin(), aLabels.end(), pszLabel) != aLabels.end();
}

} // namespace

// No changeset, two empty ones, then 3 and 9 items: the label, the bold
// state and the list's two columns follow.
TEST(LocalChangesetsGuiTest, TheLabelCountsTheItemsOfEveryLocalChangeset)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    VWX::CMyChangesetsNode& changesets = Changesets(t);
    changesets.Refresh(1, true, false);
    EXPECT_EQ(changesets.GetTreeTxt(), VCM::CString(L"Local Changesets"));
    EXPECT_FALSE(changesets.IsBold());
    EXPECT_EQ(changesets.GetChildren().GetCount(), 0);

    // Two changesets that hold nothing yet, as their rows stand before a
    // change names them.
    VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
    for (const uint32_t nID : {901u, 902u})
    {
      VDB::TChangeRecord empty;
      empty.ChangeID = nID;
      empty.IDText = VCM::CString(L"Empty") + VCM::CString(std::to_wstring(nID));
      empty.Description = nID == 901u ? L"Fix parser\nmore" : L"";
      pDB->Add(pDB->GetChangeTable(), empty);
    }
    changesets.Refresh(1, true, false);
    EXPECT_EQ(changesets.GetChildren().GetCount(), 2);
    EXPECT_EQ(changesets.GetTreeTxt(), VCM::CString(L"Local Changesets")) << "listed, no count";
    EXPECT_FALSE(changesets.IsBold());
    VWX::CCurrentChangesetNode* pEmpty = ChangesetNode(t, L"Empty901");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(changesets.GetChildListColTxt(VWX::CNodePtr(pEmpty), 0), VCM::CString(L"Fix parser")) << "brief";
    EXPECT_EQ(changesets.GetChildListColTxt(VWX::CNodePtr(pEmpty), 1), VCM::CString(L"0"));

    AddFiles(t, L"Three", "three", 3);
    AddFiles(t, L"Nine", "nine", 9);
    changesets.Refresh(1, true, false);
    EXPECT_EQ(changesets.GetTreeTxt(), VCM::CString(L"Local Changesets (12)"));
    EXPECT_TRUE(changesets.IsBold());
    EXPECT_EQ(changesets.GetTreeImage(false), static_cast<VWX::EImageId>(27));
    EXPECT_EQ(changesets.GetListColHeader(0), VCM::CString(L"Description"));
    EXPECT_EQ(changesets.GetListColHeader(1), VCM::CString(L"Items"));
    VWX::CCurrentChangesetNode* pThree = ChangesetNode(t, L"Three");
    VWX::CCurrentChangesetNode* pNine = ChangesetNode(t, L"Nine");
    ASSERT_NE(pThree, nullptr);
    ASSERT_NE(pNine, nullptr);
    EXPECT_EQ(changesets.GetChildListColTxt(VWX::CNodePtr(pThree), 1), VCM::CString(L"3"));
    EXPECT_EQ(changesets.GetChildListColTxt(VWX::CNodePtr(pNine), 1), VCM::CString(L"9"));
    EXPECT_EQ(changesets.GetChildListColTxt(VWX::CNodePtr(pNine), 0), VCM::CString()) << "no description";
    EXPECT_EQ(pNine->GetTreeTxt(), VCM::CString(L"[No Description] (9)"));
    EXPECT_TRUE(pNine->IsBold());

    // The workspace's top folder lists the node, as the tree shows it.
    VWX::CNode* pRoot = t.pRootA;
    pRoot->Refresh(0, true, false);
    bool bListed = false;
    for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
      bListed = bListed || static_cast<VWX::CNode*>(pRoot->GetChildren()[i]) == &changesets;
    EXPECT_TRUE(bListed);
  });
}

// With the tasks bit the node is "Current Tasks" with its own image and
// offers Work On Task right after the first separator; the rows without a
// window of their own are not offered.
TEST(LocalChangesetsGuiTest, WithTasksTheNodeIsCurrentTasks)
{
  RunWithTwoUsers({"--repository", Flags(W | 2 | TASKS)}, [](TTwoUsers& t) {
    AddFiles(t, L"Work", "work", 2);
    VWX::CMyChangesetsNode& changesets = Changesets(t);
    changesets.Refresh(1, true, false);
    EXPECT_EQ(changesets.GetTreeTxt(), VCM::CString(L"Current Tasks (2)"));
    EXPECT_EQ(changesets.GetTreeImage(false), static_cast<VWX::EImageId>(138));
    VWX::CCommonMenu menu(nullptr, false, false, false);
    const size_t nCommon = menu.GetMenuItemCount();
    changesets.PopulateTreeMenu(menu);
    const std::vector<std::string> aAll = Labels(menu);
    ASSERT_GT(aAll.size(), nCommon + 2);
    EXPECT_EQ(aAll[nCommon], "&Submit");
    EXPECT_EQ(aAll[nCommon + 1], "-");
    EXPECT_EQ(aAll[nCommon + 2], "Work On Tas&k");
    const std::vector<std::string> aFinished = FinishedMenu(changesets);
    EXPECT_TRUE(Has(aFinished, "&Submit"));
    EXPECT_TRUE(Has(aFinished, "Work On Tas&k"));
    EXPECT_TRUE(Has(aFinished, "&Merge Changes"));
    EXPECT_TRUE(Has(aFinished, "&New Local Changeset"));
    EXPECT_TRUE(Has(aFinished, "&Get Shelved Changeset"));
  });
}

namespace {

// The menu the Changes page's tree shows for a workspace's local
// changesets, as a right click there opens it in the main window.
std::vector<std::string> ChangesPageMenu(VWX::CMappingFolderNode* pRoot)
{
  MainFrame().CreateWorkspacePerspectiveNow(VWX::CMappingFolderNodePtr(pRoot));
  VWX::CWsPsp* pWsPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
  if (pWsPsp == nullptr || pWsPsp->GetWsCtrler() == nullptr || pWsPsp->GetWsCtrler()->GetChangesPage() == nullptr)
    return {"no Changes page"};
  VWX::CTreeView* pPage = pWsPsp->GetWsCtrler()->GetChangesPage();
  auto* pFactory = static_cast<VWX::CMappingNodeFactory*>(pRoot->GetNodeFactory());
  VWX::CMyChangesetsNodePtr changesets = pFactory->GetMyChangesetsNode();
  VWX::CNode* pChangesets = static_cast<VWX::CMyChangesetsNode*>(changesets);
  pPage->ExpandNode(VWX::CNodePtr(pChangesets));
  wxTreeItemId item;
  if (!WaitFor([&] {
        item = pPage->FindItem(pChangesets);
        return item.IsOk() && pWsPsp->IsShownOnScreen();
      }))
    return {"not on the Changes page"};
  return MenuOpenedBy([&] {
    wxTreeEvent tMenu(wxEVT_TREE_ITEM_MENU, pPage, item);
    wxRect tRect;
    pPage->GetBoundingRect(item, tRect, true);
    tMenu.SetPoint(tRect.GetPosition());
    pPage->ProcessWindowEvent(tMenu);
  });
}

} // namespace

// What needs the server is offered only while the client is connected or
// connects by itself, a merge or an unshelve only into a workspace the core
// calls simple (one that maps more than one folder is not); a new local
// changeset always. The rows run in order on one client: the last goes
// offline.
TEST(LocalChangesetsGuiTest, TheMenuGatesFollowTheConnectionAndTheWorkspace)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    const struct
    {
      const char* pszCase;
      std::function<VWX::CMappingFolderNode*()> fnRoot;
      std::vector<const char*> aPresent;
      std::vector<const char*> aAbsent;
    } aCases[] = {
      {"connected, simple", [&] { return t.pRootA; },
       {"&Submit", "&Merge Changes", "&Get Shelved Changeset", "&New Local Changeset"}, {}},
      {"connected, two mapped folders",
       [&]() -> VWX::CMappingFolderNode* {
         VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(
           t.a.pView, {{L"dir", strHome + "/M1"}, {L"dir/sub", strHome + "/M2"}}, L"Two", false);
         if (!ws.IsOk() || ws.GetObject()->IsSimpleWorkspace())
           return nullptr;
         return t.RootOf(ws);
       },
       {"&Submit", "&New Local Changeset"}, {"&Merge Changes", "&Get Shelved Changeset"}},
      {"offline without automatic connection",
       [&]() -> VWX::CMappingFolderNode* {
         VRM::CConnectionProxy* pConnection = t.a.pServer->GetConnection();
         pConnection->GetServerInfo().SetAutoConnect(false);
         pConnection->GoOffline();
         return pConnection->ShouldAutoConnect() ? nullptr : t.pRootA;
       },
       {"&New Local Changeset"}, {"&Submit", "&Merge Changes", "&Get Shelved Changeset"}},
    };
    for (const auto& tCase : aCases)
    {
      VWX::CMappingFolderNode* pRoot = tCase.fnRoot();
      ASSERT_NE(pRoot, nullptr) << tCase.pszCase;
      const std::vector<std::string> aMenu = ChangesPageMenu(pRoot);
      for (const char* pszLabel : tCase.aPresent)
        EXPECT_TRUE(Has(aMenu, pszLabel)) << tCase.pszCase << ": " << pszLabel << " in " << ::testing::PrintToString(aMenu);
      for (const char* pszLabel : tCase.aAbsent)
        EXPECT_FALSE(Has(aMenu, pszLabel)) << tCase.pszCase << ": " << pszLabel;
    }
  });
}

// The status line sums the items by kind once the changeset was listed;
// the default changeset's image and Set As Default move together.
TEST(LocalChangesetsGuiTest, StatusLineImageAndTheDefaultChangeset)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    AddFiles(t, L"", "mine", 1);
    AddFiles(t, L"Four", "four", 4);
    VWX::CCurrentChangesetNode* pDefault = ChangesetNode(t, L"Default");
    VWX::CCurrentChangesetNode* pFour = ChangesetNode(t, L"Four");
    ASSERT_NE(pDefault, nullptr);
    ASSERT_NE(pFour, nullptr);
    EXPECT_EQ(pFour->GetChildCount(), 4);
    EXPECT_EQ(pFour->GetStatusText(), VCM::CString(L"4 File Add"));
    EXPECT_EQ(pFour->GetTitle(), VCM::CString(L"Details of current changes"));
    EXPECT_EQ(pFour->GetListColCount(), 4);
    EXPECT_EQ(pDefault->GetNodeImage(), static_cast<VWX::EImageId>(144));
    EXPECT_EQ(pFour->GetNodeImage(), static_cast<VWX::EImageId>(28));
    EXPECT_FALSE(pDefault->OnTreeUpdateUI(20116));
    ASSERT_TRUE(pFour->OnTreeUpdateUI(20116));

    EXPECT_TRUE(pFour->OnTreeCmd(20116, VWX::CPerspectivePtr()));
    ASSERT_EQ(ChangesetNode(t, L"Four"), pFour);
    EXPECT_TRUE(pFour->GetChange().bIsDefault);
    EXPECT_EQ(pFour->GetNodeImage(), static_cast<VWX::EImageId>(144));
    EXPECT_EQ(pDefault->GetNodeImage(), static_cast<VWX::EImageId>(28));
    EXPECT_FALSE(pFour->OnTreeUpdateUI(20116));
    EXPECT_TRUE(pDefault->OnTreeUpdateUI(20116));
    int nDefaults = 0;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = t.wsA.GetObject()->GetLocalChanges();
    for (bool b = local->GetFirst(); b; b = local->GetNext())
      nDefaults += local->GetChange().bIsDefault ? 1 : 0;
    EXPECT_EQ(nDefaults, 1) << "one default per workspace";
  });
}

// A task the user works on in a changeset marks it: its own image, and the
// task's default image once it is made the default.
TEST(LocalChangesetsGuiTest, ATaskChangesetShowsTheTaskImagesAsItBecomesTheDefault)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    AddFiles(t, L"", "mine", 1);
    AddFiles(t, L"Task", "task", 2);
    VWX::CCurrentChangesetNode* pDefault = ChangesetNode(t, L"Default");
    VWX::CCurrentChangesetNode* pTask = ChangesetNode(t, L"Task");
    ASSERT_NE(pDefault, nullptr);
    ASSERT_NE(pTask, nullptr);
    EXPECT_FALSE(pTask->IsTask());
    EXPECT_EQ(pTask->GetNodeImage(), static_cast<VWX::EImageId>(28));

    VRO::CReposViewProxy* pView = t.pFactoryA->GetReposFactory()->GetReposView();
    ASSERT_NE(pView, nullptr);
    VRW::CMyTasksEnum tasks(t.pFactoryA->GetConnection()->GetConnectionID(), pView->GetReposID());
    VDB::TTaskRecord task;
    task.nStreamDataId = 41;
    task.nStreamId = t.wsA.GetObject()->GetStreamID();
    task.strName = L"Parser";
    ASSERT_TRUE(tasks.UpdateTaskChangeID(task, t.wsA.GetObject()->GetWorkspaceID(), pTask->GetChange().nID));

    ASSERT_EQ(ChangesetNode(t, L"Task"), pTask);
    EXPECT_TRUE(pTask->IsTask());
    EXPECT_EQ(pTask->GetNodeImage(), static_cast<VWX::EImageId>(121));
    EXPECT_EQ(pDefault->GetNodeImage(), static_cast<VWX::EImageId>(144)) << "no task of its own";

    ASSERT_TRUE(pTask->OnTreeUpdateUI(20116));
    EXPECT_TRUE(pTask->OnTreeCmd(20116, VWX::CPerspectivePtr()));
    ASSERT_EQ(ChangesetNode(t, L"Task"), pTask);
    EXPECT_EQ(pTask->GetNodeImage(), static_cast<VWX::EImageId>(123));
    EXPECT_EQ(pDefault->GetNodeImage(), static_cast<VWX::EImageId>(28));
    EXPECT_FALSE(pTask->OnTreeUpdateUI(20116));
    EXPECT_TRUE(pDefault->OnTreeUpdateUI(20116));
    VCM::CString strDefault;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = t.wsA.GetObject()->GetLocalChanges();
    for (bool b = local->GetFirst(); b; b = local->GetNext())
      if (local->GetChange().bIsDefault)
        strDefault = local->GetChange().pszID;
    EXPECT_EQ(strDefault, VCM::CString(L"Task")) << "the workspace database's default";

    ASSERT_TRUE(tasks.UpdateTaskChangeID(task, 0, 0));
    ASSERT_EQ(ChangesetNode(t, L"Task"), pTask);
    EXPECT_EQ(pTask->GetNodeImage(), static_cast<VWX::EImageId>(144)) << "the task left it";
  });
}

// Two folder adds, an edit and three deletes: the folders first, then the
// files by kind.
TEST(LocalChangesetsGuiTest, TheStatusLineSumsTheItemsByKind)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
      for (const char* pszFolder : {"new1", "new2"})
      {
        ASSERT_EQ(::mkdir((t.strFolderA + "/" + pszFolder).c_str(), 0755), 0);
        VCM::CFilePath path(VCM::CString::FromUTF8(pszFolder));
        ASSERT_EQ(proxy->AddFolder(path, L"Mixed", false), VRW::frSuccess) << pszFolder;
      }
      VCM::CFilePath edit(L"a.txt");
      ASSERT_EQ(proxy->EditFile(edit, 2, nullptr, L"Mixed", false), VRW::frSuccess);
      for (const wchar_t* pszFile : {L"dir/a.txt", L"dir/b.txt", L"dir/sub/c.txt"})
      {
        VCM::CFilePath path(pszFile);
        ASSERT_EQ(proxy->DeleteFile(path, nullptr, L"Mixed", false), VRW::frSuccess);
      }
      ASSERT_FALSE(proxy->Commit(false));
    }
    VWX::CCurrentChangesetNode* pMixed = ChangesetNode(t, L"Mixed");
    ASSERT_NE(pMixed, nullptr);
    EXPECT_EQ(pMixed->GetChildCount(), 6);
    EXPECT_EQ(pMixed->GetStatusText(), VCM::CString(L"2 Folder Adds, 1 File Edit, 3 File Delete"));

    // Chosen on the workspace perspective's Changesets page, the frame's
    // status bar says the same.
    ASSERT_TRUE(SelectOnChangesetsPage(t, pMixed));
    const auto fnStatus = [] {
      return MainFrame().GetDiffStatusBar()->GetStatusText(VWX::CDiffStatusbar::FIELD_TEXT).utf8_string();
    };
    EXPECT_TRUE(WaitFor([&] { return fnStatus() == "2 Folder Adds, 1 File Edit, 3 File Delete"; })) << fnStatus();
  });
}

// The count of the client's options limits what the changeset window
// shows, not what the node lists: one warning names both numbers, and a
// changeset within the limit warns of nothing.
TEST(LocalChangesetsGuiTest, TheFetchCountWarnsOnceAndEveryItemIsListed)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    LimitShownChanges(500);
    AddFiles(t, L"Large", "large", 1200);
    AddFiles(t, L"Small", "small", 300);
    const auto warnings = [] { return LogRowsWith("Changeset item display limited to 500 items rather than 1200"); };
    VWX::CCurrentChangesetNode* pSmall = ChangesetNode(t, L"Small");
    ASSERT_NE(pSmall, nullptr);
    EXPECT_EQ(pSmall->GetChildCount(), 300);
    EXPECT_EQ(pSmall->GetDisplayLimit(), 0u);
    EXPECT_EQ(warnings(), 0);
    VWX::CCurrentChangesetNode* pLarge = ChangesetNode(t, L"Large");
    ASSERT_NE(pLarge, nullptr);
    EXPECT_EQ(pLarge->GetChildCount(), 1200);
    EXPECT_EQ(pLarge->GetDisplayLimit(), 500u);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(pLarge->GetStatusText(), VCM::CString(L"1200 File Add"));

    // Without the limit for this node, nothing is limited.
    pLarge->SetUseFetchCount(false);
    EXPECT_EQ(pLarge->GetChildCount(), 1200);
    EXPECT_EQ(pLarge->GetDisplayLimit(), 0u);
    EXPECT_EQ(warnings(), 1);
  });
}

// "Fetch Only" typed on the options sheet's Fetch Counts page, opened from
// Tools > Options of the frame, is what a current changeset's display limit
// follows: a changeset beyond it shows the limit row, one within it none.
TEST(LocalChangesetsGuiTest, FetchOnlyTypedInToolsOptionsLimitsALargeChangeset)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    AddFiles(t, L"Large", "large", 1200);
    AddFiles(t, L"Small", "small", 20);
    bool bFieldEnabled = false;
    EXPECT_TRUE(OkToolsOptions("Fetch Counts", [&](VWX::COptionsPropSheet& tSheet) {
      auto* pCount = wxDynamicCast(tSheet.FindWindow("edtFetchChanges"), wxTextCtrl);
      ASSERT_NE(pCount, nullptr);
      ClickOptionsRadio(wxDynamicCast(tSheet.FindWindow("rdoFetchSomeChanges"), wxRadioButton));
      bFieldEnabled = pCount->IsEnabled();
      pCount->SetValue(L"20");
    }));
    EXPECT_TRUE(bFieldEnabled);

    struct TCase
    {
      const wchar_t* pszChangeset;
      int nItems;
      uint32_t nLimit;
    };
    for (const TCase& c : {TCase{L"Large", 1200, 20u}, TCase{L"Small", 20, 0u}})
    {
      VWX::CCurrentChangesetNode* pNode = ChangesetNode(t, c.pszChangeset);
      ASSERT_NE(pNode, nullptr) << VCM::CString(c.pszChangeset);
      EXPECT_EQ(pNode->GetChildCount(), c.nItems) << VCM::CString(c.pszChangeset);
      EXPECT_EQ(pNode->GetDisplayLimit(), c.nLimit) << VCM::CString(c.pszChangeset);
    }
    EXPECT_EQ(LogRowsWith("Changeset item display limited to 20 items rather than 1200"), 1);
    EXPECT_EQ(LogRowsWith("rather than 20"), 0);
  });
}

// nCount items of that kind written straight into the local changeset's
// rows, as many changes would leave them, from the item number nFirst on.
void AddItemRows(TTwoUsers& t, const wchar_t* pszChangeset, uint32_t nKind, uint32_t nFirst, int nCount)
{
  VWX::CCurrentChangesetNode* pNode = ChangesetNode(t, pszChangeset);
  ASSERT_NE(pNode, nullptr) << VCM::CString(pszChangeset);
  std::vector<VDB::TChangeItemRecord> aRows;
  for (int i = 0; i < nCount; ++i)
  {
    VDB::TChangeItemRecord row;
    row.nID = nFirst + static_cast<uint32_t>(i);
    row.nItemID = 0x80000000u + row.nID;
    row.nChangeID = pNode->GetChange().nID;
    row.nType = nKind;
    row.strName = VCM::CString(L"bulk-") + VCM::CString(std::to_wstring(row.nID)) + VCM::CString(L".txt");
    aRows.push_back(row);
  }
  VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
  pDB->AddAll(pDB->GetChangeItemTable(), aRows);
}

struct TProgressCase
{
  const char* pszName;
  const wchar_t* pszChangeset;
  bool bFetchAll;
  uint32_t nFetchCount;
  int nChildren;
  std::vector<std::string> aWarnings;
  std::vector<std::string> aMessages;
  std::vector<std::string> aSteps;
};

// The limit and the progress of a changeset's listing: within 1 to 10,000
// no progress, above 10,000 items without such a limit the two steps and
// one update per item listed; an item of a kind no node stands for is
// neither listed nor counted.
TEST(LocalChangesetsGuiTest, LargeChangesetsShowTheirListingsProgress)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    for (const wchar_t* pszName : {L"Large", L"Small", L"Huge", L"Giant"})
      AddFiles(t, pszName, VCM::CString(pszName).ToUTF8String(), 1);
    AddItemRows(t, L"Large", 0, 1000000, 1199);
    AddItemRows(t, L"Small", 1, 2000000, 299);
    AddItemRows(t, L"Small", 7, 2500000, 1);
    AddItemRows(t, L"Huge", 0, 3000000, 11999);
    AddItemRows(t, L"Giant", 3, 4000000, 24999);

    const TProgressCase aCases[] = {
      {"500 of 1,200", L"Large", false, 500, 1200, {"Changeset item display limited to 500 items rather than 1200"}, {}, {}},
      {"500 of 300 and a kind 7", L"Small", false, 500, 300, {}, {}, {}},
      {"all of 12,000", L"Huge", true, 0, 12000, {}, {"Preparing to display change items (2)"}, {"Populating List 12000"}},
      {"20,000 of 25,000", L"Giant", false, 20000, 25000,
       {"Changeset item display limited to 20000 items rather than 25000"},
       {"Preparing to display change items (2)"}, {"Populating List 20000"}},
    };
    for (const TProgressCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      VRO::COptionsConfig options;
      options.SetFetchAllChanges(tCase.bFetchAll);
      options.SetFetchChangeCount(tCase.nFetchCount);
      VWX::CCurrentChangesetNode* pNode = ChangesetNode(t, tCase.pszChangeset);
      ASSERT_NE(pNode, nullptr);
      CRecordingClientSide tRecorder;
      pNode->Refresh(0, true, false);
      EXPECT_EQ(pNode->GetChildCount(), tCase.nChildren);
      EXPECT_EQ(tRecorder.aWarnings, tCase.aWarnings);
      EXPECT_EQ(tRecorder.aMessages, tCase.aMessages);
      EXPECT_EQ(tRecorder.aSteps, tCase.aSteps);
      if (tCase.aSteps.empty())
        EXPECT_EQ(tRecorder.nUpdates, 0);
      else
      {
        EXPECT_EQ(tRecorder.nUpdates, static_cast<int>(pNode->GetChange().nItemCount)) << "one per item visited";
        EXPECT_EQ(tRecorder.nLastPosition, static_cast<int>(pNode->GetChange().nItemCount));
      }
    }
    VWX::CCurrentChangesetNode* pSmall = ChangesetNode(t, L"Small");
    EXPECT_EQ(pSmall->GetChange().nItemCount, 301u) << "the kind 7 row is the changeset's";
    EXPECT_EQ(pSmall->GetStatusText(), VCM::CString(L"1 File Add, 299 File Edit")) << "and is not counted";
  });
}

// The list view that shows the node, wherever it stands below pWindow.
VWX::CListView* ListShowing(wxWindow* pWindow, VWX::CNode* pNode)
{
  auto* pList = dynamic_cast<VWX::CListView*>(pWindow);
  if (pList != nullptr && static_cast<VWX::CNode*>(pList->GetNode()) == pNode)
    return pList;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (VWX::CListView* pFound = ListShowing(pChild, pNode))
      return pFound;
  return nullptr;
}

// A changeset of more items than a list takes in one idle turn, chosen on
// the workspace perspective's Changesets page: the list waits while the
// item nodes are made over several turns, then holds each item once, the
// status bar sums them and the display limit warns once. A refresh that
// comes between two turns lists the changeset itself, with the same rows;
// a list that leaves it first drops the rest unmade.
TEST(LocalChangesetsGuiTest, ALargeChangesetFillsItsListOverIdleTurns)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    LimitShownChanges(500);
    AddFiles(t, L"Large", "large", 1);
    AddFiles(t, L"Other", "other", 1);
    AddItemRows(t, L"Large", 0, 1000000, 1199);
    VWX::CCurrentChangesetNode* pLarge = ChangesetNode(t, L"Large");
    VWX::CCurrentChangesetNode* pOther = ChangesetNode(t, L"Other");
    ASSERT_NE(pLarge, nullptr);
    ASSERT_NE(pOther, nullptr);
    ASSERT_FALSE(pLarge->IsInitialised());
    const char* const pszLimit = "Changeset item display limited to 500 items rather than 1200";

    ASSERT_TRUE(SelectOnChangesetsPage(t, pLarge));
    bool bSeenMaking = false;
    VWX::CListView* pList = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      bSeenMaking = bSeenMaking || pLarge->IsMakingInSlices();
      pList = ListShowing(&MainFrame(), pLarge);
      return pList != nullptr && pList->GetItemCount() == 1200;
    }));
    EXPECT_TRUE(bSeenMaking) << "made over idle turns";
    EXPECT_FALSE(pLarge->IsMakingInSlices());
    EXPECT_EQ(pLarge->GetChildCount(), 1200);
    EXPECT_EQ(pLarge->GetDisplayLimit(), 500u);
    EXPECT_EQ(LogRowsWith(pszLimit), 1);
    const auto fnStatus = [] {
      return MainFrame().GetDiffStatusBar()->GetStatusText(VWX::CDiffStatusbar::FIELD_TEXT).utf8_string();
    };
    EXPECT_TRUE(WaitFor([&] { return fnStatus() == "1200 File Add"; })) << fnStatus();

    // A refresh between two turns: the node lists itself, and the list
    // shows those rows, each once.
    pLarge->Empty();
    pList->SetNode(VWX::CNodePtr(pLarge));
    pList->Populate();
    ASSERT_TRUE(pLarge->IsMakingInSlices());
    pLarge->Refresh(0, true, false);
    EXPECT_EQ(pLarge->GetChildCount(), 1200);
    EXPECT_TRUE(WaitFor([&] { return !pLarge->IsMakingInSlices() && !pList->HasPendingWork(); }));
    EXPECT_EQ(pList->GetItemCount(), 1200);
    EXPECT_EQ(pLarge->GetChildCount(), 1200) << "the slices added nothing after the refresh";
    EXPECT_EQ(pLarge->GetStatusText(), VCM::CString(L"1200 File Add"));

    // The list goes to another changeset before the nodes are made.
    pLarge->Empty();
    pList->SetNode(VWX::CNodePtr(pLarge));
    pList->Populate();
    ASSERT_TRUE(pLarge->IsMakingInSlices());
    pList->SetNode(VWX::CNodePtr(pOther));
    pList->Populate();
    EXPECT_TRUE(WaitFor([&] { return !pLarge->IsMakingInSlices() && !pList->HasPendingWork(); }));
    EXPECT_FALSE(pLarge->IsInitialised()) << "the rest was dropped";
    EXPECT_EQ(pList->GetItemCount(), 1);
    EXPECT_EQ(pLarge->GetChildCount(), 1200) << "the walk lists it whole";
  });
}

// Two item rows selected: what the factory allows both (the items' own
// commands come with their nodes), and Revert on both reverts both.
TEST(LocalChangesetsGuiTest, SeveralSelectedItemsGoToTheFactory)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
      for (const wchar_t* pszFile : {L"a.txt", L"dir/a.txt"})
      {
        VCM::CFilePath path(pszFile);
        ASSERT_EQ(proxy->EditFile(path, 2, nullptr, L"Pair", false), VRW::frSuccess);
      }
      ASSERT_FALSE(proxy->Commit(false));
    }
    VWX::CCurrentChangesetNode* pPair = ChangesetNode(t, L"Pair");
    ASSERT_NE(pPair, nullptr);
    ASSERT_EQ(pPair->GetChildCount(), 2);
    VCM::CArray<VWX::CNodePtr> aBoth;
    aBoth.Add(pPair->GetChildren()[0]);
    aBoth.Add(pPair->GetChildren()[1]);
    const unsigned int REVERT = 20174;
    for (const unsigned int nCommand : {REVERT, 20169u, 20170u, 20172u, 20189u, 20115u})
      EXPECT_EQ(pPair->OnListMultiUpdateUI(nCommand, aBoth), t.pFactoryA->OnMappingItemMultiUpdateUI(nCommand, aBoth))
        << nCommand;
    EXPECT_FALSE(pPair->OnListMultiUpdateUI(20116, aBoth)) << "no changeset command on items";
    EXPECT_TRUE(pPair->OnListMultiCmd(REVERT, aBoth, VWX::CPerspectivePtr()));
    ASSERT_TRUE(IdleUntil([&] { return ChangesetNode(t, L"Pair") == nullptr ||
                                     ChangesetNode(t, L"Pair")->GetChange().nItemCount == 0; }));
  });
}

// Check Consistency from a changeset runs the wizard over the workspace,
// and what it adds lands in that changeset; Cancel adds nothing.
TEST(LocalChangesetsGuiTest, CheckConsistencyAddsIntoThisChangeset)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 64);
    AddFiles(t, L"", "base", 1);
    AddFiles(t, L"Here", "here", 1);
    WriteFile(t.strFolderA + "/found.txt", "found\n");
    const auto waitUntilEnabled = [](wxDialog& dialog) {
      EXPECT_TRUE(WaitFor([&] { return dialog.IsEnabled(); }));
    };
    {
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Press("btnCancel")});
      EXPECT_TRUE(ChangesetNode(t, L"Here")->OnTreeCmd(20134, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(ChangesetNode(t, L"Here")->GetChange().nItemCount, 1u) << "Cancel adds nothing";

    std::string strTitle;
    {
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); },
                      CModalDriver::Press("btnNext"), waitUntilEnabled, CModalDriver::Press("btnNext"),
                      CModalDriver::Press("btnFinish"), waitUntilEnabled});
      EXPECT_TRUE(ChangesetNode(t, L"Here")->OnTreeCmd(20134, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(strTitle, "Check Consistency Wizard");
    EXPECT_EQ(ChangesetNode(t, L"Here")->GetChange().nItemCount, 2u) << "found.txt added into it";
    EXPECT_EQ(ChangesetNode(t, L"Default")->GetChange().nItemCount, 1u);
  });
}

// Delete asks only with items; No keeps the files checked out in the
// default changeset and is remembered, Yes reverts and is not.
TEST(LocalChangesetsGuiTest, DeleteAsksRevertsOnYesAndRemembersOnlyNo)
{
  RunWithTwoUsers({"--repository", Flags(W | 2)}, [](TTwoUsers& t) {
    AddFiles(t, L"", "base", 1);
    AddFiles(t, L"Keep", "keep", 2);
    AddFiles(t, L"Drop", "drop", 1);
    const std::string strBase = ReadFile(t.strFolderA + "/a.txt");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
      VCM::CFilePath path(L"a.txt");
      ASSERT_EQ(proxy->EditFile(path, 2, nullptr, L"Drop", false), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    WriteFile(t.strFolderA + "/a.txt", "changed\n");
    AddFiles(t, L"Again", "again", 1);

    std::string strCaption, strMessage;
    // The revert's question whether to revert a changed file, which the
    // application asks, is answered Yes.
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    {
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& dialog) { strCaption = dialog.GetTitle().utf8_string(); },
                      CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN),
                      CModalDriver::Press("btnYes")});
      tDriver.Script({[&](wxDialog& dialog) { strMessage = dialog.GetTitle().utf8_string(); },
                      CModalDriver::Press("btnNo")});
      VWX::CCurrentChangesetNode* pDrop = ChangesetNode(t, L"Drop");
      ASSERT_NE(pDrop, nullptr);
      EXPECT_TRUE(pDrop->OnTreeCmd(20166, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(strCaption, "Delete 'Drop'");
    EXPECT_EQ(ChangesetNode(t, L"Drop"), nullptr);
    struct stat info;
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"One or more files contents have changed.  Proceed with Revert?"});
    EXPECT_EQ(strMessage, "Revert Files") << "whether the added file goes from the disk";
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strBase) << "the edited file back to its base bytes";
    EXPECT_EQ(::stat((t.strFolderA + "/drop-0.txt").c_str(), &info), 0) << "the added file kept, forgotten";
    EXPECT_EQ(ChangesetNode(t, L"Default")->GetChange().nItemCount, 1u);

    {
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
      EXPECT_TRUE(ChangesetNode(t, L"Keep")->OnTreeCmd(20166, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed()) << "a remembered Yes is not replayed";
    }
    EXPECT_EQ(ChangesetNode(t, L"Keep"), nullptr);
    EXPECT_EQ(ChangesetNode(t, L"Default")->GetChange().nItemCount, 3u) << "the items joined the default";

    {
      CModalDriver tDriver;
      EXPECT_TRUE(ChangesetNode(t, L"Again")->OnTreeCmd(20166, VWX::CPerspectivePtr()));
      EXPECT_TRUE(tDriver.GetEntered().empty()) << "the remembered No";
    }
    EXPECT_EQ(ChangesetNode(t, L"Default")->GetChange().nItemCount, 4u);
    EXPECT_EQ(::stat((t.strFolderA + "/again-0.txt").c_str(), &info), 0);

    // The default changeset with items has nowhere to send them.
    EXPECT_TRUE(ChangesetNode(t, L"Default")->OnTreeCmd(20166, VWX::CPerspectivePtr()));
    EXPECT_NE(ChangesetNode(t, L"Default"), nullptr);
  });
}

} // namespace TEST
} // namespace KOLVEX
