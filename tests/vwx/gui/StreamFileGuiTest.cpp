// The files and deleted items of a stream in the full client against the
// local server on 127.0.0.1: their rows and colours, their menus, opening
// with and without the modifier keys, Save As byte for byte, the last
// revision of a deleted file asked once, a deleted folder's listing, and
// removing a lock.

#include "AnnotateHistory.h"
#include "AnnotateRows.h"
#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "KeysHeld.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "ModelLifeLog.h"
#include "OtherUserView.h"
#include "TempDir.h"
#include "VCMTimestamp.h"
#include "VRMConnectionProxy.h"
#include "VROChangeCalls.h"
#include "VROFileEnum.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXListView.h"
#include "VWXPerspectivePtr.h"
#include "VWXPropertySheetBase.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamDelFolderNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWndDetail.h"
#include "WaitFor.h"

#include <wx/bookctrl.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CKeysHeld;
using TEST::CModalDriver;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::TFileWs;

// The demo's streams: 5 "demo_rel" holds "notes.txt" (revision 2),
// "readme", "logo.png", the deleted "retired.txt" and the deleted folder
// "old" with the deleted "plan.txt".
const unsigned int DEMO_REL = 5;
// The tests that need a file with several revisions, a workspace change or a lock of their own
// work in this stream: "a.txt" lies in its root, and its folder "dir" holds an "a.txt" and a
// "b.txt".
const unsigned int DEMO_DEV = 2;
// 3 "demo_test" holds "guide.txt" in six revisions.
const unsigned int DEMO_TEST = 3;
// The demo's changesets are an hour apart from its first; revision 2 of
// "notes.txt" came with the eleventh, "readme" with the tenth.
const int64_t DEMO_START = 1704067200;
// Changeset n lies n - 1 hours after the first, so the eleventh adds 10 * 3600 = 36000 seconds:
// 1704103200. Saved copies are compared with this number as well, through their modification time.
const int64_t NOTES_REV2_TIME = DEMO_START + 10 * 3600;
// The tenth changeset is nine hours after the first: 1704067200 + 32400 = 1704099600.
const int64_t README_REV1_TIME = DEMO_START + 9 * 3600;

// The cast is unchecked, so nID has to be the number of a stream. ChildOf takes a null result and
// passes it on as null.
CStreamNode* StreamOf(TDemoRepos& t, unsigned int nID)
{
  return static_cast<CStreamNode*>(t.pFactory->GetStreamNode(nID));
}

// The child of that kind and tree text after a refresh of the parent.
template <class TNode>
TNode* ChildOf(CNode* pParent, TNodeType nType, const wchar_t* pszName)
{
  // A null parent gives null, so lookups can be nested: if the folder "dir" is missing, the search
  // for a file inside it ends here, and one ASSERT_NE on the final result covers both steps.
  if (pParent == nullptr)
    return nullptr;
  // The listing is fetched anew on each lookup. Tests that have changed something on the server
  // rely on this: they call FileOf or DeletedOf again to bring the new records into nodes they
  // already hold.
  pParent->Refresh(0, true, false);
  // Type and text must both match. The type is what justifies the static_cast to TNode, and it
  // tells a live file from a deleted one of the same name.
  for (int n = 0; n < pParent->GetChildren().GetCount(); ++n)
    if (pParent->GetChildren()[n].GetType() == nType &&
        pParent->GetChildren()[n]->GetTreeTxt() == VCM::CString(pszName))
      return static_cast<TNode*>(static_cast<CNode*>(pParent->GetChildren()[n]));
  // A missing child is reported as null rather than as a failure here; callers assert on the
  // pointer before they use it.
  return nullptr;
}

// Each call refreshes the whole stream, not just the file asked for, so one call also renews the
// records of its siblings. A node that is still listed keeps its address, which several tests
// assert by comparing the result with a pointer from an earlier call.
CStreamFileNode* FileOf(TDemoRepos& t, unsigned int nStream, const wchar_t* pszName)
{
  return ChildOf<CStreamFileNode>(StreamOf(t, nStream), NODE_TYPE_STREAM_FILE, pszName);
}

// Looks in demo_rel, where the demo keeps its deleted items. The callers first switch on the
// option that shows deleted items. The refresh inside also gives the node a new record, which
// makes it forget the revision number it had asked for.
CStreamDelFileNode* DeletedOf(TDemoRepos& t, const wchar_t* pszName)
{
  return ChildOf<CStreamDelFileNode>(StreamOf(t, DEMO_REL), NODE_TYPE_STREAM_DEL_FILE, pszName);
}

// The requests of that method the server's frame log shows it received.
int Requests(const TEST::CLocalServer& tServer, int nMethod)
{
  // The count covers the log from the server's start. A test whose setup may already have sent
  // such a request takes a count beforehand and compares the difference.
  std::istringstream log(tServer.Log());
  // The blanks on both sides make the number match as a whole: " code=69 " is not found in a line
  // with " code=690 ", nor in one with " code=169 ".
  const std::string strCode = " code=" + std::to_string(nMethod) + " ";
  int nCount = 0;
  for (std::string strLine; std::getline(log, strLine);)
    if (strLine.rfind("recv ", 0) == 0 && strLine.find(strCode) != std::string::npos)
      ++nCount;
  // Just lines that begin with "recv " were counted, so a line that mentions the same code in
  // another connection, such as a forced answer, adds nothing.
  return nCount;
}

// The menu's items, submenus walked, as "id label".
std::vector<std::string> MenuItems(CNode* pNode, CNode* pParent)
{
  // The menu is built but not popped up. The node adds its items first and Finalise then completes
  // the menu for the node and its parent, so reading the items before Finalise could miss some or
  // see them unfinished.
  CCommonMenu tMenu(&MainFrame(), false, false, false);
  pNode->PopulateTreeMenu(tMenu);
  tMenu.Finalise(CNodePtr(pNode), CNodePtr(pParent), nullptr);
  std::vector<std::string> aItems;
  // A lambda cannot name itself, so the walk goes through a std::function that it captures by
  // reference. That is sound because the calls end before this function returns.
  std::function<void(wxMenu&)> fnWalk = [&](wxMenu& menu) {
    for (wxMenuItem* pItem : menu.GetMenuItems())
    {
      // A separator has no command and no label to compare.
      if (pItem->IsSeparator())
        continue;
      // GetItemLabel keeps the mnemonic ampersand, which is why the expected texts read like
      // "20105 Sa&ve As". An item that opens a submenu is recorded itself, and its contents follow
      // directly after it.
      aItems.push_back(std::to_string(pItem->GetId()) + " " + pItem->GetItemLabel().utf8_string());
      if (pItem->GetSubMenu() != nullptr)
        fnWalk(*pItem->GetSubMenu());
    }
  };
  fnWalk(tMenu);
  return aItems;
}

// The file's "Show Annotated History" through its command, then idle
// passes until the command's task has ended and its completion has had its
// turn; whether the node took the command.
bool AnnotateAndWait(CStreamFileItemNode& tNode, CPerspectivePtr perspective)
{
  const bool bTaken = tNode.OnTreeCmd(20111, perspective);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this function
  // has one to return. After a timeout the caller still gets the answer and goes on to its own
  // checks.
  EXPECT_TRUE(TEST::IdleUntil([] { return TEST::App().GetCommandWorkerCount() == 0; }));
  return bTaken;
}

// Compares the whole entry, so both the id and the exact label have to agree. Use HasId where the
// label does not matter or the item should be absent under whatever label.
bool Has(const std::vector<std::string>& aItems, const std::string& strItem)
{
  return std::find(aItems.begin(), aItems.end(), strItem) != aItems.end();
}

