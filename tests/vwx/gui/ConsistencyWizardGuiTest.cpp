// The "Check Consistency Wizard" on A's workspace of demo_dev against the
// local server: the welcome page's ticks from the options and in the
// new-files mode, the analysis on its task, the findings page, the
// farewell text and the actions that Finish has the core commit.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyFwellWizPage.h"
#include "VWXConsistencyResultsWizPage.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizard.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "WaitFor.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CConsistencyWizard;

VCM::CArray<VCM::CFilePath> Paths(std::initializer_list<const wchar_t*> aTexts)
{
  VCM::CArray<VCM::CFilePath> aPaths;
  for (const wchar_t* pszText : aTexts)
    aPaths.Add(VCM::CFilePath(pszText));
  return aPaths;
}

// A step that waits, inside the wizard's modal loop, until its analysis or
// its actions have ended (the wizard is enabled again).
CModalDriver::TStep WaitUntilEnabled(CConsistencyWizard& tWizard)
{
  return [&tWizard](wxDialog&) { EXPECT_TRUE(WaitFor([&] { return tWizard.IsEnabled(); })); };
}

std::vector<std::string> Rows(CConsistencyWizard& tWizard)
{
  std::vector<std::string> aRows;
  wxCheckListBox* pList = tWizard.GetResultsPage()->GetList();
  for (unsigned int i = 0; i < pList->GetCount(); ++i)
    aRows.push_back((pList->IsChecked(i) ? "[x] " : "[ ] ") + pList->GetString(i).utf8_string());
  return aRows;
}

std::string Shown(CConsistencyWizard& tWizard)
{
  VWX::CWizardPage* pPage = tWizard.GetCurrentPage();
  return pPage == nullptr ? "" : pPage->GetPageTitle().ToUTF8String();
}

} // namespace

// Stored flags: new and missing, not forced. Next analyses, the findings
// list both kinds ticked; one is unticked, and Finish corrects the other.
TEST(ConsistencyWizardGuiTest, AnalysesOnNextListsTheFindingsAndFinishCorrectsTheTickedOnes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 4 | 64);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    ASSERT_EQ(::unlink((t.strFolderA + "/dir/b.txt").c_str()), 0);
    // Edited without a check-out: not looked for with these flags.
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");

    CConsistencyWizard tWizard(&MainWindow(), Paths({L""}), t.pFactoryA, L"", 0);
    VWX::CConsistencyWelcomeWizPage* pWelcome = tWizard.GetWelcomePage();
    std::vector<bool> aTicks;
    std::vector<std::string> aRows;
    std::string strFarewell;
    std::vector<std::string> aPages;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      aPages.push_back(Shown(tWizard));
                      for (wxCheckBox* pBox : {pWelcome->GetNewBox(), pWelcome->GetEditedBox(),
                                               pWelcome->GetMissingBox(), pWelcome->GetForceBox()})
                        aTicks.push_back(pBox->GetValue());
                    },
                    CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard),
                    [&](wxDialog&) {
                      aPages.push_back(Shown(tWizard));
                      aRows = Rows(tWizard);
                      tWizard.GetResultsPage()->GetList()->Check(1, false);
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog&) {
                      aPages.push_back(Shown(tWizard));
                      strFarewell = tWizard.GetFarewellPage()->GetTextCtrl()->GetValue().utf8_string();
                    },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());

    EXPECT_EQ(aTicks, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Welcome to the Consistency Check Wizard", "Inconsistencies Found",
                                                "Completing the Consistency Check Wizard"}));
    EXPECT_EQ(aRows, (std::vector<std::string>{"[x] New file   new.txt", "[x] Missing file   dir/b.txt"}));
    EXPECT_EQ(strFarewell,
              "New files have been found which have not been added to Kolvex. The files will be added.\n\n");
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt") & 16u, 0u);
    // The unticked missing file is left alone: still listed, not deleted.
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt"), 0xFFFFu);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt") & 1u, 0u);
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 1u | 4u | 64u);
  });
}

