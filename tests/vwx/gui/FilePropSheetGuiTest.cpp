// The property sheet of files and folders in the full client against the
// local server on 127.0.0.1: a workspace file's rows and file type, the
// type change in the workspace database and its failures, the selection
// form, the stream forms and the permissions their Security page sends.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TDBThrowExcept.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXFilePropSheet.h"
#include "VWXFilePropSheetGenPg.h"
#include "VWXFilePropSheetSecurityPg.h"
#include "VWXMainFrame.h"

#include <wx/bookctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CDemoWorkspace;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::TDemoRepos;
using VWX::CFilePropSheet;

// Expected when writing the type throws. A sheet runs modally, so the tests queue steps in
// CModalDriver first, RunPropertySheet plays them while the sheet is open, and values that the
// steps captured are checked after it returns. Message boxes are collected in CProbe::Record(), so
// an empty list there means that nothing was said.
const char DB_ERROR[] = "Failed to update File Type.\nAn unexpected database error occurred.";

// The texts of the General page's labels, in window order.
std::vector<std::string> GeneralRows(CFilePropSheet& tSheet)
{
  // Only static texts are taken, so the type's choice box adds no row: a file's rows end with the
  // label "File Type:", and the selected type has to be read from the choice itself.
  std::vector<std::string> aRows;
  for (wxWindow* pChild : tSheet.GetGeneralPage()->GetChildren())
    if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
      aRows.push_back(pText->GetLabel().utf8_string());
  return aRows;
}

std::vector<std::string> Choices(wxChoice* pChoice)
{
  // A null choice gives an empty list, since the pointer is tested before each use. A folder's
  // sheet has no type choice.
  std::vector<std::string> aChoices;
  for (unsigned int i = 0; pChoice != nullptr && i < pChoice->GetCount(); ++i)
    aChoices.push_back(pChoice->GetString(i).utf8_string());
  return aChoices;
}

CModalDriver::TStep Choose(CFilePropSheet& tSheet, const wchar_t* pszType)
{
  // The step runs later, from within RunPropertySheet, so the sheet and the text must still exist
  // then; the tests pass string literals. A failed ASSERT leaves this step only, not the test.
  return [&tSheet, pszType](wxDialog&) { ASSERT_TRUE(tSheet.GetGeneralPage()->GetTypeChoice()->SetStringSelection(pszType)); };
}

// User ann's workspace at a.txt's revision 5 after a second workspace
// submitted it twice.
struct TTwoSubmits
{
  // tMine is brought to revision 5 before tOther submits twice, and it is not updated afterwards.
  // The head moves from 5 to 7 while tMine stays, which is the "5/7" that the sheet shows.
  explicit TTwoSubmits(TDemoRepos& t) : tMine(t, L"Mine"), tOther(t, L"B")
  {
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(tMine.IsOk() && tOther.IsOk());
    EXPECT_EQ(tOther.SubmitEdit(L"a.txt", "a 6\n", L"B's first"), 0);
    EXPECT_EQ(tOther.SubmitEdit(L"a.txt", "a 7\n", L"B's second"), 0);
    // The types the sheet may offer. They are added out of alphabetical order, so the sorted list
    // in the first test comes from the sheet and not from here.
    tMine.AddFileTypes({L"text/plain", L"text/x-c", L"application/octet-stream"});
  }
  // Members are initialised in this order, whatever the constructor's list says, so tMine exists
  // before tOther.
  CDemoWorkspace tMine;
  CDemoWorkspace tOther;
};