// The blank after the id ends the comparison: 2011 does not match "20110 Show &History", while
// 20110 does.
bool HasId(const std::vector<std::string>& aItems, int nId)
{
  const std::string strPrefix = std::to_string(nId) + " ";
  return std::any_of(aItems.begin(), aItems.end(), [&](const std::string& s) { return s.rfind(strPrefix, 0) == 0; });
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so compare the result with text that is not empty, or check the file with stat as well.
std::string ReadAll(const std::string& strPath)
{
  std::ifstream file(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Answers the save dialogs while it lives: the path chosen, or Cancel when
// the path is empty; records what the last one showed.
class CSaveAnswer
{
public:
  // The installed function captures this object, which is why copying is ruled out and the
  // destructor takes the function away again. One of these should live at a time: the destructor
  // installs an empty function and not the one that was set before.
  CSaveAnswer()
  {
    CSavePathAsker::Set([this](CFileAsk& dialog, wxString& strChosen) {
      ++nAsked;
      strTitle = dialog.GetMessage().utf8_string();
      strFile = dialog.GetFilename().utf8_string();
      strWildcard = dialog.GetWildcard().utf8_string();
      nStyle = dialog.GetWindowStyle();
      // The path is read when the dialog asks, not when the object is made, so a test can cancel
      // one save and accept the next by setting strPath in between.
      strChosen = wxString::FromUTF8(strPath);
      // False stands for Cancel. With the empty initial path the first save of a test is cancelled
      // unless it sets a path first.
      return !strPath.empty();
    });
  }
  // Without this the asker would keep a function pointing to a destroyed object, and the next save
  // would write through it.
  ~CSaveAnswer() { CSavePathAsker::Set(CSavePathAsker::TAsk()); }
  CSaveAnswer(const CSaveAnswer&) = delete;
  CSaveAnswer& operator=(const CSaveAnswer&) = delete;

  std::string strPath;
  // Counts cancelled dialogs too, and shows that a dialog was asked for at all: the strings below
  // keep their last values and would not reveal a dialog that failed to come.
  int nAsked = 0;
  std::string strTitle;
  std::string strFile;
  std::string strWildcard;
  long nStyle = 0;
};

// The columns run from 0 to 5: name, revision, size, time, holder and type. The image is checked
// apart from the holder's text, since the two come from different fields of the record.
TEST(StreamFileGuiTest, TheRowsShowRevisionTimeHolderTypeAndTheLockedImage)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    EXPECT_EQ(pNotes->GetListColTxt(0).ToUTF8String(), "notes.txt");
    EXPECT_EQ(pNotes->GetListColTxt(1).ToUTF8String(), "2");
    EXPECT_EQ(pNotes->GetListColTxt(2).ToUTF8String(), "") << "no size";
    EXPECT_EQ(pNotes->GetRecord().tModTime.GetUTC(), NOTES_REV2_TIME);
    // The record's UTC value is checked against the fixed number, the text against the same
    // formatting in local time, so the test passes in whatever time zone the machine is set to.
    EXPECT_EQ(pNotes->GetListColTxt(3), VCM::CTimestamp(NOTES_REV2_TIME).Format(wxDateTime::Local))
      << "the local time of revision 2's changeset";
    EXPECT_EQ(pNotes->GetListColTxt(4).ToUTF8String(), "lead@buildhost");
    EXPECT_EQ(pNotes->GetListColTxt(5).ToUTF8String(), "text/plain");
    EXPECT_EQ(pNotes->GetTreeImage(false), static_cast<EImageId>(18)) << "lead's exclusive lock";
    EXPECT_EQ(pNotes->GetTreeImage(true), static_cast<EImageId>(18));
    EXPECT_EQ(pNotes->GetDisplayWndType(), 5);
    EXPECT_TRUE(pNotes->HasOwnTab()) << "its page is kept when the next file opens";

    // The lock bit alone makes the image: a holder changing the file
    // without a lock leaves the plain one.
    VRO::TFile changing = pNotes->GetRecord();
    // Clearing the state while strLockedBy stays separates the two: the image falls back to 13,
    // the plain one "readme" has as well, and the holder column goes on showing "lead@buildhost".
    changing.nState = 0;
    pNotes->SetRecord(changing);
    EXPECT_EQ(pNotes->GetTreeImage(false), static_cast<EImageId>(13));
    EXPECT_EQ(pNotes->GetListColTxt(4).ToUTF8String(), "lead@buildhost");

    CStreamFileNode* pReadme = FileOf(t, DEMO_REL, L"readme");
    ASSERT_NE(pReadme, nullptr);
    EXPECT_EQ(pReadme->GetTreeImage(false), static_cast<EImageId>(13));
    EXPECT_EQ(pReadme->GetListColTxt(3), VCM::CTimestamp(README_REV1_TIME).Format(wxDateTime::Local));
    EXPECT_EQ(pReadme->GetListColTxt(4).ToUTF8String(), "") << "nobody holds it";
    EXPECT_EQ(pReadme->GetListColTxt(5).ToUTF8String(), "application/octet-stream");
  });
}

// The records are changed in the node alone, without the server, so each combination of holder and
// state can be tried on one file. A refresh in between would put the server's record back.
TEST(StreamFileGuiTest, TheRowsColourClassComesFromTheHolderAgainstThisClientsLockName)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    VRM::CConnectionProxy* pConnection = pNotes->GetServerConnection();
    ASSERT_NE(pConnection, nullptr);
    const VCM::CString strOwn = CStreamFileRules::OwnLockName(pConnection->GetServerInfo());
    // Just the user part is fixed. What follows the "@" depends on the machine the test runs on.
    ASSERT_EQ(strOwn.ToUTF8String().rfind("ann@", 0), 0u) << strOwn.ToUTF8String();
    // With no holder the class is 0. This client's own name gives 1 even in upper case, so the
    // comparison ignores case. For another holder the lock bit decides: 3 with it, 2 without.
    const struct
    {
      VCM::CString strLockedBy;
      uint16_t nState;
      int nClass;
    } aCases[] = {{VCM::CString(), 0, 0},
                  {VCM::CString(strOwn.Upper()), CStreamFileRules::STATE_LOCKED, 1},
                  {L"bob@elsewhere", CStreamFileRules::STATE_LOCKED, 3},
                  {L"bob@elsewhere", 0, 2}};
    for (const auto& c : aCases)
    {
      SCOPED_TRACE(c.strLockedBy.ToUTF8String());
      VRO::TFile record = pNotes->GetRecord();
      record.strLockedBy = c.strLockedBy;
      record.nState = c.nState;
      pNotes->SetRecord(record);
      EXPECT_EQ(pNotes->GetListItemColourEnum(), c.nClass);
    }
  });
}

// The classes as the server's listing gives them: lead's lock from the build
// machine, nobody, and this user's change and lock under the name it logged
// in with, which must be the one the registration makes.
TEST(StreamFileGuiTest, TheListingsHoldersGiveTheClassesOfTwoUsers)
{
  // The workspace belongs to the user who is logged in, so changes made through it come back from
  // the server under this client's own lock name. The last step checks that a refresh keeps the
  // node and replaces its record, which is why pA can still be read afterwards.
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      CStreamFileNode* pNotes = FileOf(ws.t, DEMO_REL, L"notes.txt");
      CStreamFileNode* pReadme = FileOf(ws.t, DEMO_REL, L"readme");
      ASSERT_NE(pNotes, nullptr);
      ASSERT_NE(pReadme, nullptr);
      EXPECT_EQ(pNotes->GetListItemColourEnum(), 3) << "another user's exclusive lock";
      EXPECT_EQ(pReadme->GetListItemColourEnum(), 0);

      const VCM::CString strOwn = CStreamFileRules::OwnLockName(pNotes->GetServerConnection()->GetServerInfo());
      // The change reaches the server without a lock. The row still gets class 1, the same as
      // after the lock further down: for this user's own files the lock bit makes no difference to
      // the class.
      ASSERT_TRUE(ws.EditAndWrite(L"dir/a.txt", "changed here\n", false));
      // The two lookups refresh the stream first and then the folder, so the file's record is
      // fetched after the change above.
      CStreamFileNode* pDirA =
        ChildOf<CStreamFileNode>(ChildOf<CStreamFolderNode>(StreamOf(ws.t, DEMO_DEV), NODE_TYPE_STREAM_FOLDER, L"dir"),
                                 NODE_TYPE_STREAM_FILE, L"a.txt");
      ASSERT_NE(pDirA, nullptr);
      EXPECT_EQ(pDirA->GetListColTxt(4), strOwn) << "this user changes it";
      EXPECT_EQ(pDirA->GetListItemColourEnum(), 1);

      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.workspace->GetChangeProxy(nullptr, true);
      CStreamFileNode* pA = FileOf(ws.t, DEMO_DEV, L"a.txt");
      ASSERT_NE(pA, nullptr);
      EXPECT_EQ(pA->GetListItemColourEnum(), 0);
      // AddFileLock only prepares the lock; it is Commit that the test waits for before it lists
      // again. Commit has to return false for the test to go on.
      ASSERT_EQ(proxy->AddFileLock(pA->GetFileID(), L"a.txt", true), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
      ASSERT_EQ(FileOf(ws.t, DEMO_DEV, L"a.txt"), pA) << "the refresh hands the node the new record";
      EXPECT_EQ(pA->GetListColTxt(4), strOwn);
      EXPECT_EQ(pA->GetTreeImage(false), static_cast<EImageId>(18)) << "this user's exclusive lock";
      EXPECT_EQ(pA->GetListItemColourEnum(), 1);
    },
    true);
}

