// The history of a stream file in the full client against the local
// server: "Show &History" on demo_test's guide.txt in the Streams
// perspective opens the history window, its list of revisions, the pages
// of the selected one, the display boxes and their settings, and the
// revisions fetched for the comparison.

#include "DemoReposFixture.h"
#include "VRMConnection.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXReposNodeFactory.h"
#include "FileOpenFixture.h"
#include "TempDir.h"
#include "VROOptionsConfig.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VCMTimestamp.h"
#include "GuiHarness.h"
#include "RepositoryPspDriver.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXFloatingFrame.h"
#include "LocalServer.h"
#include "FloatingWindows.h"
#include "VWXDiff.h"
#include "VWXFileHistoryChildStreamNode.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryGenericList.h"
#include "VWXFileHistoryParentStreamNode.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXFileHistoryStreamPanel.h"
#include "VWXCommonMenu.h"
#include "VWXFrameBase.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXNotebook.h"
#include "VWXStreamFileHistoryNode.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXStreamsPsp.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "WaitFor.h"

#include "VROSubmitState.h"
#include "VRWChangeProxy.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CRepositoryPspDriver;
using TEST::TDemoRepos;
using TEST::WaitFor;

// Turns wx text into UTF-8 so that expectations can be written as plain string literals and a
// failed comparison prints readable text.
std::string Text(const wxString& strText)
{
  return strText.utf8_string();
}

// The shown list's node of the row whose first column reads so.
CNode* RowNode(CStreamsPsp* pPsp, const wchar_t* pszRow)
{
  // The cast gives null while the perspective displays some other kind of window, a history window
  // for instance. That is why callers can poll this function until the stream's file list is on
  // display.
  CListView* pList = dynamic_cast<CListView*>(pPsp->GetDisplayIWnd());
  if (pList == nullptr)
    return nullptr;
  // FindItem starts before the first row with -1 and answers -1 when no row matches, so a missing
  // row ends as null instead of as a request for a node at a negative index.
  const long nRow = pList->FindItem(-1, pszRow);
  return nRow >= 0 ? static_cast<CNode*>(pList->GetItemNode(nRow)) : nullptr;
}

// "Show &History" on guide.txt of demo_test; the window it opened.
CFileHistoryDlg* OpenGuideHistory(CRepositoryPspDriver& tPsp, const std::string& strStream = "demo_test",
                                  const wchar_t* pszFile = L"guide.txt")
{
  // The stream has to be the clicked item first, since the row looked up below belongs to whatever
  // list the perspective then displays.
  if (!tPsp.ClickItem(strStream))
    return nullptr;
  CStreamsPsp* pPsp = tPsp.GetPerspective();
  CNode* pGuide = nullptr;
  // The predicate assigns the node as it polls, so when the wait succeeds pGuide already holds the
  // row that was found. If the list or the row never appears, the caller gets null and its
  // ASSERT_NE stops the test.
  if (!WaitFor([&] { return (pGuide = RowNode(pPsp, pszFile)) != nullptr; }))
    return nullptr;
  // These are EXPECT checks because gtest's ASSERT macros return without a value and do not
  // compile in a function returning a pointer.
  EXPECT_EQ(pGuide->GetType(), NODE_TYPE_STREAM_FILE);
  // 20110 is the command of "Show &History". It is asked for its enabled state before it is run,
  // which is the order a menu follows.
  EXPECT_TRUE(pGuide->OnListUpdateUI(20110));
  EXPECT_TRUE(pGuide->OnListCmd(20110, CPerspectivePtr(pPsp)));
  CFileHistoryDlg* pDlg = nullptr;
  // The result of the wait is not needed: on a timeout pDlg stays null. The wait accepts whichever
  // history window is on display and does not check its file, so tests that open a second one tell
  // the two apart by the window's name or its history node.
  WaitFor([&] { return (pDlg = dynamic_cast<CFileHistoryDlg*>(pPsp->GetDisplayIWnd())) != nullptr; });
  return pDlg;
}

// Covers a window whose stream panel does not exist yet, which lets tests poll it in WaitFor. The
// window itself must not be null.
CFileHistoryGenericList* ListOf(CFileHistoryDlg* pDlg)
{
  return pDlg->GetStreamPanel() != nullptr ? pDlg->GetStreamPanel()->GetList() : nullptr;
}

// Finds a box by the name it has in the XRC resource. The result is null when no such control
// exists or it is no check box; unlike in ListOf, the stream panel has to exist already.
wxCheckBox* Box(CFileHistoryDlg* pDlg, const char* pszName)
{
  return wxDynamicCast(pDlg->GetStreamPanel()->FindWindow(wxXmlResource::GetXRCID(pszName)), wxCheckBox);
}

// A click on the box: its state turns and its handlers run.
void Tick(wxCheckBox* pBox, bool bState)
{
  // SetValue changes the state without sending an event, so the event is built by hand below. The
  // state goes first, so a handler that reads the box rather than the event sees the new value.
  pBox->SetValue(bState);
  wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
  event.SetEventObject(pBox);
  // wxCommandEvent::IsChecked reads this integer, so it has to agree with the state just given to
  // the box.
  event.SetInt(bState ? 1 : 0);
  pBox->GetEventHandler()->ProcessEvent(event);
}

