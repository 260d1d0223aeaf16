// The commands of a submitted changeset as a user meets them on the rows
// of demo_dev's "History" in the Streams perspective, against the local
// server: merging it into another stream (with the merge's question, or
// forced into the interactive merge), rolling it back in its own stream,
// and the custom actions offered on changesets.

#include "ContextMenuChoice.h"
#include "CustomActionRecords.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "ModalDriver.h"
#include "ModalFrames.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "TempDir.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROCustomActionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXNewLinkedItemSheet.h"
#include "VWXProjectsNode.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamWizard.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"
#include "WorkspaceSheetSteps.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;
// Issues and the history feature: "History" under each stream.
const char HISTORY[] = "demo:0x22";
// The same with custom actions.
const char HISTORY_ACTIONS[] = "demo:0x20022";
// The same with versions and releases made from a changeset.
const char HISTORY_VERSIONS[] = "demo:0x1000022";
const char NOT_LINKED[] =
  "You cannot create a version or release from a stream which is not a version, feature or release.";
const char NO_PARENT_NODE[] = "Failed to create version or release. Failed to get parent project item.";
const char MERGE_QUESTION[] =
  "Do you want Kolvex to automatically merge this changeset? 'No' will launch the Resolve Tool so you can preview and "
  "edit what changes get merged.";
const char REFUSAL[] = "You cannot merge a change into itself. Select another stream.";

CStreamNodeFactory* DevFactory(TDemoRepos& t)
{
  CStreamNodePtr stream = t.pFactory->GetStreamNode(DEMO_DEV);
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

CArchivedChangesetsNode* DevHistory(TDemoRepos& t)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  return pDev != nullptr
           ? static_cast<CArchivedChangesetsNode*>(static_cast<CNode*>(CNodePtr(pDev->GetArchivedChangesetsNode())))
           : nullptr;
}

// demo_dev's "History" shown in the Streams perspective, loaded.
CListView* OpenDevHistory(TDemoRepos& t, CRepositoryPspDriver& tPsp)
{
  if (!tPsp.IsReady() || !tPsp.ClickItem("demo_dev/History"))
    return nullptr;
  CArchivedChangesetsNode* pHistory = DevHistory(t);
  CListView* pList = nullptr;
  const bool bLoaded = WaitFor([&] {
    pList = dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
    return pHistory != nullptr && !pHistory->IsLoading() && pList != nullptr && pList->FindItem(-1, "1") >= 0;
  });
  return bLoaded ? pList : nullptr;
}

// demo_dev's "History" shown in the Streams perspective of a client of a
// 2016/1 server whose repository has those flags.
void RunOnDevHistory(const char* pszFlags,
                     const std::function<void(TDemoRepos&, CRepositoryPspDriver&, CListView*)>& fnTest,
                     const std::vector<std::string>& aMore = {})
{
  std::vector<std::string> aArgs{"--repository", pszFlags, "--profile", "2016/1"};
  aArgs.insert(aArgs.end(), aMore.begin(), aMore.end());
  RunOnDemoRepos(aArgs, [&](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    CListView* pList = OpenDevHistory(t, tPsp);
    ASSERT_NE(pList, nullptr);
    fnTest(t, tPsp, pList);
  });
}

// The row's changeset node, as the history holds it.
CChangesetNode* Row(TDemoRepos& t, const char* pszID)
{
  CArchivedChangesetsNode* pHistory = DevHistory(t);
  for (int i = 0; pHistory != nullptr && i < pHistory->GetChildren().GetCount(); ++i)
  {
    CNodePtr child = pHistory->GetChildren()[i];
    if (child.GetType() == NODE_TYPE_CHANGESET &&
        static_cast<CChangesetNode*>(static_cast<CNode*>(child))->GetChange().pszID == VCM::CString(pszID))
      return static_cast<CChangesetNode*>(static_cast<CNode*>(child));
  }
  return nullptr;
}

