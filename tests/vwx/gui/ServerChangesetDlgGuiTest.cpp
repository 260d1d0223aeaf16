// The changeset window over a changeset that lies on the server, in the
// full client against the local server with the demo seed: demo_dev's
// submitted changeset "a.txt, revision 5" and its shelveset 1 opened
// through the stream's window nodes in the Streams perspective of the main
// window; the revisions each kind of item fetches, and what an unsafe
// server path or a lost connection leaves.

#include "ChangesetDlgFixture.h"
#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "KVXBaseException.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "TwoUsersFixture.h"
#include "VCMFilePath.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROChangeItemEnum.h"
#include "VROMIMEEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRORevisionFetchLog.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXChangeItemNode.h"
#include "VWXChangeRecordNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgGenPg.h"
#include "VWXChangesetDlgModal.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgViewShelvesetData.h"
#include "VWXChangesetItemsFetch.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNode.h"
#include "VWXDiff.h"
#include "VWXFrame.h"
#include "VWXImageDiffWnd.h"
#include "VWXListView.h"
#include "VWXMultiProgressDlg.h"
#include "VWXNotebook.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXShelveChangesetNode.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"
#include "WorkGate.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO_DEV = 2;

CStreamNodeFactory* DevFactory(TDemoRepos& t)
{
  CStreamNodePtr stream = t.pFactory->GetStreamNode(DEMO_DEV);
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

// demo_dev's submitted changeset of that description, as its history lists it.
VRO::TChange Submitted(TDemoRepos& t, const wchar_t* pszDescription)
{
  return SubmittedChangeset(t, DEMO_DEV, pszDescription);
}

VRO::TChange Shelved(TDemoRepos& t, uint32_t nID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRO::TChange change;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view.IsOk() ? view->EnumShelveChanges(DEMO_DEV) : VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    if (change.nID == nID)
      return change;
  return VRO::TChange();
}

// The changeset window the perspective's notebook shows, once it is on the
// screen; null when none came.
CChangesetDlg* ShownDlg(CRepositoryPspDriver& tPsp)
{
  CChangesetDlg* pDlg = nullptr;
  WaitFor([&] {
    pDlg = dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail());
    return pDlg != nullptr && pDlg->IsShownOnScreen();
  });
  return pDlg;
}

CChangesetDlg* OpenInStreamsPsp(CRepositoryPspDriver& tPsp, CNodePtr node)
{
  tPsp.GetPerspective()->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
  return ShownDlg(tPsp);
}

// demo_dev's changeset "a.txt, revision 5" through its row in a changeset
// list: its record, its row's node, and the window that opened; null when
// any of them is missing.
CChangesetDlg* OpenRevisionFiveFromItsRow(TDemoRepos& t, CRepositoryPspDriver& tPsp, VRO::TChange& change,
                                          CChangesetNodePtr& row)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  change = Submitted(t, L"a.txt, revision 5");
  if (pDev == nullptr || change.pszID.IsEmpty())
    return nullptr;
  row = pDev->GetChangesetNode(change);
  if (static_cast<CChangesetNode*>(row) == nullptr || !row->OnListActivateItem(CPerspectivePtr(tPsp.GetPerspective())))
    return nullptr;
  return ShownDlg(tPsp);
}

std::string SelectedTabText(CRepositoryPspDriver& tPsp)
{
  CNotebook* pTabs = tPsp.GetPerspective()->GetNotebook();
  return pTabs->GetPageText(static_cast<size_t>(pTabs->GetSelection())).utf8_string();
}

std::vector<std::string> Rows(CListView& tItems)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < tItems.GetItemCount(); ++i)
    aRows.push_back(tItems.GetItemText(i).utf8_string());
  return aRows;
}

// What the window shows of a read-only server changeset: no Save tool, a
// description that cannot be edited.
void ExpectReadOnly(CChangesetDlg& tDlg)
{
  const std::vector<int> aTools = ToolIds(*tDlg.GetToolbar());
  EXPECT_EQ(std::count(aTools.begin(), aTools.end(), ChangesetDlgCommands::CMD_SAVE), 0);
  EXPECT_FALSE(tDlg.GetTopPane()->GetDescriptionCtrl()->IsEditable());
}

// The window lists a.txt alone, and its contents view compares the two
// sides: each its text, then its header.
void ExpectOnlyItemDiff(CChangesetDlg& tDlg, const std::pair<std::string, std::string>& tLeft,
                        const std::pair<std::string, std::string>& tRight)
{
  EXPECT_EQ(Rows(Items(tDlg)), std::vector<std::string>{"a.txt"});
  ClickTool(tDlg, ChangesetDlgCommands::CMD_VIEW_CONTENTS);
  CDiff* pDiff = dynamic_cast<CDiff*>(Select(tDlg, "a.txt"));
  ASSERT_NE(pDiff, nullptr);
  EXPECT_EQ(std::make_pair(DiffSide(*pDiff, false), DiffHeader(*pDiff, false)), tLeft);
  EXPECT_EQ(std::make_pair(DiffSide(*pDiff, true), DiffHeader(*pDiff, true)), tRight);
}

// Every file below the folder, recursively.
std::vector<std::string> FilesBelow(const std::string& strFolder)
{
  wxArrayString aFiles;
  if (wxDir::Exists(strFolder))
    wxDir::GetAllFiles(strFolder, &aFiles, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  std::vector<std::string> aOut;
  for (const wxString& strFile : aFiles)
    aOut.push_back(strFile.utf8_string());
  return aOut;
}

} // namespace

