// The client options sheet through Tools > Options of the real frame: its
// tree and help locations, the Workspace page's refusals and restart
// question, the tolerance and fetch counts as typed, the check-box pages
// storing what they show, and the Window page's theme and forgotten dialog
// settings. Every box, chooser and sheet is answered by the modal driver.

#include "ControlsFixture.h"
#include "MergeViewFixture.h"
#include "ToolsOptions.h"
#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXDiffOptions.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXOptionsAwaitingReaders.h"
#include "VWXOptionsPropSheet.h"
#include "VWXOptionsPropSheetChangeColourPg.h"
#include "VWXOptionsPropSheetGenPg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/fileconf.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KOLVEX;
using namespace KOLVEX::VWX;
using TEST::CModalDriver;

namespace {

// Sending this id to the frame opens the options sheet, and the send does not return while the
// sheet is modal. So the steps that act on the sheet are queued with the modal driver beforehand,
// copy what they see into locals of the test, and the test compares those locals, and the options
// file, after the sheet has closed.
const int ID_OPTIONS = FrameDefs::ID_OPTIONS;

// A file that is missing or cannot be opened gives an empty string, so a comparison with "" also
// holds when nothing was ever written.
std::string FileText(const std::string& strPath)
{
  // Binary mode keeps the line ends as they are on disk, so two readings of an unchanged file
  // compare equal byte for byte.
  std::ifstream file(strPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string OptionsText()
{
  return FileText(VRO::COptionsConfig::GetOptionsPath().ToUTF8String());
}

// Opens the file anew on each call and asks for the key itself. That tells a key stored with an
// empty or false value from one never written, which a getter's result alone cannot.
bool HasKey(const wchar_t* pszKey)
{
  return VRO::COptionsConfig::OpenFile()->HasEntry(pszKey);
}

// Searches all descendants of the parent by window name, so passing the sheet itself finds a
// control on whichever page holds it. The result is null when no such window exists or when it is
// of another class than T.
template <class T>
T* Named(wxWindow& tParent, const char* pszName)
{
  return wxDynamicCast(tParent.FindWindow(pszName), T);
}

// Finds a page by its exact caption. Positions count nested pages too: with the tree tested below,
// "File" is 6, its children are 7 and 8, and "Window" is 10. An unknown caption gives wxNOT_FOUND.
int PageOf(wxTreebook* pBook, const char* pszCaption)
{
  for (size_t n = 0; n < pBook->GetPageCount(); ++n)
    if (pBook->GetPageText(n) == pszCaption)
      return static_cast<int>(n);
  return wxNOT_FOUND;
}

// Fixture for the tests of the sheet. RunOptions opens it and makes sure it is closed again,
// PressOk stores and records the boxes that come up, and the static helpers reach the pages by
// caption.
class OptionsSheetTest : public TEST::CControlsFixture
{
protected:
  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    // The settings' own behaviour is tested here, waiting readers or not.
    COptionsAwaitingReaders::EnableAll(true);
  }

  // The switch and the two askers are static and would outlast the test, so they are put back
  // before the base fixture is taken down.
  void TearDown() override
  {
    COptionsAwaitingReaders::EnableAll(false);
    // The askers set by the tests capture locals by reference. Those are gone once the test body
    // ends, so an asker left in place would write through dangling references.
    COptionsPropSheetGenPg::SetDirAsker(COptionsPropSheetGenPg::TAskDir());
    COptionsPropSheetChangeColourPg::SetColourAsker(COptionsPropSheetChangeColourPg::TAskColour());
    TEST::CControlsFixture::TearDown();
  }

  // Delivers the command as the menu would, straight to the frame's handler. ProcessEvent runs the
  // handler before it returns, so a modal sheet opens and closes inside this call.
  static void Command(int nId)
  {
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    tEvent.SetEventObject(&TEST::MainFrame());
    TEST::MainFrame().GetEventHandler()->ProcessEvent(tEvent);
  }

  // Opens the sheet from the frame's menu command and runs the steps on it;
  // Cancel when they leave it open.
  void RunOptions(const std::function<void(COptionsPropSheet&)>& pfnSteps)
  {
    // The script must be in place before the command is sent. It can hold pfnSteps by reference
    // because Command returns after the sheet has gone. The cast to a reference throws
    // std::bad_cast if some other dialog turns up instead.
    m_pDriver->Script({[&](wxDialog& tDialog) {
      pfnSteps(dynamic_cast<COptionsPropSheet&>(tDialog));
      // An OK that was accepted has already ended the modal loop, and ending it twice is an error.
      // After a refusal the sheet is still modal and must be ended here, or Command would never
      // return.
      if (tDialog.IsModal())
        tDialog.EndModal(wxID_CANCEL);
    }});
    Command(ID_OPTIONS);
  }

  static wxTreebook* Book(COptionsPropSheet& tSheet) { return wxDynamicCast(tSheet.GetBookCtrl(), wxTreebook); }

  static wxWindow& Page(COptionsPropSheet& tSheet, const char* pszCaption)
  {
    wxTreebook* pBook = Book(tSheet);
    // Pages can be reached this way without being selected, so a test can fill in one page while
    // another is in front.
    return *pBook->GetPage(PageOf(pBook, pszCaption));
  }

  // Presses OK, answering each box with OK (or the answers given) and
  // keeping its text and title.
  void PressOk(COptionsPropSheet& tSheet, std::vector<std::string>& aTold, const std::vector<int>& aAnswers = {})
  {
    // The answers are queued before OK is pressed because the boxes open during the press. One
    // entry answers one box. With the default empty list none is queued, and callers then expect
    // aTold to stay empty.
    for (int nAnswer : aAnswers)
      m_pDriver->Answer(nAnswer, [&](wxDialog& tBox) {
        // The box wraps long texts.
        std::string strText = TEST::CMergeLook::MessageOf(tBox);
        // Turning line breaks into blanks keeps the expected texts independent of where the box
        // happens to wrap.
        std::replace(strText.begin(), strText.end(), '\n', ' ');
        // A box without a title is recorded with a leading ": ", as in ": You must provide a
        // workspace database directory".
        aTold.push_back(tBox.GetTitle().utf8_string() + ": " + strText);
      });
    CModalDriver::PressId(wxID_OK)(tSheet);
  }
};

} // namespace

TEST_F(OptionsSheetTest, ToolsOptionsShowsEveryPageInOrderWithItsHelp)
{
  // Undoes the switch set by SetUp, so that the sheet is seen with its waiting controls greyed.
  COptionsAwaitingReaders::EnableAll(false);
  std::string strTitle, strSelected;
  std::vector<std::string> aTree, aHelp;
  // The first step leaves the sheet open and the second closes it with its own Cancel button,
  // instead of the EndModal that RunOptions falls back on.
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       auto& tSheet = dynamic_cast<COptionsPropSheet&>(tDialog);
                       strTitle = tSheet.GetTitle().utf8_string();
                       wxTreebook* pBook = Book(tSheet);
                       strSelected = pBook->GetPageText(pBook->GetSelection()).utf8_string();
                       // A page with a parent is recorded with two leading blanks, so a single
                       // list checks order, captions and nesting together.
                       for (size_t n = 0; n < pBook->GetPageCount(); ++n)
                         aTree.push_back((pBook->GetPageParent(n) != wxNOT_FOUND ? "  " : "") +
                                         pBook->GetPageText(n).utf8_string());
                       for (const char* pszPage : {"File", "Colours", "Fetch Counts", "Window", "SCC", "Workspace",
                                                   "Submit", "Update", "Adding Files", "Find"})
                       {
                         // The help location depends on the page in front, so it is read right
                         // after each selection. The expected locations below pair with the
                         // captions by position: the third, ch04s04.html, belongs to "Fetch
                         // Counts".
                         pBook->SetSelection(PageOf(pBook, pszPage));
                         aHelp.push_back(tSheet.GetHelpLocation().utf8_string());
                       }
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  Command(ID_OPTIONS);

  EXPECT_EQ(strTitle, "Kolvex Options");
  EXPECT_EQ(strSelected, "Workspace");
  EXPECT_EQ(aTree, (std::vector<std::string>{"Workspace", "Submit", "Update", "Adding Files", "SCC", "Fetch Counts",
                                             "File", "  Preferences", "  Colours", "Find", "Window"}));
  // "File" shows its first page, Preferences, and Help follows what is shown.
  EXPECT_EQ(
    aHelp, (std::vector<std::string>{"kolvex-user-guide:ch04s05.html#file-types", "kolvex-user-guide:ch04s07.html",
                                     "kolvex-user-guide:ch04s04.html", "kolvex-user-guide:ch04s09.html",
                                     "kolvex-user-guide:ch04s03.html#scc", "kolvex-user-guide:ch04.html",
                                     "kolvex-user-guide:ch04s02.html#submit", "kolvex-user-guide:ch04s02.html#update",
                                     "kolvex-user-guide:ch04s03.html#adding-files", "kolvex-user-guide:ch04s08.html"}));
  // Cancelling is enough for the sheet to write its own section to the dialog settings, which live
  // in a different file from the options.
  EXPECT_NE(FileText(HomePath() + "/.kolvexrc").find("[Dlgs/OptionsPropSheet]"), std::string::npos)
    << FileText(HomePath() + "/.kolvexrc");
}

TEST_F(OptionsSheetTest, ControlsWithoutAReaderAreDisabledAndWrittenBackUnchanged)
{
  COptionsAwaitingReaders::EnableAll(false);
  {
    // The block ends this object's life before the sheet opens, so the sheet is not run beside a
    // second object holding the same options.
    VRO::COptionsConfig options;
    options.SetSubmitFromSCC(true);
    options.SetFetchAllIssues(false);
    options.SetFetchIssueCount(7);
    options.SetWSMonAutoConnect(true);
  }
  std::vector<std::string> aEnabled, aTold;
  RunOptions([&](COptionsPropSheet& tSheet) {
    // The list mixes waiting controls with working ones from the same pages, so greying too much
    // fails as surely as greying too little.
    for (const char* pszName :
         {"chkSubmitFromSCC", "chkSubmitFromDelete", "edtDatabaseDir", "btnSelDatabaseDir", "rdoFetchSomeChangesets",
          "rdoFetchSomeIssues", "edtFetchIssues", "rdoFetchAllEvents", "edtFetchMessages", "chkWSMon", "chkShowDeletes",
          "rdoFetchSomeChanges", "chkUpdateBefore", "chkCheckAllItems", "edtWorkspaceDir"})
    {
      wxWindow* pCtrl = tSheet.FindWindow(pszName);
      // A control that is not found is recorded as " missing", which keeps it apart from a greyed
      // one when the lists are compared.
      aEnabled.push_back(std::string(pszName) + (pCtrl == nullptr ? " missing" : pCtrl->IsEnabled() ? " on" : " off"));
    }
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(aEnabled,
            (std::vector<std::string>{"chkSubmitFromSCC off", "chkSubmitFromDelete off", "edtDatabaseDir on",
                                      "btnSelDatabaseDir on", "rdoFetchSomeChangesets off", "rdoFetchSomeIssues off",
                                      "edtFetchIssues off", "rdoFetchAllEvents off", "edtFetchMessages off",
                                      "chkWSMon off", "chkShowDeletes on", "rdoFetchSomeChanges on",
                                      "chkUpdateBefore on", "chkCheckAllItems on", "edtWorkspaceDir on"}));
  EXPECT_TRUE(aTold.empty());
  VRO::COptionsConfig options;
  // The four values set at the start must survive an OK, although the user could not have touched
  // their controls.
  EXPECT_TRUE(options.ShouldSubmitFromSCC());
  EXPECT_FALSE(options.IsFetchAllIssues());
  EXPECT_EQ(options.FetchIssueCount(), 7u);
  EXPECT_TRUE(options.GetWSMonAutoConnect());
}

namespace {

// A page of the user guide as the client's help reads it, its white space
// folded to single blanks; empty when the book lacks it.
std::string GuidePage(const char* pszPage)
{
  wxFFileInputStream file(wxString::FromUTF8(KOLVEX_TEST_HELP_DIR "/kolvex-user-guide.zip"));
  wxZipInputStream zip(file);
  std::string strText;
  // The stream hands over ownership of each entry, and reset frees the last one. GetNextEntry also
  // moves the stream to the data of the entry it returns.
  for (std::unique_ptr<wxZipEntry> pEntry(zip.GetNextEntry()); pEntry; pEntry.reset(zip.GetNextEntry()))
  {
    // The whole entry name is compared, so a page is found at the top level of the archive and not
    // under a folder.
    if (pEntry->GetName() != pszPage)
      continue;
    char szBuffer[4096];
    // Reading stops at the end of the current entry, not of the archive. LastRead gives the number
    // of bytes that arrived, which may be less than the buffer.
    while (zip.Read(szBuffer, sizeof szBuffer).LastRead() > 0)
      strText.append(szBuffer, zip.LastRead());
  }
  std::string strFolded;
  // Leading white space is dropped and each later run becomes one blank, so "\n are\n  greyed"
  // turns into "are greyed". The cast is needed because isspace is undefined for negative values,
  // which bytes of UTF-8 text can be where char is signed.
  for (char ch : strText)
    if (!std::isspace(static_cast<unsigned char>(ch)))
      strFolded += ch;
    else if (!strFolded.empty() && strFolded.back() != ' ')
      strFolded += ' ';
  return strFolded;
}

} // namespace

// Every control still waiting for a reader, none enabled by the test: each
// is greyed, its stored value (none of them the default) is what OK writes
// back, and its page of the guide says why it is greyed.
TEST_F(OptionsSheetTest, EveryControlAwaitingAReaderIsGreyedKeepsItsValueAndIsExplained)
{
  COptionsAwaitingReaders::EnableAll(false);
  {
    VRO::COptionsConfig options;
    // The four counts differ from one another, so a page that wrote one kind's count under another
    // kind's key would be caught.
    options.SetSubmitFromSCC(true);
    options.SetSubmitFromSCCDelete(true);
    options.SetFetchAllChangesets(false);
    options.SetFetchChangesetCount(11);
    options.SetFetchAllIssues(false);
    options.SetFetchIssueCount(12);
    options.SetFetchAllEvents(false);
    options.SetFetchEventCount(13);
    options.SetFetchAllMessages(false);
    options.SetFetchMessageCount(14);
  }
  std::vector<std::string> aOn, aTold;
  RunOptions([&](COptionsPropSheet& tSheet) {
    // A control that cannot be found is reported like an enabled one; otherwise a renamed control
    // would drop out of the check unnoticed.
    for (const char* pszName : {"chkSubmitFromSCC", "chkSubmitFromDelete"})
      if (wxWindow* pCtrl = tSheet.FindWindow(pszName); pCtrl == nullptr || pCtrl->IsEnabled())
        aOn.push_back(pszName);
    for (const char* pszKind : {"Changesets", "Issues", "Events", "Messages"})
      for (const char* pszPrefix : {"rdoFetchAll", "rdoFetchSome", "edtFetch"})
      {
        // Prefix and kind together give the control's name, such as "edtFetch" and "Issues" for
        // "edtFetchIssues". The two loops cover twelve controls.
        const std::string strName = std::string(pszPrefix) + pszKind;
        wxWindow* pCtrl = tSheet.FindWindow(strName);
        if (pCtrl == nullptr || pCtrl->IsEnabled())
          aOn.push_back(strName);
      }
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(aOn, std::vector<std::string>()) << "missing or enabled";
  EXPECT_TRUE(aTold.empty());
  VRO::COptionsConfig options;
  EXPECT_TRUE(options.ShouldSubmitFromSCC());
  EXPECT_TRUE(options.ShouldSubmitFromSCCDelete());
  EXPECT_EQ((std::vector<bool>{options.IsFetchAllChangesets(), options.IsFetchAllIssues(), options.IsFetchAllEvents(),
                               options.IsFetchAllMessages()}),
            (std::vector<bool>{false, false, false, false}));
  // The order is the one in which 11 to 14 were set above: changesets, issues, events, messages.
  EXPECT_EQ((std::vector<uint32_t>{options.FetchChangesetCount(), options.FetchIssueCount(), options.FetchEventCount(),
                                   options.FetchMessageCount()}),
            (std::vector<uint32_t>{11, 12, 13, 14}));

  // A sentence expected on a page of the guide. It must be written with single blanks, as
  // GuidePage folds them, and must not span a tag, because GuidePage leaves the markup in.
  struct THelpLine
  {
    const char* pszPage;
    const char* pszLine;
  };
  for (const THelpLine& line :
       {THelpLine{"ch04s04.html",
                  "are greyed: no list of this client is cut by them yet. OK writes back what they hold."},
        THelpLine{"ch04s03.html", "both boxes are greyed; they show the stored values and OK writes them back"}})
  {
    const std::string strPage = GuidePage(line.pszPage);
    EXPECT_NE(strPage.find(line.pszLine), std::string::npos) << line.pszPage << ": " << strPage;
  }
}

TEST_F(OptionsSheetTest, TheWorkspacePageRefusesEmptyAndRelativeFoldersAndAsksBeforeAMove)
{
  const std::string strHome = HomePath();
  std::string strShown;
  bool bDirSelected = false;
  std::vector<std::string> aTold;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Workspace");
    bDirSelected = Named<wxRadioButton>(tPage, "btnWorkspaceDir")->GetValue();
    strShown = Named<wxTextCtrl>(tPage, "edtWorkspaceDir")->GetValue().utf8_string();
    // Both folders are emptied but one answer is queued: the page stops at the first refusal, and
    // the database folder is checked before the workspace folder.
    Named<wxTextCtrl>(tPage, "edtDatabaseDir")->SetValue(wxString());
    Named<wxTextCtrl>(tPage, "edtWorkspaceDir")->SetValue(wxString());
    PressOk(tSheet, aTold, {wxID_OK});
  });
  EXPECT_TRUE(bDirSelected);
  EXPECT_EQ(strShown, strHome + "/kolvex-workspaces");
  EXPECT_EQ(aTold, (std::vector<std::string>{": You must provide a workspace database directory"}));
  // Workspace is the first page to be stored, so a refusal there leaves nothing from the pages
  // after it either.
  EXPECT_EQ(OptionsText(), "") << "no page stored anything";

  const std::string strDbDir = strHome + "/.kolvex/workspaces";
  // One attempt to press OK with a given database folder: the boxes it should bring up, the
  // answers they get, and whether the sheet closes.
  struct TCase
  {
    const char* pszName;
    std::string strDatabaseDir;
    std::vector<int> aAnswers;
    std::vector<std::string> aTold;
    bool bClosed;
  };
  // The folders are compared as text: the default path with one more "/" counts as a move and
  // brings up the question, while the same text typed again brings up none. Cancelling the
  // question keeps the sheet open, just as a refusal does.
  const std::vector<TCase> aCases = {
    {"trailing separator, cancelled",
     strDbDir + "/",
     {wxID_CANCEL},
     {"Changing Connection Database Path: You will need to restart all Kolvex Clients for the workspace database "
      "changes to take effect."},
     false},
    {"relative", "dbs", {wxID_OK}, {": The workspace database directory must be an absolute path"}, false},
    {"retyped as it was", strDbDir, {}, {}, true},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // Taken anew for each case, so the comparison after a refusal covers what that one press did.
    const std::string strBefore = OptionsText();
    std::vector<std::string> aSeen;
    std::string strFront;
    bool bOpen = false;
    RunOptions([&](COptionsPropSheet& tSheet) {
      // Another page is put in front first. Otherwise finding "Workspace" in front afterwards
      // would prove nothing, since the sheet opens on it.
      Book(tSheet)->SetSelection(PageOf(Book(tSheet), "Window"));
      Named<wxTextCtrl>(Page(tSheet, "Workspace"), "edtDatabaseDir")
        ->SetValue(wxString::FromUTF8(tCase.strDatabaseDir));
      PressOk(tSheet, aSeen, tCase.aAnswers);
      // Must be read here, inside the steps, because RunOptions closes a sheet that is still open
      // as soon as they return.
      bOpen = tSheet.IsModal();
      strFront = Book(tSheet)->GetPageText(Book(tSheet)->GetSelection()).utf8_string();
    });
    EXPECT_EQ(aSeen, tCase.aTold);
    EXPECT_EQ(!bOpen, tCase.bClosed);
    if (!tCase.bClosed)
    {
      EXPECT_EQ(strFront, "Workspace");
      EXPECT_EQ(OptionsText(), strBefore);
    }
  }
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetBaseDatabaseDir()).utf8_string(), strDbDir);
}

TEST_F(OptionsSheetTest, TheHomeFolderStoresAnEmptyDefaultAndTheChooserStartsAtThePagesValue)
{
  const wxString strHome = wxString::FromUTF8(HomePath());
  std::vector<std::string> aStarts, aTold;
  // Stands in for the folder chooser: it records where the chooser would have started and reports
  // a chosen folder. Returning true means the user accepted.
  COptionsPropSheetGenPg::SetDirAsker([&](wxWindow*, const wxString& strStart, wxString& strChosen) {
    aStarts.push_back(strStart.utf8_string());
    strChosen = strHome + L"/chosen";
    return true;
  });
  std::string strField;
  bool bFieldEnabled = true;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Workspace");
    // Pressed before the field is edited, so the recorded start is the database folder the page
    // showed on opening.
    CModalDriver::Press("btnSelDatabaseDir")(tSheet);
    strField = Named<wxTextCtrl>(tPage, "edtDatabaseDir")->GetValue().utf8_string();
    // Puts the original folder back over the chosen one, so that OK does not ask about a restart;
    // no answer is queued for such a box.
    Named<wxTextCtrl>(tPage, "edtDatabaseDir")->SetValue(strHome + L"/.kolvex/workspaces");
    // A folder is typed before the home button is clicked, to show that OK ignores the text once
    // the field is greyed.
    Named<wxTextCtrl>(tPage, "edtWorkspaceDir")->SetValue(strHome + L"/ws");
    TEST::ClickOptionsRadio(Named<wxRadioButton>(tPage, "btnWorkspaceHome"));
    bFieldEnabled = tPage.FindWindow("edtWorkspaceDir")->IsEnabled();
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(aStarts, (std::vector<std::string>{HomePath() + "/.kolvex/workspaces"}));
  EXPECT_EQ(strField, HomePath() + "/chosen");
  EXPECT_FALSE(bFieldEnabled);
  EXPECT_TRUE(aTold.empty());
  // The key must be present though its value is empty. With no key at all the page selects the
  // folder button, as the test before this one shows; with an empty value it selects the home
  // button when reopened.
  EXPECT_TRUE(HasKey(L"/Workspace/DefaultWorkspaceDir"));
  EXPECT_EQ(wxString(VRO::COptionsConfig().GetDefaultWorkspaceDir()), wxString()) << "the typed text is not stored";

  bool bHomeSelected = false;
  RunOptions([&](COptionsPropSheet& tSheet) {
    bHomeSelected = Named<wxRadioButton>(Page(tSheet, "Workspace"), "btnWorkspaceHome")->GetValue();
  });
  EXPECT_TRUE(bHomeSelected);
}

TEST_F(OptionsSheetTest, TheToleranceIsStoredOnlyInItsRangeAndARefusalStopsTheLaterPages)
{
  // A text typed as the tolerance and the number that should be stored for it. Zero can mark a
  // refusal because it lies outside the accepted range of 1 to 100.
  struct TCase
  {
    const wchar_t* pszText;
    int nStored; // 0: refused
  };
  // The number is read up to the first character that does not fit, so "12.9" gives 12. 4294967297
  // is 2^32 + 1 and would pass as 1 if it were cut to 32 bits; the twenty-digit text is too large
  // even for 64 bits.
  const TCase aCases[] = {{L"1", 1},  {L"100", 100}, {L"12.9", 12}, {L"0", 0},          {L"101", 0},
                          {L"-5", 0}, {L"", 0},      {L"abc", 0},   {L"4294967297", 0}, {L"99999999999999999999", 0}};
  // The call is made for its effect, not its result. It comes before the stream below, which can
  // create a file but not the folder around it.
  VRO::COptionsConfig::GetDataDir();
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(wxString(tCase.pszText).utf8_string());
    {
      // Empties the options file for each case. Without this, the keys stored by the accepted
      // texts would still be there when the refused ones check that they are absent. The temporary
      // stream is closed at the end of the statement, before the sheet opens.
      std::ofstream(VRO::COptionsConfig::GetOptionsPath().ToUTF8String(), std::ios::trunc);
    }
    std::vector<std::string> aTold;
    RunOptions([&](COptionsPropSheet& tSheet) {
      wxWindow& tPage = Page(tSheet, "Adding Files");
      // This box is valid in each case. After a refusal its key must be missing as well, which
      // shows that a page stores all of its values or none.
      Named<wxCheckBox>(tPage, "chkReadAllOnAdd")->SetValue(true);
      Named<wxTextCtrl>(tPage, "edtBinaryTolerance")->SetValue(tCase.pszText);
      PressOk(tSheet, aTold, tCase.nStored == 0 ? std::vector<int>{wxID_OK} : std::vector<int>{});
    });
    VRO::COptionsConfig options;
    if (tCase.nStored != 0)
    {
      EXPECT_TRUE(aTold.empty());
      EXPECT_EQ(options.FileAddBinaryTolerance(), tCase.nStored);
      EXPECT_TRUE(options.ReadEntireFileOnAdd());
      continue;
    }
    EXPECT_EQ(aTold, (std::vector<std::string>{": The tolerance value must be between 1-100"}));
    EXPECT_FALSE(HasKey(L"/Workspace/ReadEntireFileOnAdd"));
    EXPECT_FALSE(HasKey(L"/Workspace/FileAddBinaryTolerance"));
    // Pages are stored one after another in tree order, so a refusal does not undo the earlier
    // ones: Workspace, Submit and Update are in the file, while Find and Window were never
    // reached.
    EXPECT_TRUE(HasKey(L"/Workspace/ShowChangesCountInWS")) << "Workspace stored before";
    EXPECT_TRUE(HasKey(L"/Consistency/AutoCheck")) << "Submit stored before";
    EXPECT_TRUE(HasKey(L"/Integration/AutoMerge")) << "Update stored before";
    EXPECT_FALSE(HasKey(L"/Find/FindSelected")) << "Find comes after";
    EXPECT_FALSE(HasKey(L"/Windows/FloatDiff")) << "Window comes after";
  }
}

