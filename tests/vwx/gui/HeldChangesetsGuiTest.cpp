// A stream's changesets that the server holds, as a user meets them under
// demo_dev in the main window's Streams perspective against the local
// server with the demo seed and the flags tools/run.sh passes: "Local
// Changesets" (who works on what, with lock types), "Review Changesets"
// and "Shelved Changesets", their rows, menus, deletes and the removal of a
// shelveset's owner, and the files of their items viewed, compared and
// saved. Rows the demo lacks (locks, renames, more reviews) are written
// into the server's store by the test.

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "TempDir.h"
#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VWXChangesetDlg.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXDiff.h"
#include "VWXListView.h"
#include "VWXMsgBoxBase.h"
#include "VWXNotebook.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetItemNode.h"
#include "VWXReviewChangesetNode.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXSavePathAsker.h"
#include "VWXServerCurrentChangesetItemNode.h"
#include "VWXServerCurrentChangesetNode.h"
#include "VWXServerCurrentChangesetsNode.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXShelveChangesetNode.h"
#include "VWXShelveChangesetsNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "WaitFor.h"

#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO_DEV = 2;
// tools/run.sh's flags: reviews (0x2), the held lists and their deletes
// (0x800, 0x1000) among them.
const char RUN_FLAGS[] = "demo:0x298A2";
// The lists without the delete bit: shelved changesets by 0x1000 alone.
const char NO_DELETE_FLAGS[] = "demo:0x1022";
const int ID_DELETE = 20166;
const int ID_PROPERTIES = 20164;
const int ID_REMOVE_OWNERSHIP = 20209;

CStreamNodeFactory* DevFactory(TDemoRepos& t)
{
  CStreamNodePtr stream = t.pFactory->GetStreamNode(DEMO_DEV);
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  return pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
}

CListView* ShownList(CRepositoryPspDriver& tPsp)
{
  return dynamic_cast<CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
}

// The list the perspective shows once it holds that many rows.
CListView* ListWithRows(CRepositoryPspDriver& tPsp, int nRows)
{
  CListView* pList = nullptr;
  WaitFor([&] {
    pList = ShownList(tPsp);
    return pList != nullptr && pList->GetItemCount() == nRows;
  });
  return pList;
}

std::vector<std::string> Column(wxListCtrl& tList, int nColumn)
{
  return ListColumn(tList, nColumn);
}

std::vector<std::string> Headers(wxListCtrl& tList)
{
  return ListHeaders(tList);
}

void ClickHeader(wxListCtrl& tList, int nColumn)
{
  wxListEvent tEvent(wxEVT_LIST_COL_CLICK, tList.GetId());
  tEvent.SetEventObject(&tList);
  tEvent.m_col = nColumn;
  tList.GetEventHandler()->ProcessEvent(tEvent);
  wxTheApp->ProcessPendingEvents();
}

// Selects the one row whose first column reads so; false when none does.
bool SelectOnly(wxListCtrl& tList, const std::string& strRow)
{
  long nFound = -1;
  for (long i = 0; i < tList.GetItemCount(); ++i)
  {
    tList.SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (tList.GetItemText(i).utf8_string() == strRow)
      nFound = i;
  }
  if (nFound < 0)
    return false;
  tList.SetItemState(nFound, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  return true;
}

// The command as the row's context menu sends it to the list.
bool RunOnRow(CListView& tList, const std::string& strRow, int nCommand)
{
  if (!SelectOnly(tList, strRow))
    return false;
  wxCommandEvent tEvent(wxEVT_MENU, nCommand);
  tEvent.SetEventObject(&tList);
  tList.GetEventHandler()->ProcessEvent(tEvent);
  wxTheApp->ProcessPendingEvents();
  return true;
}

// Whether the list enables the command for the row, as the menu asks.
bool EnabledOnRow(CListView& tList, const std::string& strRow, int nCommand)
{
  if (!SelectOnly(tList, strRow))
    return false;
  wxUpdateUIEvent tEvent(nCommand);
  tEvent.SetEventObject(&tList);
  tList.GetEventHandler()->ProcessEvent(tEvent);
  return tEvent.GetSetEnabled() && tEvent.GetEnabled();
}

// The row's finished context menu as the list would show it: labels, "-"
// for a separator.
std::vector<std::string> FinishedMenu(CNodePtr row, CNodePtr parent)
{
  CCommonMenu menu(nullptr, false, false, true);
  row->PopulateListMenu(menu);
  menu.Finalise(row, parent, nullptr);
  std::vector<std::string> aEntries;
  for (wxMenuItem* pItem : menu.GetMenuItems())
    aEntries.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabelText().utf8_string());
  return aEntries;
}

bool Has(const std::vector<std::string>& aTexts, const std::string& strText)
{
  return std::find(aTexts.begin(), aTexts.end(), strText) != aTexts.end();
}