// Selects only the list's row of that revision, as a click does.
void SelectRevision(CFileHistoryGenericList* pList, const char* pszRevision)
{
  // Every row is cleared first, because the list allows several selected rows and an earlier one
  // left selected would turn the result into a multiple selection.
  for (long n = 0; n < pList->GetItemCount(); ++n)
    pList->SetItemState(n, 0, wxLIST_STATE_SELECTED);
  // Rows of parent and child streams are passed over by their node type. A revision number that no
  // row shows leaves the list with nothing selected, and no failure is reported here.
  for (long n = 0; n < pList->GetItemCount(); ++n)
    if (Text(pList->GetItemText(n, CStreamFileHistoryNode::N_COL_REV)) == pszRevision &&
        pList->GetItemNode(n).GetType() == NODE_TYPE_FILE_HISTORY_REV)
      pList->SetItemState(n, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  // Events queued by the selection changes run now, so a test can read the window's pages as soon
  // as this returns.
  wxTheApp->ProcessPendingEvents();
}

// Picks the page by its visible label, so tests do not depend on page order. A label that no page
// has leaves the current page selected, which is why tests assert ShowDiffs or ShowIntegrations
// afterwards.
void ShowPage(CFileHistoryDlg* pDlg, const wchar_t* pszPage)
{
  wxBookCtrlBase* pBook = pDlg->GetNotebook();
  // SetSelection, unlike ChangeSelection, sends the page change events, so the window's own
  // handlers take part in the switch.
  for (size_t n = 0; n < pBook->GetPageCount(); ++n)
    if (pBook->GetPageText(n) == pszPage)
      pBook->SetSelection(n);
  wxTheApp->ProcessPendingEvents();
}

// One side of the comparison, a line break after each line.
std::string DiffSide(CDiff* pDiff, bool bRight)
{
  // Either the text window or its control may be absent. The marker text returned then differs
  // from an empty side, so a test expecting "" fails instead of passing for want of a comparison.
  CTextDiffCtrl* pCtrl = pDiff->GetTextDiffWnd() != nullptr ? pDiff->GetTextDiffWnd()->GetDiffCtrl() : nullptr;
  if (pCtrl == nullptr)
    return "<no text diff>";
  std::string strSide;
  for (unsigned int nRow = 0; nRow < pCtrl->GetNumberOfLines(); ++nRow)
  {
    // Filled in by the call because its signature asks for it; the line number is not used here.
    int nLine = 0;
    VCM::CString strText;
    if (bRight)
      pCtrl->GetDiffData().GetLineInfo2(nRow, nLine, strText);
    else
      pCtrl->GetDiffData().GetLineInfo1(nRow, nLine, strText);
    // A row with no text on this side adds nothing. Such rows pad a side against lines that exist
    // only on the other one, but blank lines of the file vanish by the same test, so the result
    // suits searching and emptiness checks, not a byte comparison.
    if (!strText.empty())
      strSide += strText.ToUTF8String() + "\n";
  }
  return strSide;
}

// The window's files under the application's temporary folder: the
// fetched copies of the file, and the empty stand-ins of "no revision".
int TempCopies(const char* pszName)
{
  const wxString strTemp = CApplication::GetInstance()->GetTempDirPath();
  wxArrayString aFiles;
  // GetAllFiles descends into subfolders because wxDIR_DIRS is set. Without wxDIR_HIDDEN in the
  // flags, hidden files do not enter the count.
  wxDir::GetAllFiles(strTemp, &aFiles, wxString(), wxDIR_FILES | wxDIR_DIRS);
  // A file counts once even if both conditions hold. The slash put before the name makes it match
  // a whole file name: "x/guide.txt" counts for "guide.txt", "x/myguide.txt" does not.
  int nCount = 0;
  for (const wxString& strFile : aFiles)
    if (strFile.EndsWith(wxString(L"/") + wxString::FromUTF8(pszName)) || strFile.AfterLast(L'/').StartsWith(L"kvx-"))
      ++nCount;
  return nCount;
}

// Builds a history record in memory, with no server behind it. Tests vary the kind (1 for a
// revision, 2 for a parent stream, 4 for a child stream), the revision, the change type and the
// path; the fixed fields reappear literally in their expectations.
VRO::THistoryItem Entry(uint32_t nKind, uint32_t nRevision, uint16_t nChangeType, const wchar_t* pszPath)
{
  VRO::THistoryItem item;
  item.nKind = nKind;
  item.nStreamID = 3;
  item.nRevision = nRevision;
  item.pszChangeID = L"demo_test/7";
  item.strDescription = L"Fix the title";
  item.strUser = L"ann";
  // The rows test formats this same number for its expected date column, so the two have to be
  // changed together.
  item.nTime = 1716199200;
  item.strMIMEType = L"text/plain";
  item.nChangeType = nChangeType;
  item.strPath = pszPath;
  return item;
}

// The rows alone, without a window: each change's picture, the columns of
// a revision, and the plain rows of parent and child streams.
TEST(StreamFileHistoryGuiTest, RowsPictureTheChangeAndShowTheirColumns)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    const VCM::CFilePath file(wxString(L"docs/guide.txt"));
    // Pairs a change type with the picture its row must show, the same one in the tree and in the
    // list. Types 5 and 6 are not covered. In the window test below, the first revision's 14 and
    // the later revisions' 16 match the entries for types 0 and 1.
    const struct
    {
      uint16_t nChangeType;
      int nImage;
    } aImages[] = {{0, 14}, {1, 16}, {2, 21}, {3, 15}, {4, 22}, {7, 13}};
    for (const auto& row : aImages)
    {
      // The node factory is null: the pictures and columns checked here come from the record and
      // the file path alone.
      CFileHistoryRevNode rev(nullptr, 9, file, Entry(1, 2, row.nChangeType, L"docs/guide.txt"));
      EXPECT_EQ(static_cast<int>(rev.GetTreeImage(false)), row.nImage) << "change type " << row.nChangeType;
      EXPECT_EQ(static_cast<int>(rev.GetListImage(false)), row.nImage) << "change type " << row.nChangeType;
    }

    CFileHistoryRevNode rev(nullptr, 9, file, Entry(1, 3, 1, L"docs/guide.txt"));
    std::string strColumns;
    // Columns 0 to 5 are the six that the list has headers for. Column 6 lies beyond them and must
    // give empty text, which is why the expected string ends in two bars: one closes "text/plain",
    // the other closes the empty column.
    for (int c = 0; c <= 6; ++c)
      strColumns += rev.GetListColTxt(c).ToUTF8String() + "|";
    // The expected date goes through the same local formatting as the row, so the test does not
    // depend on the machine's time zone. The check that it is not empty keeps two empty dates from
    // passing as equal.
    const std::string strDate =
      VCM::CTimestamp(static_cast<int64_t>(1716199200)).Format(wxDateTime::Local).ToUTF8String();
    EXPECT_EQ(strColumns, "demo_test/7|3|ann|" + strDate + "|docs/guide.txt|text/plain||");
    EXPECT_FALSE(strDate.empty());
    EXPECT_EQ(rev.GetToolTip(), VCM::CString(L"Fix the title"));
    EXPECT_EQ(rev.GetName(), VCM::CString(L"demo_test/7"));
    // A record without a path: revision 1 shows the file's, others nothing.
    EXPECT_EQ(CFileHistoryRevNode(nullptr, 9, file, Entry(1, 3, 1, L"")).GetListColTxt(4), VCM::CString());
    // The path shown here is the one passed to the constructor as the file, since the record's own
    // is empty.
    EXPECT_EQ(CFileHistoryRevNode(nullptr, 9, file, Entry(1, 1, 0, L"")).GetListColTxt(4),
              VCM::CString(L"docs/guide.txt"));

    // Both records carry a revision, user, date, path and type like the one above, so the empty
    // columns expected below show that stream rows leave this data out on purpose of their kind,
    // not for lack of it.
    CFileHistoryParentStreamNode parent(nullptr, 9, file, Entry(2, 4, 1, L"docs/guide.txt"));
    CFileHistoryChildStreamNode child(nullptr, 9, file, Entry(4, 4, 1, L"docs/guide.txt"));
    for (CFileHistoryBaseNode* pRow : {static_cast<CFileHistoryBaseNode*>(&parent), static_cast<CFileHistoryBaseNode*>(&child)})
    {
      // Six columns are joined: the name with its bar, then five empty columns with a bar each,
      // which gives the six bars of the expected text.
      std::string strRow;
      for (int c = 0; c <= 5; ++c)
        strRow += pRow->GetListColTxt(c).ToUTF8String() + "|";
      EXPECT_EQ(strRow, "demo_test/7||||||") << pRow->GetType();
      EXPECT_EQ(static_cast<int>(pRow->GetTreeImage(false)), 31);
      // The colour comes back through a reference to a pointer, so both the returned flag and the
      // pointer are asserted before it is read.
      wxColour* pColour = nullptr;
      ASSERT_TRUE(pRow->GetListItemColour(pColour));
      ASSERT_NE(pColour, nullptr);
      EXPECT_EQ(Text(pColour->GetAsString(wxC2S_CSS_SYNTAX)), "rgb(191, 216, 216)");
    }
    EXPECT_EQ(parent.GetType(), NODE_TYPE_FILE_HISTORY_PARENT_STREAM);
    EXPECT_EQ(child.GetType(), NODE_TYPE_FILE_HISTORY_CHILD_STREAM);
    wxColour* pNone = nullptr;
    EXPECT_FALSE(rev.GetListItemColour(pNone)) << "revisions keep the list's own background";
  });
}

// Walks one window from opening to reopening: its tab, pages, headers, rows, pictures and
// selection, then what a second opening shares with the first. Later steps build on the selection
// left by earlier ones, so their order matters.
TEST(StreamFileHistoryGuiTest, ShowHistoryOpensTheWindowOfTheFilesRevisions)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    CStreamsPsp* pPsp = tPsp.GetPerspective();
    // The window can exist before it is laid out and visible, so the wait covers the list as well
    // as the dialog.
    EXPECT_TRUE(WaitFor([&] { return pDlg->IsShownOnScreen() && ListOf(pDlg) != nullptr && ListOf(pDlg)->IsShownOnScreen(); }));
    EXPECT_EQ(pDlg->GetWndType(), IWndDetail::WND_TYPE_FILE_HISTORY);
    EXPECT_EQ(pDlg->GetBackgroundColour(), GetMainFrameBase()->GetThemeBackgroundColour());
    CNotebook* pTabs = pPsp->GetNotebook();
    const int nTab = pTabs->GetPageIndex(pDlg);
    ASSERT_NE(nTab, wxNOT_FOUND);
    EXPECT_EQ(Text(pTabs->GetPageText(nTab)), "History of 'guide.txt'");
    CNodePtr history = pPsp->GetDisplayNode();
    // Asserted before the handle is used as a history node; the checks that follow dereference it.
    ASSERT_EQ(history.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    EXPECT_EQ(history->GetTabImage(true), RowNode(pPsp, L"guide.txt") != nullptr
                                            ? RowNode(pPsp, L"guide.txt")->GetTreeImage(false)
                                            : history->GetTabImage(true));

    // The Description page, selected, shows the newest revision's.
    wxBookCtrlBase* pBook = pDlg->GetNotebook();
    ASSERT_EQ(pBook->GetPageCount(), 3u);
    EXPECT_EQ(Text(pBook->GetPageText(0)) + "|" + Text(pBook->GetPageText(1)) + "|" + Text(pBook->GetPageText(2)),
              "Description|Differences|Integrations");
    EXPECT_TRUE(pDlg->ShowDescription());
    // The test has selected nothing yet, so this text shows that the window selects the newest
    // revision by itself as it opens.
    EXPECT_EQ(Text(pDlg->GetDescriptionCtrl()->GetValue()), "Reword the workspace lines");

    CFileHistoryGenericList* pList = ListOf(pDlg);
    ASSERT_NE(pList, nullptr);
    std::string strHeaders;
    for (int c = 0; c < pList->GetColumnCount(); ++c)
    {
      wxListItem column;
      // GetColumn fills in just the fields named by the mask, so without it the header text would
      // stay empty.
      column.SetMask(wxLIST_MASK_TEXT);
      pList->GetColumn(c, column);
      strHeaders += Text(column.GetText()) + "|";
    }
    EXPECT_EQ(strHeaders, "Changeset|Rev|User|Date|Path|File Type|");
    std::vector<std::string> aRows;
    for (long n = 0; n < pList->GetItemCount(); ++n)
      aRows.push_back(Text(pList->GetItemText(n, CStreamFileHistoryNode::N_COL_REV)) + " " +
                      Text(pList->GetItemText(n, CStreamFileHistoryNode::N_COL_PATH)) + " " +
                      Text(pList->GetItemText(n, CStreamFileHistoryNode::N_COL_FILETYPE)));
    // The list runs from the newest revision to the oldest, so row 0 is revision 6 and row 5 is
    // revision 1.
    EXPECT_EQ(aRows, (std::vector<std::string>{"6 guide.txt text/plain", "5 guide.txt text/plain",
                                               "4 guide.txt text/plain", "3 guide.txt text/plain",
                                               "2 guide.txt text/plain", "1 guide.txt text/plain"}));
    ASSERT_EQ(pList->GetItemCount(), 6);
    EXPECT_EQ(Text(pList->GetItemText(0, CStreamFileHistoryNode::N_COL_DATE)),
              VCM::CTimestamp(static_cast<int64_t>(1733220000)).Format(wxDateTime::Local).ToUTF8String());
    std::string strImages;
    // Joined into one string, a wrong picture shows its position in the failure message.
    for (long n = 0; n < pList->GetItemCount(); ++n)
      strImages += std::to_string(static_cast<int>(pList->GetItemNode(n)->GetListImage(false))) + " ";
    EXPECT_EQ(strImages, "16 16 16 16 16 14 ") << "the first revision added the file";
    EXPECT_EQ(pList->GetSelectedItemCount(), 1) << "the newest revision is selected";
    EXPECT_TRUE(pList->GetItemState(0, wxLIST_STATE_SELECTED) != 0);

    // Another selection shows its own description; two rows show none.
    SelectRevision(pList, "3");
    EXPECT_EQ(Text(pDlg->GetDescriptionCtrl()->GetValue()), "Fix the title");
    EXPECT_TRUE(pDlg->GetDescriptionCtrl()->IsEnabled());
    // Row 0 joins revision 3 in the selection, because nothing is cleared here. With two rows
    // selected there is no single description to show.
    pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTheApp->ProcessPendingEvents();
    // Called directly so that the pages are brought up to date now, whatever handling of the
    // selection change is still deferred.
    pList->DoRevSelectChanged();
    EXPECT_EQ(Text(pDlg->GetDescriptionCtrl()->GetValue()), "");
    EXPECT_FALSE(pDlg->GetDescriptionCtrl()->IsEnabled());

    // A second opening: another window over the same node and rows.
    // (The first window may be gone and the new one made where it was:
    // its name tells them apart.)
    VCM::CArray<CNodePtr> aFirstRows = history->GetChildren();
    // The name serves as a marker on this window. Comparing addresses would prove nothing, since a
    // new window may be allocated where the old one was.
    pDlg->SetName(L"first history window");
    CFileHistoryDlg* pSecond = OpenGuideHistory(tPsp);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(Text(pSecond->GetName()), "first history window") << "a new window";
    // Node pointers are compared, not texts: reopening must find the same history node, and the
    // loop below asks the same of each of its rows.
    EXPECT_EQ(static_cast<CNode*>(pPsp->GetDisplayNode()), static_cast<CNode*>(history));
    ASSERT_EQ(history->GetChildren().GetCount(), aFirstRows.GetCount());
    for (int n = 0; n < aFirstRows.GetCount(); ++n)
      EXPECT_EQ(static_cast<CNode*>(history->GetChildren()[n]), static_cast<CNode*>(aFirstRows[n]));
  });
}