TEST(FilePropSheetGuiTest, AWorkspaceFileShowsItsPathRevisionAgainstTheHeadAndItsType)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    // An ID of 0 would mean that the file was not found, and the sheet would be built on an empty
    // record.
    ASSERT_NE(file.nID, 0u);
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), file, false);
    std::vector<std::string> aRows, aChoices;
    std::string strSelected;
    bool bEnabled = false;
    CModalDriver tDriver;
    // The page is read in a step, while the sheet is open, and compared later. A failed comparison
    // therefore cannot keep the steps from closing the sheet.
    tDriver.Script({[&](wxDialog&) {
                      aRows = GeneralRows(tSheet);
                      wxChoice* pChoice = tSheet.GetGeneralPage()->GetTypeChoice();
                      aChoices = Choices(pChoice);
                      strSelected = pChoice->GetStringSelection().utf8_string();
                      bEnabled = pChoice->IsEnabled();
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(tSheet.GetTitle().utf8_string(), "Properties of 'a.txt'");
    // The workspace's revision comes first, then the head: tMine has 5 and the other workspace
    // submitted up to 7.
    EXPECT_EQ(aRows, (std::vector<std::string>{"Path:", "a.txt", "Revision:", "5/7", "File Type:"}));
    EXPECT_EQ(aChoices, (std::vector<std::string>{"application/octet-stream", "text/plain", "text/x-c"}));
    EXPECT_EQ(strSelected, "text/plain");
    EXPECT_TRUE(bEnabled);
    // The form for a workspace file has the General page alone; permissions belong to the stream
    // forms further down.
    EXPECT_EQ(tSheet.GetSecurityPage(), nullptr);
    EXPECT_EQ(tSheet.GetBookCtrl()->GetPageCount(), 1u);
  });
}

TEST(FilePropSheetGuiTest, ANewTypeReachesTheDatabaseAndTheNextSheet)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    {
      // The block destroys the first sheet before the second is built, so the type can reach the
      // second only through the database.
      CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), file, false);
      CModalDriver tDriver;
      tDriver.Script({Choose(tSheet, L"text/x-c"), CModalDriver::PressId(wxID_OK)});
      ASSERT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_EQ(tSheet.GetMIMEType(), VCM::CString(L"text/x-c"));
    }
    // Asks the workspace by ID and revision, not the sheet, which would give back its own choice
    // even if nothing had been stored.
    EXPECT_EQ(tWs.tMine.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision), VCM::CString(L"text/x-c"));
    // Read anew, since the earlier record dates from before the change and still carries the old
    // type.
    const VRO::TFile again = tWs.tMine.File(L"", L"a.txt");
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), again, false);
    std::string strSelected;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      strSelected = tSheet.GetGeneralPage()->GetTypeChoice()->GetStringSelection().utf8_string();
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_EQ(strSelected, "text/x-c");
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(FilePropSheetGuiTest, TheCurrentTypeClosesWithoutTouchingTheDatabase)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), file, false);
    // Either would keep the sheet open, had the type been written.
    TDB::SetThrowExceptOnDBUpdate(true);
    // Unlike the exception switch, this answer is meant for one call on this path and stays
    // pending until such a call takes it.
    VRW::CChangeProxy::ForceResult(L"UpdateFileFileType", L"a.txt", VRW::frFailed);
    CModalDriver tDriver;
    // text/plain is selected already, so the sheet closes with OK on a type that did not change.
    tDriver.Script({Choose(tSheet, L"text/plain"), CModalDriver::PressId(wxID_OK)});
    const int nResult = tSheet.RunPropertySheet();
    // The switch is a global one. It goes off before the checks, or the database update tried at
    // the end of this test and those of later tests would throw as well.
    TDB::SetThrowExceptOnDBUpdate(false);
    EXPECT_EQ(nResult, wxID_OK);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    // The forced answer was never taken: the next change meets it.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = tWs.tMine.Workspace().GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"a.txt");
    // Getting frFailed here shows that the answer was still waiting. Had the sheet tried to write,
    // it would have used the answer up and this call would have gone through.
    EXPECT_EQ(proxy->UpdateFileFileType(file.nID, path, L"text/x-c", L""), VRW::frFailed);
  });
}