TEST_F(OptionsSheetTest, UntickedBoxesStoreFalseForEveryKeyOfTheirPage)
{
  // Needs one entry for each getter in aStored below, as the expected vector takes its length from
  // this list. Keep the two in the same order, so that a failure at some position points to its
  // box.
  const std::vector<const char*> aBoxes = {
    "chkConsistency", "chkUpdateBefore", "chkRevertUnchanged", "chkUpdateAfter",      "chkCheckAllItems",
    "chkMerge",       "chkNewChangeset", "chkSubmitFromSCC",   "chkSubmitFromDelete", "chkUseSelectedText",
    "chkHideOnMatch", "chkShowChanges",  "chkShowDeletes",     "chkUpdatePreviews"};
  // The ticked round comes first and leaves true under each key. The second round passes only if
  // an unticked box writes false over it, not if its key is skipped or removed.
  for (bool bValue : {true, false})
  {
    SCOPED_TRACE(bValue ? "ticked" : "unticked");
    std::vector<std::string> aTold;
    RunOptions([&](COptionsPropSheet& tSheet) {
      // The search starts at the sheet, so the boxes may sit on different pages. The waiting ones
      // among them can be clicked because SetUp enabled them.
      for (const char* pszBox : aBoxes)
        if (wxCheckBox* pBox = Named<wxCheckBox>(tSheet, pszBox))
          CModalDriver::Click(pBox, bValue);
        else
          ADD_FAILURE() << pszBox << " missing";
      PressOk(tSheet, aTold);
    });
    EXPECT_TRUE(aTold.empty());
    VRO::COptionsConfig options;
    const std::vector<bool> aStored = {options.GetAutoCheckConsistency(),
                                       options.GetPreSubmitUpdate(),
                                       options.GetRevertUnchanged(),
                                       options.GetPostSubmitUpdate(),
                                       options.CheckItemsInChangesetDlg(),
                                       options.GetAutoMerge(),
                                       options.GetCreateNewChangeset(),
                                       options.ShouldSubmitFromSCC(),
                                       options.ShouldSubmitFromSCCDelete(),
                                       options.FindSelected(),
                                       options.HideOnFind(),
                                       options.ShowChangesCountInWS(),
                                       options.ShowDeletedMappingItems(),
                                       options.GetUpdatePreviews()};
    EXPECT_EQ(aStored, std::vector<bool>(aBoxes.size(), bValue));
  }
}