// Takes the command through the tree of a stream with deleted files shown, instead of through the
// perspective's list. The perspective here merely records the node it is given, so the test makes
// the window itself and has to destroy it.
TEST(StreamFileHistoryGuiTest, ADeletedFilesHistoryOpensTheSameWindow)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Set before the refresh below, so that the children built by it include the deleted files.
    VRO::COptionsConfig().SetShowDeletedMappingItems(true);
    CNode* pRelease = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(5u));
    ASSERT_NE(pRelease, nullptr);
    pRelease->Refresh(0, true, false);
    CNode* pRetired = nullptr;
    // Type and name are both needed: the type alone would accept another deleted file, the name
    // alone a file that still exists.
    for (int n = 0; n < pRelease->GetChildren().GetCount(); ++n)
      if (pRelease->GetChildren()[n].GetType() == NODE_TYPE_STREAM_DEL_FILE &&
          pRelease->GetChildren()[n]->GetTreeTxt() == VCM::CString(L"retired.txt"))
        pRetired = static_cast<CNode*>(pRelease->GetChildren()[n]);
    ASSERT_NE(pRetired, nullptr);
    TEST::CRecordingPerspective tPerspective;
    EXPECT_TRUE(pRetired->OnTreeCmd(20110, CPerspectivePtr(&tPerspective)));
    CNode* pHistory = static_cast<CNode*>(tPerspective.lastWindow);
    ASSERT_NE(pHistory, nullptr);
    ASSERT_EQ(pHistory->GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    EXPECT_EQ(pHistory->GetName(), VCM::CString(L"History of 'retired.txt'"));
    // With the empty perspective and no parent window, the history node must still be able to
    // create its window.
    IWndDetail* pWnd = pHistory->GetDisplayWnd(CPerspectivePtr(), nullptr, 0);
    CFileHistoryDlg* pDlg = dynamic_cast<CFileHistoryDlg*>(pWnd);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetWndType(), IWndDetail::WND_TYPE_FILE_HISTORY);
    ASSERT_NE(ListOf(pDlg), nullptr);
    // The exact number of revisions is not what this test is about; one row is enough to show that
    // a deleted file still has a history.
    EXPECT_GE(ListOf(pDlg)->GetItemCount(), 1);
    EXPECT_FALSE(Text(pDlg->GetDescriptionCtrl()->GetValue()).empty()) << "its newest revision's description";
    // No notebook took this window over, so nobody else would remove it.
    pDlg->Destroy();
  });
}

// Follows the comparison through one, two and no earlier revisions, then counts the temporary
// files behind it. DiffSide reads the two sides as text, with the earlier revision on the left.
TEST(StreamFileHistoryGuiTest, TheDifferencesPageShowsTheChangeOfTheSelectedRevision)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    CFileHistoryGenericList* pList = ListOf(pDlg);
    ASSERT_NE(pList, nullptr);

    // Shown at once for the selected revision 6: 5 on the left.
    ShowPage(pDlg, L"Differences");
    ASSERT_TRUE(pDlg->ShowDiffs());
    // Both sides are read before they are judged. The new wording must be on the right and missing
    // on the left, and the old wording on the left; looking at one side alone would not notice
    // swapped sides.
    const std::string strLeft6 = DiffSide(pDlg->GetDiff(), false);
    const std::string strRight6 = DiffSide(pDlg->GetDiff(), true);
    EXPECT_NE(strRight6.find("You edit the files of a workspace on disk.\n"), std::string::npos) << strRight6;
    EXPECT_EQ(strLeft6.find("You edit the files of a workspace on disk.\n"), std::string::npos) << strLeft6;
    EXPECT_NE(strLeft6.find("You edit files in a workspace.\n"), std::string::npos) << strLeft6;

    // Revision 3 against 2: the title it fixed.
    SelectRevision(pList, "3");
    // No page switch is needed here: while the Differences page is shown, a new selection refills
    // it.
    EXPECT_NE(DiffSide(pDlg->GetDiff(), false).find("The demo guide\n"), std::string::npos);
    EXPECT_NE(DiffSide(pDlg->GetDiff(), true).find("The guide to the demo\n"), std::string::npos);

    // Two rows selected: no change of either stays on the page.
    SelectRevision(pList, "5");
    // Proves that the page had content before the second row is added, so the emptiness checked
    // next is an effect of the double selection.
    ASSERT_NE(DiffSide(pDlg->GetDiff(), true), "");
    pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTheApp->ProcessPendingEvents();
    pList->DoRevSelectChanged();
    // The joined string is empty only if both sides are.
    EXPECT_EQ(DiffSide(pDlg->GetDiff(), false) + DiffSide(pDlg->GetDiff(), true), "");

    // Revision 1 added every line: its earlier side is empty.
    SelectRevision(pList, "1");
    // An empty left side could also come from a failed comparison, which the next check on the
    // right side's text rules out.
    EXPECT_EQ(DiffSide(pDlg->GetDiff(), false), "");
    EXPECT_NE(DiffSide(pDlg->GetDiff(), true).find("The demo guide\n"), std::string::npos);

    // Only the pair on show stays in the temporary folder, and the window
    // takes it along as it goes.
    for (const char* pszRevision : {"6", "5", "4", "3", "2", "1", "2", "3", "4", "5", "6", "5", "4", "3", "2", "1",
                                    "2", "3", "4", "5"})
    {
      // The walk goes 6 down to 1, up to 6, down to 1 and up to 5, so revisions are fetched again
      // and copies that were not removed would add up past two.
      SelectRevision(pList, pszRevision);
      EXPECT_LE(TempCopies("guide.txt"), 2) << pszRevision;
    }
    // The walk ended on revision 5, whose comparison needs 4 and 5 and nothing else.
    EXPECT_EQ(TempCopies("guide.txt"), 2) << "revisions 4 and 5";
    // Closing the tab is what should remove the last pair. The removal is waited for, as a closed
    // window need not be destroyed at once.
    ASSERT_TRUE(tPsp.MiddleClickSelectedTab());
    EXPECT_TRUE(WaitFor([] { return TempCopies("guide.txt") == 0; }));
  });
}

// The server is started with an option under which the fetch for the comparison is refused.
// Revision 6 is the one named in the message because it is selected when the window opens.
TEST(StreamFileHistoryGuiTest, ARefusedRevisionSaysWhichAndLeavesThePageEmpty)
{
  TEST::RunOnDemoRepos({"--force-answer", "1:68:1"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    ShowPage(pDlg, L"Differences");
    ASSERT_TRUE(pDlg->ShowDiffs());
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to get Revision 6"), aRows.end())
      << ::testing::PrintToString(aRows);
    // Neither half of the pair may stay on show, since one side alone would read as a file that
    // was wholly added or removed.
    EXPECT_EQ(DiffSide(pDlg->GetDiff(), false) + DiffSide(pDlg->GetDiff(), true), "");
    EXPECT_EQ(TempCopies("guide.txt"), 0) << "nothing of the refused fetch stays";
  });
}

// The list is gathered anew on each call, so tests can poll it while windows open and close.
std::vector<CChangesetDlg*> FloatingChangesetDlgs()
{
  return TEST::FloatingWindowsOf<CChangesetDlg>();
}

// The command as the row's menu sends it to the list.
void SendToList(CFileHistoryGenericList* pList, int nCommand)
{
  // ProcessEvent runs the handler before it returns, but what the handler starts may finish later.
  // Callers therefore turn the event loop before they look for a window.
  wxCommandEvent event(wxEVT_MENU, nCommand);
  event.SetEventObject(pList);
  pList->GetEventHandler()->ProcessEvent(event);
}

CFileHistoryRevNode* SelectedRevision(CFileHistoryGenericList* pList)
{
  // Starting from -1 gives the first selected row, or -1 when there is none. The final cast gives
  // null for a parent or child stream's row, so callers get a revision or nothing.
  const long nRow = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  CNode* pNode = nRow >= 0 ? static_cast<CNode*>(pList->GetItemNode(nRow)) : nullptr;
  return dynamic_cast<CFileHistoryRevNode*>(pNode);
}