TEST(FilePropSheetGuiTest, ADatabaseErrorKeepsTheSheetOpenAndLeavesNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), file, false);
    bool bStillOpen = false;
    CModalDriver tDriver;
    // Switched on only once the sheet is open and the type is chosen, so OK is the first thing to
    // meet the exception.
    tDriver.Script({Choose(tSheet, L"text/x-c"), [](wxDialog&) { TDB::SetThrowExceptOnDBUpdate(true); },
                    CModalDriver::PressId(wxID_OK),
                    [&](wxDialog& tDialog) {
                      // Off again at once, before the sheet is cancelled.
                      TDB::SetThrowExceptOnDBUpdate(false);
                      // Both are needed: a sheet that has ended its modal loop or hidden itself
                      // counts as closed.
                      bStillOpen = tDialog.IsModal() && tDialog.IsShown();
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    // Repeats the reset for the case that the sheet closed early and the step that does it never
    // ran.
    TDB::SetThrowExceptOnDBUpdate(false);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{DB_ERROR});
    // An OK box with a warning icon, and only one of them: the vector has a single entry.
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION});
    EXPECT_EQ(tWs.tMine.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision), VCM::CString(L"text/plain"));
    // The database takes the next change: no transaction was left behind.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = tWs.tMine.Workspace().GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"a.txt");
    // Goes through the same kind of proxy call with the error switched off. An unfinished
    // transaction from the failed attempt would stand in its way.
    ASSERT_EQ(proxy->UpdateFileFileType(file.nID, path, L"text/x-c", L""), VRW::frSuccess);
    // False is the good answer here: the type read back next is the new one, so the change was
    // stored.
    EXPECT_FALSE(proxy->Commit(false));
    EXPECT_EQ(tWs.tMine.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision), VCM::CString(L"text/x-c"));
  });
}

TEST(FilePropSheetGuiTest, ARefusedTypeChangeKeepsTheSheetOpenWithoutAMessage)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CFilePath(L"a.txt"), file, false);
    // The write is refused by its result this time and not by an exception. That is the difference
    // to the database error: the sheet stays open as well, but says nothing.
    VRW::CChangeProxy::ForceResult(L"UpdateFileFileType", L"a.txt", VRW::frFailed);
    // Counts the steps that found the sheet still shown after OK. It stays 0 both when the sheet
    // has closed and when the step never ran, so 1 proves the two together.
    int nOkPresses = 0;
    CModalDriver tDriver;
    tDriver.Script({Choose(tSheet, L"text/x-c"), CModalDriver::PressId(wxID_OK),
                    [&](wxDialog& tDialog) { nOkPresses += tDialog.IsShown() ? 1 : 0; },
                    CModalDriver::PressId(wxID_CANCEL)});
    // Cancel can only be the result if OK did not end the sheet before.
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(nOkPresses, 1);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(tWs.tMine.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision), VCM::CString(L"text/plain"));
  });
}

TEST(FilePropSheetGuiTest, TheSelectionFormOffersATypeAndNeverWritesIt)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTwoSubmits tWs(t);
    const VRO::TFile file = tWs.tMine.File(L"", L"a.txt");
    // The form for several items takes a text in place of a path and the common type in place of a
    // file. The empty type stands for a selection without a common one.
    CFilePropSheet tSheet(&TEST::MainWindow(), tWs.tMine.Ref(), VCM::CString(L"a.txt, ..."), VCM::CString());
    std::vector<std::string> aRows;
    // Starts as a value that the choice cannot give, so the empty text expected below must have
    // been read by the step.
    std::string strSelected = "?";
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      aRows = GeneralRows(tSheet);
                      strSelected = tSheet.GetGeneralPage()->GetTypeChoice()->GetStringSelection().utf8_string();
                    },
                    Choose(tSheet, L"text/x-c"), CModalDriver::PressId(wxID_OK)});
    ASSERT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    EXPECT_EQ(tSheet.GetTitle().utf8_string(), "Properties of 'a.txt, ...'");
    EXPECT_EQ(aRows, (std::vector<std::string>{"Path:", "a.txt, ...", "File Type:"}));
    EXPECT_EQ(strSelected, "") << "no common type proposes none";
    // The chosen type is handed back through GetMIMEType and nothing more; the next check finds
    // a.txt's stored type unchanged.
    EXPECT_EQ(tSheet.GetMIMEType(), VCM::CString(L"text/x-c"));
    EXPECT_EQ(tWs.tMine.Workspace().GetMIMETypeOfFile(file.nID, file.nRevision), VCM::CString(L"text/plain"));
  });
}

// ---- The stream forms -------------------------------------------------------------------------