// Picks the stream in the picker's tree as a double click would.
CModalDriver::TStep PickStream(TDemoRepos& t, uint32_t nStreamID)
{
  return [&t, nStreamID](wxDialog& tDialog) {
    CStreamAndStreamFolderTreeCtrl* pTree = StreamsPageOf(tDialog);
    ASSERT_NE(pTree, nullptr);
    wxTreeItemId item = pTree->FindItem(static_cast<CNodePtr>(t.pFactory->GetStreamNode(nStreamID)));
    ASSERT_TRUE(item.IsOk());
    pTree->SelectItem(item);
    wxTreeEvent tEvent(wxEVT_TREE_ITEM_ACTIVATED, pTree, item);
    pTree->GetEventHandler()->ProcessEvent(tEvent);
  };
}

void CloseFrames()
{
  for (CFloatingFrame* pFrame : ModalFrames())
    pFrame->Close(true);
  IdleUntil([] { return ModalFrames().empty(); });
}

int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  for (size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
    ++nCount;
  return nCount;
}

bool WorkersDone()
{
  return IdleUntil([] { return App().GetCommandWorkerCount() == 0; });
}

// The client's workspaces of the repository by their friendly names.
std::vector<std::string> Workspaces(TDemoRepos& t)
{
  std::vector<std::string> aNames;
  VRO::CWorkspaceEnum* pWorkspaces = t.pView->GetWorkspaceEnum();
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  for (bool bMore = pWorkspaces != nullptr && pWorkspaces->GetFirst(workspace); bMore;
       bMore = pWorkspaces->GetNext(workspace))
    aNames.push_back(workspace.GetObject()->GetFriendlyName().utf8_string());
  return aNames;
}

bool IsEmptyFolder(const std::string& strFolder)
{
  wxDir dir(wxString::FromUTF8(strFolder));
  return dir.IsOpened() && !dir.HasFiles() && !dir.HasSubDirs();
}

// Get Files answered with that folder, or cancelled; the seam is put
// back at the end.
class CDownloadFolder
{
public:
  explicit CDownloadFolder(const std::string& strFolder, bool bChosen = true)
  {
    CChangesetNode::SetDownloadFolderAsker([this, strFolder, bChosen](wxWindow*, wxString& strChosen) {
      ++nAsked;
      strChosen = wxString::FromUTF8(strFolder);
      return bChosen;
    });
  }
  ~CDownloadFolder() { CChangesetNode::SetDownloadFolderAsker(CChangesetNode::TAskFolder()); }
  CDownloadFolder(const CDownloadFolder&) = delete;
  CDownloadFolder& operator=(const CDownloadFolder&) = delete;

  int nAsked = 0;
};

} // namespace

// "Merge Change To" on 5: its own stream is refused and nothing merges;
// demo asks the merge's question and Yes merges it on the server; a
// cancelled picker does nothing.
TEST(ChangesetCommandsGuiTest, MergeChangeToRefusesItsOwnStreamAndMergesIntoAnother)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    CStderrCapture tErrors;
    const long nFive = pList->FindItem(-1, "5");
    ASSERT_GE(nFive, 0);
    const std::string strMerges = t.tServer.Rows("SELECT count(*) FROM merge_log");

    CModalDriver tDriver;
    tDriver.Answer(wxID_CANCEL);
    EXPECT_NE(ChooseFromContextMenu(*pList, nFive, L"Merge Change To"), wxNOT_FOUND);
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the picker";
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());

    tDriver.Script({PickStream(t, DEMO_DEV)});
    EXPECT_NE(ChooseFromContextMenu(*pList, nFive, L"Merge Change To"), wxNOT_FOUND);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{REFUSAL});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION});
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_log"), strMerges);

    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    tDriver.Script({PickStream(t, DEMO)});
    EXPECT_NE(ChooseFromContextMenu(*pList, nFive, L"Merge Change To"), wxNOT_FOUND);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{MERGE_QUESTION});
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("quick merge of change '5' from stream 2 into stream 1"); }))
      << t.tServer.Log();
    EXPECT_EQ(Count(t.tServer.Log(), "quick merge of change"), 1);
    // demo lacks what 5 builds on: the server cannot merge it by itself,
    // and the merge goes on in the interactive merge.
    const std::string strKinds = t.tServer.Rows("SELECT kind, source_stream_id, dest_stream_id FROM merge_log");
    EXPECT_EQ(strKinds.rfind("quick|2|1", 0), 0u) << strKinds;
    EXPECT_EQ(Count(strKinds, "quick"), 1) << strKinds;
    CloseFrames();
    EXPECT_TRUE(WorkersDone());
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>{});
  });
}