TEST_F(OptionsSheetTest, FetchCountsEnableTheirFieldAtOnceAndStoreTheLeadingNumber)
{
  std::vector<std::string> aBoxes, aTold;
  std::string strTyped;
  bool bBefore = true, bAfter = false;
  // The starting values make both position checks fail if the page does not hold five boxes: -1 is
  // not equal to -2, and -1 is not less than -1.
  int nFirstRowY = -1, nThirdY = -2, nFourthY = -1;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Fetch Counts");
    std::vector<wxStaticBox*> aStatic;
    // Collects the static boxes at any depth, parents before children, in the order of the child
    // lists. It is a std::function because a lambda cannot call itself by name.
    std::function<void(wxWindow*)> pfnWalk = [&](wxWindow* pWindow) {
      for (wxWindow* pChild : pWindow->GetChildren())
      {
        if (wxStaticBox* pBox = wxDynamicCast(pChild, wxStaticBox))
          aStatic.push_back(pBox);
        pfnWalk(pChild);
      }
    };
    pfnWalk(&tPage);
    for (wxStaticBox* pBox : aStatic)
      aBoxes.push_back(pBox->GetLabel().utf8_string());
    if (aStatic.size() == 5)
    {
      nFirstRowY = aStatic[0]->GetPosition().y;
      nThirdY = aStatic[2]->GetPosition().y;
      nFourthY = aStatic[3]->GetPosition().y;
    }
    wxTextCtrl* pChanges = Named<wxTextCtrl>(tPage, "edtFetchChanges");
    // WriteText inserts like typing and obeys the field's length limit. "12345" fills the field
    // and the "6" is dropped, so at most 99999 fits, the upper bound named in the refusal.
    pChanges->Clear();
    pChanges->WriteText(L"12345");
    pChanges->WriteText(L"6");
    strTyped = pChanges->GetValue().utf8_string();
    bBefore = pChanges->IsEnabled();
    // The field is read just before and just after the click, so it must be enabled by the click
    // itself and not by a later OK or reopening.
    TEST::ClickOptionsRadio(Named<wxRadioButton>(tPage, "rdoFetchSomeChanges"));
    bAfter = pChanges->IsEnabled();
    // Stored as 1, the digits before the point. The empty field set on the next line is not
    // refused but stored as 0.
    pChanges->SetValue(L"1.5");
    Named<wxTextCtrl>(tPage, "edtFetchIssues")->SetValue(wxString());
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(aBoxes, (std::vector<std::string>{"Submitted Changesets", "Issues", "Event Log", "Changeset Content",
                                              "File Sync Msgs"}));
  EXPECT_EQ(nFirstRowY, nThirdY) << "the first row holds the first three";
  EXPECT_LT(nFirstRowY, nFourthY);
  EXPECT_EQ(strTyped, "12345");
  EXPECT_FALSE(bBefore);
  EXPECT_TRUE(bAfter);
  EXPECT_TRUE(aTold.empty());
  {
    VRO::COptionsConfig options;
    EXPECT_FALSE(options.IsFetchAllChanges());
    EXPECT_EQ(options.FetchChangeCount(), 1u);
  }
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  // The default of -1 cannot be a stored count, so a missing key is told apart from the 0 expected
  // for the issues.
  EXPECT_EQ(pFile->ReadLong(L"/Changesets/FetchChangeCount", -1), 1);
  EXPECT_EQ(pFile->ReadLong(L"/Fetch/IssueCount", -1), 0);
  // OK writes the keys of the kinds nobody touched as well, not just those that changed.
  for (const wchar_t* pszKey :
       {L"/Fetch/FetchAllChangesets", L"/Fetch/FetchAllIssues", L"/Fetch/FetchAllEvents", L"/Fetch/FetchAllMessages",
        L"/Changesets/FetchAllChanges", L"/Fetch/ChangesetCount", L"/Fetch/EventCount", L"/Fetch/MessageCount"})
    EXPECT_TRUE(pFile->HasEntry(pszKey)) << wxString(pszKey).utf8_string();
  // Drops this copy of the file before the sheet opens and rewrites it.
  pFile.reset();

  const std::string strBefore = OptionsText();
  aTold.clear();
  bool bOpen = false;
  RunOptions([&](COptionsPropSheet& tSheet) {
    // The minus sign fits in the field, so a negative number has to be refused by OK and not by
    // the length limit.
    Named<wxTextCtrl>(Page(tSheet, "Fetch Counts"), "edtFetchEvents")->SetValue(L"-3");
    PressOk(tSheet, aTold, {wxID_OK});
    bOpen = tSheet.IsModal();
  });
  EXPECT_EQ(aTold, (std::vector<std::string>{": The fetch counts must be between 0 and 99999"}));
  EXPECT_TRUE(bOpen);
  // 100 is what the first OK stored for the events, so the refused -3 has left it alone.
  EXPECT_EQ(VRO::COptionsConfig::OpenFile()->ReadLong(L"/Fetch/EventCount", -1), 100) << "nothing of the page stored";
}