// The stream's guide.txt history opened from the Streams perspective and
// only that revision's row selected in its list; null when a step failed.
CFileHistoryRevNode* OpenGuideRevision(CRepositoryPspDriver& tPsp, const std::string& strStream,
                                       const char* pszRevision, CFileHistoryGenericList*& pList)
{
  // The list is handed back through pList even when the revision is not found, so a non-null pList
  // is no sign of success; the returned node is.
  CFileHistoryDlg* pDlg = tPsp.IsReady() ? OpenGuideHistory(tPsp, strStream) : nullptr;
  pList = pDlg != nullptr ? ListOf(pDlg) : nullptr;
  if (pList == nullptr)
    return nullptr;
  SelectRevision(pList, pszRevision);
  return SelectedRevision(pList);
}

// demo_test holds 100,000 changesets besides the guide's: the one shown is
// still asked for alone.
TEST(StreamFileHistoryGuiTest, ShowChangesetOpensTheRevisionsChangesetInAFrameOfItsOwn)
{
  TEST::RunOnDemoRepos({"--seed-changesets", "3:100000:1"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    CFileHistoryGenericList* pList = nullptr;
    CFileHistoryRevNode* pRev4 = OpenGuideRevision(tPsp, "demo_test", "4", pList);
    ASSERT_NE(pRev4, nullptr);
    // A copy of the record, used further down as the template for the two altered ones.
    const VRO::THistoryItem item = pRev4->GetRecord();
    ASSERT_FALSE(item.pszChangeID.empty());

    // Reads the server's log afresh and counts the requests for submitted changesets. The log
    // keeps growing, so the test takes the difference of two counts instead of an absolute number.
    const auto fnChangesetCalls = [&] {
      const std::string strLog = t.tServer.Log();
      int nCalls = 0;
      for (size_t n = strLog.find("submitted changesets of stream"); n != std::string::npos;
           n = strLog.find("submitted changesets of stream", n + 1))
        ++nCalls;
      return nCalls;
    };
    // Counted after the history is open, so requests made while opening it are left out.
    const int nCallsBefore = fnChangesetCalls();
    SendToList(pList, 20268);
    std::vector<CChangesetDlg*> aDlgs;
    ASSERT_TRUE(TEST::IdleUntil(
      [&] {
        aDlgs = FloatingChangesetDlgs();
        // The size is tested first, which keeps aDlgs[0] from being read while the vector is still
        // empty.
        return aDlgs.size() == 1 && aDlgs[0]->IsShownOnScreen();
      },
      10000))
      << "one floating frame with the changeset's window";
    EXPECT_EQ(Text(aDlgs[0]->GetTitle()), "View changeset '" + Text(item.pszChangeID) + "'");
    // The changeset is asked for alone (kind 5, of no stream), not found in
    // a walk of the stream's.
    EXPECT_EQ(fnChangesetCalls() - nCallsBefore, 1) << t.tServer.Log();
    const std::string strLog = t.tServer.Log();
    // The last matching entry belongs to the command, as the count above has shown exactly one new
    // request.
    const size_t nLast = strLog.rfind("submitted changesets of stream");
    ASSERT_NE(nLast, std::string::npos);
    // 39 is the length of "submitted changesets of stream 0 kind 5", so just that much of the log
    // entry is compared and whatever follows it is ignored.
    EXPECT_EQ(strLog.compare(nLast, 39, "submitted changesets of stream 0 kind 5"), 0)
      << strLog.substr(nLast, 60);
    // Closed at once: the window may still be making its first item's
    // window, whose wait for the server turns the event loop.
    for (wxWindow* pTop : wxTopLevelWindows)
      if (dynamic_cast<CFloatingFrame*>(pTop) != nullptr)
        pTop->Close(true);
    // Later steps expect no changeset window at all, so this one has to be gone before they start.
    ASSERT_TRUE(TEST::IdleUntil([&] { return FloatingChangesetDlgs().empty(); }, 10000));

    // A record naming a changeset the stream does not hold under that
    // name, or a number no changeset has: no window, the name said.
    const struct
    {
      const wchar_t* pszName;
      uint32_t nNumber;
    } aCases[] = {{L"no such changeset", item.nChangesetID}, {item.pszChangeID.wc_str(), 999999u}};
    // The first case has a real number under a wrong name, the second the real name with a number
    // that no changeset has. Neither may open a window, so name and number must both fit.
    for (const auto& row : aCases)
    {
      VRO::THistoryItem other = item;
      other.pszChangeID = row.pszName;
      other.nChangesetID = row.nNumber;
      // Built with the real row's factory, file and path, so that the record is all that differs
      // from a row that works. The node lives on the stack, and the events its command may queue
      // are run below while it still exists.
      CFileHistoryRevNode stray(dynamic_cast<CStreamNodeFactory*>(pRev4->GetNodeFactory()), pRev4->GetFileID(),
                                pRev4->GetPath(), other);
      EXPECT_TRUE(stray.OnTreeCmd(20268, CPerspectivePtr(tPsp.GetPerspective())));
      // The absence of a window cannot be waited for, so the loop gets a fixed number of turns in
      // which a wrong window would have time to appear.
      for (int i = 0; i < 20; ++i)
        wxYield();
      EXPECT_TRUE(FloatingChangesetDlgs().empty()) << row.nNumber;
      const std::string strSaid = "Failed to enumerate changeset '" + Text(row.pszName) + "'";
      const std::vector<std::string> aRows = TEST::LogPaneRows();
      EXPECT_NE(std::find(aRows.begin(), aRows.end(), strSaid), aRows.end()) << ::testing::PrintToString(aRows);
    }

    // Offline the command says so and opens nothing.
    t.pServer->GetConnection()->GoOffline();
    SelectRevision(pList, "4");
    SendToList(pList, 20268);
    for (int i = 0; i < 20; ++i)
      wxYield();
    EXPECT_TRUE(FloatingChangesetDlgs().empty());
  });
}

// The server sends a text along with the history. It must not displace any of the six rows, and it
// must appear exactly once, in a box with a single OK button.
TEST(StreamFileHistoryGuiTest, TheServersMessageFollowsTheRowsInOneBox)
{
  TEST::RunOnDemoRepos({"--history-message", "Older revisions are archived"}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    // Cleared just before the history is opened, so that the boxes compared below come from the
    // opening and not from the client's start.
    TEST::CProbe::Record().aMessageBoxes.clear();
    TEST::CProbe::Record().aMessageStyles.clear();
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    ASSERT_NE(ListOf(pDlg), nullptr);
    EXPECT_EQ(ListOf(pDlg)->GetItemCount(), 6);
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{"Older revisions are archived"});
    ASSERT_EQ(TEST::CProbe::Record().aMessageStyles.size(), 1u);
    // The mask drops the icon and other style bits and keeps the buttons, so the comparison fails
    // if Cancel or Yes and No were offered too.
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles[0] & (wxOK | wxCANCEL | wxYES_NO), wxOK);
  });
}

// The history is first opened online and then refreshed offline, so its empty list is shown to be
// the work of the refresh and not of a history that never loaded.
TEST(StreamFileHistoryGuiTest, OfflineTheHistoryListsNothingAndSaysNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    CNodePtr history = tPsp.GetPerspective()->GetDisplayNode();
    ASSERT_EQ(history->GetChildren().GetCount(), 6);
    // Taken before the connection goes down. An equal count afterwards means that neither going
    // offline nor the refresh wrote to the log.
    const size_t nLogRows = TEST::LogPaneRows().size();
    TEST::CProbe::Record().aMessageBoxes.clear();
    t.pServer->GetConnection()->GoOffline();
    history->Refresh(0, true, false);
    EXPECT_TRUE(history->IsOffline());
    EXPECT_EQ(history->GetChildren().GetCount(), 0);
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(TEST::LogPaneRows().size(), nLogRows) << ::testing::PrintToString(TEST::LogPaneRows());
  });
}

// Follows the three boxes from their defaults through the stored settings to the next window. The
// box states are cumulative, so the expected numbers depend on the order of the ticks.
TEST(StreamFileHistoryGuiTest, TheBoxesStartFromTheSettingsAndStoreTheirStates)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
    ASSERT_NE(pDlg, nullptr);
    wxCheckBox* pParents = Box(pDlg, "chkParent");
    wxCheckBox* pChildren = Box(pDlg, "chkChild");
    wxCheckBox* pMove = Box(pDlg, "chkMoveToFirstDifference");
    ASSERT_TRUE(pParents != nullptr && pChildren != nullptr && pMove != nullptr);
    EXPECT_EQ(Text(pParents->GetLabel()), "Show parent streams");
    EXPECT_EQ(Text(pChildren->GetLabel()), "Show child streams");
    EXPECT_EQ(Text(pMove->GetLabel()), "Move to first difference");
    // Nothing stored yet.
    EXPECT_FALSE(pParents->GetValue());
    // With nothing stored, both stream boxes start off and the move box starts on.
    EXPECT_FALSE(pChildren->GetValue());
    EXPECT_TRUE(pMove->GetValue());
    EXPECT_TRUE(pDlg->GetStreamPanel()->MoveToFirstDifference());

    CNodePtr history = tPsp.GetPerspective()->GetDisplayNode();
    ASSERT_EQ(history.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    // The static cast relies on the node type asserted just before it.
    CStreamFileHistoryNode* pHistory = static_cast<CStreamFileHistoryNode*>(static_cast<CNode*>(history));
    Tick(pParents, true);
    // The options are bits: 2 for parent streams and 4 for child streams. Ticking both gives 2 + 4
    // = 6, and unticking the parents near the end of this test leaves 6 - 2 = 4.
    EXPECT_EQ(pHistory->GetDisplayOptions(), 2u);
    Tick(pChildren, true);
    EXPECT_EQ(pHistory->GetDisplayOptions(), 6u);
    // Stored under a key of its own; the stream options read from the settings below are still 6
    // after this tick.
    Tick(pMove, false);
    EXPECT_FALSE(pDlg->GetStreamPanel()->MoveToFirstDifference());
    const std::string strSettings = TEST::DialogSettingsText();
    // The configuration file writes the blank in a group name with a backslash before it, so the
    // group "File History" has to be searched for in that form.
    EXPECT_NE(strSettings.find("[Dlgs/File\\ History]"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("StreamDisplayOptions=6"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("MoveToFirstDifference=0"), std::string::npos) << strSettings;

    // The next window starts from what was stored.
    pDlg->SetName(L"first history window");
    CFileHistoryDlg* pNext = OpenGuideHistory(tPsp);
    ASSERT_NE(pNext, nullptr);
    // Without this check the first window could be mistaken for the next one, and its boxes would
    // agree with the settings for no better reason than that they were just ticked.
    ASSERT_NE(Text(pNext->GetName()), "first history window") << "a new window";
    EXPECT_TRUE(Box(pNext, "chkParent")->GetValue());
    EXPECT_TRUE(Box(pNext, "chkChild")->GetValue());
    EXPECT_FALSE(Box(pNext, "chkMoveToFirstDifference")->GetValue());
    Tick(Box(pNext, "chkParent"), false);
    EXPECT_EQ(pHistory->GetDisplayOptions(), 4u);
    EXPECT_NE(TEST::DialogSettingsText().find("StreamDisplayOptions=4"), std::string::npos);
  });
}