// A second user, bob, changes "readme" without a lock and locks "logo.png"
// from a connection of his own: this client's rows take the classes of
// another user's change and lock after the next listing.
TEST(StreamFileGuiTest, ASecondUsersChangeAndLockGiveTheirClassesAfterTheNextListing)
{
  TEST::RunOnDemoRepos(
    {"--add-user", "bob"},
    [](TDemoRepos& t) {
      CStreamFileNode* pReadme = FileOf(t, DEMO_REL, L"readme");
      CStreamFileNode* pLogo = FileOf(t, DEMO_REL, L"logo.png");
      ASSERT_NE(pReadme, nullptr);
      ASSERT_NE(pLogo, nullptr);
      ASSERT_EQ(pReadme->GetListItemColourEnum(), 0);
      ASSERT_EQ(pLogo->GetListItemColourEnum(), 0);

      TEST::COtherUserView bob(t.tServer.Port(), L"bob", L"pw");
      ASSERT_TRUE(bob.View().IsOk());
      // The calls go out on bob's view and not on the client's connection, so the server notes bob
      // as the holder. This client's nodes keep their old records until the next listing.
      VRO::CChangeCalls calls(*bob.View().GetObject());
      EXPECT_EQ(calls.Changing(DEMO_REL, 0, {pReadme->GetFileID()}, true), VRO::CChangeCalls::STATUS_OK);
      EXPECT_EQ(calls.Lock(DEMO_REL, pLogo->GetFileID(), true), VRO::CChangeCalls::STATUS_OK);

      // This one lookup refreshes the whole stream, so "logo.png" has its new record too and pLogo
      // is read below without a lookup of its own.
      ASSERT_EQ(FileOf(t, DEMO_REL, L"readme"), pReadme);
      // The host part of the name varies with the machine, so just the "bob@" in front is
      // compared.
      EXPECT_EQ(pReadme->GetListColTxt(4).ToUTF8String().rfind("bob@", 0), 0u)
        << pReadme->GetListColTxt(4).ToUTF8String();
      EXPECT_EQ(pReadme->GetTreeImage(false), static_cast<EImageId>(13));
      EXPECT_EQ(pReadme->GetListItemColourEnum(), 2) << "another user changes it without a lock";
      EXPECT_EQ(pLogo->GetListColTxt(4).ToUTF8String().rfind("bob@", 0), 0u);
      EXPECT_EQ(pLogo->GetTreeImage(false), static_cast<EImageId>(18));
      EXPECT_EQ(pLogo->GetListItemColourEnum(), 3) << "another user's exclusive lock";
    },
    "ann", "pw\n");
}

// The list view with the background of each row open to the test.
class CAttrListView : public CListView
{
public:
  // The perspective is empty and the style is a plain report: the test needs the rows and their
  // attributes, not the navigation around them.
  explicit CAttrListView(wxWindow* pParent)
    : CListView(pParent, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT, 0)
  {
  }
  // Finds the row that shows the node and asks for its attribute as the control does when it
  // paints. A node without a row, a row without an attribute and an attribute without a background
  // each give wxNullColour.
  wxColour RowBackground(CNode* pNode) const
  {
    for (long nRow = 0; nRow < GetItemCount(); ++nRow)
      if (static_cast<CNode*>(GetItemNode(nRow)) == pNode)
      {
        const wxItemAttr* pAttr = OnGetItemAttr(nRow);
        return pAttr != nullptr && pAttr->HasBackgroundColour() ? pAttr->GetBackgroundColour() : wxNullColour;
      }
    return wxNullColour;
  }
};

// Where the tests above check the class number, this one follows it to the painted row. The
// expected colours come from the frame's own getters, so the test holds whatever colours the frame
// is set to.
TEST(StreamFileGuiTest, UnderTheListEachRowTakesTheFramesColourOfItsClass)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamNode* pRel = StreamOf(t, DEMO_REL);
    ASSERT_NE(pRel, nullptr);
    // The view needs a real parent window. The frame owns it, so the Destroy at the end takes the
    // view along and the test must not delete it.
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, "files", wxDefaultPosition, wxSize(500, 400));
    CAttrListView* pView = new CAttrListView(pHost);
    pView->SetSize(0, 0, 480, 300);
    pView->Initialise();
    pHost->Show();
    pView->SetNode(CNodePtr(pRel));
    pView->PopulateIfNecessary(false);
    // Rows arrive bit by bit as the list is populated, so each pass inserts what has come in and
    // the wait ends at four rows or more.
    ASSERT_TRUE(TEST::IdleUntil([&] {
      pView->InsertItems();
      return pView->GetItemCount() > 3;
    }));
    // Walks the children directly, since ChildOf would refresh the stream while the list is
    // showing its nodes. The cast relies on the demo holding "notes.txt" as a live file in this
    // stream.
    CStreamFileNode* pNotes = nullptr;
    for (int n = 0; n < pRel->GetChildren().GetCount(); ++n)
      if (pRel->GetChildren()[n]->GetTreeTxt() == VCM::CString(L"notes.txt"))
        pNotes = static_cast<CStreamFileNode*>(static_cast<CNode*>(pRel->GetChildren()[n]));
    ASSERT_NE(pNotes, nullptr);
    const VCM::CString strOwn = CStreamFileRules::OwnLockName(pNotes->GetServerConnection()->GetServerInfo());
    CFrameBase& tFrame = TEST::MainFrameBase();
    // Checked before the loop replaces the record, so this one colour comes from what the server
    // listed.
    EXPECT_EQ(pView->RowBackground(pNotes), tFrame.GetLockedByOthersColour()) << "lead's lock as listed";
    const struct
    {
      VCM::CString strLockedBy;
      uint16_t nState;
      wxColour tColour;
    } aCases[] = {{strOwn, CStreamFileRules::STATE_LOCKED, tFrame.GetBeingChangedColour()},
                  {L"bob@elsewhere", 0, tFrame.GetBeingChangedByOthersColour()},
                  {L"bob@elsewhere", CStreamFileRules::STATE_LOCKED, tFrame.GetLockedByOthersColour()},
                  {VCM::CString(), 0, wxNullColour}};
    for (const auto& c : aCases)
    {
      SCOPED_TRACE(c.strLockedBy.ToUTF8String());
      VRO::TFile record = pNotes->GetRecord();
      record.strLockedBy = c.strLockedBy;
      record.nState = c.nState;
      pNotes->SetRecord(record);
      // No refresh or repaint is needed after SetRecord: the attribute is worked out from the
      // node's current record each time it is asked for. The last case expects wxNullColour, as a
      // file nobody holds gets no background.
      EXPECT_EQ(pView->RowBackground(pNotes), c.tColour);
    }
    // The view lets go of its node before its host is destroyed.
    pView->OnNavigateAway(true);
    pHost->Destroy();
  });
}