// The texts of the tree's children of the item of that node.
std::vector<std::string> TreeChildren(CTreeView& tTree, CNode* pNode)
{
  std::vector<std::string> aTexts;
  wxTreeItemId item = tTree.FindItem(pNode);
  if (!item.IsOk())
    return aTexts;
  tTree.Expand(item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    aTexts.push_back(tTree.GetItemText(child).utf8_string());
  return aTexts;
}

CTreeView& Tree(CRepositoryPspDriver& tPsp)
{
  return *tPsp.GetPerspective()->GetCtrler()->GetTreeView();
}

std::string UserId(TDemoRepos& t, const char* pszName)
{
  return t.tServer.Rows((std::string("SELECT id FROM user WHERE name = '") + pszName + "'").c_str());
}

// Every static text of a dialog, one after the other.
std::string Texts(wxWindow& tWindow)
{
  std::string strTexts;
  for (wxWindow* pChild : tWindow.GetChildren())
  {
    if (wxStaticText* pText = wxDynamicCast(pChild, wxStaticText))
    {
      // The box wraps its texts at a space.
      wxString strLabel = pText->GetLabel();
      strLabel.Replace("\n", " ");
      strTexts += strLabel.utf8_string() + "|";
    }
    strTexts += Texts(*pChild);
  }
  return strTexts;
}

// What a question box showed: its caption, its texts, the button with the
// focus.
struct TAsked
{
  std::string strCaption;
  std::string strTexts;
  std::string strFocus;
};

CModalDriver::TStep Note(TAsked& tAsked)
{
  return [&tAsked](wxDialog& tDialog) {
    tAsked.strCaption = tDialog.GetTitle().utf8_string();
    tAsked.strTexts = Texts(tDialog);
    wxWindow* pFocus = wxWindow::FindFocus();
    tAsked.strFocus = pFocus != nullptr ? pFocus->GetName().utf8_string() : std::string();
  };
}

bool Contains(const std::string& strText, const std::string& strPart)
{
  return strText.find(strPart) != std::string::npos;
}

std::string FileText(const std::string& strPath)
{
  std::ifstream tIn(strPath, std::ios::binary);
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

// Every open diff window.
void FindDiffs(wxWindow& tWindow, std::vector<CDiff*>& aDiffs)
{
  if (CDiff* pDiff = dynamic_cast<CDiff*>(&tWindow))
    aDiffs.push_back(pDiff);
  for (wxWindow* pChild : tWindow.GetChildren())
    FindDiffs(*pChild, aDiffs);
}

std::vector<CDiff*> OpenDiffs()
{
  std::vector<CDiff*> aDiffs;
  for (wxWindow* pTop : wxTopLevelWindows)
    FindDiffs(*pTop, aDiffs);
  return aDiffs;
}

// What the Save As dialog proposed, and the path the test answers with
// (empty: Cancel).
struct TSaveAs
{
  std::string strName;
  std::string strWildcard;
  std::string strAnswer;
  int nAsked = 0;
};

class CSaveAsSeam
{
public:
  explicit CSaveAsSeam(TSaveAs& tSave)
  {
    CSavePathAsker::Set([&tSave](CFileAsk& tDialog, wxString& strChosen) {
      ++tSave.nAsked;
      tSave.strName = tDialog.GetFilename().utf8_string();
      tSave.strWildcard = tDialog.GetWildcard().utf8_string();
      strChosen = wxString::FromUTF8(tSave.strAnswer);
      return !tSave.strAnswer.empty();
    });
  }
  ~CSaveAsSeam() { CSavePathAsker::Set(CSavePathAsker::TAsk()); }
};

// The paths the host's editor was handed.
std::vector<std::string>& EditedPaths()
{
  static std::vector<std::string> aPaths;
  return aPaths;
}

void RecordEditor(void*, const char* pszPath)
{
  EditedPaths().push_back(pszPath);
}

class CEditorSeam
{
public:
  CEditorSeam()
  {
    EditedPaths().clear();
    VRM::CConnectionProxyBase::SetEditorCallback(&RecordEditor, nullptr);
  }
  ~CEditorSeam() { VRM::CConnectionProxyBase::SetEditorCallback(nullptr, nullptr); }
};

std::string Joined(const std::vector<std::string>& aRows)
{
  std::string strRows;
  for (const std::string& strRow : aRows)
    strRows += strRow + "\n";
  return strRows;
}

int CountOf(const std::vector<std::string>& aRows, const std::string& strRow)
{
  return static_cast<int>(std::count(aRows.begin(), aRows.end(), strRow));
}

// A review of demo_dev written into the store: id, time, items as
// {type, path, rename, mime} taking review 3's bytes (and its file type
// for an empty one).
void AddReview(TDemoRepos& t, int nID, int nTime, const std::string& strDescription,
               const std::vector<std::vector<std::string>>& aItems)
{
  t.tServer.Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, time) "
                 "SELECT " +
                 std::to_string(nID) + ", repository_id, stream_id, 1, '" + strDescription + "', 'lead@buildhost', " +
                 std::to_string(nTime) + " FROM shelveset WHERE id = 3");
  int nPosition = 0;
  for (const std::vector<std::string>& aItem : aItems)
    t.tServer.Exec(
      "INSERT INTO shelveset_item (shelveset_id, position, type, path, rename_path, base_revision, "
      "lock_flags, mime_type, new_sha1, server_sha1) SELECT " +
      std::to_string(nID) + ", " + std::to_string(++nPosition) + ", " + aItem[0] + ", '" + aItem[1] + "', '" +
      aItem[2] + "', base_revision, 0, COALESCE(NULLIF('" + aItem[3] +
      "', ''), mime_type), new_sha1, server_sha1 FROM shelveset_item WHERE shelveset_id = 3 AND position = 1");
}

// Review 3's new bytes, which the items AddReview writes carry.
const char REVIEW_BYTES[] = "dir sub c, tidied\n";

} // namespace