// The forced merge asks nothing: into demo it opens the interactive merge
// in one modal frame; into its own stream it is refused as the normal one.
TEST(ChangesetCommandsGuiTest, TheForcedMergeSkipsTheQuestionButNotTheRefusal)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    const long nFive = pList->FindItem(-1, "5");
    const std::string strMerges = t.tServer.Rows("SELECT count(*) FROM merge_log");

    CModalDriver tDriver;
    tDriver.Script({PickStream(t, DEMO_DEV)});
    EXPECT_NE(ChooseFromContextMenu(*pList, nFive, L"Merge Change To (Forced)"), wxNOT_FOUND);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{REFUSAL});
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM merge_log"), strMerges);
    EXPECT_FALSE(t.tServer.LogHas("slow merge start"));

    CProbe::Record().aMessageBoxes.clear();
    tDriver.Script({PickStream(t, DEMO)});
    EXPECT_NE(ChooseFromContextMenu(*pList, nFive, L"Merge Change To (Forced)"), wxNOT_FOUND);
    EXPECT_TRUE(IdleUntil(
      [&] { return t.tServer.LogHas("slow merge start from stream 2 references '5' into stream 1, rollback 0"); }))
      << t.tServer.Log();
    EXPECT_TRUE(IdleUntil([] { return ModalFrames().size() == 1u; }));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "no question";
    const std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    ASSERT_TRUE(aFrames[0]->GetNode());
    // The merge's node, named after its changeset window.
    EXPECT_EQ(aFrames[0]->GetNode().GetType(), NODE_TYPE_SLOW_MERGE_CHANGESET);
    EXPECT_EQ(aFrames[0]->GetNode()->GetTreeTxt().utf8_string().rfind("Resolve changeset '", 0), 0u)
      << aFrames[0]->GetNode()->GetTreeTxt();
    EXPECT_FALSE(t.tServer.LogHas("quick merge of change"));
    CloseFrames();
    EXPECT_TRUE(WorkersDone());
  });
}

// Rollback on 4: the interactive merge of 4 back into demo_dev, in one
// modal frame.
TEST(ChangesetCommandsGuiTest, RollbackOpensTheReversingMergeOfTheChangesetInItsOwnStream)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    ASSERT_TRUE(ModalFrames().empty());
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "4"), L"Rollback"), wxNOT_FOUND);
    EXPECT_TRUE(IdleUntil(
      [&] { return t.tServer.LogHas("slow merge start from stream 2 references '4' into stream 2, rollback 1"); }))
      << t.tServer.Log();
    EXPECT_TRUE(IdleUntil([] { return ModalFrames().size() == 1u; }));
    const std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    ASSERT_TRUE(aFrames[0]->GetNode());
    // The merge's node, named after its changeset window.
    EXPECT_EQ(aFrames[0]->GetNode().GetType(), NODE_TYPE_SLOW_MERGE_CHANGESET);
    EXPECT_EQ(aFrames[0]->GetNode()->GetTreeTxt().utf8_string().rfind("Resolve changeset '", 0), 0u)
      << aFrames[0]->GetNode()->GetTreeTxt();
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    CloseFrames();
    EXPECT_TRUE(WorkersDone());
  });
}