// One menu comes from a live file that is held, one from a live file nobody holds and one from a
// deleted file, so each difference can be traced to the state of the file: the connection's access
// is the same for the three.
TEST(StreamFileGuiTest, TheMenusOfALiveAndADeletedFile)
{
  TEST::RunOnDemoRepos({"--connection-access", "0x2100"}, [](TDemoRepos& t) {
    // Without the option the stream would not list "retired.txt", and DeletedOf would find
    // nothing.
    VRO::COptionsConfig().SetShowDeletedMappingItems(true);
    CStreamNode* pRel = StreamOf(t, DEMO_REL);
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    const std::vector<std::string> aLive = MenuItems(pNotes, pRel);
    for (const char* pszItem : {"20105 Sa&ve As", "20110 Show &History", "20210 Advanced",
                                "20159 Open With Kolvex Editor  Shift+Double Click",
                                "20130 Open With Default Editor  Ctrl+Double Click", "20129 Open With"})
      EXPECT_TRUE(Has(aLive, pszItem)) << pszItem;
    EXPECT_TRUE(HasId(aLive, 20164)) << "Properties";
    EXPECT_TRUE(Has(aLive, "20190 &Unlock")) << "lead holds the file";
    EXPECT_TRUE(Has(aLive, "20111 Show &Annotated History"));
    CStreamFileNode* pReadme = FileOf(t, DEMO_REL, L"readme");
    ASSERT_NE(pReadme, nullptr);
    EXPECT_FALSE(HasId(MenuItems(pReadme, pRel), 20190)) << "nobody holds the file: nothing to unlock";

    CStreamDelFileNode* pRetired = DeletedOf(t, L"retired.txt");
    ASSERT_NE(pRetired, nullptr);
    EXPECT_EQ(pRetired->GetTreeImage(false), static_cast<EImageId>(15));
    EXPECT_EQ(pRetired->GetListColTxt(0).ToUTF8String(), "retired.txt");
    EXPECT_EQ(pRetired->GetListColTxt(1).ToUTF8String(), "") << "a deleted file fills only its name";
    const std::vector<std::string> aDeleted = MenuItems(pRetired, pRel);
    for (const char* pszItem : {"20105 Sa&ve As", "20110 Show &History", "20210 Advanced", "20129 Open With"})
      EXPECT_TRUE(Has(aDeleted, pszItem)) << pszItem;
    // The connection has the access that gives "notes.txt" its Unlock, so the item is missing here
    // because the file is deleted.
    EXPECT_FALSE(HasId(aDeleted, 20190));
    EXPECT_TRUE(Has(aDeleted, "20111 Show &Annotated History")) << "of its last revision";
    // OnTreeUpdateUI answers whether a command is enabled, which is a separate question from
    // whether the menu holds the item.
    EXPECT_FALSE(pRetired->OnTreeUpdateUI(20164)) << "Properties stays greyed";
    EXPECT_TRUE(pNotes->OnTreeUpdateUI(20164));
  });
}

// The counterpart to the menu test: the same held file, with the access 0x100 in place of 0x2100.
// The holder is asserted first, so the missing item can be put down to the access and not to a
// free file.
TEST(StreamFileGuiTest, UnlockIsAbsentWithoutTheRightEvenForAHeldFile)
{
  TEST::RunOnDemoRepos({"--connection-access", "0x100"}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    ASSERT_EQ(pNotes->GetListColTxt(4).ToUTF8String(), "lead@buildhost");
    EXPECT_FALSE(HasId(MenuItems(pNotes, StreamOf(t, DEMO_REL)), 20190));
  });
}

TEST(StreamFileGuiTest, SaveAsWritesTheRevisionWithItsTimeAndCancelWritesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CTempDir tDir;
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    const std::string strTarget = tDir.GetPath() + "/saved notes.txt";
    struct stat info;
    // The path is still empty, so the first save below is cancelled. That shows what the dialog
    // offers and that Cancel leaves no file behind.
    CSaveAnswer tSave;
    // True means that the node took the command, not that a file was written; a cancelled dialog
    // still counts as taken.
    EXPECT_TRUE(pNotes->OnTreeCmd(20105, CPerspectivePtr()));
    EXPECT_EQ(tSave.nAsked, 1);
    EXPECT_EQ(tSave.strTitle, "Save File As");
    EXPECT_EQ(tSave.strFile, "notes.txt");
    // The pattern follows the file's extension. "readme", which has none, gets "*.*" further down.
    EXPECT_EQ(tSave.strWildcard, "*.txt");
    // The mask leaves out the dialog's other style bits, so just saving and the question before
    // overwriting are compared.
    EXPECT_EQ(tSave.nStyle & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_NE(stat(strTarget.c_str(), &info), 0) << "Cancel writes nothing";

    tSave.strPath = strTarget;
    // Calls the save directly instead of through the command. Both roads use the same asker, so
    // tSave answers here too, now with a path.
    pNotes->OnFileSave();
    EXPECT_EQ(ReadAll(strTarget), "release notes, revised\n") << "revision 2, byte for byte";
    ASSERT_EQ(stat(strTarget.c_str(), &info), 0);
    EXPECT_EQ(static_cast<int64_t>(info.st_mtime), NOTES_REV2_TIME) << "the time of revision 2's changeset";

    CStreamFileNode* pReadme = FileOf(t, DEMO_REL, L"readme");
    ASSERT_NE(pReadme, nullptr);
    // Back to Cancel, as just the dialog's pattern matters for this file.
    tSave.strPath.clear();
    pReadme->OnFileSave();
    EXPECT_EQ(tSave.strWildcard, "*.*");
  });
}

TEST(StreamFileGuiTest, ARefusedPieceLeavesTheChosenFileAsItWasAndSaysWhichRevision)
{
  TEST::RunOnDemoRepos({"--force-answer", "1:68:1"}, [](TDemoRepos& t) {
    TEST::CTempDir tDir;
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    const std::string strTarget = tDir.GetPath() + "/notes.txt";
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the save begins.
    std::ofstream(strTarget, std::ios::binary) << "mine\n";
    CSaveAnswer tSave;
    tSave.strPath = strTarget;
    pNotes->OnFileSave();
    // The file had been chosen for overwriting, yet it keeps its old text: a revision that cannot
    // be fetched must not leave the target emptied or half written.
    EXPECT_EQ(ReadAll(strTarget), "mine\n");
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to get Revision 2"), aRows.end())
      << ::testing::PrintToString(aRows);
  });
}

TEST(StreamFileGuiTest, ARefusedFetchOpensNoWindowAndAddsNoRow)
{
  TEST::RunOnDemoRepos({"--force-answer", "1:67:1"}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    const size_t nRows = TEST::LogPaneRows().size();
    // The empty perspective and the null parent are enough here, because the fetch fails before a
    // window would need them. The row count taken beforehand shows that the failure adds nothing
    // to the log.
    EXPECT_EQ(pNotes->GetDisplayWnd(CPerspectivePtr(), nullptr, 0), nullptr);
    EXPECT_EQ(TEST::LogPaneRows().size(), nRows);
  });
}

TEST(StreamFileGuiTest, ADeletedFileAsksForItsLastRevisionOnceUntilItsFolderRefreshes)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRO::COptionsConfig().SetShowDeletedMappingItems(true);
    TEST::CTempDir tDir;
    CStreamDelFileNode* pRetired = DeletedOf(t, L"retired.txt");
    ASSERT_NE(pRetired, nullptr);
    // Listing the folder may already have sent such a request, so the steps below are counted from
    // here: the save makes it nBefore + 1, reading the number again leaves it there, and the first
    // read after a refresh makes it nBefore + 2.
    const int nBefore = Requests(t.tServer, 69);
    const std::string strTarget = tDir.GetPath() + "/retired.txt";
    CSaveAnswer tSave;
    tSave.strPath = strTarget;
    pRetired->OnFileSave();
    EXPECT_EQ(ReadAll(strTarget), "retired\n") << "its last live revision";
    EXPECT_EQ(Requests(t.tServer, 69), nBefore + 1);
    EXPECT_EQ(pRetired->GetHeadRevision(), 1u);
    EXPECT_EQ(Requests(t.tServer, 69), nBefore + 1) << "the number is kept";

    // The address stays the same, so the second request comes from the new record and not from a
    // new node.
    EXPECT_EQ(DeletedOf(t, L"retired.txt"), pRetired) << "the folder's refresh hands the node a new record";
    EXPECT_EQ(pRetired->GetHeadRevision(), 1u);
    EXPECT_EQ(Requests(t.tServer, 69), nBefore + 2) << "and the number is asked again";
  });
}

TEST(StreamFileGuiTest, ADeletedFolderListsOnlyDeletedItemsAndItsTreeNoFile)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Switched on so that the stream lists the folder "old", then off again before the folder
    // itself is refreshed: its contents have to come whatever the option says.
    VRO::COptionsConfig().SetShowDeletedMappingItems(true);
    CStreamDelFolderNode* pOld =
      ChildOf<CStreamDelFolderNode>(StreamOf(t, DEMO_REL), NODE_TYPE_STREAM_DEL_FOLDER, L"old");
    ASSERT_NE(pOld, nullptr);
    VRO::COptionsConfig().SetShowDeletedMappingItems(false);
    pOld->Refresh(0, true, false);
    ASSERT_EQ(pOld->GetChildren().GetCount(), 1) << "listed whatever the option says";
    EXPECT_EQ(pOld->GetChildren()[0].GetType(), NODE_TYPE_STREAM_DEL_FILE);
    EXPECT_EQ(pOld->GetChildren()[0]->GetTreeTxt().ToUTF8String(), "plan.txt");
    EXPECT_EQ(pOld->GetStatusText().ToUTF8String(), "1 Files");
    CNodePtr child;
    unsigned int nCursor = 0;
    // The file is among the children, which the list shows, but the walk through the tree's
    // children passes it over, so the folder has nothing to expand.
    EXPECT_FALSE(pOld->GetFirstTreeChildItem(child, nCursor)) << "its tree shows no file";
    EXPECT_EQ(pOld->GetTreeImage(false), static_cast<EImageId>(22));
  });
}