TEST_F(OptionsSheetTest, TheWindowPageMapsTheThemeAndTellsOfAChangeOnce)
{
  // A stored theme number and the item of the chooser that should show it. The two orders differ,
  // and a number the page does not know, here 7, is shown like 0.
  struct TThemeCase
  {
    int nStored;
    int nItem;
  };
  for (const TThemeCase& tCase : {TThemeCase{0, 2}, TThemeCase{1, 0}, TThemeCase{2, 1}, TThemeCase{7, 2}})
  {
    SCOPED_TRACE(tCase.nStored);
    VRO::COptionsConfig::GetDataDir();
    {
      // Written straight to the file, so that 7 reaches the page without passing through
      // SetGUITheme.
      std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
      pFile->Write(L"/Client/GUITheme", static_cast<long>(tCase.nStored));
      ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
    }
    int nItem = -1;
    RunOptions([&](COptionsPropSheet& tSheet) {
      nItem = Named<wxChoice>(Page(tSheet, "Window"), "cmbColorTheme")->GetSelection();
    });
    EXPECT_EQ(nItem, tCase.nItem);
  }
  // The last case above left 7 in the file; a known theme is needed before a change can be tested.
  VRO::COptionsConfig().SetGUITheme(0);
  std::vector<std::string> aTold;
  RunOptions([&](COptionsPropSheet& tSheet) {
    // Item 1 stands for stored theme 2, so this also checks the mapping on the way back, from item
    // to number.
    Named<wxChoice>(Page(tSheet, "Window"), "cmbColorTheme")->SetSelection(1);
    // A second setting on the same page shows that the restart message does not keep the rest from
    // being stored.
    Named<wxCheckBox>(Page(tSheet, "Window"), "chkDiff")->SetValue(true);
    PressOk(tSheet, aTold, {wxID_OK});
  });
  EXPECT_EQ(aTold, (std::vector<std::string>{
                     ": You will need to restart the Kolvex GUI for the theme changes to take effect."}));
  EXPECT_EQ(VRO::COptionsConfig().GetGUITheme(), 2);
  EXPECT_TRUE(VRO::COptionsConfig().FloatWindowByDefault(VRO::COptionsConfig::FLOAT_DIFF));
  aTold.clear();
  RunOptions([&](COptionsPropSheet& tSheet) { PressOk(tSheet, aTold); });
  EXPECT_TRUE(aTold.empty()) << "an unchanged theme tells nothing";
}