// The rows of other streams a history shows: "<type>:<name>" each, in the
// list's order, with the look every such row has.
std::vector<std::string> StreamRows(CFileHistoryDlg* pDlg, CNodePtr history)
{
  // Besides collecting the rows it checks them, so each caller also tests the row order, picture
  // and background. Revision rows are left out, which makes an empty result mean that the history
  // shows no other stream.
  std::vector<std::string> aRows;
  CFileHistoryGenericList* pList = ListOf(pDlg);
  // The list follows the refreshed node once its events are handled.
  EXPECT_TRUE(WaitFor([&] { return pList->GetItemCount() == history->GetChildren().GetCount(); }))
    << pList->GetItemCount() << " items for " << history->GetChildren().GetCount() << " rows";
  // Bounded by both counts: the wait above merely records a failure when they differ, and the loop
  // must not run past the shorter one.
  for (int n = 0; n < history->GetChildren().GetCount() && n < pList->GetItemCount(); ++n)
    EXPECT_EQ(Text(pList->GetItemText(n, 0)), Text(history->GetChildren()[n]->GetListColTxt(0)))
      << "row " << n << " in the node's order";
  for (int n = 0; n < history->GetChildren().GetCount(); ++n)
  {
    CNodePtr row = history->GetChildren()[n];
    if (row.GetType() == NODE_TYPE_FILE_HISTORY_REV)
      continue;
    // For example "118:demo" for a parent stream's row and "119:demo_test" for a child's.
    aRows.push_back(std::to_string(row.GetType()) + ":" + Text(row->GetListColTxt(0)));
    wxListItem item;
    // GetItem looks up the row by this id and fills in only what the mask asks for, here the
    // picture.
    item.SetId(n);
    item.SetMask(wxLIST_MASK_IMAGE);
    EXPECT_TRUE(pList->GetItem(item));
    // The same picture and colour that the windowless rows test expects of the nodes, checked here
    // on the list's items.
    EXPECT_EQ(item.GetImage(), 31) << aRows.back();
    EXPECT_EQ(pList->GetItemBackgroundColour(n), wxColour(191, 216, 216)) << aRows.back();
  }
  return aRows;
}

// An --import folder holding a guide.txt of that text.
void WriteGuide(TEST::CTempDir& tDir, const char* pszText)
{
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before the server is started.
  std::ofstream(tDir.GetPath() + "/guide.txt") << pszText;
}

// The history window of demo_test's guide.txt and its node; null when
// either is missing.
CFileHistoryDlg* OpenGuideHistoryNode(CRepositoryPspDriver& tPsp, CNodePtr& history)
{
  CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp);
  // The handle is empty when no window opened. Its type can be asked all the same, because that
  // call goes to the handle and not through it to a node.
  history = pDlg != nullptr ? tPsp.GetPerspective()->GetDisplayNode() : CNodePtr();
  EXPECT_EQ(history.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
  return history.GetType() == NODE_TYPE_STREAM_FILE_HISTORY ? pDlg : nullptr;
}

// demo holds a guide.txt too, as after a merge of demo_test's into it.
TEST(StreamFileHistoryGuiTest, TheBoxesAddTheParentAndChildStreamsRows)
{
  // Declared outside the call, so the folder outlives the server that imports from it.
  TEST::CTempDir tImport;
  WriteGuide(tImport, "The guide, merged\n");
  TEST::RunOnDemoRepos({"--import", "1:" + tImport.GetPath()}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CNodePtr history;
    CFileHistoryDlg* pDlg = OpenGuideHistoryNode(tPsp, history);
    ASSERT_NE(pDlg, nullptr);
    ASSERT_EQ(history->GetChildren().GetCount(), 6);
    // The file in demo exists already, yet no row appears until a box is ticked.
    EXPECT_TRUE(StreamRows(pDlg, history).empty());

    Tick(Box(pDlg, "chkParent"), true);
    // The six revisions stay and the parent's row is added to them.
    ASSERT_EQ(history->GetChildren().GetCount(), 7);
    EXPECT_EQ(StreamRows(pDlg, history), std::vector<std::string>{"118:demo"});
    EXPECT_EQ(history->GetChildren()[6].GetType(), NODE_TYPE_FILE_HISTORY_PARENT_STREAM)
      << "demo_test was made at no changeset: the parent stands after every revision";
    EXPECT_NE(TEST::DialogSettingsText().find("StreamDisplayOptions=2"), std::string::npos);
    Tick(Box(pDlg, "chkChild"), true);
    EXPECT_EQ(StreamRows(pDlg, history), std::vector<std::string>{"118:demo"}) << "demo_test has no child";
    // Back to the parents alone, so that the next window starts with one box ticked and the other
    // clear.
    Tick(Box(pDlg, "chkChild"), false);

    CFileHistoryDlg* pDemo = OpenGuideHistory(tPsp, "demo");
    ASSERT_NE(pDemo, nullptr);
    // The first window is gone by now and the new one may stand at its
    // address; the history node, still held here, tells them apart.
    CNodePtr demoHistory = tPsp.GetPerspective()->GetDisplayNode();
    ASSERT_EQ(demoHistory.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    // The first history is still held by its handle, so its node cannot have been freed and its
    // address reused. That makes this comparison reliable where one of window addresses is not.
    ASSERT_TRUE(demoHistory != history);
    EXPECT_TRUE(Box(pDemo, "chkParent")->GetValue()) << "from what was stored";
    EXPECT_FALSE(Box(pDemo, "chkChild")->GetValue());
    EXPECT_TRUE(StreamRows(pDemo, demoHistory).empty()) << "demo has no parent";
    Tick(Box(pDemo, "chkChild"), true);
    EXPECT_EQ(StreamRows(pDemo, demoHistory), std::vector<std::string>{"119:demo_test"})
      << "only the child holding a guide.txt";
    // The stored 2 for parents is still set, and the child box adds 4.
    EXPECT_NE(TEST::DialogSettingsText().find("StreamDisplayOptions=6"), std::string::npos);
    Tick(Box(pDemo, "chkChild"), false);
    EXPECT_TRUE(StreamRows(pDemo, demoHistory).empty()) << "unticking drops the row at once";
  });
}

// Each row of a history as "changeset|rev", in the list's order.
std::vector<std::string> ChangesetAndRevColumns(CFileHistoryDlg* pDlg, CNodePtr history)
{
  std::vector<std::string> aRows;
  CFileHistoryGenericList* pList = ListOf(pDlg);
  // The list catches up with its node after events have run, and reading it earlier could give the
  // rows from before a box was ticked.
  EXPECT_TRUE(WaitFor([&] { return pList->GetItemCount() == history->GetChildren().GetCount(); }));
  // A stream's row has no revision and reads like "guide_fix|", while a revision reads like
  // "18|3".
  for (int n = 0; n < pList->GetItemCount(); ++n)
    aRows.push_back(Text(pList->GetItemText(n, 0)) + "|" + Text(pList->GetItemText(n, 1)));
  return aRows;
}

// guide_fix was made from demo_test at changeset 18, which wrote revision 3
// of guide.txt, and holds a guide.txt of its own: its row stands between
// revisions 4 and 3 of demo_test's history, and demo_test's row follows
// guide_fix's own revision in guide_fix's history.
TEST(StreamFileHistoryGuiTest, AChildStreamsRowStandsWhereTheChildBranched)
{
  // Needed for the whole run, since the server's --import option points into this folder.
  TEST::CTempDir tImport;
  WriteGuide(tImport, "The guide, fixed on a branch\n");
  // The seed's streams end at 10: guide_fix is 11.
  TEST::RunOnDemoRepos(
    {"--stream", "demo:stream:guide_fix::demo_test@18", "--import", "11:" + tImport.GetPath()}, [](TDemoRepos& t) {
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      CNodePtr history;
      CFileHistoryDlg* pDlg = OpenGuideHistoryNode(tPsp, history);
      ASSERT_NE(pDlg, nullptr);
      // The starting order without stream rows: changeset 21 wrote revision 6, and so on down to
      // changeset 16 for revision 1.
      const std::vector<std::string> aOwn = {"21|6", "20|5", "19|4", "18|3", "17|2", "16|1"};
      ASSERT_EQ(ChangesetAndRevColumns(pDlg, history), aOwn);

      Tick(Box(pDlg, "chkChild"), true);
      EXPECT_EQ(ChangesetAndRevColumns(pDlg, history),
                (std::vector<std::string>{"21|6", "20|5", "19|4", "guide_fix|", "18|3", "17|2", "16|1"}));
      EXPECT_EQ(StreamRows(pDlg, history), std::vector<std::string>{"119:guide_fix"});
      Tick(Box(pDlg, "chkParent"), true);
      // The parent box is on too, but the parent adds no row because it does not hold the file.
      EXPECT_EQ(StreamRows(pDlg, history), std::vector<std::string>{"119:guide_fix"}) << "demo holds no guide.txt";

      CFileHistoryDlg* pFix = OpenGuideHistory(tPsp, "guide_fix");
      ASSERT_NE(pFix, nullptr);
      CNodePtr fixHistory = tPsp.GetPerspective()->GetDisplayNode();
      EXPECT_TRUE(Box(pFix, "chkParent")->GetValue()) << "from what was stored";
      const std::vector<std::string> aFix = ChangesetAndRevColumns(pFix, fixHistory);
      // Stops the test before the two rows are indexed.
      ASSERT_EQ(aFix.size(), 2u);
      // The number of the changeset that imported the file is not fixed here, so just the end of
      // the row is compared: "|1" for revision 1.
      EXPECT_EQ(aFix[0].substr(aFix[0].size() - 2), "|1") << "guide_fix's own revision first";
      EXPECT_EQ(aFix[1], "demo_test|");
      EXPECT_EQ(StreamRows(pFix, fixHistory), std::vector<std::string>{"118:demo_test"});
    });
}