// "Stream From" on 3: the wizard cancelled makes nothing; OK with a name
// makes a child stream of demo_dev holding a.txt as 3 left it, which the
// Streams tree then shows under demo_dev.
TEST(ChangesetCommandsGuiTest, StreamFromMakesAChildStreamAtTheChangeset)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& tPsp, CListView* pList) {
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      dynamic_cast<CStreamWizard&>(tDialog).GetNameCtrl()->SetValue("hotfix");
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Stream From"), wxNOT_FOUND);
    EXPECT_EQ(strTitle, "Stream Wizard");
    EXPECT_FALSE(t.tServer.LogHas("stream 'hotfix'")) << "cancelled: nothing asked of the server";

    tDriver.Script({[&](wxDialog& tDialog) {
                      CStreamWizard& tWizard = dynamic_cast<CStreamWizard&>(tDialog);
                      tWizard.GetNameCtrl()->SetValue("hotfix");
                      tWizard.GetDescriptionCtrl()->SetValue("Fix on 3");
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Stream From"), wxNOT_FOUND);
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("stream 'hotfix' from stream 2 at changeset 3: status 0"); }))
      << t.tServer.Log();
    EXPECT_TRUE(WaitFor([&] { return tPsp.ClickItem("hotfix"); })) << "listed in the tree";
    VRO::TStream hotfix;
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    ASSERT_TRUE(view->GetStreamEnum()->GetStreamFromPath(L"demo/demo_dev/hotfix", hotfix));
    ASSERT_GT(hotfix.aAncestorIDs.GetCount(), 0);
    EXPECT_EQ(hotfix.aAncestorIDs[0], DEMO_DEV) << "made from demo_dev";
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

// "Custom &Actions" on 3: with none offered on changesets nothing opens;
// one offered on changesets is listed and run; a command that finds the
// connection down drops the list, and the next one fetches it again.
TEST(ChangesetCommandsGuiTest, CustomActionsListThoseOfChangesetsAndAreFetchedAgainAfterADrop)
{
  RunOnDevHistory(HISTORY_ACTIONS, [](TDemoRepos& t, CRepositoryPspDriver& tPsp, CListView* pList) {
    CChangesetNode* pThree = Row(t, "3");
    ASSERT_NE(pThree, nullptr);
    ASSERT_TRUE(pThree->GetMenuGate().ListsCustomActions());
    VRW::TObjectInvokeRef<VRM::CConnection> connection = t.pServer->GetConnection()->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    VRO::CCustomActionEnum* pActions = connection->GetCustomActionEnum(t.pView->GetReposID(), DEMO_DEV, true);
    ASSERT_NE(pActions, nullptr);
    AddCustomActions(*pActions, {{L"on streams", 0x4}, {L"on workspaces", 0x8}});

    CModalDriver tDriver;
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Custom Actions"), wxNOT_FOUND);
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no action of changesets: nothing opens";
    EXPECT_TRUE(pThree->AreCustomActionsLoaded());

    // The empty list stays loaded until a command finds the connection
    // down.
    AddCustomActions(*pActions, {{L"on changesets", 0x10}});
    t.pServer->GetConnection()->GoOffline();
    EXPECT_TRUE(pThree->OnTreeCmd(CChangesetNode::ID_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_FALSE(pThree->AreCustomActionsLoaded());
    EXPECT_TRUE(tDriver.GetEntered().empty());
    t.pServer->GetConnection()->GoOnline();
    ASSERT_TRUE(t.pServer->GetConnection()->GetConnectionOnline().IsOk());
    connection = t.pServer->GetConnection()->GetConnectionOnline();
    pActions = connection->GetCustomActionEnum(t.pView->GetReposID(), DEMO_DEV, true);
    ASSERT_NE(pActions, nullptr);
    CListView* pShown = dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
    ASSERT_NE(pShown, nullptr);

    const size_t nBefore = TEST::FetchesOf(t.tServer.Log(), pActions->GetHandle());
    std::vector<std::string> aListed;
    std::string strTitle;
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      wxListBox* pNames = dynamic_cast<CSelectCustomActionDlg&>(tDialog).GetList();
                      for (unsigned int i = 0; i < pNames->GetCount(); ++i)
                        aListed.push_back(pNames->GetString(i).utf8_string());
                    },
                    CModalDriver::PressId(wxID_OK)});
    // At once after the reconnect, while its refresh reads the history
    // again: the row and its menu are still there.
    EXPECT_NE(ChooseFromContextMenu(*pShown, pShown->FindItem(-1, "3"), L"Custom Actions"), wxNOT_FOUND);
    EXPECT_EQ(TEST::FetchesOf(t.tServer.Log(), pActions->GetHandle()), nBefore + 1) << "fetched again on handle " << pActions->GetHandle();
    EXPECT_EQ(strTitle, "Select Action");
    EXPECT_EQ(aListed, std::vector<std::string>{"on changesets"});
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("custom action 'on changesets'"); })) << t.tServer.Log();
  });
}

