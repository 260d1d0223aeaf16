// Choosing the diff, merge or editor application: the kind's message when
// there is nothing to choose, the default mode, and the toolkit's choice
// dialog in a real window, driven by a timer while it is modal.

#include "LaunchFixture.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {
namespace {

// Runs the application choice against real wxWidgets dialogs. A global environment starts the
// toolkit before the first test and shuts it down after the last. A modal dialog blocks the test
// that opens it, so a test creates a CChoiceDriver beforehand; its timer fires inside the dialog's
// event loop, notes what is shown and ends the dialog. The test then compares those notes and the
// record it got back with the texts of the kind under test.
const int START_TRIES = 5;
// Waited before each try but the first, so five tries add at most 800 ms.
const unsigned long RETRY_WAIT_MS = 200;

// Registered below while static objects are set up, which is early enough for gtest to run it.
// Gtest owns the object from then on and deletes it.
class CGuiEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // Static so that the arguments outlive this function; the list ends in a null pointer, as argv
    // does.
    static char szName[] = "test-connection-apps-gui";
    static char* aArgv[] = {szName, nullptr};
    // A failed toolkit assertion fails the test instead of opening a box.
    wxSetAssertHandler([](const wxString& strFile, int nLine, const wxString&, const wxString& strCond,
                          const wxString& strMessage) {
      // Reported at the place of the assertion in the toolkit or the code under test. The handler
      // is set before the start, so it covers that too.
      ADD_FAILURE_AT(strFile.utf8_str().data(), nLine) << strCond << " " << strMessage;
    });
    // With many test processes connecting to one display at once the toolkit
    // now and then fails to open it; a failed start deletes the application
    // object, so each try brings a new one.
    bool bStarted = false;
    for (int nTry = 0; !bStarted && nTry < START_TRIES; ++nTry)
    {
      if (nTry > 0)
        wxMilliSleep(RETRY_WAIT_MS);
      // Set anew for each try, because wxEntryStart takes the count by reference and may change
      // it.
      int nArgc = 1;
      wxApp::SetInstance(new wxApp);
      bStarted = wxEntryStart(nArgc, aArgv);
    }
    // Leaves SetUp when no try succeeded, so that the next line does not use an application object
    // that is gone.
    ASSERT_TRUE(bStarted) << "no display";
    // wxEntryStart only initialises the toolkit; calling OnInit is left to whoever uses it in
    // place of wxEntry.
    wxTheApp->CallOnInit();
  }
  void TearDown() override { wxEntryCleanup(); }
};

::testing::Environment* const s_pGui = ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);

// What the dialog showed when the driver found it.
struct TShown
{
  // Stays false when the driver never met a dialog, which tells that case from a dialog without
  // entries.
  bool bFound = false;
  wxString strTitle;
  std::vector<wxString> aTexts;
  std::vector<wxString> aEntries;
  int nSelection = -1;
  bool bResizable = false;
};

// Finds the shown choice dialog, notes it, lets the script pick an entry
// and ends it with the button.
class CChoiceDriver : public wxTimer
{
public:
  // Repeats every 20 ms, but a tick needs a running event loop and so comes only once the dialog
  // is modal. A negative pick leaves the dialog's own selection as it is.
  CChoiceDriver(int nButton, int nPick) : m_nButton(nButton), m_nPick(nPick) { Start(20); }

  void Notify() override
  {
    for (wxWindow* pWindow : wxTopLevelWindows)
    {
      wxSingleChoiceDialog* pDialog = dynamic_cast<wxSingleChoiceDialog*>(pWindow);
      // A dialog can be in the list before it is shown and modal, and EndModal is valid only for a
      // modal one. Until then the timer simply tries again.
      if (pDialog == nullptr || !pDialog->IsShown() || !pDialog->IsModal())
        continue;
      // One driver serves one dialog; without this a later tick could act on it again or on the
      // next one.
      Stop();
      // Noted before the pick, so nSelection is what the dialog had selected by itself.
      Note(pDialog);
      if (m_nPick >= 0)
        pDialog->SetSelection(m_nPick);
      // Ends the dialog without a click on a button, so the pick has to be set on the dialog
      // itself beforehand.
      pDialog->EndModal(m_nButton);
      return;
    }
  }