// The history node of demo_test's guide.txt as "Show &History" gives it to
// the perspective, refreshed; its row of that revision.
CFileHistoryRevNode* RevisionRow(TEST::TFileWs& ws, const char* pszRevision)
{
  // Works on the nodes alone, without the history window. Stream 3 is demo_test. The result is a
  // plain pointer to a row that belongs to the history node, so the caller must not delete it.
  CNode* pStream = static_cast<CStreamNode*>(ws.t.pFactory->GetStreamNode(3u));
  if (pStream == nullptr)
    return nullptr;
  // Fills the stream's children before they are searched; the same is done below for the history
  // node.
  pStream->Refresh(0, true, false);
  for (int n = 0; n < pStream->GetChildren().GetCount(); ++n)
  {
    CNodePtr file = pStream->GetChildren()[n];
    if (file.GetType() != NODE_TYPE_STREAM_FILE || file->GetTreeTxt() != VCM::CString(L"guide.txt"))
      continue;
    if (!file->OnTreeCmd(20110, CPerspectivePtr(&ws.tPerspective)))
      return nullptr;
    // The recording perspective keeps the node that the command asked it to show, and this is how
    // the history node is reached.
    CNode* pHistory = static_cast<CNode*>(ws.tPerspective.lastWindow);
    if (pHistory == nullptr || pHistory->GetType() != NODE_TYPE_STREAM_FILE_HISTORY)
      return nullptr;
    pHistory->Refresh(0, true, false);
    for (int r = 0; r < pHistory->GetChildren().GetCount(); ++r)
      if (pHistory->GetChildren()[r].GetType() == NODE_TYPE_FILE_HISTORY_REV &&
          Text(pHistory->GetChildren()[r]->GetListColTxt(CStreamFileHistoryNode::N_COL_REV)) == pszRevision)
        return static_cast<CFileHistoryRevNode*>(static_cast<CNode*>(pHistory->GetChildren()[r]));
  }
  return nullptr;
}

// The row's own items of its menu as "id label", submenus walked, once
// the disabled ones are gone (the common items every node's menu keeps
// are left out).
std::vector<std::string> MenuOf(CNode* pRow)
{
  // The menu is filled by the row first and finalised second, because the disabled items can only
  // be dropped once they are all there.
  CCommonMenu tMenu(&TEST::MainFrame(), false, false, false);
  pRow->PopulateTreeMenu(tMenu);
  tMenu.Finalise(CNodePtr(pRow), CNodePtr(), nullptr);
  std::vector<std::string> aItems;
  // A std::function and not a plain auto lambda, because the body calls itself for submenus and
  // needs a name whose type is already known.
  std::function<void(wxMenu*)> fnWalk = [&](wxMenu* pMenu) {
    for (wxMenuItem* pItem : pMenu->GetMenuItems())
    {
      if (pItem->IsSeparator())
        continue;
      // Ids below 20100 and the six listed here are the common items. Being left out does not mean
      // being disabled: 20126 is filtered here, yet the test below expects it enabled.
      if (pItem->GetId() >= 20100 && pItem->GetId() != 20118 && pItem->GetId() != 20126 &&
          pItem->GetId() != 20127 && pItem->GetId() != 20128 && pItem->GetId() != 20164 && pItem->GetId() != 20166)
        aItems.push_back(std::to_string(pItem->GetId()) + " " + Text(pItem->GetItemLabel()));
      // The entry that opens a submenu is recorded before the submenu's items, so "20210 Advanced"
      // is followed by what it contains.
      if (pItem->GetSubMenu() != nullptr)
        fnWalk(pItem->GetSubMenu());
    }
  };
  fnWalk(&tMenu);
  return aItems;
}

// Covers what a single revision row offers: its menu, opening a copy in an editor and saving to a
// chosen path. The copy that the editor received then serves as the expected content of the saved
// file.
TEST(StreamFileHistoryGuiTest, ARevisionOpensAsACopyAndSavesWithItsTime)
{
  TEST::RunOnFileWs([](TEST::TFileWs& ws) {
    // A recording program takes the editor's place and keeps its arguments; "%1" stands for the
    // path of the file it is given.
    TEST::UseRecorderAsEditor(L"--edit %1");
    CFileHistoryRevNode* pRev4 = RevisionRow(ws, "4");
    ASSERT_NE(pRev4, nullptr);
    EXPECT_EQ(MenuOf(pRev4),
              (std::vector<std::string>{"20187 &Compare with Previous Revision", "20268 Show Chan&geset",
                                        "20105 Sa&ve File As", "20210 Advanced", "20130 Open With Default Editor",
                                        "20129 Open With", "20188 Compare with Previous Revision Using"}));
    for (unsigned int nCommand : {20105u, 20126u, 20129u, 20130u, 20187u, 20188u, 20268u})
      EXPECT_TRUE(pRev4->OnTreeUpdateUI(nCommand)) << nCommand;
    // Show History belongs to the file; a row inside a history does not offer it again.
    EXPECT_FALSE(pRev4->OnTreeUpdateUI(20110));
    // The first revision has none before it to compare with.
    CFileHistoryRevNode* pRev1 = RevisionRow(ws, "1");
    ASSERT_NE(pRev1, nullptr);
    EXPECT_FALSE(pRev1->OnTreeUpdateUI(20187));
    EXPECT_FALSE(pRev1->OnTreeUpdateUI(20188));
    EXPECT_EQ(MenuOf(pRev1),
              (std::vector<std::string>{"20268 Show Chan&geset", "20105 Sa&ve File As", "20210 Advanced",
                                        "20130 Open With Default Editor", "20129 Open With"}));

    // The type's editor gets a copy of revision 4 in the temporary folder.
    EXPECT_TRUE(pRev4->OnTreeActivateItem(CPerspectivePtr(&ws.tPerspective)));
    const std::vector<std::string> aArgs = TEST::RecorderArgs();
    // The three are the program itself, "--edit" and the path. The count is asserted because the
    // checks below index into them.
    ASSERT_EQ(aArgs.size(), 3u) << ::testing::PrintToString(aArgs);
    EXPECT_EQ(aArgs[1], "--edit");
    const std::string strTemp = TEST::TFileWs::TempDir();
    // The slash is part of the comparison, so a sibling folder whose name merely begins with the
    // temporary folder's name does not pass.
    EXPECT_EQ(aArgs[2].compare(0, strTemp.size() + 1, strTemp + "/"), 0) << aArgs[2];
    const std::string strCopy = TEST::ReadBytes(aArgs[2]);
    // rfind with position 0 can match at the very start only, so this asks whether the copy begins
    // with the title line.
    EXPECT_EQ(strCopy.rfind("The guide to the demo\n", 0), 0u) << strCopy;
    EXPECT_NE(strCopy.find("You edit files in a workspace.\n"), std::string::npos) << strCopy;
    // Together with the next check this pins the content to one revision: 3 would still hold "Old
    // note", and 5 would already hold "Merging".
    EXPECT_EQ(strCopy.find("Old note"), std::string::npos) << "revision 4 dropped it";
    EXPECT_EQ(strCopy.find("Merging"), std::string::npos) << "revision 5 brought it";
    EXPECT_TRUE(TEST::IsReadOnly(aArgs[2]));

    // Save File As: the dialog, then the bytes with the revision's time.
    TEST::CTempDir tDir;
    const std::string strTarget = tDir.GetPath() + "/saved guide.txt";
    std::string strAsked;
    // Answers in place of the modal dialog, which would otherwise block the test. Returning true
    // accepts the path put into strChosen, and the dialog's texts are noted for the check below.
    CSavePathAsker::Set([&](CFileAsk& dialog, wxString& strChosen) {
      strAsked = Text(dialog.GetMessage()) + "|" + Text(dialog.GetFilename()) + "|" + Text(dialog.GetWildcard());
      strChosen = wxString::FromUTF8(strTarget);
      return true;
    });
    // The empty perspective shows that saving does not need one.
    EXPECT_TRUE(pRev4->OnTreeCmd(20105, CPerspectivePtr()));
    // The asker captured local variables by reference, so it is removed before they go out of
    // scope.
    CSavePathAsker::Set(CSavePathAsker::TAsk());
    EXPECT_EQ(strAsked, "Save File As|guide.txt|*.txt");
    EXPECT_EQ(TEST::ReadBytes(strTarget), strCopy);
    struct stat info;
    ASSERT_EQ(stat(strTarget.c_str(), &info), 0);
    // Seconds since the epoch, compared as an absolute time, so the result does not depend on the
    // time zone.
    EXPECT_EQ(static_cast<int64_t>(info.st_mtime), 1722592800) << "the time of the changeset of revision 4";
  });
}