// "Get Files" on 3: cancelled, nothing is registered or written; into an
// empty folder the stream's files as 3 left them, told in the frame, and
// the workspace made for it is gone again.
TEST(ChangesetCommandsGuiTest, GetFilesWritesTheStreamAsTheChangesetLeftItAndKeepsNoWorkspace)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    const std::vector<std::string> aBefore = Workspaces(t);
    CTempDir tDir;
    {
      CDownloadFolder tCancel(tDir.GetPath(), false);
      EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Get Files"), wxNOT_FOUND);
      EXPECT_EQ(tCancel.nAsked, 1);
    }
    EXPECT_TRUE(IsEmptyFolder(tDir.GetPath()));
    EXPECT_EQ(Workspaces(t), aBefore);
    EXPECT_FALSE(t.tServer.LogHas("Temporary Workspace"));

    CDownloadFolder tChosen(tDir.GetPath());
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Get Files"), wxNOT_FOUND);
    EXPECT_EQ(CTempDir::ReadAll(tDir.GetPath() + "/a.txt"), "a 3\n");
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "an empty folder is not asked about";
    const std::string strDone =
      "The 'demo_dev' files at changeset '3' have successfully downloaded to '" + tDir.GetPath() + "'.";
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<std::string> aLog = LogPaneRows();
      return std::find(aLog.begin(), aLog.end(), strDone) != aLog.end();
    }));
    EXPECT_EQ(Workspaces(t), aBefore) << "the workspace made for it is removed";
  });
}

// A folder that holds files is asked about, and Cancel writes nothing; a
// link in it to a folder outside is not written through.
TEST(ChangesetCommandsGuiTest, GetFilesAsksBeforeWritingOverAndWritesNothingThroughALink)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    const std::vector<std::string> aBefore = Workspaces(t);
    CTempDir tDir;
    std::ofstream(tDir.GetPath() + "/mine.txt") << "mine\n";
    CTempDir tOutside;
    ASSERT_EQ(::symlink(tOutside.GetPath().c_str(), (tDir.GetPath() + "/dir").c_str()), 0);
    CDownloadFolder tChosen(tDir.GetPath());

    CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "5"), L"Get Files"), wxNOT_FOUND);
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"Files in this directory will be overwritten by Kolvex."});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxCANCEL | wxICON_EXCLAMATION});
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(tDir.GetPath() + "/a.txt")));
    EXPECT_EQ(Workspaces(t), aBefore);

    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_OK;
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "5"), L"Get Files"), wxNOT_FOUND);
    EXPECT_TRUE(IsEmptyFolder(tOutside.GetPath())) << "nothing written through the link";
    EXPECT_EQ(CTempDir::ReadAll(tDir.GetPath() + "/mine.txt"), "mine\n");
    EXPECT_EQ(Workspaces(t), aBefore);
    ASSERT_GE(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Files in this directory will be overwritten by Kolvex.");
  });
}

// A folder another workspace holds takes no workspace for the download:
// the failure is told with the stream, the changeset and the folder, and
// nothing is left registered.
TEST(ChangesetCommandsGuiTest, GetFilesTellsAFailureAfterTheFolderWasChosen)
{
  RunOnDevHistory(HISTORY, [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
    // In the HOME, which outlives the client: it writes the holding
    // workspace's database until it ends.
    CTempDir tHeld(t.strHome);
    VCM::CArray<VCM::CFilePath> aRoots, aFolders;
    aRoots.Add(VCM::CFilePath());
    VCM::CFilePath folder;
    ASSERT_TRUE(folder.Parse(wxString::FromUTF8(tHeld.GetPath()), -1, false));
    aFolders.Add(folder);
    uint32_t nHolder = 0;
    ASSERT_TRUE(t.pView->GetWorkspaceEnum()->AddWorkspace(DEMO_DEV, 1, L"demo_dev", aRoots, aFolders, &nHolder, false,
                                                          false, false, L"holder", false, false));
    const std::vector<std::string> aBefore = Workspaces(t);
    CDownloadFolder tChosen(tHeld.GetPath());
    CProbe::Record().nMessageBoxAnswer = wxID_OK;
    EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "5"), L"Get Files"), wxNOT_FOUND);
    const std::vector<std::string>& aMessages = CProbe::Record().aMessageBoxes;
    ASSERT_FALSE(aMessages.empty());
    EXPECT_EQ(aMessages.back(), "Failed to download the 'demo_dev' files at changeset '5' to '" + tHeld.GetPath() +
                                  "'. The folder may hold some of them.");
    EXPECT_EQ(CProbe::Record().aMessageStyles.back(), wxOK | wxICON_EXCLAMATION);
    EXPECT_EQ(Workspaces(t), aBefore);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(tHeld.GetPath() + "/a.txt")));
  });
}