struct TStreamItems
{
  // Collects from the server what the stream forms need: the file a.txt, the folder dir and the
  // stream. No workspace is involved, so the records are filled by hand from the stream's listing.
  explicit TStreamItems(TDemoRepos& t)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(CDemoWorkspace::DEMO_DEV, L"", false, false);
    EXPECT_TRUE(files.IsOk());
    VRO::CFileEnum::TEntry entry;
    EXPECT_TRUE(files->GetFileByName(L"a.txt", entry));
    file.nID = entry.nID;
    file.strName = entry.strName;
    // The listing gives one revision, used for both numbers, hence "5/5" in the sheet.
    file.nRevision = file.nHeadRevision = entry.nRevision;
    file.strMIMEType = entry.strMIMEType;
    // Folders are searched by name. If dir is missing the ID keeps its initial value, which the
    // check after the loop takes to be 0.
    for (int i = 0; i < files->GetFolderCount(); ++i)
      if (files->GetFolder(i).strName == L"dir")
        folder.nID = files->GetFolder(i).nID;
    EXPECT_NE(folder.nID, 0u);
    stream.nID = CDemoWorkspace::DEMO_DEV;
  }
  // Carries no permissions of its own. A test that wants the sheet to show some has to fill the
  // user and rights lists first, as the one with the inherited permissions does.
  VRO::TFile file;
  VRO::TFolder folder;
  VRO::TStream stream;
};

// Everyone gets the rights a new row starts with and may change the
// permissions too, which a list must grant someone to be saved.
CModalDriver::TStep AddEveryone(CModalDriver& tDriver, VWX::CFilePropSheetSecurityPg* pPage)
{
  // The driver and the page are used when the step runs, so both must outlive the script. The
  // order matters: inheritance goes off first, because the list is disabled while it is on, then
  // the row is added, and then its rights are changed.
  return [&tDriver, pPage](wxDialog&) {
    pPage->DoInheritFromParentCheck(false);
    // Queued before DoAdd, which opens a dialog and returns only after that has been answered.
    tDriver.Answer(wxID_OK);
    pPage->DoAdd();
    // The box is found by its label and not by position, as the rights offered depend on the kind
    // of item.
    const int nBox = pPage->GetRightBoxes()->FindString(L"Permissions");
    ASSERT_NE(nBox, wxNOT_FOUND);
    pPage->GetRightBoxes()->Check(nBox, true);
    // Ticking a box from code sends no event in wxWidgets, so the page is told by hand to take
    // over the new state.
    pPage->DoPermissionCheck();
  };
}