// "Local Changesets" lists lead's held changeset with its client and
// description; the tree names it by both; its items show their lock
// types. A lock lead holds on dir/a.txt (written into the store) makes
// that edit "Exclusive" with its own image.
TEST(HeldChangesetsGuiTest, LocalChangesetsShowWhoWorksOnWhatWithTheirLocks)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    t.tServer.Exec("INSERT INTO file_lock (stream_id, file_id, user_id, client) SELECT f.stream_id, f.id, "
                   "c.user_id, 'lead@buildhost' FROM file_item f, current_changeset c WHERE f.stream_id = 2 AND "
                   "f.path = 'dir/a.txt' AND c.client_name = 'lead@buildhost'");
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Local Changesets"));
    CListView* pList = ListWithRows(tPsp, 1);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Client", "Description"}));
    EXPECT_EQ(Column(*pList, 0), std::vector<std::string>{"lead@buildhost"});
    EXPECT_EQ(Column(*pList, 1), std::vector<std::string>{"Update the greeting"});
    CNode* pHeld = static_cast<CNode*>(CNodePtr(DevFactory(t)->GetServerCurrentChangesetsNode()));
    EXPECT_EQ(TreeChildren(Tree(tPsp), pHeld), std::vector<std::string>{"lead@buildhost ' [Update the greeting]'"});

    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Local Changesets/lead@buildhost ' [Update the greeting]'"));
    pList = ListWithRows(tPsp, 2);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"File", "Lock Type"}));
    std::vector<std::string> aRows;
    CNode* pChangeset = static_cast<CNode*>(pList->GetNode());
    ASSERT_NE(pChangeset, nullptr);
    EXPECT_EQ(pChangeset->GetTitle().utf8_string(), "Details of change lead@buildhost ' [Update the greeting]'");
    for (int i = 0; i < pChangeset->GetChildren().GetCount(); ++i)
    {
      CNodePtr item = pChangeset->GetChildren()[i];
      aRows.push_back(item->GetListColTxt(0).utf8_string() + " " + item->GetListColTxt(1).utf8_string() + " " +
                      std::to_string(static_cast<int>(item->GetTreeImage(false))));
    }
    std::sort(aRows.begin(), aRows.end());
    EXPECT_EQ(aRows, (std::vector<std::string>{"a.txt Normal 16", "dir/a.txt Exclusive 18"}));
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The lock type and image of a held item by its kind and lock flags,
// read through the stream's factory as a refresh hands the records over.
TEST(HeldChangesetsGuiTest, AHeldItemsLockTypeAndImageFollowItsFlags)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStreamNodeFactory* pDev = DevFactory(t);
    ASSERT_NE(pDev, nullptr);
    struct TCase
    {
      uint16_t nType;
      uint32_t nFlags;
      const char* pszLock;
      int nImage;
    };
    const TCase aCases[] = {
      {VRO::TChangeItem::TYPE_EDIT, 0x9, "Exclusive", 18},     {VRO::TChangeItem::TYPE_EDIT, 0x8, "Pending Review", 16},
      {VRO::TChangeItem::TYPE_EDIT, 0x0, "Normal", 16},        {VRO::TChangeItem::TYPE_ADD, 0x1, "Exclusive", 14},
      {VRO::TChangeItem::TYPE_ADD_FOLDER, 0, "Normal", 21},    {VRO::TChangeItem::TYPE_DELETE, 0, "Normal", 15},
      {VRO::TChangeItem::TYPE_DELETE_FOLDER, 0, "Normal", 22}, {7, 0, "Normal", 13}};
    uint32_t nItem = 0;
    for (const TCase& tCase : aCases)
    {
      VRO::TChangeItem item;
      item.pszChangeID = L"77";
      item.nItem = ++nItem;
      item.nType = tCase.nType;
      item.pszPath = VCM::CFilePath(wxString(L"dir/x.txt"));
      item.dwLockFlags = tCase.nFlags;
      CNodePtr node(pDev->GetServerCurrentChangesetItemNode(item));
      EXPECT_EQ(node->GetListColTxt(CServerCurrentChangesetItemNode::N_LOCKS_COL).utf8_string(), tCase.pszLock)
        << tCase.nType << " " << tCase.nFlags;
      EXPECT_EQ(static_cast<int>(node->GetTreeImage(false)), tCase.nImage) << tCase.nType << " " << tCase.nFlags;
    }
  });
}

namespace {

struct THeldDeleteCase
{
  const char* pszName;
  const char* pszFlags;
  std::string strUser;
  int nAnswer;
  bool bOffered;
  bool bGone;
  bool bWarned;
};

void PrintTo(const THeldDeleteCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

class HeldDelete : public ::testing::TestWithParam<THeldDeleteCase>
{};

const char HELD_DELETE_FAILED[] = "Failed to delete current changeset. See the event log for more details";

} // namespace

// Delete on lead's held changeset: offered with the delete bit only; the
// question names it; the server decides by the right "changesets".
TEST_P(HeldDelete, TheServerDecidesWhoDeletesAHeldChangeset)
{
  const THeldDeleteCase& tCase = GetParam();
  RunOnDemoRepos(
    {"--repository", tCase.pszFlags, "--add-user", "bob", "--user-rights", "none"},
    [&](TDemoRepos& t) {
      CStderrCapture tErrors;
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      ASSERT_TRUE(tPsp.ClickItem("demo_dev/Local Changesets"));
      CListView* pList = ListWithRows(tPsp, 1);
      ASSERT_NE(pList, nullptr);
      CNodePtr held = pList->GetNode();
      CNodePtr row = held->GetChildren()[0];
      // Delete stands in every menu, greyed where it cannot be used.
      EXPECT_TRUE(Has(FinishedMenu(row, held), "Delete"));
      EXPECT_EQ(EnabledOnRow(*pList, "lead@buildhost", ID_DELETE), tCase.bOffered);
      if (!tCase.bOffered)
        return;
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      CProbe::Record().nMessageBoxAnswer = tCase.nAnswer;
      ASSERT_TRUE(RunOnRow(*pList, "lead@buildhost", ID_DELETE));
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                std::vector<std::string>{"Are you sure you want to delete the current changeset 'lead@buildhost "
                                         "' [Update the greeting]'' on the server?"});
      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION});
      const std::string strServer = t.tServer.Rows("SELECT count(*) FROM current_changeset");
      EXPECT_EQ(strServer, tCase.bGone ? "0" : "1");
      if (tCase.bGone)
      {
        EXPECT_TRUE(WaitFor([&] { return ShownList(tPsp) != nullptr && ShownList(tPsp)->GetItemCount() == 0; }))
          << "the list read again";
      }
      else
      {
        EXPECT_EQ(pList->GetItemCount(), 1);
      }
      EXPECT_EQ(CountOf(LogPaneRows(), HELD_DELETE_FAILED), tCase.bWarned ? 1 : 0);
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    tCase.strUser, "secret\n");
}