namespace {

bool LogPaneHas(const std::string& strRow)
{
  return WaitFor([&] {
    const std::vector<std::string> aLog = LogPaneRows();
    return std::find(aLog.begin(), aLog.end(), strRow) != aLog.end();
  });
}

// The project items the server lists: name, kind and linked stream.
std::vector<VRO::TStreamData> ProjectItems(TDemoRepos& t)
{
  std::vector<VRO::TStreamData> aItems;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items =
    view.IsOk() ? view->GetStreamDataEnum() : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  VRO::TStreamData item;
  unsigned int nAt = 0;
  for (bool b = items.IsOk() && items->GetFirst(item, nAt); b; b = items->GetNext(item, nAt))
    aItems.push_back(item);
  return aItems;
}

// Ann's project whose linked stream is demo_dev.
const std::vector<std::string> LINKED_PROJECT{
  "--project-item", "demo:0:Demo Project", "--item-owner", "ann", "--item-stream", "demo_dev"};

} // namespace

// "Version From" and "Release From" end with a notification, opening no
// sheet, when demo_dev is linked to no project item, or when the item's
// node cannot be made (its fetch refused).
TEST(ChangesetCommandsGuiTest, VersionFromTellsWhyWithoutALinkedProjectItem)
{
  struct TCase
  {
    const char* pszWhat;
    std::vector<std::string> aArgs;
    const wchar_t* pszEntry;
    const char* pszTold;
  };
  std::vector<std::string> aRefused = LINKED_PROJECT;
  aRefused.insert(aRefused.end(), {"--force-answer", "1:2:1"});
  for (const TCase& c : {TCase{"no project item", {}, L"Version From", NOT_LINKED},
                         TCase{"no project item", {}, L"Release From", NOT_LINKED},
                         TCase{"the item's fetch refused", aRefused, L"Version From", NO_PARENT_NODE}})
  {
    RunOnDevHistory(
      HISTORY_VERSIONS,
      [&](TDemoRepos& /*t*/, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
        CModalDriver tDriver;
        EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), c.pszEntry), wxNOT_FOUND) << c.pszWhat;
        EXPECT_TRUE(LogPaneHas(c.pszTold)) << c.pszWhat;
        EXPECT_TRUE(tDriver.GetEntered().empty()) << c.pszWhat << ": no sheet";
        EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << c.pszWhat;
      },
      c.aArgs);
  }
}