TEST_F(OptionsSheetTest, ForgettingDialogSettingsHoldsThroughCancel)
{
  const std::string strRc = HomePath() + "/.kolvexrc";
  CDlgConfig(L"SomeDialog", 0, 0).Write(L"x", 10L);
  CDlgConfig(L"ConDBPathChanged", 0, 0).Write(L"answer", 1L);
  // Without this check the test would also pass if the settings had never reached the file, since
  // it later looks for their absence.
  ASSERT_NE(FileText(strRc).find("SomeDialog"), std::string::npos);
  RunOptions([&](COptionsPropSheet& tSheet) {
    // The settings are deleted when the button is pressed, not at OK, so the Cancel that follows
    // does not bring them back.
    CModalDriver::Press("btnDeleteConfigSettings")(tSheet);
    CModalDriver::PressId(wxID_CANCEL)(tSheet);
  });
  const std::string strText = FileText(strRc);
  EXPECT_EQ(strText.find("SomeDialog"), std::string::npos) << strText;
  EXPECT_EQ(strText.find("ConDBPathChanged"), std::string::npos) << strText;
  EXPECT_NE(strText.find("OptionsPropSheet"), std::string::npos) << "the sheet wrote its own back as it closed";
}

namespace {

// Reads the five preview colours in a fixed order that the expected lists and indexes rely on: 0
// is the user's own changes, 3 the conflict. A missing preview still takes its place in the list,
// so the others do not shift.
std::vector<std::string> PreviewColours(wxWindow& tPage)
{
  std::vector<std::string> aColours;
  for (const char* pszName : {"wndPreviewBeingChanged", "wndPreviewBeingChangedByOthers", "wndPreviewLockedByOthers",
                              "wndPreviewConflict", "wndPreviewOutOfDate"})
  {
    wxWindow* pPreview = tPage.FindWindow(pszName);
    aColours.push_back(
      pPreview == nullptr ? "missing" : pPreview->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX).utf8_string());
  }
  return aColours;
}