// Viewing a revision looks its file type up in the server's list: a type
// the server lists opens quietly, one it does not says so and opens the
// copy all the same (here through an editor kept for every type).
TEST(StreamFileHistoryGuiTest, ARevisionOfATypeTheServerDoesNotListSaysSoAndOpensAllTheSame)
{
  TEST::RunOnFileWs([](TEST::TFileWs& ws) {
    TEST::UseRecorderAsEditor(L"--edit %1");
    // With true the recorder serves every type, so the types that the server does not list still
    // find an editor.
    TEST::UseRecorderAsEditor(L"--edit %1", true);
    CFileHistoryRevNode* pRev4 = RevisionRow(ws, "4");
    ASSERT_NE(pRev4, nullptr);
    ASSERT_EQ(Text(pRev4->GetRecord().strMIMEType), "text/plain");
    // The third case differs from a listed type by one trailing blank, so the lookup has to be
    // exact; a missing type counts as unknown as well.
    const struct
    {
      const wchar_t* pszType;
      bool bUnknown;
    } aCases[] = {{L"text/plain", false}, {L"x/y", true}, {L"text/plain ", true}, {L"", true}};
    for (const auto& row : aCases)
    {
      VRO::THistoryItem item = pRev4->GetRecord();
      item.strMIMEType = row.pszType;
      // Same file and revision as the real row with just the type changed, so every case must
      // produce the same copy.
      CFileHistoryRevNode other(dynamic_cast<CStreamNodeFactory*>(pRev4->GetNodeFactory()), pRev4->GetFileID(),
                                pRev4->GetPath(), item);
      // Otherwise a case that started no editor would be judged by the arguments of the case
      // before it.
      TEST::ForgetRecorderRun();
      EXPECT_TRUE(other.OnTreeActivateItem(CPerspectivePtr()));
      const std::vector<std::string> aArgs = TEST::RecorderArgs();
      ASSERT_EQ(aArgs.size(), 3u) << Text(row.pszType);
      const std::string strCopy = TEST::ReadBytes(aArgs[2]);
      EXPECT_NE(strCopy.find("You edit files in a workspace.\n"), std::string::npos) << strCopy;
      EXPECT_EQ(strCopy.find("Merging"), std::string::npos) << "revision 5 brought it";
      const std::string strSaid = "Unknown file type '" + Text(row.pszType) + "'";
      const std::vector<std::string> aRows = TEST::LogPaneRows();
      // Checks both directions: the message must be there for an unknown type and absent for a
      // listed one. Earlier messages stay in the log, but each names its own type in quotes, so
      // one case is not taken for another.
      EXPECT_EQ(std::find(aRows.begin(), aRows.end(), strSaid) != aRows.end(), row.bUnknown)
        << Text(row.pszType) << ": " << ::testing::PrintToString(aRows);
    }
  });
}

// The texts of the two files the recorder was given to compare.
std::vector<std::string> ComparedTexts()
{
  const std::vector<std::string> aArgs = TEST::RecorderArgs();
  // Anything but the program and two files gives a single element holding the printed arguments.
  // Callers assert a size of 2 and print the first element, so the failure shows what the recorder
  // really got.
  if (aArgs.size() != 3)
    return {::testing::PrintToString(aArgs)};
  return {TEST::ReadBytes(aArgs[1]), TEST::ReadBytes(aArgs[2])};
}

// The revision texts tell the sides apart: "Old note" is present in revision 3 and gone in 4, so
// finding it first and not second proves both the pair and its order.
TEST(StreamFileHistoryGuiTest, CompareWithPreviousShowsTheEarlierRevisionOnTheLeft)
{
  TEST::RunOnFileWs([](TEST::TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    CFileHistoryRevNode* pRev4 = RevisionRow(ws, "4");
    ASSERT_NE(pRev4, nullptr);
    EXPECT_TRUE(pRev4->OnTreeCmd(20187, CPerspectivePtr(&ws.tPerspective)));
    const std::vector<std::string> aTexts = ComparedTexts();
    ASSERT_EQ(aTexts.size(), 2u) << aTexts[0];
    EXPECT_NE(aTexts[0].find("Old note"), std::string::npos) << "revision 3 still has it: " << aTexts[0];
    EXPECT_EQ(aTexts[1].find("Old note"), std::string::npos) << "revision 4 dropped it: " << aTexts[1];
    EXPECT_EQ(aTexts[0].find("Merging"), std::string::npos);
  });
}

// The commands go to the history node together with a selection, not to a row. The enabled state
// is checked over mixed selections, then a comparison is run on three revisions.
TEST(StreamFileHistoryGuiTest, TwoSelectedRevisionsCompareTheSecondWithTheFirst)
{
  TEST::RunOnFileWs([](TEST::TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    // Every call refreshes the same history and yet all three pointers are used below, so the test
    // relies on rows keeping their nodes over a refresh.
    CFileHistoryRevNode* pRev6 = RevisionRow(ws, "6");
    CFileHistoryRevNode* pRev4 = RevisionRow(ws, "4");
    CFileHistoryRevNode* pRev2 = RevisionRow(ws, "2");
    ASSERT_TRUE(pRev6 != nullptr && pRev4 != nullptr && pRev2 != nullptr);
    CNode* pHistory = static_cast<CNode*>(ws.tPerspective.lastWindow);
    ASSERT_EQ(pHistory->GetType(), NODE_TYPE_STREAM_FILE_HISTORY);

    // Enabled only while two revisions are among the selection.
    VRO::THistoryItem parentEntry;
    parentEntry.nKind = 2;
    parentEntry.pszChangeID = L"demo";
    CFileHistoryParentStreamNode parent(nullptr, 0, VCM::CFilePath(wxString(L"guide.txt")), parentEntry);
    const struct
    {
      std::vector<CNode*> aRows;
      bool bEnabled;
    } aCases[] = {{{pRev6, pRev4}, true}, {{pRev6, &parent}, false}, {{&parent, pRev4, pRev2}, true}, {{pRev6}, false}};
    // Just the revisions in a selection count, whatever its size: revision 6 with the parent's row
    // holds one and stays disabled, while the parent's row with revisions 4 and 2 holds two and is
    // enabled.
    for (const auto& row : aCases)
    {
      VCM::CArray<CNodePtr> aSelection;
      for (CNode* pRow : row.aRows)
        aSelection.Add(CNodePtr(pRow));
      EXPECT_EQ(pHistory->OnListMultiUpdateUI(20187, aSelection), row.bEnabled) << row.aRows.size();
      EXPECT_EQ(pHistory->OnListMultiUpdateUI(20188, aSelection), row.bEnabled) << row.aRows.size();
      // Saving is a command for one row and is refused for each of these selections.
      EXPECT_FALSE(pHistory->OnListMultiUpdateUI(20105, aSelection));
    }

    // 6, 4 and 2 selected in that order: 4 on the left, 6 on the right.
    VCM::CArray<CNodePtr> aSelection;
    for (CNode* pRow : {static_cast<CNode*>(pRev6), static_cast<CNode*>(pRev4), static_cast<CNode*>(pRev2)})
      aSelection.Add(CNodePtr(pRow));
    EXPECT_TRUE(pHistory->OnListMultiCmd(20187, aSelection, CPerspectivePtr(&ws.tPerspective)));
    const std::vector<std::string> aTexts = ComparedTexts();
    // The size check also guards the indexing below.
    ASSERT_EQ(aTexts.size(), 2u) << aTexts[0];
    EXPECT_EQ(aTexts[0].find("Merging"), std::string::npos) << "revision 5 brought it: " << aTexts[0];
    EXPECT_EQ(aTexts[0].find("Old note"), std::string::npos) << "revision 4 had dropped it: " << aTexts[0];
    EXPECT_NE(aTexts[0].find("You edit files in a workspace.\n"), std::string::npos) << aTexts[0];
    EXPECT_NE(aTexts[1].find("Merging"), std::string::npos) << aTexts[1];
    EXPECT_NE(aTexts[1].find("You edit the files of a workspace on disk.\n"), std::string::npos) << aTexts[1];
    EXPECT_FALSE(pHistory->OnListMultiCmd(20105, aSelection, CPerspectivePtr(&ws.tPerspective)));
  });
}

// The Integrations page's rows, one "stream | path | revisions" each.
std::vector<std::string> IntegrationRows(CFileHistoryDlg* pDlg)
{
  // Reads the list as it stands, without waiting or selecting anything, so the caller must have
  // selected a revision first.
  std::vector<std::string> aRows;
  CListCtrlBase* pList = pDlg->GetIntegrationsList();
  for (long n = 0; n < pList->GetItemCount(); ++n)
    aRows.push_back(Text(pList->GetItemText(n, 0)) + " | " + Text(pList->GetItemText(n, 1)) + " | " +
                    Text(pList->GetItemText(n, 2)));
  return aRows;
}