TEST(FilePropSheetGuiTest, AStreamFileShowsItsTypeAloneAndAFolderItsPathAlone)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TStreamItems tItems(t);
    std::vector<std::string> aFileRows, aChoices, aFolderRows, aFileRights;
    // Starts as true, so the false expected below can only come from the step.
    bool bEnabled = true;
    {
      CFilePropSheet tSheet(&TEST::MainWindow(), t.pView, tItems.stream, VCM::CFilePath(L"a.txt"), tItems.file, false);
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog&) {
                        aFileRows = GeneralRows(tSheet);
                        wxCheckListBox* pRights = tSheet.GetSecurityPage()->GetRightBoxes();
                        for (unsigned int i = 0; i < pRights->GetCount(); ++i)
                          aFileRights.push_back(pRights->GetString(i).utf8_string());
                        aChoices = Choices(tSheet.GetGeneralPage()->GetTypeChoice());
                        bEnabled = tSheet.GetGeneralPage()->GetTypeChoice()->IsEnabled();
                      },
                      CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_EQ(tSheet.GetBookCtrl()->GetPageCount(), 2u);
      EXPECT_EQ(tSheet.GetBookCtrl()->GetPageText(1).utf8_string(), "Security");
    }
    EXPECT_EQ(aFileRows, (std::vector<std::string>{"Path:", "a.txt", "Revision:", "5/5", "File Type:"}));
    // Without a workspace there is no list of types to choose from: the file's own type is the one
    // entry, and the choice is disabled.
    EXPECT_EQ(aChoices, std::vector<std::string>{"text/plain"});
    EXPECT_EQ(aFileRights, (std::vector<std::string>{"Read", "Edit", "Rename", "Delete", "Permissions"}));
    EXPECT_FALSE(bEnabled);
    {
      CFilePropSheet tSheet(&TEST::MainWindow(), t.pView, tItems.stream, VCM::CFilePath(L"dir"), tItems.folder, false);
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog&) { aFolderRows = GeneralRows(tSheet); }, CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      // A folder has no type, so the control is not created at all rather than left empty.
      EXPECT_EQ(tSheet.GetGeneralPage()->GetTypeChoice(), nullptr);
      EXPECT_EQ(tSheet.GetTitle().utf8_string(), "Properties of 'dir'");
    }
    EXPECT_EQ(aFolderRows, (std::vector<std::string>{"Path:", "dir"}));
    // Covers both sheets above: each was closed with OK and had a Security page, but no change to
    // send.
    EXPECT_FALSE(t.tServer.LogHas(" permissions: ")) << "OK without a change sends nothing";
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(FilePropSheetGuiTest, ChangedPermissionsReachTheServerAndComeBack)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TStreamItems tItems(t);
    {
      CFilePropSheet tSheet(&TEST::MainWindow(), t.pView, tItems.stream, VCM::CFilePath(L"dir"), tItems.folder, false);
      CModalDriver tDriver;
      // GetSecurityPage is called while the script is being put together, before the sheet runs,
      // so the page has to exist from construction on.
      tDriver.Script({AddEveryone(tDriver, tSheet.GetSecurityPage()), CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    }
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    VCM::CArray<unsigned int> aIDs, aRights, aParentIDs, aParentRights;
    // The item's own users and rights come first, then those inherited from its parent. Entries at
    // the same index of a pair belong together.
    ASSERT_TRUE(view->GetItemPermissions(true, tItems.folder.nID, tItems.stream.nID, aIDs, aRights, aParentIDs,
                                         aParentRights));
    ASSERT_EQ(aIDs.GetCount(), 1);
    // User ID 0 is the entry that the sheet lists as Everyone.
    EXPECT_EQ(aIDs[0], 0u);
    // The rights a new folder row starts with, plus the Permissions box that the step ticked.
    // permGroup comes with the entry, without a tick in the step.
    EXPECT_EQ(aRights[0], VWX::CPermissionsCtrl::DefaultRights(VDB::ptFolder) | VDB::permGroup | VDB::permPermissions);
    // A file below the folder inherits them; the sheet shows them greyed.
    VRO::TFile inner = tItems.file;
    // inner began as a copy of the root's a.txt. Only the ID is replaced by that of dir/a.txt,
    // which is enough to ask for the permissions.
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(CDemoWorkspace::DEMO_DEV, L"dir", false, false);
    VRO::CFileEnum::TEntry entry;
    ASSERT_TRUE(files->GetFileByName(L"a.txt", entry));
    inner.nID = entry.nID;
    // Fills the lists inside inner itself, since the sheet below shows the permissions of the
    // record it is given.
    ASSERT_TRUE(view->GetItemPermissions(false, inner.nID, tItems.stream.nID, inner.aUserIDs, inner.aRights,
                                         inner.aParentUserIDs, inner.aParentRights));
    // No entry of its own and one from the parent: the change to dir is seen through the file
    // without being copied to it.
    EXPECT_EQ(inner.aUserIDs.GetCount(), 0);
    ASSERT_EQ(inner.aParentUserIDs.GetCount(), 1);
    CFilePropSheet tSheet(&TEST::MainWindow(), t.pView, tItems.stream, VCM::CFilePath(L"dir/a.txt"), inner, false);
    std::vector<std::string> aListed;
    // Both start opposite to what is expected, so a step that never ran would fail the checks.
    bool bInherit = false, bListEnabled = true;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      VWX::CFilePropSheetSecurityPg* pPage = tSheet.GetSecurityPage();
                      bInherit = pPage->GetInheritBox()->GetValue();
                      bListEnabled = pPage->GetUserList()->IsEnabled();
                      // The list is disabled but still filled, so the inherited rows can be read.
                      for (long i = 0; i < pPage->GetUserList()->GetItemCount(); ++i)
                        aListed.push_back(pPage->GetUserList()->GetItemText(i).utf8_string());
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    tSheet.RunPropertySheet();
    EXPECT_TRUE(bInherit);
    EXPECT_FALSE(bListEnabled);
    EXPECT_EQ(aListed, std::vector<std::string>{"Everyone"});
  });
}

TEST(FilePropSheetGuiTest, PermissionsThatCannotBeSavedKeepTheSheetOpen)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TStreamItems tItems(t);
    CFilePropSheet tSheet(&TEST::MainWindow(), t.pView, tItems.stream, VCM::CFilePath(L"a.txt"), tItems.file, false);
    CModalDriver tDriver;
    // Turning inheritance off without adding a row leaves no entry to save. OK is refused with the
    // message below, and the sheet stays open for the Cancel that follows.
    tDriver.Script({[&](wxDialog&) { tSheet.GetSecurityPage()->DoInheritFromParentCheck(false); },
                    CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"You must specify permissions for one or more users/groups."});
    // The refusal happens in the client; the server never sees a request.
    EXPECT_FALSE(t.tServer.LogHas(" permissions: "));
  });
}