INSTANTIATE_TEST_SUITE_P(
  HeldChangesetsGuiTest, HeldDelete,
  ::testing::Values(THeldDeleteCase{"without_the_bit", NO_DELETE_FLAGS, "ann", wxID_YES, false, false, false},
                    THeldDeleteCase{"answered_no", RUN_FLAGS, "ann", wxID_NO, true, false, false},
                    THeldDeleteCase{"with_the_right", RUN_FLAGS, "ann", wxID_YES, true, true, false},
                    THeldDeleteCase{"without_the_right", RUN_FLAGS, "bob", wxID_YES, true, false, true}),
  [](const ::testing::TestParamInfo<THeldDeleteCase>& tInfo) { return std::string(tInfo.param.pszName); });

// "Review Changesets" counts the demo's review in bold; with reviews 9 and
// 10 written beside it the count is three, "Ref No" sorts by number (9
// before 10) and "Date" by time.
TEST(HeldChangesetsGuiTest, ReviewChangesetsAreCountedAndSortByNumberAndTime)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CReviewChangesetsNode* pReviews =
      static_cast<CReviewChangesetsNode*>(static_cast<CNode*>(CNodePtr(DevFactory(t)->GetReviewChangesetsNode())));
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Review Changesets (1)"));
    EXPECT_TRUE(pReviews->IsBold());
    wxTreeItemId item = Tree(tPsp).FindItem(pReviews);
    ASSERT_TRUE(item.IsOk());
    EXPECT_TRUE(Tree(tPsp).IsBold(item));

    const std::string strTime = t.tServer.Rows("SELECT time FROM shelveset WHERE id = 3");
    const int nTime = std::stoi(strTime);
    // By time: 9 (a day earlier), 3, 10 (a day later).
    AddReview(t, 9, nTime - 86400, "Earlier", {{"1", "dir/sub/c.txt", "", "text/plain"}});
    AddReview(t, 10, nTime + 86400, "Later", {{"1", "dir/sub/c.txt", "", "text/plain"}});
    pReviews->Refresh(0, true, false);
    EXPECT_EQ(pReviews->GetTreeTxt().utf8_string(), "Review Changesets (3)");
    CListView* pList = ListWithRows(tPsp, 3);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Ref No", "Description", "Client", "Date"}));
    ClickHeader(*pList, 0);
    std::vector<std::string> aIDs = Column(*pList, 0);
    if (pReviews->IsReverseOrder())
      std::reverse(aIDs.begin(), aIDs.end());
    EXPECT_EQ(aIDs, (std::vector<std::string>{"3", "9", "10"})) << "by number, not by text";
    ClickHeader(*pList, 3);
    aIDs = Column(*pList, 0);
    if (pReviews->IsReverseOrder())
      std::reverse(aIDs.begin(), aIDs.end());
    EXPECT_EQ(aIDs, (std::vector<std::string>{"9", "3", "10"})) << "by time";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Delete on a review: the warning with No focused; No and a remembered No