  TShown m_tShown;

private:
  // Looks at direct children only. Labels are gathered in a list because the prompt need only be
  // one of them.
  void Note(wxSingleChoiceDialog* pDialog)
  {
    m_tShown.bFound = true;
    m_tShown.strTitle = pDialog->GetTitle();
    m_tShown.bResizable = pDialog->HasFlag(wxRESIZE_BORDER);
    for (wxWindow* pChild : pDialog->GetChildren())
    {
      if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
        m_tShown.aTexts.push_back(pText->GetLabel());
      if (wxListBox* pList = dynamic_cast<wxListBox*>(pChild))
      {
        for (unsigned int i = 0; i < pList->GetCount(); ++i)
          m_tShown.aEntries.push_back(pList->GetString(i));
        m_tShown.nSelection = pList->GetSelection();
      }
    }
  }

  int m_nButton;
  int m_nPick;
};

struct TKindCase
{
  const char* pszName;
  VRO::CMIMEAppConfig::TAppKind nKind;
  const wchar_t* pszCaption;
  const wchar_t* pszPrompt;
  const wchar_t* pszMissing;
};

class AppChoiceTest : public CLaunchFixture, public ::testing::WithParamInterface<TKindCase>
{
protected:
  // Sends the call to the getter of the kind under test; the default branch serves APP_EDITOR.
  bool Choose(bool bUseDefault, VRO::TMIMEApp& app, const wchar_t* pszType = L"text/plain")
  {
    switch (GetParam().nKind)
    {
    case VRO::CMIMEAppConfig::APP_DIFF:
      return m_tProxy.GetDiffApp(pszType, L"/w/file.txt", bUseDefault, app);
    case VRO::CMIMEAppConfig::APP_MERGE:
      return m_tProxy.GetMergeApp(pszType, L"/w/file.txt", bUseDefault, app);
    default:
      return m_tProxy.GetEditorApp(pszType, L"/w/file.txt", bUseDefault, app);
    }
  }

  // Records made here differ in nothing but the name, so comparing whole records tells which one
  // was taken.
  VRO::TMIMEApp Named(const wchar_t* pszName)
  {
    VRO::TMIMEApp app = RecorderApp(L"%1");
    app.strName = pszName;
    return app;
  }
};

TEST_P(AppChoiceTest, WithoutAKeyOrAnApplicationTheKindsMessageAndFalse)
{
  VRO::TMIMEApp app;
  // No filter exists for this type. The second call uses text/plain, which has a filter by then
  // but still no application.
  EXPECT_FALSE(Choose(false, app, L"image/x-none"));
  // A key without applications of the kind says the same.
  VRO::CMIMEAppConfig().AddMIMEFilter(TextFilter());
  EXPECT_FALSE(Choose(false, app));
  const std::vector<TEST::CFakeClientSide::TMessageBox> aBoxes = m_tApp.GetMessageBoxes();
  ASSERT_EQ(aBoxes.size(), 2u);
  for (const TEST::CFakeClientSide::TMessageBox& box : aBoxes)
  {
    EXPECT_EQ(box.strMessage, GetParam().pszMissing);
    EXPECT_EQ(box.nStyle, wxOK | wxICON_WARNING);
    EXPECT_TRUE(box.strCaption.empty());
    EXPECT_TRUE(box.strConfigName.empty());
  }
}