// demo_dev's changeset "a.txt, revision 5" opened from its row: the
// title, the General page, read-only, its one item and the diff of the
// revision it edited against the one it made.
TEST(ServerChangesetDlgGuiTest, ASubmittedChangesetShowsItsItemsFromTheServer)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    VRO::TChange change;
    CChangesetNodePtr row;
    CChangesetDlg* pDlg = OpenRevisionFiveFromItsRow(t, tPsp, change, row);
    ASSERT_NE(pDlg, nullptr);
    const std::string strID = change.pszID.ToUTF8String();
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset '" + strID + "'");
    EXPECT_EQ(SelectedTabText(tPsp), "View changeset '" + strID + "'");
    CChangesetDlgGenPg& tGeneral = *pDlg->GetTopPane()->GetGenPg();
    EXPECT_EQ(ValueOf(tGeneral, "Change"), strID);
    EXPECT_EQ(ValueOf(tGeneral, "Stream"), "/demo/demo_dev");
    EXPECT_EQ(ValueOf(tGeneral, "Status"), "submitted");
    ExpectReadOnly(*pDlg);
    EXPECT_EQ(pDlg->GetTopPane()->GetDescriptionCtrl()->GetValue().utf8_string(), "a.txt, revision 5");

    ExpectOnlyItemDiff(*pDlg, {"a 4\n", "Revision 4"}, {"a 5\n", "Revision 5"});

    const std::string strTemp = pDlg->GetData()->GetTempDir().GetPath().utf8_string();
    ASSERT_FALSE(strTemp.empty());
    pDlg->PerspectiveClose();
    EXPECT_TRUE(WaitFor([&] { return !wxDir::Exists(strTemp); })) << "the window's fetched files go with it";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The seeded shelveset 1 of demo_dev: its own title and status, read-only,
// and a.txt's base revision beside its shelved bytes.
TEST(ServerChangesetDlgGuiTest, AShelvedChangesetShowsItsShelvedBytes)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CStreamNodeFactory* pDev = DevFactory(t);
    ASSERT_NE(pDev, nullptr);
    const VRO::TChange change = Shelved(t, 1);
    ASSERT_EQ(change.nID, 1u);
    CChangesetDlg* pDlg = OpenInStreamsPsp(tPsp, CNodePtr(pDev->GetViewShelvesetChangesetDlgNode(change)));
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset 'shelveset/1'");
    CChangesetDlgGenPg& tGeneral = *pDlg->GetTopPane()->GetGenPg();
    EXPECT_EQ(ValueOf(tGeneral, "Change"), "shelveset/1");
    EXPECT_EQ(ValueOf(tGeneral, "Status"), "shelved");
    ExpectReadOnly(*pDlg);

    ExpectOnlyItemDiff(*pDlg, {"a 5\n", "Original Version"}, {"a 5, and a longer greeting\n", "New Version"});
    // The shelved side's type is the server's record of it, with the
    // encoding the file was shelved in.
    CChangesetDlgViewShelvesetData* pData = dynamic_cast<CChangesetDlgViewShelvesetData*>(pDlg->GetData());
    const CChangeItemNode* pItem = dynamic_cast<CChangeItemNode*>(static_cast<CNode*>(Items(*pDlg).GetItemNode(0)));
    ASSERT_TRUE(pData != nullptr && pItem != nullptr);
    VCM::CString strFile;
    VDB::TMIMERecord shelved;
    ASSERT_TRUE(pData->FetchShelvedFile(pItem->GetChangeItem(), strFile, shelved));
    VDB::TMIMERecord listed;
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk() && view->GetMIMEEnum(true) != nullptr &&
                view->GetMIMEEnum(true)->GetByType(shelved.Type, listed))
      << shelved.Type.utf8_string();
    EXPECT_EQ(std::make_pair(shelved.Description, shelved.Filters), std::make_pair(listed.Description, listed.Filters));
    EXPECT_FALSE(shelved.Description.IsEmpty()) << "the server's own record, not one made from the type's name";
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

namespace {

// A fetch of the items that waits until the test opens the gate, so that
// the window can be looked at, or closed, while it runs; refused, it
// throws as a failing core call does.
struct TItemsGate : TWorkGate
{
  std::atomic<int> nFetched{0};
  std::atomic<bool> bRefuse{false};
};

class CItemsRefused : public EBaseException
{
public:
  VCM::CString GetErrorMessage() const override { return VCM::CString(L"The server refused the items."); }
};

CChangesetItemsFetch::TEnumerate Gated(const CChangesetItemsFetch::TEnumerate& fnReal,
                                       const std::shared_ptr<TItemsGate>& pGate)
{
  return [fnReal, pGate](VRO::CReposView& view) {
    pGate->tOpened.wait();
    if (pGate->bRefuse)
    {
      ++pGate->nFetched;
      throw CItemsRefused();
    }
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = fnReal(view);
    ++pGate->nFetched;
    return items;
  };
}

class CGatedStreamData : public CChangesetDlgStreamData
{
public:
  CGatedStreamData(const VRO::TChange& change, CStreamNodeFactory* pFactory, const std::shared_ptr<TItemsGate>& pGate)
    : CChangesetDlgStreamData(CHANGESET_DLG_VIEW, change, pFactory), m_pGate(pGate)
  {
  }

protected:
  CChangesetItemsFetch::TEnumerate MakeItemsEnumerate() const override
  {
    return Gated(CChangesetDlgStreamData::MakeItemsEnumerate(), m_pGate);
  }

private:
  std::shared_ptr<TItemsGate> m_pGate;
};

class CGatedShelvesetData : public CChangesetDlgViewShelvesetData
{
public:
  CGatedShelvesetData(const VRO::TChange& change, CStreamNodeFactory* pFactory,
                      const std::shared_ptr<TItemsGate>& pGate)
    : CChangesetDlgViewShelvesetData(change, pFactory), m_pGate(pGate)
  {
  }

protected:
  CChangesetItemsFetch::TEnumerate MakeItemsEnumerate() const override
  {
    return Gated(CChangesetDlgViewShelvesetData::MakeItemsEnumerate(), m_pGate);
  }

private:
  std::shared_ptr<TItemsGate> m_pGate;
};

CChangesetDlgStreamData& StreamData(CChangesetDlg& tDlg)
{
  return *dynamic_cast<CChangesetDlgStreamData*>(tDlg.GetData());
}

// The window's node as the factory keeps it.
CChangeRecordNode* RecordNode(TDemoRepos& t, const VRO::TChange& change, bool bShelved)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  CNodePtr node = bShelved ? CNodePtr(pDev->GetShelveChangesetNode(change)) : CNodePtr(pDev->GetChangesetNode(change));
  return dynamic_cast<CChangeRecordNode*>(static_cast<CNode*>(node));
}