// leave the review; a ticked Yes deletes and is asked again next time; a
// refused delete warns and keeps the row; at the end "(0)".
TEST(HeldChangesetsGuiTest, AReviewsDeleteWarnsFirstAndRemembersOnlyNo)
{
  RunOnDemoRepos(
    {"--repository", RUN_FLAGS, "--add-user", "bob", "--user-rights", "none"},
    [](TDemoRepos& t) {
      CStderrCapture tErrors;
      const std::string strTime = t.tServer.Rows("SELECT time FROM shelveset WHERE id = 3");
      AddReview(t, 9, std::stoi(strTime), "Nine", {{"1", "dir/sub/c.txt", "", "text/plain"}});
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      CReviewChangesetsNode* pReviews =
        static_cast<CReviewChangesetsNode*>(static_cast<CNode*>(CNodePtr(DevFactory(t)->GetReviewChangesetsNode())));
      ASSERT_TRUE(tPsp.ClickItem("demo_dev/Review Changesets (2)"));
      CListView* pList = ListWithRows(tPsp, 2);
      ASSERT_NE(pList, nullptr);
      EXPECT_TRUE(EnabledOnRow(*pList, "3", ID_DELETE));
      EXPECT_TRUE(EnabledOnRow(*pList, "3", ID_PROPERTIES));

      CModalDriver tDriver;
      TAsked tAsked;
      tDriver.Script({Note(tAsked), CModalDriver::Press("btnNo")});
      ASSERT_TRUE(RunOnRow(*pList, "3", ID_DELETE));
      EXPECT_EQ(tAsked.strCaption, "Delete Review");
      EXPECT_TRUE(Contains(tAsked.strTexts, "A review should only be deleted as a last resort, when it cannot be "
                                            "accepted or rejected. This may leave the original workspace unuseable."))
        << tAsked.strTexts;
      EXPECT_TRUE(Contains(tAsked.strTexts, "Are you sure you want to delete the Review?")) << tAsked.strTexts;
      EXPECT_EQ(tAsked.strFocus, "btnNo");
      EXPECT_EQ(t.tServer.Rows("SELECT id FROM shelveset WHERE kind = 1 ORDER BY id"), "3;9");

      // A ticked Yes deletes review 9 and is not kept: the next delete asks.
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
      ASSERT_TRUE(RunOnRow(*pList, "9", ID_DELETE));
      EXPECT_EQ(t.tServer.Rows("SELECT id FROM shelveset WHERE kind = 1 ORDER BY id"), "3");
      EXPECT_TRUE(WaitFor([&] { return pReviews->GetTreeTxt() == VCM::CString(L"Review Changesets (1)"); }));
      pList = ListWithRows(tPsp, 1);
      ASSERT_NE(pList, nullptr);
      const size_t nAsked = tDriver.GetEntered().size();
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnNo")});
      ASSERT_TRUE(RunOnRow(*pList, "3", ID_DELETE));
      EXPECT_EQ(tDriver.GetEntered().size(), nAsked + 1) << "asked again after a ticked Yes";
      EXPECT_EQ(t.tServer.Rows("SELECT id FROM shelveset WHERE kind = 1 ORDER BY id"), "3");
      // The ticked No stands: nothing asked, nothing deleted.
      ASSERT_TRUE(RunOnRow(*pList, "3", ID_DELETE));
      EXPECT_EQ(tDriver.GetEntered().size(), nAsked + 1);
      EXPECT_EQ(t.tServer.Rows("SELECT id FROM shelveset WHERE kind = 1 ORDER BY id"), "3");
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    "ann", "secret\n");
}

// Bob without the right "changesets" is refused lead's review and keeps
// the row; ann deletes it and the count drops to none.
TEST(HeldChangesetsGuiTest, ARefusedReviewDeleteWarnsAndKeepsTheRow)
{
  for (const char* pszUser : {"bob", "ann"})
  {
    RunOnDemoRepos(
      {"--repository", RUN_FLAGS, "--add-user", "bob", "--user-rights", "none"},
      [&](TDemoRepos& t) {
        CRepositoryPspDriver tPsp(t);
        ASSERT_TRUE(tPsp.IsReady());
        CReviewChangesetsNode* pReviews =
          static_cast<CReviewChangesetsNode*>(static_cast<CNode*>(CNodePtr(DevFactory(t)->GetReviewChangesetsNode())));
        ASSERT_TRUE(tPsp.ClickItem("demo_dev/Review Changesets (1)"));
        CListView* pList = ListWithRows(tPsp, 1);
        ASSERT_NE(pList, nullptr);
        CModalDriver tDriver;
        tDriver.Script({CModalDriver::Press("btnYes")});
        ASSERT_TRUE(RunOnRow(*pList, "3", ID_DELETE));
        const bool bRefused = std::string(pszUser) == "bob";
        EXPECT_EQ(CountOf(LogPaneRows(), "Failed to delete shelved changeset. See the event log for more details"),
                  bRefused ? 1 : 0);
        EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM shelveset WHERE kind = 1"), bRefused ? "1" : "0");
        if (bRefused)
        {
          EXPECT_EQ(pReviews->GetTreeTxt().utf8_string(), "Review Changesets (1)");
        }
        else
        {
          EXPECT_TRUE(WaitFor([&] { return pReviews->GetTreeTxt() == VCM::CString(L"Review Changesets (0)"); }));
        }
      },
      pszUser, "secret\n");
  }
}

// The items of review 3 and of a review (written into the store) that
// renames parser.cpp to lexer.cpp and adds a Makefile, a folder and a
// file of a type the repository does not know: what each offers, Save As
// with its proposal, the differences window, viewing, and offline.
TEST(HeldChangesetsGuiTest, AReviewsItemsAreViewedComparedAndSaved)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    const std::string strTime = t.tServer.Rows("SELECT time FROM shelveset WHERE id = 3");
    AddReview(t, 12, std::stoi(strTime), "Rename the parser",
              {{"1", "src/parser.cpp", "src/lexer.cpp", "text/plain"},
               {"0", "Makefile", "", "text/plain"},
               {"2", "docs", "", ""},
               {"0", "data.kvxq", "", "application/x-kolvex-unknown"}});
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Review Changesets (2)"));
    CListView* pReviews = ListWithRows(tPsp, 2);
    ASSERT_NE(pReviews, nullptr);
    ASSERT_TRUE(SelectOnly(*pReviews, "12"));
    wxListEvent tActivate(wxEVT_LIST_ITEM_ACTIVATED, pReviews->GetId());
    tActivate.SetEventObject(pReviews);
    tActivate.m_itemIndex = pReviews->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    pReviews->GetEventHandler()->ProcessEvent(tActivate);
    CListView* pItems = ListWithRows(tPsp, 4);
    ASSERT_NE(pItems, nullptr);
    EXPECT_EQ(Headers(*pItems), (std::vector<std::string>{"File", "Version", "Modified", "Rename Path"}));
    EXPECT_EQ(Column(*pItems, 0), (std::vector<std::string>{"data.kvxq", "docs", "Makefile", "src/parser.cpp"}))
      << "sorted by file";
    EXPECT_EQ(Column(*pItems, 3), (std::vector<std::string>{"", "", "", "src/lexer.cpp"}));
    EXPECT_TRUE(Column(*pItems, 1)[1].empty() && Column(*pItems, 2)[1].empty()) << "a folder has neither";
    EXPECT_FALSE(Column(*pItems, 1)[2].empty() || Column(*pItems, 2)[2].empty()) << "an added file has both";

    // What each row offers.
    struct TOffer
    {
      const char* pszRow;
      bool bFile;
      bool bDiff;
    };
    for (const TOffer& tOffer :
         {TOffer{"src/parser.cpp", true, true}, TOffer{"Makefile", true, false}, TOffer{"docs", false, false}})
    {
      for (int nCommand : {20130, 20129, 20105})
        EXPECT_EQ(EnabledOnRow(*pItems, tOffer.pszRow, nCommand), tOffer.bFile) << tOffer.pszRow << " " << nCommand;
      EXPECT_EQ(EnabledOnRow(*pItems, tOffer.pszRow, 20181), tOffer.bDiff) << tOffer.pszRow;
    }

    // Save As on the rename proposes the new name; Cancel writes nothing;
    // OK writes the new version byte for byte.
    CTempDir tOut;
    TSaveAs tSave;
    {
      CSaveAsSeam tSeam(tSave);
      ASSERT_TRUE(RunOnRow(*pItems, "src/parser.cpp", 20105));
      EXPECT_EQ(tSave.strName, "lexer.cpp");
      EXPECT_EQ(tSave.strWildcard, "*.cpp");
      tSave.strAnswer = tOut.GetPath() + "/saved.cpp";
      ASSERT_TRUE(RunOnRow(*pItems, "src/parser.cpp", 20105));
      EXPECT_EQ(FileText(tOut.GetPath() + "/saved.cpp"), REVIEW_BYTES);
      tSave.strAnswer.clear();
      ASSERT_TRUE(RunOnRow(*pItems, "Makefile", 20105));
      EXPECT_EQ(tSave.strName, "Makefile");
      EXPECT_EQ(tSave.strWildcard, "*.*");
      EXPECT_EQ(tSave.nAsked, 3);
    }
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(tOut.GetPath() + "/Makefile")));

    // The differences: with the built-in diff among the user's diff
    // applications the user picks it, then the server version is left, the
    // new version right, titled with the new path.
    UseBuiltInDiff();
    CModalDriver tDriver;
    std::string strChooser;
    tDriver.Script(
      {[&](wxDialog& tDialog) { strChooser = tDialog.GetTitle().utf8_string(); }, CModalDriver::PressId(wxID_OK)});
    ASSERT_TRUE(RunOnRow(*pItems, "src/parser.cpp", 20181));
    EXPECT_TRUE(tDriver.AllUsed()) << Joined(CProbe::Record().aMessageBoxes);
    CDiff* pDiff = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<CDiff*> aDiffs = OpenDiffs();
      pDiff = aDiffs.empty() ? nullptr : aDiffs.back();
      return pDiff != nullptr && pDiff->IsShownOnScreen();
    }))
      << Joined(LogPaneRows());
    CNotebook* pBook = tPsp.GetPerspective()->GetNotebook();
    EXPECT_EQ(pBook->GetPageText(pBook->GetSelection()).utf8_string(), "src/lexer.cpp") << "the tab's title";
    EXPECT_EQ(DiffHeader(*pDiff, false), "Server Version");
    EXPECT_EQ(DiffHeader(*pDiff, true), "New Version");
    EXPECT_EQ(DiffSide(*pDiff, false), "dir sub c\n");
    EXPECT_EQ(DiffSide(*pDiff, true), REVIEW_BYTES);

    // Viewing hands the fetched file over; an unknown type is reported and
    // the file still opens.
    {
      CEditorSeam tEditor;
      ASSERT_TRUE(RunOnRow(*pItems, "data.kvxq", 20130));
      ASSERT_EQ(EditedPaths().size(), 1u);
      EXPECT_EQ(FileText(EditedPaths()[0]), REVIEW_BYTES);
      EXPECT_EQ(CountOf(LogPaneRows(), "Unknown file type 'application/x-kolvex-unknown'"), 1);
    }

    // Offline each command says so.
    t.pServer->GetConnection()->GoOffline();
    TSaveAs tOffline;
    tOffline.strAnswer = tOut.GetPath() + "/offline.cpp";
    CSaveAsSeam tSeam(tOffline);
    for (int nCommand : {20130, 20181, 20105})
      ASSERT_TRUE(RunOnRow(*pItems, "src/parser.cpp", nCommand));
    EXPECT_EQ(CountOf(LogPaneRows(), "Failed to connect to server"), 3);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(tOut.GetPath() + "/offline.cpp")));
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// "Shelved Changesets" lists the demo's shelvesets 1 and 2 of
// lead@buildhost; one without description (4, written by the test) is
// named by its client in the tree; Properties opens the view window; the
// items show lock types from the store's flags and no rename path for a
// deleted file.
TEST(HeldChangesetsGuiTest, ShelvedChangesetsListTheirRowsAndOpenForViewing)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    t.tServer.Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, time) "
                   "SELECT 4, repository_id, stream_id, 0, '', 'lead@buildhost', time FROM shelveset WHERE id = 1");
    // Shelveset 1's item a.txt gets flags 0x9; three more items beside it.
    t.tServer.Exec("UPDATE shelveset_item SET lock_flags = 9 WHERE shelveset_id = 1");
    const std::string strCopy = "INSERT INTO shelveset_item (shelveset_id, position, type, path, rename_path, "
                                "base_revision, lock_flags, mime_type, new_sha1, server_sha1) SELECT 1, ";
    const std::string strFrom = ", mime_type, new_sha1, server_sha1 FROM shelveset_item WHERE shelveset_id = 1 AND "
                                "position = 1";
    t.tServer.Exec(strCopy + "2, 1, 'b.txt', '', base_revision, 8" + strFrom);
    t.tServer.Exec(strCopy + "3, 0, 'c.txt', 'c2.txt', base_revision, 0" + strFrom);
    t.tServer.Exec(strCopy + "4, 3, 'gone.txt', 'gone2.txt', base_revision, 0" + strFrom);
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Shelved Changesets"));
    CListView* pList = ListWithRows(tPsp, 3);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Ref No", "Client", "Description", "Date"}));
    EXPECT_EQ(Column(*pList, 0), (std::vector<std::string>{"shelveset/1", "shelveset/2", "shelveset/4"}));
    EXPECT_EQ(Column(*pList, 1), (std::vector<std::string>{"lead@buildhost", "lead@buildhost", "lead@buildhost"}));
    CNode* pShelved = static_cast<CNode*>(CNodePtr(DevFactory(t)->GetShelveChangesetsNode()));
    EXPECT_EQ(TreeChildren(Tree(tPsp), pShelved),
              (std::vector<std::string>{"lead@buildhost ' [Try a longer greeting]'", "lead@buildhost ' [Move b.txt]'",
                                        "lead@buildhost"}));

    EXPECT_TRUE(EnabledOnRow(*pList, "shelveset/1", ID_PROPERTIES));
    ASSERT_TRUE(RunOnRow(*pList, "shelveset/1", ID_PROPERTIES));
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      pDlg = dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail());
      return pDlg != nullptr && pDlg->IsShownOnScreen();
    }));
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "View changeset 'shelveset/1'");
    CListView& tItems = Items(*pDlg);
    ASSERT_TRUE(WaitFor([&] { return tItems.GetItemCount() == 4; }));
    std::vector<std::string> aRows;
    for (long i = 0; i < tItems.GetItemCount(); ++i)
    {
      CNodePtr item = tItems.GetItemNode(i);
      aRows.push_back(item->GetListColTxt(CShelveChangesetItemNode::N_FILENAME_COL).utf8_string() + "|" +
                      item->GetListColTxt(CShelveChangesetItemNode::N_LOCKS_COL).utf8_string() + "|" +
                      item->GetListColTxt(CShelveChangesetItemNode::N_RENAME_COL).utf8_string());
    }
    std::sort(aRows.begin(), aRows.end());
    EXPECT_EQ(aRows, (std::vector<std::string>{"a.txt|Exclusive|", "b.txt|Pending Review|", "c.txt|Normal|c2.txt",
                                               "gone.txt|Normal|"}));
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// A shelved item's files: Save As writes the shelved bytes where the user
// chose; when the core cannot write or fetch them the log says so.
TEST(HeldChangesetsGuiTest, AShelvedItemsFileIsSavedAndViewed)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Shelved Changesets"));
    CListView* pList = ListWithRows(tPsp, 2);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(RunOnRow(*pList, "shelveset/1", ID_PROPERTIES));
    CChangesetDlg* pDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      pDlg = dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail());
      return pDlg != nullptr && pDlg->IsShownOnScreen();
    }));
    CListView& tItems = Items(*pDlg);
    ASSERT_TRUE(WaitFor([&] { return tItems.GetItemCount() == 1; }));
    CNodePtr item = tItems.GetItemNode(0);
    CCommonMenu bare(nullptr, false, false, true);
    CCommonMenu menu(nullptr, false, false, true);
    item->PopulateListMenu(menu);
    std::vector<std::string> aEntries;
    for (size_t i = bare.GetMenuItemCount(); i < menu.GetMenuItemCount(); ++i)
    {
      wxMenuItem* pItem = menu.FindItemByPosition(i);
      aEntries.push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabelText().utf8_string());
    }
    EXPECT_EQ(aEntries, (std::vector<std::string>{"Open With Default Editor", "Open With", "-", "Save As", "-"}));

    CTempDir tOut;
    TSaveAs tSave;
    tSave.strAnswer = tOut.GetPath() + "/a.txt";
    {
      CSaveAsSeam tSeam(tSave);
      ASSERT_TRUE(RunOnRow(tItems, "a.txt", 20105));
      EXPECT_EQ(tSave.strName, "a.txt");
      EXPECT_EQ(tSave.strWildcard, "*.txt");
      EXPECT_EQ(FileText(tOut.GetPath() + "/a.txt"), "a 5, and a longer greeting\n");
      // A folder that does not exist: the core cannot write there.
      tSave.strAnswer = tOut.GetPath() + "/missing/a.txt";
      ASSERT_TRUE(RunOnRow(tItems, "a.txt", 20105));
      EXPECT_EQ(CountOf(LogPaneRows(), "Failed to get shelve file date"), 1);
    }
    {
      CEditorSeam tEditor;
      ASSERT_TRUE(RunOnRow(tItems, "a.txt", 20129));
      ASSERT_EQ(EditedPaths().size(), 1u);
      EXPECT_EQ(FileText(EditedPaths()[0]), "a 5, and a longer greeting\n");
      // The shelved bytes gone from the store: the fetch fails.
      t.tServer.Exec("UPDATE shelveset_item SET new_sha1 = NULL WHERE shelveset_id = 1");
      ASSERT_TRUE(RunOnRow(tItems, "a.txt", 20129));
      EXPECT_EQ(EditedPaths().size(), 1u);
      EXPECT_EQ(CountOf(LogPaneRows(), "Failed to get shelve file data"), 1);
    }
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