TEST_P(AppChoiceTest, OneApplicationIsStillOfferedAndOkTakesIt)
{
  Configure(GetParam().nKind, TextFilter(), Named(L"Only"), false);
  // Has to exist before Choose, which does not return until somebody ends the dialog.
  CChoiceDriver driver(wxID_OK, -1);
  VRO::TMIMEApp app;
  ASSERT_TRUE(Choose(false, app));
  ASSERT_TRUE(driver.m_tShown.bFound);
  EXPECT_EQ(driver.m_tShown.strTitle, GetParam().pszCaption);
  EXPECT_NE(std::find(driver.m_tShown.aTexts.begin(), driver.m_tShown.aTexts.end(), GetParam().pszPrompt),
            driver.m_tShown.aTexts.end());
  EXPECT_EQ(driver.m_tShown.aEntries, (std::vector<wxString>{L"Only"}));
  // The first entry is selected from the start, which is why OK without a pick takes it.
  EXPECT_EQ(driver.m_tShown.nSelection, 0);
  EXPECT_TRUE(driver.m_tShown.bResizable);
  EXPECT_EQ(app, Named(L"Only"));
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

TEST_P(AppChoiceTest, EntriesInSettingsOrderTheChosenOneAnswersAndCancelIsFalse)
{
  // Zulu is added before Alpha so that a sorted list would be noticed; index 1 is then Alpha.
  Configure(GetParam().nKind, TextFilter(), Named(L"Zulu"), false);
  Configure(GetParam().nKind, TextFilter(), Named(L"Alpha"), false);
  {
    CChoiceDriver driver(wxID_OK, 1);
    VRO::TMIMEApp app;
    ASSERT_TRUE(Choose(false, app));
    EXPECT_EQ(driver.m_tShown.aEntries, (std::vector<wxString>{L"Zulu", L"Alpha"}));
    EXPECT_EQ(app, Named(L"Alpha"));
  }
  CChoiceDriver driver(wxID_CANCEL, -1);
  // Filled beforehand, so that a cancel which cleared or replaced the record would show.
  VRO::TMIMEApp app = Named(L"untouched");
  EXPECT_FALSE(Choose(false, app));
  EXPECT_TRUE(driver.m_tShown.bFound);
  EXPECT_EQ(app, Named(L"untouched"));
}

TEST_P(AppChoiceTest, DefaultModeAnswersTheDefaultOrAnEmptyRecord)
{
  Configure(GetParam().nKind, TextFilter(), Named(L"Other"), false);
  VRO::TMIMEApp app = Named(L"stale");
  // True although no default is set: the answer is then an empty record, and the stale content has
  // to be gone.
  EXPECT_TRUE(Choose(true, app));
  EXPECT_EQ(app, VRO::TMIMEApp());
  Configure(GetParam().nKind, TextFilter(), Named(L"Chosen"), true);
  EXPECT_TRUE(Choose(true, app));
  EXPECT_EQ(app, Named(L"Chosen"));
  // Nor may a dialog open in this mode, as no driver is there to end it.
  EXPECT_TRUE(m_tApp.GetMessageBoxes().empty());
}

// The last argument names each run after its kind, so a failure reads as diff, merge or editor
// instead of a number.
INSTANTIATE_TEST_SUITE_P(
  Kinds, AppChoiceTest,
  ::testing::Values(TKindCase{"diff", VRO::CMIMEAppConfig::APP_DIFF, L"Diff Application Selection Dialog",
                              L"Please select the diff application you would like to use.",
                              L"You must specify a file type in 'Options' to use external diff applications"},
                    TKindCase{"merge", VRO::CMIMEAppConfig::APP_MERGE, L"Merge Application Selection Dialog",
                              L"Please select the merge application you would like to use.",
                              L"You must specify a file type in 'Options' to use external merge applications"},
                    TKindCase{"editor", VRO::CMIMEAppConfig::APP_EDITOR, L"Editor Selection Dialog",
                              L"Please select the editor you would like to use to edit the file.",
                              L"You must specify a file type in 'Options' to use external editors"}),
  [](const ::testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