// What the Security page says when the server does not take the change:
// the sheet closes either way.
struct TRefusal
{
  // Options the server is started with, which is how a case makes it refuse or give a forced
  // answer.
  std::vector<std::string> aExtra;
  bool bFolder;
  // Cuts the connection while the sheet is open, after its pages have been filled.
  bool bOffline;
  const char* pszMessage;
};

// Adds nothing to its base; it only gives TEST_P a fixture that carries a TRefusal.
class FilePropSheetRefusal : public ::testing::TestWithParam<TRefusal>
{
};

TEST_P(FilePropSheetRefusal, IsSaidAndTheSheetStillCloses)
{
  const TRefusal tCase = GetParam();
  TEST::RunOnDemoRepos(tCase.aExtra, [&tCase](TDemoRepos& t) {
    TStreamItems tItems(t);
    const VCM::CFilePath path(tCase.bFolder ? L"dir" : L"a.txt");
    // The file and folder forms are different constructors, so the sheet is made on the heap to
    // let one variable hold either.
    std::unique_ptr<CFilePropSheet> pSheet =
      tCase.bFolder ? std::make_unique<CFilePropSheet>(&TEST::MainWindow(), t.pView, tItems.stream, path, tItems.folder,
                                                       false)
                    : std::make_unique<CFilePropSheet>(&TEST::MainWindow(), t.pView, tItems.stream, path, tItems.file,
                                                       false);
    CModalDriver tDriver;
    tDriver.Script({AddEveryone(tDriver, pSheet->GetSecurityPage()),
                    [&](wxDialog&) {
                      // Placed between the change and OK: the sheet needs the server to open, and
                      // the loss of it must first be met by the sending.
                      if (tCase.bOffline)
                        t.pView->GoOffline();
                    },
                    CModalDriver::PressId(wxID_OK)});
    // A refused change of permissions still ends with OK, unlike a failed change of type, which
    // keeps the sheet open.
    EXPECT_EQ(pSheet->RunPropertySheet(), wxID_OK);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszMessage});
    // The offline cases need the connection back, because the permissions are read from the server
    // next.
    t.pView->GoOnline();
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    VCM::CArray<unsigned int> aIDs, aRights, aParentIDs, aParentRights;
    // Asked from the server afresh, so the answer does not depend on what the sheet or its page
    // believes. The rights list is not compared, as no own entry may exist at all.
    ASSERT_TRUE(view->GetItemPermissions(tCase.bFolder, tCase.bFolder ? tItems.folder.nID : tItems.file.nID,
                                         tItems.stream.nID, aIDs, aRights, aParentIDs, aParentRights));
    EXPECT_EQ(aIDs.GetCount(), 0) << "the server kept its old permissions";
  });
}

// Three kinds of failure, each for a file and for a folder: a user without rights, a lost
// connection and a forced server answer. The fields are the server's options, folder or file,
// offline or not, and the full message. The tests compare that message exactly, so a changed
// wording in the client has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
  Cases, FilePropSheetRefusal,
  ::testing::Values(
    TRefusal{{"--user-rights", "none"}, false, false,
             "You do not have sufficient permissions to update the file permissions."},
    TRefusal{{"--user-rights", "none"}, true, false,
             "You do not have sufficient permissions to update the folder permissions."},
    TRefusal{{}, false, true,
             "Unable to connect to server when updating the file permissions.\nThe permissions have not been updated."},
    TRefusal{{}, true, true,
             "Unable to connect to server when updating the file permissions.\nThe permissions have not been updated."},
    TRefusal{{"--force-answer", "1:100:9"}, false, false,
             "An unexpected server error occurred when updating the file permissions.\nPlease consult the "
             "administrator."},
    TRefusal{{"--force-answer", "1:101:1"}, true, false,
             "An unexpected server error occurred when updating the folder permissions.\nPlease consult the "
             "administrator."}));

} // namespace
} // namespace KOLVEX