// The "New Version" sheet of demo_dev's project on 3: cancelled, it adds
// nothing and the projects node is refreshed all the same; OK with a name
// adds a version under the project whose linked stream is made from
// demo_dev at 3. "Release From" on 4 adds a release alike.
TEST(ChangesetCommandsGuiTest, VersionAndReleaseFromAddAnItemWithAStreamAtTheChangeset)
{
  RunOnDevHistory(
    HISTORY_VERSIONS,
    [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
      const size_t nItems = ProjectItems(t).size();
      CProjectsNode* pProjects = static_cast<CProjectsNode*>(t.pFactory->GetProjectsNode());
      ASSERT_NE(pProjects, nullptr);
      ASSERT_FALSE(pProjects->IsInitialised());
      CModalDriver tDriver;
      std::string strTitle;
      tDriver.Script({[&](wxDialog& tDialog) {
                        strTitle = tDialog.GetTitle().utf8_string();
                        dynamic_cast<CNewLinkedItemSheet&>(tDialog).GetNameCtrl()->SetValue("v2");
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Version From"), wxNOT_FOUND);
      EXPECT_EQ(strTitle, "New Version");
      EXPECT_TRUE(IdleUntil([&] { return pProjects->IsInitialised(); })) << "refreshed though cancelled";
      EXPECT_EQ(ProjectItems(t).size(), nItems);
      EXPECT_FALSE(t.tServer.LogHas("project item under")) << "nothing asked of the server";

      struct TCase
      {
        const char* pszRow;
        const wchar_t* pszEntry;
        const char* pszTitle;
        const char* pszName;
        uint32_t nKind;
      };
      for (const TCase& c :
           {TCase{"3", L"Version From", "New Version", "v2", 1}, TCase{"4", L"Release From", "New Release", "r1", 4}})
      {
        tDriver.Script({[&](wxDialog& tDialog) {
                          strTitle = tDialog.GetTitle().utf8_string();
                          dynamic_cast<CNewLinkedItemSheet&>(tDialog).GetNameCtrl()->SetValue(c.pszName);
                        },
                        CModalDriver::PressId(wxID_OK)});
        EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, c.pszRow), c.pszEntry), wxNOT_FOUND);
        EXPECT_EQ(strTitle, c.pszTitle);
        const std::string strNote = std::string("at changeset ") + c.pszRow + ": status 0";
        EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas(strNote); })) << t.tServer.Log();
        const std::vector<VRO::TStreamData> aItems = ProjectItems(t);
        const auto made = std::find_if(aItems.begin(), aItems.end(), [&](const VRO::TStreamData& item) {
          return item.strName == wxString::FromUTF8(c.pszName);
        });
        ASSERT_NE(made, aItems.end()) << c.pszName;
        EXPECT_EQ(made->tType, c.nKind) << c.pszName;
        VRO::TStream stream;
        VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
        ASSERT_TRUE(view.IsOk());
        // The streams as the server lists them now: the command refreshes
        // the projects, not the streams.
        view->GetStreamEnum()->Reset();
        ASSERT_TRUE(view->GetStreamEnum()->GetStreamFromPath(
          VCM::CString(wxString::FromUTF8(std::string("demo/demo_dev/") + c.pszName).wc_str()), stream))
          << c.pszName;
        EXPECT_EQ(stream.nID, made->nStreamId) << "the item's linked stream";
        ASSERT_GT(stream.aAncestorIDs.GetCount(), 0);
        EXPECT_EQ(stream.aAncestorIDs[0], DEMO_DEV) << "made from demo_dev";
      }
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    },
    LINKED_PROJECT);
}

// A refused item is told and keeps the sheet open for another name or
// Cancel; nothing is added.
TEST(ChangesetCommandsGuiTest, ARefusedVersionIsToldAndKeepsTheSheetOpen)
{
  std::vector<std::string> aArgs = LINKED_PROJECT;
  aArgs.insert(aArgs.end(), {"--force-answer", "1:214:4"});
  RunOnDevHistory(
    HISTORY_VERSIONS,
    [](TDemoRepos& t, CRepositoryPspDriver& /*tPsp*/, CListView* pList) {
      const size_t nItems = ProjectItems(t).size();
      CModalDriver tDriver;
      bool bOpenAfterOk = false;
      tDriver.Script({[&](wxDialog& tDialog) { dynamic_cast<CNewLinkedItemSheet&>(tDialog).GetNameCtrl()->SetValue("v2"); },
                      CModalDriver::PressId(wxID_OK),
                      [&](wxDialog& tDialog) { bOpenAfterOk = tDialog.IsShown() && tDialog.IsModal(); },
                      CModalDriver::PressId(wxID_CANCEL)});
      EXPECT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, "3"), L"Version From"), wxNOT_FOUND);
      EXPECT_TRUE(bOpenAfterOk);
      EXPECT_TRUE(t.tServer.LogHas("forced answer to method 214 of type 1: status 4")) << t.tServer.Log();
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{"Failed to create version 'v2'."});
      EXPECT_EQ(ProjectItems(t).size(), nItems);
    },
    aArgs);
}

} // namespace TEST
} // namespace KOLVEX