// A file moved on disk is found as a renamed pair; the wizard, without
// rows of that kind, still lists both of its halves.
TEST(ConsistencyWizardGuiTest, AFileMovedOnDiskIsListedAsItsNewAndItsMissingHalf)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 4 | 64);
    ASSERT_EQ(::rename((t.strFolderA + "/dir/b.txt").c_str(), (t.strFolderA + "/dir/moved.txt").c_str()), 0);
    CConsistencyWizard tWizard(&MainWindow(), Paths({L""}), t.pFactoryA, L"", 0);
    std::vector<std::string> aRows;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard),
                    [&](wxDialog&) { aRows = Rows(tWizard); }, CModalDriver::Press("btnCancel")});
    tWizard.Run();
    EXPECT_EQ(aRows, (std::vector<std::string>{"[x] New file   dir/moved.txt", "[x] Missing file   dir/b.txt"}));
  });
}

// Opened to add a folder: new files only, forced, analysed at once; the
// stored ticks stay as they were. Nothing found goes straight to the
// farewell page, and Finish still ends the wizard with OK.
TEST(ConsistencyWizardGuiTest, TheNewFilesModeStartsAtOnceAndKeepsTheStoredChoices)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(2 | 4);
    ASSERT_EQ(::mkdir((t.strFolderA + "/dir/local").c_str(), 0755), 0);
    WriteFile(t.strFolderA + "/dir/local/one.txt", "1\n");
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");

    CConsistencyWizard tWizard(&MainWindow(), Paths({L"dir/local"}), t.pFactoryA, L"",
                               CConsistencyWizard::CHECKS_NEW_FILES_MODE);
    VWX::CConsistencyWelcomeWizPage* pWelcome = tWizard.GetWelcomePage();
    std::vector<bool> aTicks;
    std::vector<std::string> aRows;
    CModalDriver tDriver;
    tDriver.Script({WaitUntilEnabled(tWizard),
                    [&](wxDialog&) {
                      ASSERT_TRUE(tWizard.IsAnalysed());
                      for (wxCheckBox* pBox : {pWelcome->GetNewBox(), pWelcome->GetEditedBox(),
                                               pWelcome->GetMissingBox(), pWelcome->GetForceBox()})
                        aTicks.push_back(pBox->GetValue());
                      aRows = Rows(tWizard);
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    EXPECT_EQ(aTicks, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(aRows, (std::vector<std::string>{"[x] New folder   dir/local", "[x] New file   dir/local/one.txt"}));
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir/local", L"one.txt") & 16u, 0u);
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 2u | 4u);

    // Nothing left to find: the farewell page at once, then OK.
    CConsistencyWizard tAgain(&MainWindow(), Paths({L"dir/local"}), t.pFactoryA, L"",
                              CConsistencyWizard::CHECKS_NEW_FILES_MODE);
    std::string strPage;
    std::string strFarewell;
    tDriver.Script({WaitUntilEnabled(tAgain),
                    [&](wxDialog&) {
                      strPage = Shown(tAgain);
                      strFarewell = tAgain.GetFarewellPage()->GetTextCtrl()->GetValue().utf8_string();
                    },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tAgain)});
    EXPECT_TRUE(tAgain.Run());
    EXPECT_EQ(strPage, "Completing the Consistency Check Wizard");
    EXPECT_EQ(strFarewell, "No Inconsistencies have been identified.");
  });
}

// A refused commit keeps the wizard on its last page with the error row;
// Finish again then succeeds.
TEST(ConsistencyWizardGuiTest, ARefusedActionStepStaysOpenAndFinishMayBeTriedAgain)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    CConsistencyWizard tWizard(&MainWindow(), Paths({L""}), t.pFactoryA, L"", 0);
    bool bStillOpen = false;
    std::vector<std::string> aLog;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), CModalDriver::Press("btnNext"),
                    [&](wxDialog&) { VRW::CChangeProxy::FailNextCommit(); },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard),
                    [&](wxDialog& tDialog) {
                      bStillOpen = tDialog.IsModal();
                      aLog = LogPaneRows();
                    },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    EXPECT_TRUE(bStillOpen);
    EXPECT_NE(std::find(aLog.begin(), aLog.end(), "Failed to perform actions for check consistency"), aLog.end())
      << ::testing::PrintToString(aLog);
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt") & 16u, 0u);
  });
}

} // namespace TEST
} // namespace KOLVEX