// demo_dev's changesets 2 and 3 rewrote a.txt; quick merges took them into
// demo one by one, so each of demo's two revisions names its source.
TEST(StreamFileHistoryGuiTest, TheIntegrationsPageNamesWhereAMergedRevisionCameFrom)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    // One merge per changeset, each finished and released before the next begins. That gives demo
    // two new revisions of a.txt instead of one that combines both changes.
    for (const wchar_t* pszChange : {L"2", L"3"})
    {
      VRW::TObjectInvokeRef<VRO::CQuickMergeState> merge = view->BeginQuickMerge();
      ASSERT_TRUE(merge.IsOk());
      ASSERT_TRUE(merge->Start(2, pszChange, 1, L"merged", 0));
      ASSERT_EQ(merge->Finalise(), 0u);
      merge->Release();
    }
    ASSERT_NE(view->GetStreamEnum(), nullptr);
    // The source's path is taken from the stream list and not written out, so the expected rows
    // hold whatever full path the client uses.
    const std::string strSource = Text(view->GetStreamEnum()->GetPathFromID(2, false));
    ASSERT_NE(strSource.find("demo_dev"), std::string::npos) << strSource;

    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp, "demo", L"a.txt");
    ASSERT_NE(pDlg, nullptr);
    CFileHistoryGenericList* pList = ListOf(pDlg);
    ASSERT_NE(pList, nullptr);
    ShowPage(pDlg, L"Integrations");
    ASSERT_TRUE(pDlg->ShowIntegrations());
    // Revision 1 from the seed and the two written by the merges above.
    ASSERT_GE(pList->GetItemCount(), 3);
    const std::string strNewest = Text(pList->GetItemText(0, CStreamFileHistoryNode::N_COL_REV));
    // Counted back from the newest, so the test does not depend on how many revisions the seed
    // brings along.
    const std::string strEarlier = std::to_string(std::stoi(strNewest) - 1);
    const std::string strFirst = "1";

    SelectRevision(pList, strNewest.c_str());
    // The last column holds the number of the merged changeset of demo_dev: the second merge took
    // changeset 3, so the newest revision shows 3 and the one before it 2.
    EXPECT_EQ(IntegrationRows(pDlg), std::vector<std::string>{strSource + " | a.txt | 3"});
    SelectRevision(pList, strEarlier.c_str());
    EXPECT_EQ(IntegrationRows(pDlg), std::vector<std::string>{strSource + " | a.txt | 2"});
    SelectRevision(pList, strFirst.c_str());
    EXPECT_EQ(IntegrationRows(pDlg), std::vector<std::string>{strSource + " | a.txt | 1"}) << "the demo seed's merge";

    // The Description page leaves the list alone; coming back fills it.
    SelectRevision(pList, strNewest.c_str());
    ShowPage(pDlg, L"Description");
    SelectRevision(pList, strEarlier.c_str());
    // Empty rather than still showing the row of the newest revision, which would now stand beside
    // the wrong selection.
    EXPECT_TRUE(IntegrationRows(pDlg).empty());
    ShowPage(pDlg, L"Integrations");
    SelectRevision(pList, strNewest.c_str());
    EXPECT_EQ(IntegrationRows(pDlg).size(), 1u);

    // demo_dev's own revisions: no merge wrote them. demo's history goes
    // first, so that the window found next is demo_dev's.
    ASSERT_TRUE(tPsp.MiddleClickSelectedTab());
    ASSERT_TRUE(
      WaitFor([&] { return dynamic_cast<CFileHistoryDlg*>(tPsp.GetPerspective()->GetDisplayIWnd()) == nullptr; }));
    CFileHistoryDlg* pSource = OpenGuideHistory(tPsp, "demo_dev", L"a.txt");
    ASSERT_NE(pSource, nullptr);
    ASSERT_GE(ListOf(pSource)->GetItemCount(), 3);
    // Confirms through the record's stream that the window found is demo_dev's, stream 2, as its
    // file has the same name as demo's.
    EXPECT_EQ(
      static_cast<CFileHistoryRevNode*>(static_cast<CNode*>(ListOf(pSource)->GetItemNode(0)))->GetRecord().nStreamID,
      2u);
    ShowPage(pSource, L"Integrations");
    // Taken before the selections, to show that a revision without integrations is treated as a
    // normal result and not as a failure.
    const size_t nLogRows = TEST::LogPaneRows().size();
    TEST::CProbe::Record().aMessageBoxes.clear();
    for (const char* pszRevision : {"3", "2", "1"})
    {
      SelectRevision(ListOf(pSource), pszRevision);
      // The list stays enabled though empty: one revision is selected, and it simply has no source
      // to name.
      EXPECT_TRUE(pSource->GetIntegrationsList()->IsEnabled()) << pszRevision;
      EXPECT_TRUE(IntegrationRows(pSource).empty()) << pszRevision;
    }
    EXPECT_EQ(TEST::LogPaneRows().size(), nLogRows) << "and nothing said";
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());

    t.pServer->GetConnection()->GoOffline();
    // Another revision than the last one selected, so the page has to ask again and meets the lost
    // connection.
    SelectRevision(ListOf(pSource), "2");
    EXPECT_TRUE(IntegrationRows(pSource).empty());
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to connect to server"), aRows.end())
      << ::testing::PrintToString(aRows);
  });
}

// The server names the file's path in the source stream only while that
// stream holds the file: once a user of demo_test has deleted guide.txt
// there, demo's revision merged from it names no path, and the page says
// the path is unknown.
TEST(StreamFileHistoryGuiTest, AnIntegrationWhoseSourceNoLongerHoldsTheFileHasAnUnknownPath)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Looks up the changeset in demo_test by its description, so no number is written into the
    // test; an id of 0 would mean that none was found.
    const VRO::TChange started = TEST::SubmittedChangeset(t, 3, L"Start the guide");
    ASSERT_NE(started.nID, 0u);
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> merge = view->BeginQuickMerge();
    ASSERT_TRUE(merge.IsOk());
    ASSERT_TRUE(merge->Start(3, started.pszID, 1, L"Take the guide", 0));
    ASSERT_EQ(merge->Finalise(), 0u);
    merge->Release();
    ASSERT_NE(view->GetStreamEnum(), nullptr);
    const std::string strSource = Text(view->GetStreamEnum()->GetPathFromID(3, false));
    ASSERT_NE(strSource.find("demo_test"), std::string::npos) << strSource;
    // The expected last column is this number of the source changeset, before and after the
    // deletion.
    const std::string strMerged = std::to_string(started.nID);

    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CFileHistoryDlg* pDlg = OpenGuideHistory(tPsp, "demo");
    ASSERT_NE(pDlg, nullptr);
    CNodePtr history = tPsp.GetPerspective()->GetDisplayNode();
    ASSERT_EQ(history.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    ShowPage(pDlg, L"Integrations");
    ASSERT_TRUE(pDlg->ShowIntegrations());
    SelectRevision(ListOf(pDlg), "1");
    // Checked while demo_test still holds the file, so the unknown path found later is known to
    // come from the deletion.
    EXPECT_EQ(IntegrationRows(pDlg), std::vector<std::string>{strSource + " | guide.txt | " + strMerged});

    // A user of demo_test deletes the guide in a workspace and submits.
    VRW::TObjectRef<VRW::CWorkspace> workspace =
      TEST::AddWorkspace(t, t.strHome + "/test-ws", L"Test", 3, L"/demo/demo_test");
    ASSERT_NE(workspace.GetObject(), nullptr);
    {
      // The proxy lives in this block alone, so it is released before the submit below begins.
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace.GetObject()->GetChangeProxy(nullptr, true);
      ASSERT_TRUE(proxy.IsOk());
      VCM::CFilePath path(L"guide.txt");
      ASSERT_EQ(proxy->DeleteFile(path, nullptr, VCM::CString(), true), VRW::frSuccess);
      // False is the result expected of a commit that went through.
      ASSERT_FALSE(proxy->Commit(false));
    }
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(workspace), L"");
    ASSERT_TRUE(submit.IsOk());
    // Starts at a value other than 0, so a call that never writes the status cannot pass for a
    // successful submit.
    uint8_t nStatus = 0xFD;
    submit->SubmitToServer(L"Drop the guide", nullptr, false, nullptr, &nStatus);
    submit->Release();
    ASSERT_EQ(nStatus, 0);

    history->Refresh(0, true, false);
    // The rows have to be back in the list before one of them is selected by its revision number.
    ASSERT_TRUE(WaitFor([&] { return ListOf(pDlg)->GetItemCount() == history->GetChildren().GetCount(); }));
    // Selecting the row again makes the page ask the server anew; otherwise it could still show
    // the path from before the deletion.
    SelectRevision(ListOf(pDlg), "1");
    EXPECT_EQ(IntegrationRows(pDlg), std::vector<std::string>{strSource + " | <unknown> | " + strMerged});
  });
}

// A stream deleted on the server while its file's history is open: once
// the client's list of streams no longer holds it, Show Changeset on a
// revision row opens nothing and names the changeset it could not show.
TEST(StreamFileHistoryGuiTest, ShowChangesetOfAStreamDeletedMeanwhileOpensNothingAndSaysSo)
{
  TEST::CTempDir tImport;
  WriteGuide(tImport, "The guide, fixed on a branch\n");
  // The same server options as in the branching test: guide_fix, made from demo_test at changeset
  // 18, becomes stream 11 and gets the imported file.
  const std::vector<std::string> aFix = {"--stream", "demo:stream:guide_fix::demo_test@18", "--import",
                                         "11:" + tImport.GetPath()};
  TEST::RunOnDemoRepos(aFix, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    CFileHistoryGenericList* pList = nullptr;
    CFileHistoryRevNode* pRev = OpenGuideRevision(tPsp, "guide_fix", "1", pList);
    ASSERT_NE(pRev, nullptr);
    // Kept as text of its own, so the expected message does not depend on the row once the stream
    // is deleted.
    const std::string strChange = Text(pRev->GetRecord().pszChangeID);

    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    ASSERT_NE(view->GetStreamEnum(), nullptr);
    // Done while the history window stays open, so its row outlives the stream it speaks of.
    ASSERT_EQ(view->GetStreamEnum()->DeleteStream(11), 0u);
    // The client's list of streams fetched again, as a refresh does.
    view->GetStreamEnum()->Reset();

    // Marks the end of the log before the command, so that only what the command adds is compared
    // below.
    const size_t nRows = TEST::LogPaneRows().size();
    SendToList(pList, 20268);
    for (int i = 0; i < 20; ++i)
      wxYield();
    EXPECT_TRUE(FloatingChangesetDlgs().empty());
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    // The whole tail must equal this one line, so a second message fails the test just as a
    // missing one does.
    EXPECT_EQ(std::vector<std::string>(aRows.begin() + static_cast<long>(nRows), aRows.end()),
              std::vector<std::string>{"Failed to enumerate changeset '" + strChange + "'"});
  });
}

} // namespace
} // namespace KOLVEX