namespace {

struct TShelvedCommandCase
{
  const char* pszName;
  const char* pszFlags;
  std::string strUser;
  // The owner of shelveset 1 written into the store ("" leaves it).
  std::string strOwner;
  int nCommand;
  // The script's button for the question ("" when none is asked).
  const char* pszButton;
  bool bOffered;
  // The server's shelveset 1 afterwards: "gone", or its owner.
  std::string strAfter;
  std::string strWarning;
};

void PrintTo(const TShelvedCommandCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

class ShelvedCommand : public ::testing::TestWithParam<TShelvedCommandCase>
{};

const char OWNERSHIP_FAILED[] = "Failed to remove shelved changeset ownership. See the event log for more details";

} // namespace

// Delete and Remove ownership on shelveset 1 by ann (with the right) and
// bob (without it, but the owner in one case), as the store names owners.
TEST_P(ShelvedCommand, TheServerDecidesWhoDeletesOrReleasesAShelveset)
{
  const TShelvedCommandCase& tCase = GetParam();
  RunOnDemoRepos(
    {"--repository", tCase.pszFlags, "--add-user", "bob", "--user-rights", "none"},
    [&](TDemoRepos& t) {
      CStderrCapture tErrors;
      if (!tCase.strOwner.empty())
        t.tServer.Exec("UPDATE shelveset SET owner_user_id = " + UserId(t, tCase.strOwner.c_str()) + " WHERE id = 1");
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      ASSERT_TRUE(tPsp.ClickItem("demo_dev/Shelved Changesets"));
      CListView* pList = ListWithRows(tPsp, 2);
      ASSERT_NE(pList, nullptr);
      CNodePtr shelved = pList->GetNode();
      const std::vector<std::string> aMenu = FinishedMenu(shelved->GetChildren()[0], shelved);
      EXPECT_EQ(EnabledOnRow(*pList, "shelveset/1", ID_DELETE), tCase.bOffered);
      EXPECT_EQ(Has(aMenu, "Remove ownership"), tCase.bOffered);
      EXPECT_TRUE(EnabledOnRow(*pList, "shelveset/1", ID_PROPERTIES));
      if (!tCase.bOffered)
        return;
      CModalDriver tDriver;
      TAsked tAsked;
      if (*tCase.pszButton != '\0')
        tDriver.Script({Note(tAsked), CModalDriver::Press(tCase.pszButton)});
      ASSERT_TRUE(RunOnRow(*pList, "shelveset/1", tCase.nCommand));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(tDriver.GetEntered().size(), *tCase.pszButton != '\0' ? 1u : 0u);
      if (*tCase.pszButton != '\0')
      {
        EXPECT_EQ(tAsked.strCaption, "Delete Shelved Changeset");
        EXPECT_TRUE(
          Contains(tAsked.strTexts, "Are you sure you want to delete the shelved changeset 'Try a longer greeting'?"))
          << tAsked.strTexts;
      }
      const std::string strOwner = t.tServer.Rows("SELECT owner_user_id FROM shelveset WHERE id = 1");
      const std::string strExpected =
        tCase.strAfter == "gone" ? "" : (tCase.strAfter == "0" ? "0" : UserId(t, tCase.strAfter.c_str()));
      EXPECT_EQ(strOwner, strExpected);
      if (!tCase.strWarning.empty())
      {
        EXPECT_EQ(CountOf(LogPaneRows(), tCase.strWarning), 1);
      }
      if (tCase.strAfter == "gone")
      {
        EXPECT_TRUE(WaitFor([&] { return ShownList(tPsp) != nullptr && ShownList(tPsp)->GetItemCount() == 1; }));
      }
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    tCase.strUser, "secret\n");
}

INSTANTIATE_TEST_SUITE_P(
  HeldChangesetsGuiTest, ShelvedCommand,
  ::testing::Values(
    TShelvedCommandCase{"without_the_bit", NO_DELETE_FLAGS, "ann", "", ID_DELETE, "", false, "", ""},
    TShelvedCommandCase{"delete_answered_no", RUN_FLAGS, "ann", "ann", ID_DELETE, "btnNo", true, "ann", ""},
    TShelvedCommandCase{"delete_by_the_owner", RUN_FLAGS, "bob", "bob", ID_DELETE, "btnYes", true, "gone", ""},
    TShelvedCommandCase{"release_without_the_right", RUN_FLAGS, "bob", "lead", ID_REMOVE_OWNERSHIP, "", true, "lead",
                        OWNERSHIP_FAILED},
    TShelvedCommandCase{"release_with_the_right", RUN_FLAGS, "ann", "bob", ID_REMOVE_OWNERSHIP, "", true, "0", ""}),
  [](const ::testing::TestParamInfo<TShelvedCommandCase>& tInfo) { return std::string(tInfo.param.pszName); });

// A shelveset without description is named in the delete question by its
// reference; offline the three lists show the offline page and Delete does
// nothing.
TEST(HeldChangesetsGuiTest, AnUndescribedShelvesetIsNamedByItsReferenceAndOfflineNothingIsDeleted)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    t.tServer.Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, time) "
                   "SELECT 4, repository_id, stream_id, 0, '', 'lead@buildhost', time FROM shelveset WHERE id = 1");
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("demo_dev/Shelved Changesets"));
    CListView* pList = ListWithRows(tPsp, 3);
    ASSERT_NE(pList, nullptr);
    CModalDriver tDriver;
    TAsked tAsked;
    tDriver.Script({Note(tAsked), CModalDriver::Press("btnNo")});
    ASSERT_TRUE(RunOnRow(*pList, "shelveset/4", ID_DELETE));
    EXPECT_TRUE(Contains(tAsked.strTexts, "Are you sure you want to delete the shelved changeset 'shelveset/4'?"))
      << tAsked.strTexts;

    CStreamNodeFactory* pDev = DevFactory(t);
    CNode* aLists[] = {static_cast<CNode*>(CNodePtr(pDev->GetServerCurrentChangesetsNode())),
                       static_cast<CNode*>(CNodePtr(pDev->GetReviewChangesetsNode())),
                       static_cast<CNode*>(CNodePtr(pDev->GetShelveChangesetsNode()))};
    std::vector<CNodePtr> aShown;
    for (CNode* pNode : aLists)
    {
      pNode->Refresh(0, true, false);
      ASSERT_GT(pNode->GetChildren().GetCount(), 0) << pNode->GetTreeTxt().utf8_string();
      aShown.push_back(pNode->GetChildren()[0]);
    }
    const std::string strRows = t.tServer.Rows("SELECT id FROM shelveset ORDER BY id");
    const std::string strHeld = t.tServer.Rows("SELECT id FROM current_changeset");
    t.pServer->GetConnection()->GoOffline();
    for (CNode* pNode : aLists)
    {
      pNode->Refresh(0, true, false);
      EXPECT_TRUE(pNode->IsOffline()) << pNode->GetTreeTxt().utf8_string();
      EXPECT_EQ(pNode->GetChildren().GetCount(), 0);
    }
    EXPECT_EQ(static_cast<CReviewChangesetsNode*>(aLists[1])->GetTreeTxt().utf8_string(), "Review Changesets (1)")
      << "the label keeps its count";
    // The rows the lists showed before: Delete asks nothing and deletes
    // nothing (a question would be a dialog nobody answers, which fails).
    for (CNodePtr row : aShown)
      EXPECT_TRUE(row->OnTreeCmd(ID_DELETE, CPerspectivePtr(tPsp.GetPerspective())));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(t.tServer.Rows("SELECT id FROM shelveset ORDER BY id"), strRows);
    EXPECT_EQ(t.tServer.Rows("SELECT id FROM current_changeset"), strHeld);
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace TEST
} // namespace KOLVEX