// The text the main window's progress shows, or empty when none shows.
std::string ProgressText()
{
  CMultiProgressDlg* pProgress = App().GetProgressWindowRaw();
  if (pProgress == nullptr || !pProgress->IsShown())
    return std::string();
  std::string strText;
  for (wxStaticText* pLabel : {pProgress->GetMessageLabel(), pProgress->GetStepLabel()})
    if (pLabel != nullptr)
      strText += pLabel->GetLabel().utf8_string() + "|";
  return strText;
}

// A changeset window of demo_dev's "a.txt, revision 5" (or of its
// shelveset 1) made over the Streams perspective as its opener makes it,
// its items fetched behind the gate once the fetch has started; the gate
// opens after the checks whatever they found, so the fetch never outlives
// the test.
// The window over the Streams perspective with its fetch started and held
// at the gate; null when the changeset or the stream is missing.
CChangesetDlg* OpenGatedItemsWindow(TDemoRepos& t, CRepositoryPspDriver& tPsp, bool bShelved,
                                    const std::shared_ptr<TItemsGate>& pGate, VRO::TChange& change)
{
  CStreamNodeFactory* pDev = DevFactory(t);
  change = bShelved ? Shelved(t, 1) : Submitted(t, L"a.txt, revision 5");
  if (pDev == nullptr || change.pszID.IsEmpty())
    return nullptr;
  pGate->nWaits = App().GetWaitCount();
  pGate->nRows = LogPaneRows().size();
  CPerspectivePtr perspective(tPsp.GetPerspective());
  CChangesetDlgData* pData = bShelved ? static_cast<CChangesetDlgData*>(new CGatedShelvesetData(change, pDev, pGate))
                                      : new CGatedStreamData(change, pDev, pGate);
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective, pData);
  // The fetch starts once the window is made and the loop turns.
  EXPECT_TRUE(StreamData(*pDlg).IsFetchingItems());
  EXPECT_TRUE(WaitFor([&] { return App().GetWaitCount() > pGate->nWaits; })) << "the fetch starts";
  return pDlg;
}