void ChooseScheme(wxWindow& tPage, int nScheme)
{
  wxChoice* pSchemes = Named<wxChoice>(tPage, "cmbSchemes");
  ASSERT_NE(pSchemes, nullptr);
  // SetSelection changes the choice without sending an event, so the page would not repaint its
  // previews. The event a user's choice would cause is therefore built and sent by hand, with the
  // item number in it.
  pSchemes->SetSelection(nScheme);
  wxCommandEvent tEvent(wxEVT_CHOICE, pSchemes->GetId());
  tEvent.SetEventObject(pSchemes);
  tEvent.SetInt(nScheme);
  pSchemes->GetEventHandler()->ProcessEvent(tEvent);
}

// In the order PreviewColours returns.
const std::vector<std::string> DEFAULT_SCHEME = {"rgb(158, 255, 61)", "rgb(61, 206, 255)", "rgb(242, 127, 255)",
                                                 "rgb(255, 135, 99)", "rgb(210, 230, 250)"};

} // namespace

TEST_F(OptionsSheetTest, TheColoursPageShowsASchemeAndStoresOnlyItsNumber)
{
  std::vector<std::string> aShown, aPastel, aTold;
  std::string strScheme;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Colours");
    strScheme = Named<wxChoice>(tPage, "cmbSchemes")->GetStringSelection().utf8_string();
    aShown = PreviewColours(tPage);
    ChooseScheme(tPage, 3);
    aPastel = PreviewColours(tPage);
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(strScheme, "Default");
  EXPECT_EQ(aShown, DEFAULT_SCHEME);
  EXPECT_EQ(aPastel, (std::vector<std::string>{"rgb(198, 255, 140)", "rgb(210, 230, 250)", "rgb(255, 255, 128)",
                                               "rgb(255, 135, 99)", "rgb(244, 199, 254)"}));
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  // The number stored is the chosen item's position in the list, 3.
  EXPECT_EQ(pFile->ReadLong(L"/Colours/Scheme", -1), 3);
  EXPECT_FALSE(pFile->HasEntry(L"/Colours/Conflict")) << "the custom colours untouched";
  pFile.reset();
  EXPECT_EQ(wxGetApp().GetFrame()->GetConflictColour(), wxColour(255, 135, 99)) << "the frame reloaded";
}