TEST(StreamFileGuiTest, UnlockAsksOncePerStreamRemovesTheLockAndSaysWhenTheServerRefuses)
{
  // The second unlock request is refused.
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      // The workspace's user takes the lock of a.txt.
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.workspace->GetChangeProxy(nullptr, true);
      CStreamFileNode* pA = FileOf(ws.t, DEMO_DEV, L"a.txt");
      ASSERT_NE(pA, nullptr);
      ASSERT_EQ(proxy->AddFileLock(pA->GetFileID(), L"a.txt", true), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
      CStreamFileNode* pOther =
        ChildOf<CStreamFileNode>(ChildOf<CStreamFolderNode>(StreamOf(ws.t, DEMO_DEV), NODE_TYPE_STREAM_FOLDER, L"dir"),
                                 NODE_TYPE_STREAM_FILE, L"b.txt");
      ASSERT_NE(pOther, nullptr);

      // The record is shared and its boxes are appended, so the indexes below count through the
      // whole test: 0 and 1 are the two questions, 2 is the failure message.
      TEST::TProbeRecord& tProbe = TEST::CProbe::Record();
      tProbe.nMessageBoxAnswer = wxID_NO;
      pA->OnUnlock();
      ASSERT_EQ(tProbe.aMessageBoxes.size(), 1u);
      EXPECT_EQ(tProbe.aMessageBoxes[0], "Are you sure you want to remove this file lock?\n\n Locks held for this "
                                         "file in any Shelved Changeset or Review will be removed.");
      EXPECT_EQ(tProbe.aMessageStyles[0], wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
      EXPECT_EQ(Requests(ws.t.tServer, 113), 0) << "No asks nothing of the server";

      tProbe.nMessageBoxAnswer = wxID_YES;
      pA->OnUnlock();
      // The first answer was No, so the question comes a second time. Yes is then remembered for
      // the stream, which is why the next file is unlocked without one.
      EXPECT_EQ(tProbe.aMessageBoxes.size(), 2u) << ::testing::PrintToString(tProbe.aMessageBoxes);
      EXPECT_EQ(Requests(ws.t.tServer, 113), 1);
      // The workspace's view of the server has to be renewed before the enumeration, or the entry
      // could still carry the lock bit from before.
      ASSERT_TRUE(ws.workspace->RefreshServerStatus(true));
      VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.workspace->GetFileEnum(L"", false, 2);
      VRO::CFileEnum::TEntry entry;
      ASSERT_TRUE(files.IsOk() && files->GetFileByName(L"a.txt", entry));
      EXPECT_EQ(entry.nState & VRO::CFileEnum::STATE_LOCKED_BY_ME, 0u) << "the lock is gone on the server";

      // Another file of the stream: no question; the server refuses it.
      pOther->OnUnlock();
      // Exactly one more box: had the question come again, there would be four. The request was
      // still sent, making two in all, and the server is set to refuse the second.
      ASSERT_EQ(tProbe.aMessageBoxes.size(), 3u);
      EXPECT_EQ(tProbe.aMessageBoxes[2],
                "Failed to unlock file.\nPlease consult the event log for further information.");
      EXPECT_EQ(tProbe.aMessageStyles[2], wxOK | wxICON_EXCLAMATION);
      EXPECT_EQ(Requests(ws.t.tServer, 113), 2);
    },
    true, {"--force-answer", "1:113:1@2"});
}

// lead's lock on notes.txt, removed by the demo's user who holds the right.
TEST(StreamFileGuiTest, UnlockingAnotherUsersLockEmptiesUsedByAfterTheRefresh)
{
  TEST::RunOnDemoRepos({"--connection-access", "0x2100"}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    ASSERT_EQ(pNotes->GetListColTxt(4).ToUTF8String(), "lead@buildhost");
    ASSERT_TRUE(pNotes->OnTreeUpdateUI(20190));
    TEST::TProbeRecord& tProbe = TEST::CProbe::Record();
    tProbe.nMessageBoxAnswer = wxID_YES;
    // The probe's record may hold boxes from before, so the check is for one more than this and
    // not for an absolute count.
    const size_t nBoxes = tProbe.aMessageBoxes.size();
    EXPECT_TRUE(pNotes->OnTreeCmd(20190, CPerspectivePtr()));
    ASSERT_EQ(tProbe.aMessageBoxes.size(), nBoxes + 1) << "the question, and no failure";
    EXPECT_EQ(Requests(t.tServer, 113), 1);
    // No lookup is made here, so the emptied holder comes from the refresh the command itself sets
    // off. That runs at idle, hence the wait.
    EXPECT_TRUE(TEST::IdleUntil([&] { return pNotes->GetListColTxt(4).empty(); })) << "refreshed from the server";
    EXPECT_EQ(pNotes->GetTreeImage(false), static_cast<EImageId>(13));
    EXPECT_EQ(pNotes->GetListItemColourEnum(), 0);
    EXPECT_FALSE(pNotes->OnTreeUpdateUI(20190)) << "nothing left to unlock";

    // A fresh listing agrees: the lock is gone on the server.
    ASSERT_EQ(FileOf(t, DEMO_REL, L"notes.txt"), pNotes);
    EXPECT_EQ(pNotes->GetRecord().nState & CStreamFileRules::STATE_LOCKED, 0);
    EXPECT_EQ(pNotes->GetListColTxt(4).ToUTF8String(), "");
  });
}

TEST(StreamFileGuiTest, PropertiesOpensTheFilesSheetAndHistoryItsRevisions)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pNotes, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    std::vector<std::string> aPages;
    // The answer is queued before the command, because the command does not return until its modal
    // dialog is closed. AllUsed then proves that the dialog did appear.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      // With a dialog of another kind the page list stays empty, and the comparison below fails
      // instead of the cast.
      if (CPropertySheetBase* pSheet = dynamic_cast<CPropertySheetBase*>(&tDialog))
        for (size_t n = 0; n < pSheet->GetBookCtrl()->GetPageCount(); ++n)
          aPages.push_back(pSheet->GetBookCtrl()->GetPageText(n).utf8_string());
    });
    EXPECT_TRUE(pNotes->OnTreeCmd(20164, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, "Properties of 'notes.txt'");
    EXPECT_EQ(aPages, (std::vector<std::string>{"General", "Security"}));

    TEST::CRecordingPerspective tPerspective;
    CStreamFileNode* pA = FileOf(t, DEMO_DEV, L"a.txt");
    ASSERT_NE(pA, nullptr);
    EXPECT_TRUE(pA->OnTreeCmd(20110, CPerspectivePtr(&tPerspective)));
    CNode* pHistory = static_cast<CNode*>(tPerspective.lastWindow);
    ASSERT_NE(pHistory, nullptr);
    EXPECT_EQ(pHistory->GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    // Opening the history hands over the node without its rows; the refresh fetches them.
    pHistory->Refresh(0, true, false);
    EXPECT_EQ(pHistory->GetChildren().GetCount(), 5) << "a.txt's five revisions";
  });
}