void WithGatedItemsWindow(
  bool bShelved, bool bRefuse,
  const std::function<void(TDemoRepos&, CChangesetDlg&, TItemsGate&, const VRO::TChange&)>& fnCheck)
{
  RunOnDemoRepos({}, [&](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    auto pGate = std::make_shared<TItemsGate>();
    pGate->bRefuse = bRefuse;
    VRO::TChange change;
    CChangesetDlg* pDlg = OpenGatedItemsWindow(t, tPsp, bShelved, pGate, change);
    ASSERT_NE(pDlg, nullptr);
    fnCheck(t, *pDlg, *pGate, change);
    pGate->Open();
    EXPECT_TRUE(WaitFor([&] { return App().GetWaitCount() == pGate->nWaits; })) << "the fetch ended";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace

// The items are fetched on a thread of their own: the window is there at
// once, empty, with the fetch on the main window's progress, and lists the
// items and selects the first when the fetch ends; a submitted changeset
// and a shelveset alike.
TEST(ServerChangesetDlgGuiTest, TheWindowOpensAtOnceAndListsTheItemsWhenTheFetchEnds)
{
  for (const bool bShelved : {false, true})
  {
    SCOPED_TRACE(bShelved ? "shelveset" : "submitted");
    WithGatedItemsWindow(bShelved, false, [](TDemoRepos&, CChangesetDlg& tDlg, TItemsGate& tGate, const VRO::TChange&) {
      // Not the readings' Items, which waits for rows.
      CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
      for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
      EXPECT_TRUE(StreamData(tDlg).IsFetchingItems());
      EXPECT_EQ(tGate.nFetched.load(), 0);
      EXPECT_EQ(tItems.GetItemCount(), 0);
      EXPECT_GT(App().GetWaitCount(), tGate.nWaits) << "the fetch runs";
      EXPECT_TRUE(WaitFor([] { return ProgressText().find("Loading Changeset Items") != std::string::npos; }))
        << ProgressText();
      tGate.Open();
      ASSERT_TRUE(WaitFor([&] { return !StreamData(tDlg).IsFetchingItems() && tItems.GetItemCount() > 0; }));
      EXPECT_FALSE(StreamData(tDlg).HasItemsFetchFailed());
      EXPECT_EQ(Rows(tItems), std::vector<std::string>{"a.txt"});
      EXPECT_TRUE(WaitFor([&] { return tItems.GetSelectedItemCount() == 1; })) << "the first item is selected";
      EXPECT_TRUE(WaitFor([&] { return tDlg.GetBottomWnd() != tDlg.GetData()->GetNullWnd(); })) << "and shown";
      tDlg.Destroy();
      wxTheApp->ProcessPendingEvents();
    });
  }
}

// A window closed while its items are fetched: the fetch runs out and its
// completion is dropped, so the changeset's node lists nothing for the
// window that went and nothing is reported.
TEST(ServerChangesetDlgGuiTest, AWindowClosedWhileItsItemsAreFetchedDropsTheFetch)
{
  WithGatedItemsWindow(
    false, false, [](TDemoRepos& t, CChangesetDlg& tDlg, TItemsGate& tGate, const VRO::TChange& change) {
      EXPECT_GT(App().GetWaitCount(), tGate.nWaits) << "the fetch runs";
      tDlg.Destroy();
      wxTheApp->ProcessPendingEvents();
      tGate.Open();
      ASSERT_TRUE(WaitFor([&] { return tGate.nFetched.load() == 1 && App().GetWaitCount() == tGate.nWaits; }));
      for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
      CChangeRecordNode* pNode = RecordNode(t, change, false);
      ASSERT_NE(pNode, nullptr);
      EXPECT_EQ(pNode->GetChildren().GetCount(), 0) << "no completion listed the items";
      // The fetch's own session tells it connected; nothing else is told.
      const std::vector<std::string> aRows = LogPaneRows();
      std::vector<std::string> aNew(aRows.begin() + std::min(tGate.nRows, aRows.size()), aRows.end());
      aNew.erase(std::remove_if(aNew.begin(), aNew.end(),
                                [](const std::string& strRow) {
                                  return strRow.find("Connected to server '127.0.0.1'") != std::string::npos;
                                }),
                 aNew.end());
      EXPECT_EQ(aNew, std::vector<std::string>());
    });
}

namespace {

// One turn of the client's loop with nothing from the display: the events
// posted so far, then one idle pass of the application and its windows.
void IdleTurn()
{
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

// Idle turns until the condition holds, without sleeping between them (the
// fetch's thread works meanwhile); false when it still fails after a
// generous bound.
bool TurnUntil(const std::function<bool()>& fnDone)
{
  const auto tDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fnDone())
  {
    if (std::chrono::steady_clock::now() > tDeadline)
      return false;
    IdleTurn();
  }
  return true;
}

// The item nodes one idle turn makes, for the test's while.
class CSliceItems
{
public:
  explicit CSliceItems(size_t nItems) { CChangesetDlgStreamData::SetSliceItems(nItems); }
  ~CSliceItems() { CChangesetDlgStreamData::SetSliceItems(0); }
  CSliceItems(const CSliceItems&) = delete;
  CSliceItems& operator=(const CSliceItems&) = delete;
};

// The node's children as they stand, without the refresh that counting
// them would make of a node not listed.
int Children(CChangeRecordNode& tNode)
{
  return tNode.GetChildren().GetCount();
}

// The paths of the changeset's items as its enumeration gives them, sorted.
std::vector<std::string> ItemNames(TDemoRepos& t, const VRO::TChange& change)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
    view.IsOk() ? view->GetChangeItemEnum(change.pszID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
  std::vector<std::string> aNames;
  VRO::TChangeItem item;
  for (bool bMore = items.IsOk() && items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aNames.push_back(VCM::CString(item.pszPath.GeneratePath(L'/', false)).utf8_string());
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

} // namespace

// A changeset of more items than one idle turn makes nodes of: the fetch's
// completion lists the first slice at once and each idle turn after it one
// slice more, until the list holds each item once; the first item is
// selected only once all are in. A window closed between two slices drops
// the rest: nothing more is made, and the node lets go of the part it
// holds, so that whoever lists it next lists it whole.
TEST(ServerChangesetDlgGuiTest, ALargeChangesetsItemsFillTheListASliceInEachIdleTurn)
{
  RunOnDemoRepos({"--seed-changesets", std::to_string(DEMO_DEV) + ":1:7"}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const CSliceItems tSlices(2);
    const VRO::TChange change = Submitted(t, L"Bulk change 1");
    ASSERT_FALSE(change.pszID.IsEmpty());
    const std::vector<std::string> aWanted = ItemNames(t, change);
    ASSERT_GE(aWanted.size(), 7u);
    const int nWanted = static_cast<int>(aWanted.size());
    CChangeRecordNode* pNode = RecordNode(t, change, false);
    ASSERT_NE(pNode, nullptr);
    for (const bool bClose : {false, true})
    {
      SCOPED_TRACE(bClose ? "closed between two slices" : "left open");
      auto pGate = std::make_shared<TItemsGate>();
      pGate->nWaits = App().GetWaitCount();
      CPerspectivePtr perspective(tPsp.GetPerspective());
      wxWeakRef<CChangesetDlg> tDlg(new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                                                      new CGatedStreamData(change, DevFactory(t), pGate)));
      CChangesetDlgStreamData& tData = StreamData(*tDlg);
      CListView& tItems = *tDlg->GetTopPane()->GetItemsView();
      EXPECT_TRUE(TurnUntil([&] { return App().GetWaitCount() > pGate->nWaits; })) << "the fetch starts";
      pGate->Open();
      ASSERT_TRUE(TurnUntil([&] { return !tData.IsFetchingItems(); }));
      ASSERT_TRUE(tData.IsMakingItems());
      EXPECT_EQ(Children(*pNode), 2) << "the completion makes the first slice";
      if (bClose)
      {
        tDlg->Destroy();
        for (int i = 0; i < 5; ++i)
          IdleTurn();
        EXPECT_FALSE(tDlg);
        EXPECT_EQ(Children(*pNode), 0) << "the rest is dropped and the part let go";
        EXPECT_FALSE(pNode->IsInitialised());
        EXPECT_FALSE(pNode->IsMakingFetchedItems());
        continue;
      }
      int nMade = 2;
      for (int nTurn = 0; tData.IsMakingItems() && nTurn < nWanted; ++nTurn)
      {
        EXPECT_EQ(tItems.GetSelectedItemCount(), 0) << "the first item waits for the rest";
        IdleTurn();
        nMade = std::min(nMade + 2, nWanted);
        EXPECT_EQ(Children(*pNode), nMade) << "one slice in turn " << nTurn;
      }
      EXPECT_FALSE(tData.IsMakingItems());
      EXPECT_FALSE(pNode->IsMakingFetchedItems()) << "the node's next refresh asks the server again";
      ASSERT_TRUE(TurnUntil([&] { return !tItems.HasPendingWork() && tItems.GetSelectedItemCount() == 1; }));
      std::vector<std::string> aRows = Rows(tItems);
      std::sort(aRows.begin(), aRows.end());
      EXPECT_EQ(aRows, aWanted) << "each item once";
      tDlg->Destroy();
      IdleTurn();
    }
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The item fetch goes over the session the repository keeps for loads:
// the first window's fetch logs it in, a second window's fetches over it
// without logging in again.
TEST(ServerChangesetDlgGuiTest, TwoWindowsFetchTheirItemsOverOneLogin)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const size_t nFrom = t.tServer.Log().size();
    for (int nWindow = 0; nWindow < 2; ++nWindow)
    {
      VRO::TChange change;
      CChangesetNodePtr row;
      CChangesetDlg* pDlg = OpenRevisionFiveFromItsRow(t, tPsp, change, row);
      ASSERT_NE(pDlg, nullptr);
      ASSERT_TRUE(WaitFor([&] { return !StreamData(*pDlg).IsFetchingItems(); }));
      EXPECT_EQ(Rows(*pDlg->GetTopPane()->GetItemsView()).size(), 1u) << "window " << nWindow;
      pDlg->PerspectiveClose();
      wxTheApp->ProcessPendingEvents();
    }
    const std::string strLog = t.tServer.Log().substr(nFrom);
    size_t nLogins = 0;
    for (size_t nAt = strLog.find("login of '"); nAt != std::string::npos; nAt = strLog.find("login of '", nAt + 1))
      ++nLogins;
    EXPECT_EQ(nLogins, 1u);
  });
}

// A fetch the core fails: its fault is the log's error row, the window
// stays whole and empty, and the node asks nothing again on the GUI thread
// when the window lists it anew.
TEST(ServerChangesetDlgGuiTest, ARefusedFetchIsReportedAndLeavesTheWindowEmpty)
{
  WithGatedItemsWindow(false, true, [](TDemoRepos&, CChangesetDlg& tDlg, TItemsGate& tGate, const VRO::TChange&) {
    tGate.Open();
    ASSERT_TRUE(WaitFor([&] { return !StreamData(tDlg).IsFetchingItems(); }));
    EXPECT_TRUE(StreamData(tDlg).HasItemsFetchFailed());
    EXPECT_EQ(tGate.nFetched.load(), 1);
    CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
    for (int i = 0; i < 5; ++i)
      wxTheApp->Yield(true);
    EXPECT_EQ(tItems.GetItemCount(), 0);
    bool bChecks = false;
    tDlg.GetData()->GetNode(bChecks);
    EXPECT_EQ(tItems.GetItemCount(), 0) << "a failed fetch is not made again behind the window";
    const std::vector<std::string> aRows = LogPaneRows();
    const std::vector<std::string> aNew(aRows.begin() + std::min(tGate.nRows, aRows.size()), aRows.end());
    EXPECT_EQ(std::count_if(aNew.begin(), aNew.end(),
                            [](const std::string& strRow) {
                              return strRow.find("The server refused the items.") != std::string::npos;
                            }),
              1)
      << ::testing::PrintToString(aNew);
    tDlg.Destroy();
    wxTheApp->ProcessPendingEvents();
  });
}

// A fetch still running when the user ends the client: the client waits
// for it before it closes the servers' connections, whose progress and
// calls the fetch's thread still uses. The gate opens from another thread
// a while after the test's part ends, so that the fetch meets the client's
// end; before the mend the client then ended by a crash.
TEST(ServerChangesetDlgGuiTest, AFetchStillRunningAtTheEndEndsBeforeTheConnectionsClose)
{
  auto pGate = std::make_shared<TItemsGate>();
  std::promise<void> tBodyEnded;
  std::thread tOpener([pGate, tEnded = tBodyEnded.get_future()]() mutable {
    tEnded.wait();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    pGate->Open();
  });
  RunOnDemoRepos({}, [&](TDemoRepos& t) {
    // However the part ends: the client's end would otherwise wait on a
    // gate nobody opens.
    struct TEnded
    {
      std::promise<void>& tEnded;
      ~TEnded() { tEnded.set_value(); }
    } tEnd{tBodyEnded};
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    VRO::TChange change;
    EXPECT_NE(OpenGatedItemsWindow(t, tPsp, false, pGate, change), nullptr);
    EXPECT_EQ(pGate->nFetched.load(), 0) << "the fetch is held while the client ends";
  });
  pGate->Open();
  tOpener.join();
  EXPECT_EQ(pGate->nFetched.load(), 1) << "the client's end waited for the fetch";
}

namespace {

struct TDescriptionCase
{
  const char* pszName;
  std::vector<std::string> aArgs;
  std::string strUser;
  bool bEditable;
  bool bOffline;
  // The message box the save shows; empty when it shows none.
  std::string strMessage;
  // The server's event-log rows the save adds: one for each update call
  // that reached a server that knows the call, stored or refused.
  int nEventRows;
};

void PrintTo(const TDescriptionCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

class DescriptionUpdate : public ::testing::TestWithParam<TDescriptionCase>
{
};

const char NEW_DESCRIPTION[] = "a.txt, revision 5, described anew";

} // namespace

// Whether the description of demo_dev's changeset "a.txt, revision 5" may
// be edited, and what a save through the window's Save command does: the
// repository's flag decides the edit, the server whether it is stored.
TEST_P(DescriptionUpdate, TheServerDecidesWhetherTheDescriptionIsReplaced)
{
  const TDescriptionCase& tCase = GetParam();
  RunOnDemoRepos(
    tCase.aArgs,
    [&](TDemoRepos& t) {
      CStderrCapture tErrors;
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      VRO::TChange change;
      CChangesetNodePtr row;
      CChangesetDlg* pDlg = OpenRevisionFiveFromItsRow(t, tPsp, change, row);
      ASSERT_NE(pDlg, nullptr);
      if (!tCase.bEditable)
      {
        ExpectReadOnly(*pDlg);
        return;
      }
      const std::vector<int> aTools = ToolIds(*pDlg->GetToolbar());
      EXPECT_EQ(std::count(aTools.begin(), aTools.end(), ChangesetDlgCommands::CMD_SAVE), 1);
      CChangesetDlgDescriptionCtrl& tText = *pDlg->GetTopPane()->GetDescriptionCtrl();
      ASSERT_TRUE(tText.IsEditable());
      tText.SetValue(NEW_DESCRIPTION);
      ASSERT_TRUE(pDlg->IsDescriptionDirty());
      if (tCase.bOffline)
        t.pServer->GetConnection()->GoOffline();
      const char* const pszDescriptionEvents = "SELECT count(*) FROM event WHERE name LIKE '%description%'";
      const int nEventsBefore = std::stoi(t.tServer.Rows(pszDescriptionEvents));
      wxCommandEvent tSave(wxEVT_MENU, ChangesetDlgCommands::CMD_SAVE);
      tSave.SetEventObject(pDlg);
      pDlg->GetEventHandler()->ProcessEvent(tSave);
      EXPECT_EQ(std::stoi(t.tServer.Rows(pszDescriptionEvents)) - nEventsBefore, tCase.nEventRows)
        << "one update call per save";

      const bool bStored = tCase.strMessage.empty();
      std::vector<std::string> aExpected;
      if (!bStored)
        aExpected.push_back(tCase.strMessage);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, aExpected);
      EXPECT_EQ(pDlg->IsDescriptionDirty(), !bStored) << "the mark stays until the server stored the text";
      const std::string strStored = bStored ? NEW_DESCRIPTION : "a.txt, revision 5";
      EXPECT_EQ(row->GetChange().pszDescription.ToUTF8String(), strStored);
      if (!tCase.bOffline)
      {
        VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
        VRW::TObjectInvokeRef<VRO::CChangeEnum> one = view->EnumSubmittedChange(change.nRefNo, 0, L"");
        VRO::TChange record;
        ASSERT_TRUE(one.IsOk() && one->GetFirst(record));
        EXPECT_EQ(record.pszDescription.ToUTF8String(), strStored) << "the server's record";
      }
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    tCase.strUser, "secret\n");
}

const char UNABLE[] = "Unable to update change '";

INSTANTIATE_TEST_SUITE_P(
  ServerChangesetDlgGuiTest, DescriptionUpdate,
  ::testing::Values(
    TDescriptionCase{"the flag clear", {"--repository", "demo:0x2"}, "ann", false, false, "", 0},
    TDescriptionCase{"the right missing",
                     {"--repository", "demo:0x802", "--add-user", "bob", "--user-rights", "none"},
                     "bob",
                     true,
                     false,
                     std::string(UNABLE) + "5' description. You do not have permission. Check you have the "
                                           "'Changeset Administrator' policy enabled.",
                     1},
    TDescriptionCase{"with the right", {"--repository", "demo:0x802"}, "ann", true, false, "", 1},
    TDescriptionCase{"an old server",
                     {"--repository", "demo:0x802", "--profile", "2006/4b"},
                     "ann",
                     true,
                     false,
                     std::string(UNABLE) +
                       "5' description. You must install the 2007/2 server or later to perform this operation.",
                     0},
    TDescriptionCase{"offline",
                     {"--repository", "demo:0x802"},
                     "ann",
                     true,
                     true,
                     std::string(UNABLE) + "5' description. Check the event log for further details.",
                     0}),
  [](const ::testing::TestParamInfo<TDescriptionCase>& tInfo) {
    std::string strName = tInfo.param.pszName;
    for (char& c : strName)
      if (c == ' ')
        c = '_';
    return strName;
  });

namespace {

std::string PngBytes(unsigned char nShade)
{
  wxImage tImage(4, 4);
  tImage.SetRGB(wxRect(0, 0, 4, 4), nShade, nShade, nShade);
  const std::string strPath = wxFileName::CreateTempFileName(L"kolvex-png").utf8_string();
  tImage.SaveFile(strPath, wxBITMAP_TYPE_PNG);
  std::ifstream tIn(strPath, std::ios::binary);
  const std::string strBytes((std::istreambuf_iterator<char>(tIn)), std::istreambuf_iterator<char>());
  wxRemoveFile(strPath);
  return strBytes;
}

// A workspace of demo_dev submits a picture p.png in three changesets of
// demo_dev: added, edited with other pixels, deleted. False when any step
// was refused.
bool SubmitAPicturesLife(TDemoRepos& t)
{
  const std::string strFolder = t.strHome + "/WP";
  VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(t.pView, strFolder, L"Pictures");
  if (!ws.IsOk())
    return false;
  VRW::CWorkspace& tWs = *ws.GetObject();
  WriteFile(strFolder + "/p.png", PngBytes(0x20));
  VRW::TObjectInvokeRef<VRW::CChangeProxy> add = tWs.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(L"p.png");
  if (!add.IsOk() || add->AddFile(path, true, nullptr, true, L"", L"") != VRW::frSuccess || add->Commit(false) ||
      SubmitAll(tWs, L"Add the picture") != 0 || !Edit(tWs, L"p.png"))
    return false;
  WriteFile(strFolder + "/p.png", PngBytes(0xe0));
  if (SubmitAll(tWs, L"Paint the picture") != 0)
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> remove = tWs.GetChangeProxy(nullptr, true);
  return remove.IsOk() && remove->DeleteFile(path, nullptr, L"", true) == VRW::frSuccess && !remove->Commit(false) &&
         SubmitAll(tWs, L"Delete the picture") == 0;
}

} // namespace

// Which revisions each kind of item asks the core for, and in which mode,
// as the core sees the calls: a picture is read again as stored once the
// text-mode copy showed it is one, and its new side is read as stored.
TEST(ServerChangesetDlgGuiTest, EachItemFetchesItsRevisionsInTheRightMode)
{
  using TFetch = VRO::CRevisionFetchLog::TFetch;
  enum ESide
  {
    BASE_TEXT,
    BASE_STORED,
    NEW_TEXT,
    NEW_STORED
  };
  struct TCase
  {
    const wchar_t* pszChangeset;
    std::vector<ESide> aFetches;
    // What the item's window is: a diff of two pictures, a diff of two
    // texts whose new side is the text, or an editor holding the text
    // (empty for a picture).
    bool bImageDiff;
    std::string strText;
  };
  const std::vector<TCase> aCases = {
    {L"a.txt, revision 5", {BASE_TEXT, NEW_TEXT}, false, "a 5\n"},
    {L"Add the picture", {NEW_STORED}, false, ""},
    {L"Paint the picture", {BASE_TEXT, BASE_STORED, NEW_STORED}, true, ""},
    {L"Delete the picture", {BASE_TEXT, BASE_STORED}, false, ""},
  };
  RunOnDemoRepos({}, [&](TDemoRepos& t) {
    ASSERT_TRUE(SubmitAPicturesLife(t));
    CStderrCapture tErrors;
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(wxString(tCase.pszChangeset).utf8_string());
      const VRO::TChange change = Submitted(t, tCase.pszChangeset);
      ASSERT_FALSE(change.pszID.IsEmpty());
      CDlgHost tHost;
      CChangesetDlgStreamData* pData = new CChangesetDlgStreamData(CHANGESET_DLG_VIEW, change, DevFactory(t));
      tHost.Open(pData);
      CListView& tItems = Items(*tHost.Dlg());
      ASSERT_EQ(tItems.GetItemCount(), 1);
      const CChangeItemNode* pNode = dynamic_cast<CChangeItemNode*>(static_cast<CNode*>(tItems.GetItemNode(0)));
      ASSERT_NE(pNode, nullptr);
      const VRO::TChangeItem item = pNode->GetChangeItem();
      std::vector<TFetch> aExpected;
      for (ESide eSide : tCase.aFetches)
      {
        const bool bBase = eSide == BASE_TEXT || eSide == BASE_STORED;
        aExpected.push_back({DEMO_DEV, item.tFileID, bBase ? item.nServerBaseRevision : item.nServerNewRevision,
                             eSide == BASE_TEXT || eSide == NEW_TEXT});
      }

      VRO::CRevisionFetchLog::Start();
      wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
      const std::vector<TFetch> aFetches = VRO::CRevisionFetchLog::Stop();
      EXPECT_EQ(aFetches.size(), aExpected.size());
      for (size_t i = 0; i < std::min(aFetches.size(), aExpected.size()); ++i)
      {
        EXPECT_EQ(aFetches[i], aExpected[i]) << "fetch " << i << ": revision " << aFetches[i].nRevision
                                             << (aFetches[i].bTextMode ? " as text" : " as stored");
      }
      ASSERT_NE(pWnd, pData->GetNullWnd());
      CDiff* pDiff = dynamic_cast<CDiff*>(pWnd);
      if (item.nType == VRO::TChangeItem::TYPE_EDIT)
      {
        ASSERT_NE(pDiff, nullptr);
        EXPECT_EQ(pDiff->GetImageDiffWnd() != nullptr, tCase.bImageDiff);
        if (!tCase.bImageDiff)
        {
          EXPECT_EQ(DiffSide(*pDiff, true), tCase.strText);
        }
      }
      else
      {
        EXPECT_EQ(pDiff, nullptr);
        if (!tCase.strText.empty())
        {
          EXPECT_EQ(EditorText(pWnd), tCase.strText);
        }
      }
    }
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// A server path whose last item names no file fetches nothing and shows
// the empty window; one that climbs or starts at the root still writes
// only inside the window's temporary directory. Offline nothing is asked.
TEST(ServerChangesetDlgGuiTest, UnsafePathsAndALostConnectionShowTheEmptyWindow)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamNodeFactory* pDev = DevFactory(t);
    ASSERT_NE(pDev, nullptr);
    const VRO::TChange change = Submitted(t, L"a.txt, revision 5");
    CDlgHost tHost;
    CChangesetDlgStreamData* pData = new CChangesetDlgStreamData(CHANGESET_DLG_VIEW, change, pDev);
    tHost.Open(pData);
    CListView& tItems = Items(*tHost.Dlg());
    ASSERT_EQ(tItems.GetItemCount(), 1);
    const CChangeItemNode* pNode = dynamic_cast<CChangeItemNode*>(static_cast<CNode*>(tItems.GetItemNode(0)));
    ASSERT_NE(pNode, nullptr);
    const VRO::TChangeItem* pReal = &pNode->GetChangeItem();
    const std::string strTemp = pData->GetTempDir().GetPath().utf8_string();
    const std::string strParent = wxFileName(strTemp).GetPath().utf8_string();
    struct TCase
    {
      const wchar_t* pszPath;
      bool bShown;
    };
    for (const TCase& tCase :
         std::vector<TCase>{{L"dir/..", false}, {L"..", false}, {L"../../escape.txt", true}, {L"/x/y", true}})
    {
      const VCM::CFilePath path(tCase.pszPath);
      SCOPED_TRACE(path.GeneratePath(L'/', false).utf8_string());
      VRO::TChangeItem item = *pReal;
      item.nType = VRO::TChangeItem::TYPE_ADD;
      item.pszPath = path;
      wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
      EXPECT_EQ(pWnd != pData->GetNullWnd(), tCase.bShown);
      // A copy named after the path's last item lies inside the window's
      // folder, never beside it or above it.
      const std::string strName = path.GetSegmentCount() != 0 ? path.GetLastItem().utf8_string() : std::string();
      for (const std::string& strFile : FilesBelow(strParent))
      {
        if (wxFileName(strFile).GetFullName().utf8_string() == strName)
        {
          EXPECT_EQ(strFile.compare(0, strTemp.size() + 1, strTemp + "/"), 0) << strFile;
        }
      }
      for (const std::string& strAbove : {wxFileName(strParent).GetPath().utf8_string(), strParent})
        EXPECT_FALSE(wxFileName::FileExists(strAbove + "/" + strName)) << strAbove;
    }

    t.pServer->GetConnection()->GoOffline();
    EXPECT_EQ(pData->CreateWindowFromChangeItem(*pReal), pData->GetNullWnd());
    EXPECT_EQ(pData->GetDisplayStream(), VCM::CString(L"Unknown"));
  });
}

// The modal form over the main window: the data's title, the changeset
// window filling the dialog, the close box ending the modal loop while the
// window lives on until the dialog goes, and the dialog's place and size
// kept in its own settings group.
TEST(ServerChangesetDlgGuiTest, TheModalDialogHoldsTheWindowUntilItGoes)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CStreamNodeFactory* pDev = DevFactory(t);
    ASSERT_NE(pDev, nullptr);
    const VRO::TChange change = Submitted(t, L"a.txt, revision 5");
    ASSERT_FALSE(change.pszID.IsEmpty());
    const std::string strTitle = "View changeset '" + change.pszID.ToUTF8String() + "'";
    CChangesetDlgModal* pModal =
      new CChangesetDlgModal(&MainFrame(), new CChangesetDlgStreamData(CHANGESET_DLG_VIEW, change, pDev));
    EXPECT_EQ(pModal->GetTitle().utf8_string(), strTitle);
    wxWeakRef<wxWindow> tInner;
    std::vector<std::string> aRows;
    wxSize tInnerSize;
    wxSize tClientSize;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      tDialog.SetSize(60, 50, 820, 640);
                      for (wxWindow* pChild : tDialog.GetChildren())
                        if (CChangesetDlg* pDlg = dynamic_cast<CChangesetDlg*>(pChild))
                        {
                          tInner = pDlg;
                          aRows = Rows(Items(*pDlg));
                        }
                    },
                    [&](wxDialog& tDialog) {
                      tDialog.Layout();
                      tClientSize = tDialog.GetClientSize();
                      if (tInner)
                        tInnerSize = tInner->GetSize();
                    },
                    CModalDriver::Close()});
    EXPECT_EQ(pModal->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(pModal->GetTitle().utf8_string(), strTitle);
    EXPECT_EQ(aRows, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(tInnerSize, tClientSize);
    EXPECT_TRUE(tInner) << "the window lives until its dialog goes";
    delete pModal;
    EXPECT_FALSE(tInner);

    const std::string strSettings = DialogSettingsText();
    // The settings file writes the group's blank escaped.
    const size_t nGroup = strSettings.find("[Dlgs/Changeset\\ Modal]");
    ASSERT_NE(nGroup, std::string::npos) << strSettings;
    const std::string strGroup = strSettings.substr(nGroup, strSettings.find("\n[", nGroup + 1) - nGroup);
    for (const char* pszKey : {"\nx=60", "\ny=50", "\nw=820", "\nh=640"})
      EXPECT_NE(strGroup.find(pszKey), std::string::npos) << pszKey << " in " << strGroup;
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace TEST
} // namespace KOLVEX