TEST_F(OptionsSheetTest, APickedColourMakesTheSchemeCustomAndOkStoresAllFive)
{
  // Starts from a named scheme, so that the switch to Custom can be seen.
  VRO::COptionsConfig().SetChangeColourScheme(VRO::CHANGE_COLOURS_CLASSIC);
  std::vector<std::string> aShown, aTold;
  std::string strScheme, strTitle, strAfterCancel, strStart;
  std::vector<std::string> aCancelled;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Colours");
    // The asker holds this by reference, so the same asker first plays a cancelled dialog and
    // then, once this is true, an accepted one.
    bool bChoose = false;
    COptionsPropSheetChangeColourPg::SetColourAsker([&](wxWindow*, const wxString& strAsked, wxColour& tColour) {
      strTitle = strAsked.utf8_string();
      strStart = tColour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
      // The colour is changed even when the answer is a cancel. The page must go by the return
      // value, or the cancelled press would already show rgb(1, 2, 3).
      tColour = wxColour(1, 2, 3);
      return bChoose;
    });
    CModalDriver::Press("btnBeingChanged")(tSheet);
    strAfterCancel = Named<wxChoice>(tPage, "cmbSchemes")->GetStringSelection().utf8_string();
    aCancelled = PreviewColours(tPage);
    bChoose = true;
    CModalDriver::Press("btnBeingChanged")(tSheet);
    strScheme = Named<wxChoice>(tPage, "cmbSchemes")->GetStringSelection().utf8_string();
    aShown = PreviewColours(tPage);
    PressOk(tSheet, aTold);
  });
  EXPECT_EQ(strAfterCancel, "Classic") << "a cancelled colour dialog changes nothing";
  EXPECT_EQ(aCancelled[0], "rgb(255, 255, 255)");
  EXPECT_EQ(strTitle, "Files Changed by You");
  EXPECT_EQ(strStart, "rgb(255, 255, 255)") << "the dialog starts at the colour shown";
  EXPECT_EQ(strScheme, "Custom");
  // Only the first colour is the picked one. The other four are still those of Classic, so Custom
  // begins as a copy of the scheme it replaces.
  EXPECT_EQ(aShown, (std::vector<std::string>{"rgb(1, 2, 3)", "rgb(255, 255, 255)", "rgb(255, 255, 255)",
                                              "rgb(255, 135, 99)", "rgb(192, 192, 192)"}));
  VRO::COptionsConfig options;
  EXPECT_EQ(options.GetChangeColourScheme(), VRO::CHANGE_COLOURS_CUSTOM);
  // Colours are stored as hexadecimal text: 1, 2, 3 becomes #010203, and the untouched grey of 192
  // becomes #C0C0C0, as 192 is C0.
  EXPECT_EQ(wxString(options.GetBeingChangedColour(true)).utf8_string(), "#010203");
  EXPECT_EQ(wxString(options.GetOutOfDateColour(true)).utf8_string(), "#C0C0C0");
}