// The steps share one perspective, and its list of calls grows through the test. That is why the
// count is still 1 at the end: Shift added the one editor call, and Control must add none.
TEST(StreamFileGuiTest, OpeningFollowsTheModifierKeysAndHandsOnlyACopy)
{
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      // The recorder is the text type's default editor.
      TEST::UseRecorderAsEditor(L"");
      CStreamFileNode* pNotes = FileOf(ws.t, DEMO_REL, L"notes.txt");
      ASSERT_NE(pNotes, nullptr);
      const CPerspectivePtr perspective(&ws.tPerspective);
      const std::string strTemp = TFileWs::TempDir();

      // Shift: the built-in editor on a copy of the revision.
      {
        // The keys count as held for this block alone, so they are up again before the checks and
        // the next step.
        CKeysHeld tKeys({WXK_SHIFT});
        EXPECT_TRUE(pNotes->OnTreeActivateItem(perspective));
      }
      ASSERT_EQ(ws.tPerspective.aCalls.size(), 1u);
      EXPECT_EQ(ws.tPerspective.aCalls[0].rfind("editor notes.txt text/plain editable no", 0), 0u)
        << ws.tPerspective.aCalls[0];
      EXPECT_EQ(TEST::ReadBytes(ws.tPerspective.strEditorPath), "release notes, revised\n");
      // The "/" is compared as well, so a neighbouring directory whose name merely begins like the
      // temporary one does not pass.
      EXPECT_EQ(ws.tPerspective.strEditorPath.compare(0, strTemp.size() + 1, strTemp + "/"), 0);
      EXPECT_FALSE(TEST::RecorderRan());
      // Its window: the built-in editor on a copy of its own.
      IWndDetail* pWnd = pNotes->GetDisplayWnd(perspective, nullptr, 0);
      ASSERT_NE(pWnd, nullptr);
      EXPECT_EQ(static_cast<int>(pWnd->GetWndType()), 5);
      // The window was made without a parent, so nothing else would destroy it.
      pWnd->GetWxWnd()->Destroy();

      // Control: the desktop's application on a read-only copy.
      {
        // Both keys are held, and the desktop's application opens instead of the built-in editor:
        // Control goes before Shift.
        CKeysHeld tKeys({WXK_CONTROL, WXK_SHIFT});
        EXPECT_TRUE(pNotes->OnTreeActivateItem(perspective));
      }
      const std::vector<std::string> aArgs = TEST::RecorderArgs();
      // Three arguments: the recorder itself, the option and the path of the copy.
      ASSERT_EQ(aArgs.size(), 3u) << ::testing::PrintToString(aArgs);
      EXPECT_EQ(aArgs[1], "--open") << "as the desktop's application";
      const std::string strCopy = aArgs[2];
      EXPECT_EQ(strCopy.compare(0, strTemp.size() + 1, strTemp + "/"), 0) << strCopy;
      struct stat info;
      ASSERT_EQ(stat(strCopy.c_str(), &info), 0);
      // The mask keeps the permission bits and drops the file type. 0444 lets everybody read and
      // nobody write, so edits cannot be saved into a copy that does not lead back to the stream.
      EXPECT_EQ(info.st_mode & 07777, 0444u);
      EXPECT_EQ(ws.tPerspective.aCalls.size(), 1u) << "no editor";
    },
    true);
}

TEST(StreamFileGuiTest, ThePlainDoubleClickHandsTheCopyToTheTypesEditor)
{
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      // The "%1" is replaced by the path of the copy, so the recorder sees itself, "--edit" and
      // the path.
      TEST::UseRecorderAsEditor(L"--edit %1");
      CStreamFileNode* pNotes = FileOf(ws.t, DEMO_REL, L"notes.txt");
      ASSERT_NE(pNotes, nullptr);
      EXPECT_TRUE(pNotes->OnTreeActivateItem(CPerspectivePtr(&ws.tPerspective)));
      const std::vector<std::string> aArgs = TEST::RecorderArgs();
      ASSERT_EQ(aArgs.size(), 3u) << ::testing::PrintToString(aArgs);
      EXPECT_EQ(aArgs[1], "--edit");
      const std::string strTemp = TFileWs::TempDir();
      EXPECT_EQ(aArgs[2].compare(0, strTemp.size() + 1, strTemp + "/"), 0) << aArgs[2];
      EXPECT_EQ(TEST::ReadBytes(aArgs[2]), "release notes, revised\n");
      EXPECT_TRUE(ws.tPerspective.aCalls.empty()) << "no built-in editor";
    },
    false);
}

TEST(StreamFileGuiTest, WhatTheDesktopWouldRunOpensInTheBuiltInEditorInstead)
{
  // Declared outside the callback because the server's import option names this directory: it has
  // to exist until the server has read the files.
  TEST::CTempDir tImport;
  std::ofstream(tImport.GetPath() + "/run.sh", std::ios::binary) << "#!/bin/sh\necho ran > /tmp/never\n";
  std::ofstream(tImport.GetPath() + "/tool.desktop", std::ios::binary)
    << "[Desktop Entry]\nType=Application\nName=Tool\nExec=sh -c 'echo ran'\n";
  // Imported into demo_test (3).
  TEST::RunOnFileWs(
    [](TFileWs& ws) {
      const CPerspectivePtr perspective(&ws.tPerspective);
      for (const wchar_t* pszName : {L"run.sh", L"tool.desktop"})
      {
        const std::string strName = VCM::CString(pszName).ToUTF8String();
        SCOPED_TRACE(strName);
        CStreamFileNode* pFile = FileOf(ws.t, 3, pszName);
        ASSERT_NE(pFile, nullptr);
        // Cleared for each file, so that the count of one below belongs to the current name.
        ws.tPerspective.aCalls.clear();
        {
          // Control would normally hand the copy to the desktop, as the modifier test shows; for
          // these two files the same keys have to end in the built-in editor.
          CKeysHeld tKeys({WXK_CONTROL});
          EXPECT_TRUE(pFile->OnTreeActivateItem(perspective));
        }
        ASSERT_EQ(ws.tPerspective.aCalls.size(), 1u) << "the built-in editor";
        EXPECT_EQ(ws.tPerspective.aCalls[0].rfind("editor " + strName + " ", 0), 0u) << ws.tPerspective.aCalls[0];
        const std::vector<std::string> aRows = TEST::LogPaneRows();
        EXPECT_NE(std::find(aRows.begin(), aRows.end(),
                            "'" + strName + "' is shown in the Kolvex editor: the desktop would run it."),
                  aRows.end())
          << ::testing::PrintToString(aRows);
        struct stat info;
        ASSERT_EQ(stat(ws.tPerspective.strEditorPath.c_str(), &info), 0);
        // The copy must not have an execute bit for the owner, the group or others; 0111 tests the
        // three at once.
        EXPECT_EQ(info.st_mode & 0111, 0u) << "no execute bit";
      }
      EXPECT_FALSE(TEST::RecorderRan()) << "the desktop was handed nothing";
    },
    true, {"--import", "3:" + tImport.GetPath()});
}

// A history loaded into demo_test: every line shows the changeset that
// last wrote it, by the server's annotation and the repository's details.
TEST(StreamFileGuiTest, TheAnnotatedHistoryGivesEachLineTheChangesetThatWroteIt)
{
  TEST::CTempDir tVersions;
  // The second version adds "inserted" and the third turns "title" into "Title". So "one" and
  // "two" belong to the first changeset, "inserted" to the one after it and "Title" to the third,
  // numbered nFirst, nFirst + 1 and nFirst + 2 below.
  const std::vector<std::string> aVersions = {"title\none\ntwo\n", "title\none\ninserted\ntwo\n",
                                              "Title\none\ninserted\ntwo\n"};
  std::string strList;
  // The list names one path per line, and the order of the lines is the order of the revisions.
  for (size_t v = 0; v < aVersions.size(); ++v)
  {
    const std::string strPath = tVersions.GetPath() + "/v" + std::to_string(v);
    std::ofstream(strPath, std::ios::binary) << aVersions[v];
    strList += strPath + "\n";
  }
  std::ofstream(tVersions.GetPath() + "/list", std::ios::binary) << strList;
  TEST::RunOnDemoRepos({"--load-history", "3:loaded.txt:" + tVersions.GetPath() + "/list"}, [](TDemoRepos& t) {
    CStreamFileNode* pGuide = FileOf(t, 3, L"loaded.txt");
    ASSERT_NE(pGuide, nullptr);
    EXPECT_TRUE(pGuide->OnTreeUpdateUI(20111));
    TEST::CRecordingPerspective tPerspective;
    EXPECT_TRUE(AnnotateAndWait(*pGuide, CPerspectivePtr(&tPerspective)));
    ASSERT_EQ(tPerspective.lastWindow.GetType(), NODE_TYPE_ANNOTATE_HISTORY);
    const std::vector<std::string> aRows =
      TEST::AnnotateWindowRows(static_cast<CNode*>(tPerspective.lastWindow), CPerspectivePtr(&tPerspective), false);
    ASSERT_EQ(aRows.size(), 4u) << ::testing::PrintToString(TEST::LogPaneRows());
    // The loaded changesets follow the demo's; their names are their numbers.
    const int nFirst = std::stoi(aRows[3].substr(aRows[3].find(" | ") + 3));
    EXPECT_EQ(aRows[0], "Title | " + std::to_string(nFirst + 2) + " | loader@localhost");
    EXPECT_EQ(aRows[1], "one | " + std::to_string(nFirst) + " | loader@localhost");
    EXPECT_EQ(aRows[2], "inserted | " + std::to_string(nFirst + 1) + " | loader@localhost");
    EXPECT_EQ(aRows[3], "two | " + std::to_string(nFirst) + " | loader@localhost");
  });
}

// A deleted file annotates its last revision that held text: retired.txt
// came with the changeset before the one of notes.txt's revision 2, and
// its deletion adds no row.
TEST(StreamFileGuiTest, ADeletedFileAnnotatesItsLastRevision)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRO::COptionsConfig().SetShowDeletedMappingItems(true);
    CStreamDelFileNode* pRetired = DeletedOf(t, L"retired.txt");
    CStreamFileNode* pNotes = FileOf(t, DEMO_REL, L"notes.txt");
    ASSERT_NE(pRetired, nullptr);
    ASSERT_NE(pNotes, nullptr);
    EXPECT_TRUE(pRetired->OnTreeUpdateUI(20111));
    // If no window opened, the log's rows are returned in place of the annotation's. The
    // assertions on the result then fail and print the reason the client gave.
    const auto fnRows = [](CStreamFileItemNode* pNode) {
      TEST::CRecordingPerspective tPerspective;
      EXPECT_TRUE(AnnotateAndWait(*pNode, CPerspectivePtr(&tPerspective)));
      if (tPerspective.lastWindow.GetType() != NODE_TYPE_ANNOTATE_HISTORY)
        return TEST::LogPaneRows();
      return TEST::AnnotateWindowRows(static_cast<CNode*>(tPerspective.lastWindow), CPerspectivePtr(&tPerspective),
                                      false);
    };
    const std::string strNotesText = "release notes, revised | ";
    const std::vector<std::string> aNotes = fnRows(pNotes);
    ASSERT_EQ(aNotes.size(), 1u) << ::testing::PrintToString(aNotes);
    ASSERT_EQ(aNotes[0].rfind(strNotesText, 0), 0u) << aNotes[0];
    const std::string strRest = aNotes[0].substr(strNotesText.size());
    // stoi stops at the first character that is not a digit, so "7 | c" would give 7; strClient
    // then keeps " | c" with its separator and can be appended to another number.
    const int nRevision2 = std::stoi(strRest);
    const std::string strClient = strRest.substr(strRest.find(" | "));
    EXPECT_NE(strClient, " | ") << "the changeset's client";
    const std::vector<std::string> aRetired = fnRows(pRetired);
    // The whole vector is compared, so a second row for the deletion would fail here. The expected
    // number is one below that of revision 2, with the same client.
    EXPECT_EQ(aRetired, std::vector<std::string>{"retired | " + std::to_string(nRevision2 - 1) + strClient});
  });
}

// The command hands the work to a task and returns: nothing is shown
// until the completion, which opens the window, and the command answers
// disabled until then; closed before the task
// ends, the perspective's window takes the completion with it, so no
// window opens and no failure row is written (the task's own connection
// notes itself in the log, as every connection does).
TEST(StreamFileGuiTest, TheAnnotationIsMadeOnATaskWhoseCompletionGoesWithItsWindow)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFileNode* pA = FileOf(t, DEMO_DEV, L"a.txt");
    ASSERT_NE(pA, nullptr);
    // The node is the same in both rounds, so the second also shows that the command can be run
    // again after the first has finished.
    for (const bool bClose : {false, true})
    {
      TEST::CFramedPerspective tPerspective;
      const size_t nRows = TEST::LogPaneRows().size();
      EXPECT_TRUE(pA->OnTreeCmd(20111, CPerspectivePtr(&tPerspective)));
      EXPECT_TRUE(tPerspective.aCalls.empty()) << "nothing before the completion";
      EXPECT_EQ(TEST::App().GetCommandWorkerCount(), 1);
      EXPECT_FALSE(pA->OnTreeUpdateUI(20111)) << "not again while its task runs";
      if (bClose)
        tPerspective.Close();
      ASSERT_TRUE(TEST::IdleUntil([] { return TEST::App().GetCommandWorkerCount() == 0; }));
      EXPECT_TRUE(pA->OnTreeUpdateUI(20111)) << "enabled again once the completion ran or was dropped";
      const std::vector<std::string> aOpened =
        bClose ? std::vector<std::string>()
               : std::vector<std::string>{"window " + std::to_string(NODE_TYPE_ANNOTATE_HISTORY) + " 0"};
      EXPECT_EQ(tPerspective.aCalls, aOpened) << (bClose ? "closed first" : "left open");
      const std::vector<std::string> aRows = TEST::LogPaneRows();
      // Starts at the rows the round has added and looks just for ones that begin with "Failed",
      // since the task's connection writes rows of its own. The cast gives the offset the signed
      // type that iterator arithmetic takes.
      EXPECT_TRUE(std::none_of(aRows.begin() + static_cast<long>(nRows), aRows.end(),
                               [](const std::string& strRow) { return strRow.rfind("Failed", 0) == 0; }))
        << ::testing::PrintToString(aRows);
    }
  });
}

// The model passes from the task to the node and on to the window, and
// whichever road it takes frees it exactly once: dropped with a completion
// whose window went first, freed by a node that never showed it, or by the
// window that took it over.
TEST(StreamFileGuiTest, EveryRoadOfTheModelFreesItExactlyOnce)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamFileNode* pA = FileOf(t, DEMO_DEV, L"a.txt");
    ASSERT_NE(pA, nullptr);
    enum ERoad
    {
      CLOSED_FIRST,
      NEVER_SHOWN,
      SHOWN
    };
    for (const ERoad nRoad : {CLOSED_FIRST, NEVER_SHOWN, SHOWN})
    {
      SCOPED_TRACE(nRoad);
      // Made anew for each road and before the perspective, so it sees the model from its making
      // and is still there after the perspective has gone.
      TEST::CModelLifeLog tLog;
      {
        TEST::CFramedPerspective tPerspective;
        ASSERT_TRUE(pA->OnTreeCmd(20111, CPerspectivePtr(&tPerspective)));
        if (nRoad == CLOSED_FIRST)
          tPerspective.Close();
        ASSERT_TRUE(TEST::IdleUntil([] { return TEST::App().GetCommandWorkerCount() == 0; }));
        const std::vector<uint64_t> aMade = tLog.Made();
        ASSERT_EQ(aMade.size(), 1u) << "one model made";
        if (nRoad == CLOSED_FIRST)
        {
          EXPECT_TRUE(tPerspective.aCalls.empty());
          EXPECT_EQ(tLog.FreedCount(aMade[0]), 1) << "freed with the dropped completion";
          // Leaves the inner block as well, so the perspective is destroyed here; on this road
          // there is no node to delete.
          continue;
        }
        ASSERT_EQ(tPerspective.lastWindow.GetType(), NODE_TYPE_ANNOTATE_HISTORY);
        // At this point the model must still be alive, or the window opened next would show freed
        // data.
        EXPECT_EQ(tLog.FreedCount(aMade[0]), 0) << "the node holds it";
        if (nRoad == SHOWN)
        {
          EXPECT_FALSE(TEST::AnnotateWindowRows(static_cast<CNode*>(tPerspective.lastWindow),
                                                CPerspectivePtr(&tPerspective), false)
                         .empty());
          TEST::Idle();
          EXPECT_EQ(tLog.FreedCount(aMade[0]), 1) << "freed with its window";
        }
        // The node goes as the frame lets go of a node: at the next idle
        // pass.
        tPerspective.lastWindow->Delete();
        // The perspective's pointer is cleared after the deletion is asked for, so it does not
        // refer to a node that the next idle pass removes.
        tPerspective.lastWindow = CNodePtr();
        TEST::Idle();
        // The model that was not shown goes from 0 to 1 here, freed by its node. The one that was
        // shown stays at 1: the node gave it up to the window and must not free it a second time.
        EXPECT_EQ(tLog.FreedCount(aMade[0]), 1) << "once, after the node went too";
      }
      EXPECT_EQ(tLog.Made().size(), 1u) << "no other model made";
    }
  });
}