TEST_F(OptionsSheetTest, CustomShowsTheStoredColoursAndAnOldFileOpensOnCustom)
{
  VRO::COptionsConfig::GetDataDir();
  {
    // Makes a file that has a custom colour but no scheme number, which the page must open as
    // Custom. The leading line break in the text keeps the section header on a line of its own
    // whatever the file ended with.
    std::ofstream tOut(VRO::COptionsConfig::GetOptionsPath().ToUTF8String(), std::ios::app);
    tOut << "\n[Colours]\nConflict=#D00000\n";
  }
  std::string strScheme;
  std::vector<std::string> aShown, aCustom;
  RunOptions([&](COptionsPropSheet& tSheet) {
    wxWindow& tPage = Page(tSheet, "Colours");
    strScheme = Named<wxChoice>(tPage, "cmbSchemes")->GetStringSelection().utf8_string();
    aShown = PreviewColours(tPage);
    // Goes to another scheme and back, as item 0 is Custom. Without the detour the previews would
    // not have changed, and their return could not be checked.
    ChooseScheme(tPage, 4);
    ChooseScheme(tPage, 0);
    aCustom = PreviewColours(tPage);
  });
  EXPECT_EQ(strScheme, "Custom");
  // D0 is 208, and index 3 is the conflict preview.
  EXPECT_EQ(aShown[3], "rgb(208, 0, 0)");
  EXPECT_EQ(aCustom, aShown) << "Custom brings back the stored colours, not the Dark ones shown before";
}

TEST_F(OptionsSheetTest, TheFindPageOfTheOptionsSheetIsTheDiffWindowsToo)
{
  std::vector<std::string> aTold;
  RunOptions([&](COptionsPropSheet& tSheet) {
    CModalDriver::Click(Named<wxCheckBox>(Page(tSheet, "Find"), "chkUseSelectedText"), true);
    PressOk(tSheet, aTold);
  });
  VRO::TMIMEAppFilter tPlain;
  tPlain.strType = L"text";
  tPlain.strSubType = L"plain";
  bool bShown = false;
  {
    CDiffOptions tDiffSheet(m_pHost, tPlain);
    // Queued before the sheet is run, as RunPropertySheet blocks until the sheet is closed.
    m_pDriver->Script({[&](wxDialog& tDialog) {
                         wxCheckBox* pBox = Named<wxCheckBox>(tDialog, "chkUseSelectedText");
                         // The null check turns a missing box into a failed expectation instead of
                         // a crash.
                         bShown = pBox != nullptr && pBox->GetValue();
                       },
                       CModalDriver::PressId(wxID_CANCEL)});
    tDiffSheet.RunPropertySheet();
  }
  EXPECT_TRUE(bShown) << "the diff window's Options > Find shows what the options sheet stored";
}