// The server holds the annotation's answer back for two seconds: the GUI
// thread goes on turning its event loop meanwhile (a 10 ms timer keeps
// firing), the busy cursor shows, and the tab opens afterwards.
TEST(StreamFileGuiTest, AHeldBackAnnotationLeavesTheEventLoopTurning)
{
  TEST::RunOnDemoRepos({"--delay-answer", "39:1:2000"}, [](TDemoRepos& t) {
    CStreamFileNode* pA = FileOf(t, DEMO_DEV, L"a.txt");
    ASSERT_NE(pA, nullptr);
    TEST::CFramedPerspective tPerspective;
    // The search in the log starts at this offset, so a line written before the command cannot
    // satisfy it.
    const size_t nLogFrom = t.tServer.Log().size();
    int nTicks = 0;
    bool bBusy = false;
    wxTimer tTimer;
    // The handler writes to locals through references. They are declared before the timer, so they
    // outlive it, and it is stopped as soon as the wait is over.
    tTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      ++nTicks;
      bBusy = bBusy || wxIsBusy();
    });
    tTimer.Start(10);
    EXPECT_TRUE(pA->OnTreeCmd(20111, CPerspectivePtr(&tPerspective)));
    // The toolkit's own loop turns here, as it does for a user, so that
    // timers fire; the idle pass gives the completion its turn.
    ASSERT_TRUE(TEST::WaitFor([] {
      TEST::Idle();
      return TEST::App().GetCommandWorkerCount() == 0;
    }));
    tTimer.Stop();
    EXPECT_NE(t.tServer.Log().find("answer held back 2000 ms", nLogFrom), std::string::npos);
    // At 10 ms about 200 ticks fit into two seconds. Asking for 50 leaves room for a slow machine,
    // while a blocked loop would give hardly any.
    EXPECT_GE(nTicks, 50) << "the timer fired through the two seconds";
    EXPECT_TRUE(bBusy);
    EXPECT_EQ(tPerspective.aCalls,
              std::vector<std::string>{"window " + std::to_string(NODE_TYPE_ANNOTATE_HISTORY) + " 0"});
  });
}

// The perspective's window closed while the server still holds the
// answer back: the task ends on its own, no window opens, no failure is
// shown, and the model it made is freed once.
TEST(StreamFileGuiTest, AWindowClosedDuringAHeldBackAnnotationLeavesNothingBehind)
{
  TEST::RunOnDemoRepos({"--delay-answer", "39:1:1000"}, [](TDemoRepos& t) {
    CStreamFileNode* pA = FileOf(t, DEMO_DEV, L"a.txt");
    ASSERT_NE(pA, nullptr);
    TEST::CModelLifeLog tLog;
    TEST::CFramedPerspective tPerspective;
    const size_t nRows = TEST::LogPaneRows().size();
    const size_t nLogFrom = t.tServer.Log().size();
    EXPECT_TRUE(pA->OnTreeCmd(20111, CPerspectivePtr(&tPerspective)));
    // Closed once the server has the call in hand.
    ASSERT_TRUE(TEST::WaitFor([&] {
      TEST::Idle();
      return t.tServer.Log().find("answer held back 1000 ms", nLogFrom) != std::string::npos;
    }));
    // Makes sure the close below really falls into the wait. Had the task already ended, the test
    // would pass without trying what it is meant to.
    EXPECT_EQ(TEST::App().GetCommandWorkerCount(), 1) << "the task still waits";
    tPerspective.Close();
    ASSERT_TRUE(TEST::WaitFor([] {
      TEST::Idle();
      return TEST::App().GetCommandWorkerCount() == 0;
    }));
    EXPECT_TRUE(tPerspective.aCalls.empty());
    const std::vector<uint64_t> aMade = tLog.Made();
    // Closing the window does not stop the task: it receives its answer and makes the model, which
    // then has to be freed with the completion nobody takes.
    ASSERT_EQ(aMade.size(), 1u) << "the task made its model";
    EXPECT_EQ(tLog.FreedCount(aMade[0]), 1);
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    EXPECT_TRUE(std::none_of(aRows.begin() + static_cast<long>(nRows), aRows.end(),
                             [](const std::string& strRow) { return strRow.rfind("Failed", 0) == 0; }))
      << ::testing::PrintToString(aRows);
  });
}

// The values of a forced annotation answer after its status, as the
// server's option takes them: entries, values in all, values in this page
// (by default all of them), the values; big-endian hex.
std::string AnswerHex(uint32_t nEntries, uint64_t nTotal, const std::vector<uint32_t>& aValues,
                      size_t nCount = SIZE_MAX)
{
  // The third word is the page's count and can be set apart from the values that really follow:
  // with nCount 17 and 16 values, the answer announces one more than it holds. SIZE_MAX means that
  // the true number is written.
  std::vector<uint32_t> aWords = {nEntries, static_cast<uint32_t>(nTotal),
                                  static_cast<uint32_t>(nCount == SIZE_MAX ? aValues.size() : nCount)};
  aWords.insert(aWords.end(), aValues.begin(), aValues.end());
  std::string strHex;
  // Eight hex digits and the terminating zero. The padding matters, since a 7 has to come out as
  // "00000007" to fill its four bytes.
  char szWord[9];
  for (uint32_t nWord : aWords)
  {
    std::snprintf(szWord, sizeof szWord, "%08x", nWord);
    strHex += szWord;
  }
  return strHex;
}

// A refused annotation, and answers no sound server gives for guide.txt of
// demo_test at its sixth revision: each fails in Initialise or is refused
// by the model, and the command says so and opens nothing.
TEST(StreamFileGuiTest, ARefusedOrHostileAnnotationSaysSoAndOpensNothing)
{
  // A well-formed answer of two entries, one with three runs and one with none. Four values per
  // entry and three per run make 2 * 4 + 3 * 3 = 17, the total given for the shortened copy.
  const std::vector<uint32_t> aGood = TEST::AnnotationValues({{0, 0, 1, 2, 1, 1, 3, 2, 0}, {}});
  std::vector<uint32_t> aShort = aGood;
  aShort.pop_back();
  // 16777217, one above the bound. Its announced total, 4 + 3 * 16777217 = 50331655, still fits a
  // 32-bit word, while just four values are sent.
  const uint32_t nOverBound = (1u << 24) + 1;
  const struct
  {
    const char* pszName;
    std::string strForced;
    unsigned int nStream;
    const wchar_t* pszFile;
  } aRows[] = {
    {"a refusal", "1:199:1", DEMO_DEV, L"a.txt"},
    {"more entries than the revision asked", "39:1:0+" + AnswerHex(7, 28, std::vector<uint32_t>(28, 0)), DEMO_TEST,
     L"guide.txt"},
    {"two overlapping runs", "39:1:0+" + AnswerHex(2, 14, TEST::AnnotationValues({{0, 0, 2, 1, 1, 1}, {}})),
     DEMO_TEST, L"guide.txt"},
    {"a run whose start and length pass 2^32",
     "39:1:0+" + AnswerHex(2, 11, TEST::AnnotationValues({{0xFFFFFFFE, 0, 3}, {}})), DEMO_TEST, L"guide.txt"},
    {"an answer holding less than it says", "39:1:0+" + AnswerHex(2, 17, aShort, aGood.size()), DEMO_TEST,
     L"guide.txt"},
    {"2^24 + 1 runs", "39:1:0+" + AnswerHex(1, 4 + 3ull * nOverBound, {0, 0, 20, nOverBound}), DEMO_TEST,
     L"guide.txt"},
  };
  for (const auto& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    // The forced answer is set when the server starts, so each row runs on a server and a client
    // of its own.
    TEST::RunOnDemoRepos({"--force-answer", row.strForced}, [&row](TDemoRepos& t) {
      CStreamFileNode* pFile = FileOf(t, row.nStream, row.pszFile);
      ASSERT_NE(pFile, nullptr);
      TEST::CRecordingPerspective tPerspective;
      EXPECT_TRUE(AnnotateAndWait(*pFile, CPerspectivePtr(&tPerspective)));
      EXPECT_TRUE(tPerspective.aCalls.empty());
      // Proves that the prepared answer was sent. Without this check, a failure from some other
      // cause would pass for the expected one.
      EXPECT_TRUE(t.tServer.LogHas("forced answer to method"));
      const std::vector<std::string> aRows = TEST::LogPaneRows();
      ASSERT_FALSE(aRows.empty());
      // The last row is compared, as the connection may have written others before it. The text is
      // the same for a refusal and for a malformed answer.
      EXPECT_EQ(aRows.back(), "Failed to show annotated history for file '" + wxString(row.pszFile).utf8_string() +
                                "'. Unable to generate annotation data.");
    });
  }
}

} // namespace
} // namespace KOLVEX
