// The "Check Consistency Wizard" on A's workspace of demo_dev against the
// local server: the welcome page's ticks from the options and in the
// new-files mode, the analysis on its task, the result pages and how Back
// and Next skip the pages without a checked row, the farewell text, the
// missing files' remembered choice, and what Finish has the core correct.

#include "BarePerspective.h"
#include "ConsistencyWizardDriver.h"
#include "GuiHarness.h"
#include "KVXBaseException.h"
#include "ModalDriver.h"
#include "ResourceArchive.h"
#include "TwoUsersFixture.h"
#include "VRMProgressCancel.h"
#include "VROOptionsConfig.h"
#include "VRWChangeProxy.h"
#include "VRWConsistencyCheck.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyEditedWizPg.h"
#include "VWXConsistencyFwellWizPg.h"
#include "VWXConsistencyMissingWizPg.h"
#include "VWXConsistencyNewWizPg.h"
#include "VWXConsistencyReadonlyWizPg.h"
#include "VWXConsistencyRenamedWizPg.h"
#include "VWXConsistencyUnchangedWizPg.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWriteableWizPg.h"
#include "VWXFrameBase.h"
#include "VWXListView.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "WaitFor.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CConsistencyWizard;

const char* const WELCOME = "Welcome to the Consistency Check Wizard";
const char* const FAREWELL = "Completing the Consistency Check Wizard";
// The farewell text is these paragraphs joined without a separator, so each must keep its two
// closing newlines for the comparisons to hold.
const char* const NEW_TEXT =
  "New files have been found which have not been added to Kolvex. The files will be added.\n\n";
const char* const EDITED_TEXT =
  "Files have been found which have been edited but not checked out. The files will be checked out.\n\n";
const char* const RENAMED_TEXT =
  "Files have been found which have been renamed or moved. The files will be checked out.\n\n";
// The missing files have two paragraphs: this one for the Delete choice and the next for Get.
const char* const DELETE_TEXT = "Files are missing that have not been deleted. The files will be deleted.\n\n";
const char* const GET_TEXT =
  "Files are missing that have not been deleted. The files will be synchronised from the stream.\n\n";

wxCheckBox* Box(CConsistencyWizard& tWizard, const wchar_t* pszName)
{
  // A box that is not found fails the test here, but the null is still returned, so callers that
  // use the result have to allow for it.
  wxCheckBox* pBox = tWizard.GetWelcomePage()->GetBox(pszName);
  EXPECT_NE(pBox, nullptr) << wxString(pszName);
  return pBox;
}

// The six categories, then Force.
std::vector<bool> Ticks(CConsistencyWizard& tWizard)
{
  // The position in the result is the meaning, so expected vectors must follow the order of the
  // names below. A box that is missing is left out, which makes the vector shorter and the
  // comparison fail.
  std::vector<bool> aTicks;
  for (const wchar_t* pszName :
       {L"chkNew", L"chkEdit", L"chkMissing", L"chkUnchanged", L"chkReadonly", L"chkWritable", L"chkForce"})
    if (wxCheckBox* pBox = Box(tWizard, pszName))
      aTicks.push_back(pBox->GetValue());
  return aTicks;
}

CModalDriver::TStep Record(CConsistencyWizard& tWizard, TTexts& aPages)
{
  // The title is read when the step runs, not when the script is built, so placing this between
  // two presses records the page the first press led to. Both references must outlive the script.
  return [&tWizard, &aPages](wxDialog&) { aPages.push_back(Shown(tWizard)); };
}

CModalDriver::TStep Choose(const char* pszRadio)
{
  return [pszRadio](wxDialog& tDialog) {
    auto* pRadio = dynamic_cast<wxRadioButton*>(tDialog.FindWindow(pszRadio));
    ASSERT_NE(pRadio, nullptr) << pszRadio;
    // SetValue sends no event in wxWidgets, so the choice takes effect only when the page reads
    // the button itself, for example on Next.
    pRadio->SetValue(true);
  };
}

// A check whose lists the test gives, as an analysis would fill them.
CSeamedConsistencyWizard::TAnalyse Finds(std::map<std::string, VCM::CArray<VCM::CFilePath>> mapLists)
{
  // The map is captured by value because the wizard calls this later, on its task, when the
  // argument of Finds is long gone.
  return [mapLists](VRW::CConsistencyCheck& check) {
    // Maps the short names used by the tests to the lists of the check. The addresses are taken
    // anew on each call, as each call may be given another check object.
    const std::map<std::string, VCM::CArray<VCM::CFilePath>*> mapTargets = {
      {"new", &check.m_aNewFiles},           {"edited", &check.m_aEditedFiles},
      {"missing", &check.m_aMissingFiles},   {"unchanged", &check.m_aUnchangedFiles},
      {"readonly", &check.m_aReadOnlyFiles}, {"writable", &check.m_aWritableFiles},
      {"renamedTo", &check.m_aRenamedTo},    {"renamedFrom", &check.m_aRenamedFrom}};
    // Lists that are not named keep what the check holds already. An unknown name makes at()
    // throw, so a misspelt key does not pass for an empty finding.
    for (const auto& list : mapLists)
      *mapTargets.at(list.first) = list.second;
    return true;
  };
}

// A failure of the core, as the analysis may raise one.
class ECoreFailure : public EBaseException
{
public:
  // The text turns up again behind "The consistency check failed: " in the box the failure test
  // expects.
  VCM::CString GetErrorMessage() const override { return VCM::CString(L"boom"); }
};

// A check-out of the workspace file, committed; false when refused.
bool CheckOut(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  const unsigned int CHECKOUT = 2;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  // Commit is reached only when the proxy is there and EditFile succeeded. Its result is negated,
  // so a zero result from Commit counts as success here.
  return proxy.IsOk() && proxy->EditFile(path, CHECKOUT, nullptr, VCM::CString(), false) == VRW::frSuccess &&
         !proxy->Commit(false);
}

mode_t ModeOf(const std::string& strPath)
{
  struct stat tStat;
  // Gives 0 when stat fails, so callers that look for a set write bit see none.
  return ::stat(strPath.c_str(), &tStat) == 0 ? tStat.st_mode : 0;
}

} // namespace

// The main road through the folder's Check Consistency: new, edited and
// missing files found, each on its page; Delete chosen; Finish records all
// three in the default changeset.
TEST(ConsistencyWizardGuiTest, TheFoldersCheckConsistencyWalksThePagesAndFinishCorrectsEverything)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // 7 is 1 | 2 | 4: new, edited and missing files. Bit 64 stays clear, which leaves Force
    // ticked, as the welcome page test shows.
    VRO::COptionsConfig().SetConsistencyCheckFlags(7);
    WriteFile(t.strFolderA + "/n1.txt", "new\n");
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");
    // Removed behind the workspace's back, so that the analysis finds dir/b.txt missing.
    ASSERT_EQ(::unlink((t.strFolderA + "/dir/b.txt").c_str()), 0);

    // The folder's command creates this wizard, so the test has no object to name beforehand. The
    // first step takes the pointer from the dialog, and it is used only by steps that run while
    // the dialog is open.
    CConsistencyWizard* pWizard = nullptr;
    std::string strTitle;
    // Everything the steps read is copied into these locals, because the checks come after the
    // command has returned and the wizard has ended.
    TTexts aPages, aNewHeaders, aNewRows, aEditedHeaders, aEditedRows, aMissingRows;
    std::string strFarewell;
    CModalDriver tDriver;
    // Follows the pointer at the time of the call. WaitUntilEnabled and Record want a reference
    // while the script is being built, when pWizard is still null, so this script uses lambdas of
    // its own in their place.
    const auto wizard = [&]() -> CConsistencyWizard& { return *pWizard; };
    // The script has to be in place before the command below opens the wizard, since the command
    // does not return until the wizard has ended.
    tDriver.Script({[&](wxDialog& tDialog) {
                      pWizard = dynamic_cast<CConsistencyWizard*>(&tDialog);
                      ASSERT_NE(pWizard, nullptr);
                      strTitle = tDialog.GetTitle().utf8_string();
                      aPages.push_back(Shown(wizard()));
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog&) { EXPECT_TRUE(WaitFor([&] { return pWizard->IsEnabled(); })); },
                    [&](wxDialog&) {
                      aPages.push_back(Shown(wizard()));
                      aNewHeaders = PageHeaders(*pWizard->GetNewPage());
                      aNewRows = PageRows(*pWizard->GetNewPage());
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog&) {
                      aPages.push_back(Shown(wizard()));
                      aEditedHeaders = PageHeaders(*pWizard->GetEditedPage());
                      aEditedRows = PageRows(*pWizard->GetEditedPage());
                    },
                    CModalDriver::Press("btnNext"),
                    [&](wxDialog&) {
                      aPages.push_back(Shown(wizard()));
                      aMissingRows = PageRows(*pWizard->GetMissingPage());
                    },
                    Choose("rbDeleteFiles"), CModalDriver::Press("btnNext"),
                    [&](wxDialog&) {
                      aPages.push_back(Shown(wizard()));
                      strFarewell = FarewellText(wizard());
                    },
                    // The actions' completion ends the wizard.
                    CModalDriver::Press("btnFinish")});
    CBarePerspective tPsp;
    // The command has to be offered as enabled for this folder before it is carried out. If it is
    // not, the test stops here instead of running a command the user could not choose.
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(20134));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20134, VWX::CPerspectivePtr(&tPsp)));
    // Catches a wizard that ended early: steps left over would mean that some of the locals were
    // never filled.
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << ::testing::PrintToString(CProbe::Record().aMessageBoxes);

    EXPECT_EQ(strTitle, "Check Consistency Wizard");
    EXPECT_EQ(aPages, (TTexts{WELCOME, "New Files", "Modified Files", "Missing Files", FAREWELL}));
    EXPECT_EQ(aNewHeaders, (TTexts{"Path", "File Type"}));
    EXPECT_EQ(aNewRows, (TTexts{"[x] n1.txt | text/plain"}));
    // PageHeaders returns nothing for a list with wxLC_NO_HEADER, so an empty result means that
    // the header is hidden, not that the list has no column.
    EXPECT_TRUE(aEditedHeaders.empty());
    EXPECT_EQ(aEditedRows, (TTexts{"[x] dir/a.txt"}));
    EXPECT_EQ(aMissingRows, (TTexts{"[x] dir/b.txt"}));
    // The three paragraphs follow each other in this order, with the Delete wording because
    // rbDeleteFiles was chosen.
    EXPECT_EQ(strFarewell, std::string(NEW_TEXT) + EDITED_TEXT + DELETE_TEXT);
    // 1 stands for Delete here: Next on the missing page stored what the radio button showed.
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyWizResOpt(VRO::COptionsConfig::CONSISTENCY_WIZ_PAGE_MISSING), 1);

    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"", L"n1.txt") & 16u, 0u) << "added";
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"a.txt") & 1u, 0u) << "checked out";
    // Kept in a variable because two outcomes are accepted below and the message prints the value
    // found.
    const unsigned int nMissing = TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt");
    EXPECT_TRUE(nMissing == 0xFFFFu || (nMissing & 1u) != 0) << "deleted: " << nMissing;
    EXPECT_NE(t.FileNodeA(L"n1.txt"), nullptr) << "the folder lists the added file";
  });
}

// Navigation over the real pages with the analysis the test gives: pages
// without a checked row are skipped both ways, and the farewell text
// follows what is checked.
TEST(ConsistencyWizardGuiTest, BackAndNextSkipThePagesWithoutACheckedRow)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(7);
    // The lists come from the test, so none of these files has to exist on disk. Only the analysis
    // is replaced; the pages, the navigation and the farewell text are the wizard's own.
    CSeamedConsistencyWizard tWizard(&MainWindow(), t.pFactoryA,
                                     Finds({{"new", WizardPaths({L"n.txt"})},
                                            {"edited", WizardPaths({L"e.txt", L"f.txt"})},
                                            {"missing", WizardPaths({L"m.txt"})}}));
    TTexts aPages;
    std::string strUnchecked, strRestored;
    TTexts aUncheckedRows;
    CModalDriver tDriver;
    // Next leads to New and then Modified, whose rows are read once, only to let the list catch up
    // before they are unchecked. From there Next gives Missing, and Back from Missing gives New,
    // because Modified has no checked row any more. Next twice reaches the farewell page, and Back
    // three times goes through Missing and New to the welcome page.
    tDriver.Script(
      {CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), Record(tWizard, aPages),
       CModalDriver::Press("btnNext"), Record(tWizard, aPages), [&](wxDialog&) { PageRows(*tWizard.GetEditedPage()); },
       CheckAll(tWizard, false), [&](wxDialog&) { aUncheckedRows = PageRows(*tWizard.GetEditedPage()); },
       CModalDriver::Press("btnNext"), Record(tWizard, aPages), CModalDriver::Press("btnBack"), Record(tWizard, aPages),
       // Farewell from New skips the edited page too.
       CModalDriver::Press("btnNext"), Record(tWizard, aPages), CModalDriver::Press("btnNext"), Record(tWizard, aPages),
       [&](wxDialog&) { strUnchecked = FarewellText(tWizard); }, CModalDriver::Press("btnBack"),
       Record(tWizard, aPages), CModalDriver::Press("btnBack"), Record(tWizard, aPages), CModalDriver::Press("btnBack"),
       Record(tWizard, aPages),
       // Check All on the edited page brings it back.
       [&](wxDialog&) {
         VWX::CConsistencyEditedWizPage* pEdited = tWizard.GetEditedPage();
         // Next would skip the edited page while all its rows are unchecked, so the step goes
         // there directly. Checking the rows again then makes it part of Back and Next once more.
         tWizard.NavigateToPage(pEdited, CConsistencyWizard::DIR_FORWARD);
       },
       CheckAll(tWizard, true), Record(tWizard, aPages), CModalDriver::Press("btnBack"), Record(tWizard, aPages),
       CModalDriver::Press("btnNext"), Record(tWizard, aPages), CModalDriver::Press("btnNext"),
       CModalDriver::Press("btnNext"), Record(tWizard, aPages), [&](wxDialog&) { strRestored = FarewellText(tWizard); },
       CModalDriver::Press("btnCancel")});
    // Run returns false because the script ends with Cancel, after all the pages have been seen.
    EXPECT_FALSE(tWizard.Run());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aUncheckedRows, (TTexts{"[ ] e.txt", "[ ] f.txt"}));
    // Thirteen titles, one for each Record step in the script's order. Missing after Modified,
    // then New, shows the skip in both directions; the later New, Modified pair shows the page
    // brought back.
    EXPECT_EQ(aPages, (TTexts{"New Files", "Modified Files", "Missing Files", "New Files", "Missing Files", FAREWELL,
                              "Missing Files", "New Files", WELCOME, "Modified Files", "New Files", "Modified Files",
                              FAREWELL}));
    // The edited paragraph is gone although both files are still listed: the text goes by checked
    // rows, not by findings. The missing files get the Get wording because no step chose Delete.
    EXPECT_EQ(strUnchecked, std::string(NEW_TEXT) + GET_TEXT);
    EXPECT_EQ(strRestored, std::string(NEW_TEXT) + EDITED_TEXT + GET_TEXT);
  });
}

// One kind found alone: its page is the only one between the welcome and
// the farewell pages, both ways. Nothing found: straight to the farewell.
TEST(ConsistencyWizardGuiTest, APageFoundAloneLeadsBackToTheWelcomeAndOnToTheFarewell)
{
  // The list filled, the title of the page it should bring up, and the one paragraph that should
  // make up the farewell text.
  struct TCase
  {
    const char* pszList;
    const char* pszPage;
    const char* pszParagraph;
  };
  const TCase aCases[] = {
    {"unchanged", "Unchanged Files",
     "Files are checked out that have not been modified. The files will be reverted.\n\n"},
    {"readonly", "Read-Only Files", "Files are checked out that are read-only. The files will be made editable.\n\n"},
    {"writable", "Writable Files",
     "Files are checked-in that have not changed but are not read-only. The files will be made read-only.\n\n"},
    {"edited", "Modified Files", EDITED_TEXT},
  };
  RunWithTwoUsers({}, [&](TTwoUsers& t) {
    for (const TCase& c : aCases)
    {
      // A new wizard for each case, so that no rows or pages of the case before take part. Exactly
      // one list has a file in it.
      CSeamedConsistencyWizard tWizard(&MainWindow(), t.pFactoryA, Finds({{c.pszList, WizardPaths({L"x.txt"})}}));
      TTexts aPages;
      std::string strFarewell;
      CModalDriver tDriver;
      // Only the first Next is followed by a wait, because only it starts an analysis. The Next
      // after Back finds the choices unchanged and turns the page within the press, so Record can
      // follow directly.
      tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), Record(tWizard, aPages),
                      CModalDriver::Press("btnBack"), Record(tWizard, aPages), CModalDriver::Press("btnNext"),
                      Record(tWizard, aPages), CModalDriver::Press("btnNext"), Record(tWizard, aPages),
                      [&](wxDialog&) { strFarewell = FarewellText(tWizard); }, CModalDriver::Press("btnCancel")});
      tWizard.Run();
      // For "readonly" this is Read-Only Files, welcome, Read-Only Files, farewell: Back and Next
      // have no other page to stop at.
      EXPECT_EQ(aPages, (TTexts{c.pszPage, WELCOME, c.pszPage, FAREWELL})) << c.pszList;
      EXPECT_EQ(strFarewell, c.pszParagraph) << c.pszList;
    }

    // Nothing inconsistent: the farewell page, Back to the welcome page,
    // Next again without a new analysis, and Finish ends with OK.
    int nAnalyses = 0;
    // Returning true with the lists untouched is an analysis that succeeded and found nothing,
    // which differs from the false used in the failure test.
    CSeamedConsistencyWizard tWizard(&MainWindow(), t.pFactoryA, [&](VRW::CConsistencyCheck&) {
      ++nAnalyses;
      return true;
    });
    TTexts aPages;
    std::string strFarewell;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), Record(tWizard, aPages),
                    [&](wxDialog&) { strFarewell = FarewellText(tWizard); }, CModalDriver::Press("btnBack"),
                    Record(tWizard, aPages), CModalDriver::Press("btnNext"), Record(tWizard, aPages),
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    // Finish with nothing to correct still ends the wizard with OK, so Run returns true.
    EXPECT_TRUE(tWizard.Run());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aPages, (TTexts{FAREWELL, WELCOME, FAREWELL}));
    EXPECT_EQ(strFarewell, "No Inconsistencies have been identified.");
    // Next was pressed twice, but the second press came with unchanged choices and used the first
    // result. The counter is read only after Run has returned.
    EXPECT_EQ(nAnalyses, 1);
  });
}

// The choices of the welcome page changed after an analysis: Next
// analyses again, and the new rows start checked.
TEST(ConsistencyWizardGuiTest, ChangedChoicesAreAnalysedAgain)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Bits 1 and 2 tick New and Edit. The Edit box is the one the script unticks later.
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 2);
    int nAnalyses = 0;
    // Both analyses give the same file, so the only thing that can differ on the page is whether
    // its row is checked.
    CSeamedConsistencyWizard tWizard(&MainWindow(), t.pFactoryA, [&](VRW::CConsistencyCheck& check) {
      ++nAnalyses;
      check.m_aNewFiles = WizardPaths({L"n.txt"});
      return true;
    });
    TTexts aPages, aRows;
    CModalDriver tDriver;
    // All rows are unchecked before going back. If the second Next reused the old rows, n.txt
    // would come out as "[ ]", or its page would be skipped altogether.
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), CheckAll(tWizard, false),
                    CModalDriver::Press("btnBack"),
                    [&](wxDialog&) { CModalDriver::Click(Box(tWizard, L"chkEdit"), false); },
                    CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), Record(tWizard, aPages),
                    [&](wxDialog&) { aRows = PageRows(*tWizard.GetNewPage()); }, CModalDriver::Press("btnCancel")});
    tWizard.Run();
    // One analysis for the first Next and one for the Next after the Edit box was changed. With
    // unchanged choices the count would stay at 1, as in the test above.
    EXPECT_EQ(nAnalyses, 2);
    EXPECT_EQ(aPages, (TTexts{"New Files"}));
    // The second column is File Type. It is empty for n.txt, which this test does not create on
    // disk, so the row ends after the separator.
    EXPECT_EQ(aRows, (TTexts{"[x] n.txt | "}));
    // The word started as 1 | 2 = 3. Unticking Edit takes away 2, and Next stored the remaining 1.
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 1u);
  });
}

// The missing files' choice: the stored one shown, stored again by Next
// only, and Get Files fetching the file again instead of deleting it.
TEST(ConsistencyWizardGuiTest, TheMissingFilesChoiceIsRememberedByNextAndGetFetchesTheFileAgain)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig options;
    // Reads the option through a new config object on each call, so the answer does not depend on
    // what the options object of this test holds.
    const auto stored = [] {
      return VRO::COptionsConfig().GetConsistencyWizResOpt(VRO::COptionsConfig::CONSISTENCY_WIZ_PAGE_MISSING);
    };
    EXPECT_EQ(stored(), 0) << "a first check deletes nothing";
    // Stores Delete, the opposite of the first value of 0, so that the page can be seen to start
    // from the stored choice.
    options.SetConsistencyWizResOpt(VRO::COptionsConfig::CONSISTENCY_WIZ_PAGE_MISSING, 1);
    options.SetConsistencyCheckFlags(4);
    ASSERT_EQ(::unlink((t.strFolderA + "/dir/b.txt").c_str()), 0);

    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    bool bDeleteShown = false;
    // Neither of the two stored values, so a step that did not run cannot be taken for either.
    int nAfterBack = -1;
    std::string strFarewell;
    CModalDriver tDriver;
    // Get is chosen twice. The first time Back follows, and the option must still be 1. The second
    // time Next follows, and the option becomes 0. Choosing again makes the result independent of
    // whether the page kept the first choice.
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard),
                    [&](wxDialog& tDialog) {
                      // Read before Choose changes the radio buttons, so this is the state the
                      // page itself set from the stored 1.
                      bDeleteShown = dynamic_cast<wxRadioButton*>(tDialog.FindWindow("rbDeleteFiles"))->GetValue();
                    },
                    Choose("rbGetFiles"), CModalDriver::Press("btnBack"), [&](wxDialog&) { nAfterBack = stored(); },
                    CModalDriver::Press("btnNext"), Choose("rbGetFiles"), CModalDriver::Press("btnNext"),
                    [&](wxDialog&) { strFarewell = FarewellText(tWizard); }, CModalDriver::Press("btnFinish"),
                    WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    EXPECT_TRUE(bDeleteShown);
    EXPECT_EQ(nAfterBack, 1) << "Back stores nothing";
    // Only the Next that left the missing page with Get chosen can have turned the 1 into 0.
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(strFarewell, GET_TEXT);
    struct stat tStat;
    ASSERT_EQ(::stat((t.strFolderA + "/dir/b.txt").c_str(), &tStat), 0) << "fetched again";
    // 0222 covers the write bits of owner, group and others, so one bit left set is enough to
    // fail.
    EXPECT_EQ(tStat.st_mode & 0222, 0u) << "read-only, as a file not checked out";
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt"), 0xFFFFu);
    // The same bit marks a checked out file in the first test; here it has to be clear.
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt") & 1u, 0u) << "not deleted";
  });
}

// A file moved on disk, new and missing files asked for: one renamed row,
// neither half on the new or the missing page; Finish records the move.
TEST(ConsistencyWizardGuiTest, AFileMovedOnDiskIsOneRenamedRowAndFinishRecordsTheMove)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // 1 and 4 ask for new and missing files, the two halves a move would otherwise fall into. 64
    // is the bit stored when Force is unticked.
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 4 | 64);
    ASSERT_EQ(::rename((t.strFolderA + "/dir/b.txt").c_str(), (t.strFolderA + "/dir/moved.txt").c_str()), 0);
    // A second file that is really gone, so the missing page has a row of its own and appears next
    // to the renamed one.
    ASSERT_EQ(::unlink((t.strFolderA + "/dir/a.txt").c_str()), 0);
    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    TTexts aPages, aHeaders, aRows, aNewRows;
    std::string strFarewell;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), Record(tWizard, aPages),
                    Choose("rbDeleteFiles"), CModalDriver::Press("btnNext"), Record(tWizard, aPages),
                    [&](wxDialog&) {
                      aHeaders = PageHeaders(*tWizard.GetRenamedPage());
                      aRows = PageRows(*tWizard.GetRenamedPage());
                      // The new page is not among those the script visits. Its list is read all
                      // the same, to show that dir/moved.txt was not listed there as well.
                      aNewRows = PageRows(*tWizard.GetNewPage());
                    },
                    CModalDriver::Press("btnNext"), Record(tWizard, aPages),
                    [&](wxDialog&) { strFarewell = FarewellText(tWizard); }, CModalDriver::Press("btnFinish"),
                    WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    // There is no "New Files" here: the only new path on disk is the target of the move, so that
    // page has no row and is skipped.
    EXPECT_EQ(aPages, (TTexts{"Missing Files", "Renamed Files", FAREWELL}));
    EXPECT_EQ(aHeaders, (TTexts{"New Path", "Original Path"}));
    // The new path comes first and the original second, the same order as the headers above.
    EXPECT_EQ(aRows, (TTexts{"[x] dir/moved.txt | dir/b.txt"}));
    EXPECT_TRUE(aNewRows.empty());
    // The renamed paragraph stands before the one on deletion although the missing page was shown
    // first: the order of the text is not the order of the pages.
    EXPECT_EQ(strFarewell, std::string(RENAMED_TEXT) + DELETE_TEXT);
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"moved.txt"), 0xFFFFu) << "the move recorded";
  });
}

// Each result page's texts, header and help location.
TEST(ConsistencyWizardGuiTest, EachResultPageHasItsTextsHeaderAndHelp)
{
  struct TCase
  {
    const char* pszTitle;
    const char* pszQuestion;
    const char* pszLabel;
    bool bHeader;
    const char* pszHelp;
  };
  // The entries stand in the order of the result page indexes, because the loop below uses one
  // index for both. Renamed files share the help anchor of the missing files.
  const TCase aCases[] = {
    {"New Files", "The following files have not been added to Kolvex.",
     "Check the files you want to add to the server.", true, "kolvex-user-guide:ch05s02.html#new"},
    {"Modified Files", "The following files have been modified without being checked out.",
     "Check the files you want to checkout.", false, "kolvex-user-guide:ch05s02.html#modified"},
    {"Missing Files", "The following files are missing but have not been deleted.",
     "Check the files you want to mark as deleted or get from the server.", false,
     "kolvex-user-guide:ch05s02.html#missing"},
    {"Renamed Files", "The following files have been renamed or moved to a different folder.",
     "Check the files you want to move.", true, "kolvex-user-guide:ch05s02.html#missing"},
    {"Unchanged Files", "The following files have been checked out but have not been changed.",
     "Check the files you want to revert.", false, "kolvex-user-guide:ch05s02.html#unchanged"},
    {"Read-Only Files", "The following files have been checked out but are read-only.",
     "Check the files you want to make writable.", false, "kolvex-user-guide:ch05s02.html#read-only"},
    {"Writable Files", "The following files have been checked in but are not read only.",
     "Check the files you want to make read only.", false, "kolvex-user-guide:ch05s02.html#writable"},
  };
  RunWithTwoUsers({}, [&](TTwoUsers& t) {
    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    // The bound comes from the wizard, not from the table, so a page added to the wizard needs an
    // entry in aCases at the same position.
    for (int i = 0; i < CConsistencyWizard::RESULT_PAGES; ++i)
    {
      const TCase& c = aCases[i];
      VWX::CConsistencyWizPageBase* pPage = tWizard.GetResultPage(i);
      ASSERT_NE(pPage, nullptr);
      // The wizard is not run in this test and its pages are not shown, so the controls looked up
      // below have to be created by hand.
      pPage->CreateControlsOnce();
      EXPECT_EQ(pPage->GetPageTitle().ToUTF8String(), c.pszTitle);
      EXPECT_EQ(pPage->GetQuestion().ToUTF8String(), c.pszQuestion);
      bool bLabel = false;
      // Looks at the page's direct children only and accepts any static text that matches, as the
      // label has no name to find it by.
      for (wxWindow* pChild : pPage->GetChildren())
        if (auto* pText = dynamic_cast<wxStaticText*>(pChild))
          bLabel = bLabel || pText->GetLabel().utf8_string() == c.pszLabel;
      EXPECT_TRUE(bLabel) << c.pszTitle;
      // The flag says that the header is hidden, hence the negation: bHeader is true for the new
      // and the renamed page, which have two columns.
      EXPECT_EQ(!pPage->GetList()->HasFlag(wxLC_NO_HEADER), c.bHeader) << c.pszTitle;
      pPage->GetHelp();
      // The main frame keeps the last help location asked for, so it has to be read right after
      // GetHelp, before the next page replaces it.
      EXPECT_EQ(VWX::GetMainFrameBase()->GetLastHelpLocation().ToUTF8String(), c.pszHelp);
      EXPECT_EQ(dynamic_cast<wxButton*>(pPage->FindWindow(20302))->GetLabel(), "Check All");
      EXPECT_EQ(dynamic_cast<wxButton*>(pPage->FindWindow(20167))->GetLabel(), "Uncheck All");
    }
  });
}

// The welcome page's ticks from the stored word, the filters shown only
// with New, the wizard never shrinking, and writable files neither looked
// for nor stored where the workspace does not keep files read-only.
TEST(ConsistencyWizardGuiTest, TheWelcomePageStartsFromTheStoredWordAndStoresWhatIsTicked)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // The rest of the test rests on this: the writable box is disabled only because the workspace
    // does not keep its files read-only.
    ASSERT_FALSE(t.wsA.GetObject()->IsReadOnly());
    VRO::COptionsConfig().SetConsistencyCheckFlags(0);
    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    std::vector<bool> aTicks;
    // Each flag starts as the opposite of what is expected, so a first step that did not run makes
    // the checks below fail.
    bool bFiltersAtFirst = true, bFiltersTicked = false, bWritableEnabled = true;
    wxSize before, after;
    CModalDriver tDriver;
    // All the clicks happen in one step on the welcome page. New is ticked and unticked again, so
    // the filters button comes and goes between the two sizes and New is not part of what Next
    // stores.
    tDriver.Script({[&](wxDialog& tDialog) {
                      aTicks = Ticks(tWizard);
                      bFiltersAtFirst = tWizard.GetWelcomePage()->GetFiltersButton()->IsShown();
                      bWritableEnabled = Box(tWizard, L"chkWritable")->IsEnabled();
                      before = tDialog.GetSize();
                      CModalDriver::Click(Box(tWizard, L"chkNew"), true);
                      bFiltersTicked = tWizard.GetWelcomePage()->GetFiltersButton()->IsShown();
                      CModalDriver::Click(Box(tWizard, L"chkNew"), false);
                      after = tDialog.GetSize();
                      CModalDriver::Click(Box(tWizard, L"chkMissing"), true);
                      CModalDriver::Click(Box(tWizard, L"chkForce"), false);
                    },
                    CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), CModalDriver::Press("btnCancel")});
    tWizard.Run();
    // With a stored word of 0 the six categories are unticked but Force is ticked: its bit works
    // the other way round.
    EXPECT_EQ(aTicks, (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_FALSE(bFiltersAtFirst);
    EXPECT_TRUE(bFiltersTicked);
    EXPECT_FALSE(bWritableEnabled);
    // The filters button is hidden again by now, yet the dialog may not have become smaller than
    // it was at the start.
    EXPECT_GE(after.x, before.x);
    EXPECT_GE(after.y, before.y);
    // 4 for the Missing box that was ticked and 64 for the Force box that was unticked. New was
    // ticked only for a moment and leaves no bit.
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 4u | 64u);

    // A stored writable bit is dropped, the box unticked.
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 32);
    // A second wizard, because the boxes have to start from the word stored just above. The driver
    // is used again with a new script.
    CConsistencyWizard tAgain(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    bool bWritable = true;
    tDriver.Script({[&](wxDialog&) { bWritable = Box(tAgain, L"chkWritable")->GetValue(); },
                    CModalDriver::Press("btnNext"), WaitUntilEnabled(tAgain), CModalDriver::Press("btnCancel")});
    tAgain.Run();
    EXPECT_FALSE(bWritable);
    // 1 | 32 = 33 was stored. The writable box could not be ticked here, so Next wrote back 1.
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 1u);
  });
}

// Opened to add a folder: new files only, forced, analysed at once; the
// stored ticks stay as they were. Nothing found goes straight to the
// farewell page, and Finish still ends the wizard with OK.
TEST(ConsistencyWizardGuiTest, TheNewFilesModeStartsAtOnceAndKeepsTheStoredChoices)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Edited and missing, but not new: the opposite of what this mode looks for, so a word stored
    // by mistake would show at the end.
    VRO::COptionsConfig().SetConsistencyCheckFlags(2 | 4);
    ASSERT_EQ(::mkdir((t.strFolderA + "/dir/local").c_str(), 0755), 0);
    WriteFile(t.strFolderA + "/dir/local/one.txt", "1\n");
    // An edited file outside the folder to be added. It must not turn up among the findings.
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");

    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L"dir/local"}), t.pFactoryA, L"",
                               CConsistencyWizard::CHECKS_NEW_FILES_MODE);
    std::vector<bool> aTicks;
    TTexts aRows;
    std::string strPage;
    CModalDriver tDriver;
    // The script starts by waiting, without pressing Next, because this mode starts the analysis
    // by itself when the wizard opens.
    tDriver.Script({WaitUntilEnabled(tWizard),
                    [&](wxDialog&) {
                      // Being enabled alone could also mean that no analysis had started yet, so
                      // the step makes sure one is complete before reading the page.
                      ASSERT_TRUE(tWizard.IsAnalysed());
                      strPage = Shown(tWizard);
                      aTicks = Ticks(tWizard);
                      aRows = PageRows(*tWizard.GetNewPage());
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    EXPECT_EQ(strPage, "New Files");
    // New and Force ticked, the rest off, whatever the stored 2 | 4 says.
    EXPECT_EQ(aTicks, (std::vector<bool>{true, false, false, false, false, false, true}));
    // The new folder is a row of its own, with an empty File Type, ahead of the file in it.
    EXPECT_EQ(aRows, (TTexts{"[x] dir/local | ", "[x] dir/local/one.txt | text/plain"}));
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir/local", L"one.txt") & 16u, 0u);
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 2u | 4u);

    // Nothing left to find: the farewell page at once, then OK.
    CConsistencyWizard tAgain(&MainWindow(), WizardPaths({L"dir/local"}), t.pFactoryA, L"",
                              CConsistencyWizard::CHECKS_NEW_FILES_MODE);
    std::string strFarewell;
    tDriver.Script({WaitUntilEnabled(tAgain),
                    [&](wxDialog&) {
                      strPage = Shown(tAgain);
                      strFarewell = FarewellText(tAgain);
                    },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tAgain)});
    // No row was checked and nothing was corrected, but Finish still counts as OK.
    EXPECT_TRUE(tAgain.Run());
    EXPECT_EQ(strPage, FAREWELL);
    EXPECT_EQ(strFarewell, "No Inconsistencies have been identified.");
  });
}

// Unchanged, read-only and writable findings, each left unchecked in turn:
// Finish leaves that one as it was and corrects the other two.
TEST(ConsistencyWizardGuiTest, FinishCorrectsTheCheckedKindsAndLeavesTheUncheckedOneAlone)
{
  const char* const aPages[] = {"Unchanged Files", "Read-Only Files", "Writable Files"};
  // Each round gets its own two-user set-up, because Finish changes the workspace and the files
  // the next round starts from.
  for (int nLeft = 0; nLeft < 3; ++nLeft)
  {
    RunWithTwoUsers({}, [&](TTwoUsers& t) {
      // The check-outs are made and the states read through this workspace, while the flags are
      // set on the one that the folder's node factory holds.
      VRW::CWorkspace& ws = *t.wsA.GetObject();
      // The workspace the folder's wizard checks keeps checked-in files
      // read-only.
      // read-only, in its record too, which the workspace reads again.
      VRW::CWorkspace& checked = *t.pFactoryA->GetWorkspace().GetObject();
      VDB::TWSStreamRecord stream;
      ASSERT_TRUE(checked.GetDB()->GetStreamRecord(1, stream));
      // The flag goes into the stored record and, below, into the object in memory. With the
      // record alone the object would go on with its old flags; with the object alone the flag
      // would be lost when the record is read again.
      stream.Flags |= VRW::CWorkspace::FLAG_READ_ONLY;
      checked.GetDB()->PutStreamRecord(stream);
      checked.SetFlags(checked.GetFlags() | VRW::CWorkspace::FLAG_READ_ONLY);
      // Checked out and then left alone, which makes dir/b.txt the unchanged finding.
      ASSERT_TRUE(CheckOut(ws, L"dir/b.txt"));
      ASSERT_TRUE(CheckOut(ws, L"dir/a.txt"));
      // The new content keeps dir/a.txt from counting as unchanged too. It has to be written
      // before the chmod below takes the write bits away.
      WriteFile(t.strFolderA + "/dir/a.txt", "edited after the check-out\n");
      // 0444 leaves no write bit on a file that is checked out: the read-only finding.
      ASSERT_EQ(::chmod((t.strFolderA + "/dir/a.txt").c_str(), 0444), 0);
      // This is the a.txt in the root folder, not the one in dir. It is not checked out, and
      // adding 0200 gives its owner the write bit: the writable finding.
      ASSERT_EQ(::chmod((t.strFolderA + "/a.txt").c_str(), ModeOf(t.strFolderA + "/a.txt") | 0200), 0);
      // One bit for each of the three kinds under test: unchanged, read-only and writable.
      VRO::COptionsConfig().SetConsistencyCheckFlags(8 | 16 | 32);

      CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
      TTexts aShown;
      // The steps are collected in a vector because the place of the Uncheck All step depends on
      // the round.
      std::vector<CModalDriver::TStep> aSteps = {CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard)};
      for (int nPage = 0; nPage < 3; ++nPage)
      {
        aSteps.push_back(Record(tWizard, aShown));
        // The title is recorded before the rows are unchecked, so all three pages appear in aShown
        // in each round. For nLeft = 1 the steps are: record, Next, record, uncheck, Next, record,
        // Next.
        if (nPage == nLeft)
          aSteps.push_back(CheckAll(tWizard, false));
        aSteps.push_back(CModalDriver::Press("btnNext"));
      }
      aSteps.push_back(Record(tWizard, aShown));
      aSteps.push_back(CModalDriver::Press("btnFinish"));
      CModalDriver tDriver;
      tDriver.Script(aSteps);
      EXPECT_TRUE(tWizard.Run()) << nLeft;
      EXPECT_EQ(aShown, (TTexts{aPages[0], aPages[1], aPages[2], FAREWELL}));

      // Each of the three values looks at one file, so that leaving one kind unchecked can be told
      // apart from the corrections of the other two.
      const bool bCheckedOut = (TTwoUsers::State(ws, L"dir", L"b.txt") & 1u) != 0;
      const bool bWritable = (ModeOf(t.strFolderA + "/dir/a.txt") & 0200) != 0;
      const bool bReadOnly = (ModeOf(t.strFolderA + "/a.txt") & 0222) == 0;
      // Bit 1 stays set only when the unchanged page was left unchecked. For nLeft = 0 the three
      // values are true, true, true; for 1 they are false, false, true; for 2 they are false,
      // true, false.
      EXPECT_EQ(bCheckedOut, nLeft == 0) << "the unchanged file's check-out, left unchecked " << aPages[nLeft];
      EXPECT_EQ(bWritable, nLeft != 1) << "the read-only file given its write bit, left unchecked " << aPages[nLeft];
      EXPECT_EQ(bReadOnly, nLeft != 2) << "the writable file's write bits taken, left unchecked " << aPages[nLeft];
    });
  }
}

// Failures are told and keep the page: an exception of the analysis and a
// refused commit each in a box of their own; a cancelled progress is
// silent. Finish after the refusal succeeds.
TEST(ConsistencyWizardGuiTest, FailuresAreToldAndKeepThePageACancelIsSilent)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    // The analysis that fails, and the message boxes it should lead to. An empty list means that
    // the wizard must say nothing.
    struct TCase
    {
      const char* pszName;
      std::function<bool(VRW::CConsistencyCheck&)> fnAnalyse;
      TTexts aBoxes;
    };
    // Three ways for an analysis to end without a result: an exception with a text, a plain false,
    // and a cancelled progress. The first two have different texts, so the box tells which one
    // happened.
    const TCase aCases[] = {
      {"exception",
       [](VRW::CConsistencyCheck&) -> bool { throw ECoreFailure(); },
       {"The consistency check failed: boom"}},
      {"false", [](VRW::CConsistencyCheck&) { return false; }, {"Failed to analyse the workspace."}},
      {"cancel", [](VRW::CConsistencyCheck&) -> bool { throw VRM::EProgressCancel(); }, {}},
    };
    for (const TCase& c : aCases)
    {
      CSeamedConsistencyWizard tWizard(&MainWindow(), t.pFactoryA, c.fnAnalyse);
      std::string strPage;
      // The record is shared by all wizards of the process, so boxes of the case before would be
      // counted again without this.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard),
                      [&](wxDialog&) { strPage = Shown(tWizard); }, CModalDriver::Press("btnCancel")});
      // The failed analysis leaves the wizard open on its welcome page; it is the Cancel at the
      // end of the script that makes Run return false.
      EXPECT_FALSE(tWizard.Run());
      EXPECT_EQ(strPage, WELCOME) << c.pszName;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, c.aBoxes) << c.pszName;
      // The cancelled case shows no box, so there is no style to compare.
      if (!c.aBoxes.empty())
      {
        EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{260})) << c.pszName;
      }
    }

    // A real new file and a real wizard from here on, since the refusal has to come from the
    // commit of the corrections and not from the analysis.
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
    std::string strPage;
    TTexts aBoxes;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    // The failure is ordered just before Finish, so it is the commit of the corrections that meets
    // it. It applies to one commit only, which is why the second Finish goes through with no other
    // change.
    tDriver.Script({CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard), CModalDriver::Press("btnNext"),
                    [&](wxDialog&) { VRW::CChangeProxy::FailNextCommit(); }, CModalDriver::Press("btnFinish"),
                    WaitUntilEnabled(tWizard),
                    [&](wxDialog&) {
                      // Read between the two presses of Finish: the refusal has to leave the
                      // wizard on this page with its box already shown.
                      strPage = Shown(tWizard);
                      aBoxes = CProbe::Record().aMessageBoxes;
                    },
                    CModalDriver::Press("btnFinish"), WaitUntilEnabled(tWizard)});
    EXPECT_TRUE(tWizard.Run());
    EXPECT_EQ(strPage, FAREWELL);
    ASSERT_EQ(aBoxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    // What follows is the core's own text, and the next check asks only that there is some.
    EXPECT_EQ(aBoxes[0].rfind("Some corrections could not be made: ", 0), 0u) << aBoxes[0];
    EXPECT_GT(aBoxes[0].size(), std::string("Some corrections could not be made: ").size()) << "tells what failed";
    // The bit that marks an added file shows that the second Finish did the work the first could
    // not.
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt") & 16u, 0u);
  });
}

// Without its first page's resource the wizard says so, shows nothing
// and stores nothing.
TEST(ConsistencyWizardGuiTest, WithoutItsWelcomePanelTheWizardSaysSoAndStoresNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Stands in for the normal resources while it lives and lacks only this one file, so the
    // wizard has to be created and run within its scope.
    CArchiveWithout tArchive(t.a.strHome, {"CheckConsistencyWelcomePg.xrc"});
    ASSERT_TRUE(tArchive.IsReady());
    VRO::COptionsConfig().SetConsistencyCheckFlags(1 | 2 | 64);
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    // Has no script, as no dialog should open. It is here to tell, through GetEntered, whether one
    // did.
    CModalDriver tDriver;
    {
      // The inner block ends the wizard before the checks, so something stored on its way out
      // would be noticed as well.
      CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
      EXPECT_FALSE(tWizard.Run());
    }
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (TTexts{"The dialog 'CheckConsistencyWelcomePg' could not be loaded."}));
    EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{260}));
    // 1 | 2 | 64 = 67, the same word as before: neither the failed start nor the end of the wizard
    // wrote the options.
    EXPECT_EQ(VRO::COptionsConfig().GetConsistencyCheckFlags(), 1u | 2u | 64u);
  });
}

// The analysis on its task with many new files, the rows handed to the
// pages on the GUI thread, and the actions on their task: run under the
// thread sanitizer. A second analysis retires the first rows; the wizard
// then goes with its nodes, which the address sanitizer watches being
// released once.
TEST(ConsistencyWizardThreadsGuiTest, ManyNewFilesAreAnalysedOnTheTaskAndTheirRowsReleasedOnce)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    ASSERT_EQ(::mkdir((t.strFolderA + "/many").c_str(), 0755), 0);
    // Enough rows to keep the task and the GUI thread busy at the same time, which is what the
    // thread sanitizer needs in order to notice shared data.
    const int nFiles = 2000;
    for (int i = 0; i < nFiles; ++i)
      WriteFile(t.strFolderA + "/many/f" + std::to_string(i) + ".txt", "new\n");
    {
      CConsistencyWizard tWizard(&MainWindow(), WizardPaths({L"many"}), t.pFactoryA, L"", 0);
      // The rows are only counted, once for each analysis. Both counts are compared after the
      // wizard has run.
      size_t nRows = 0, nAgain = 0;
      CModalDriver tDriver;
      // Clicking Force off changes a choice, which makes the second Next analyse again and replace
      // the rows of the first analysis. Without that click the old rows would be used again and
      // none would be retired.
      tDriver.Script(
        {CModalDriver::Press("btnNext"), WaitUntilEnabled(tWizard),
         [&](wxDialog&) { nRows = PageRows(*tWizard.GetNewPage()).size(); }, CModalDriver::Press("btnBack"),
         [&](wxDialog&) { CModalDriver::Click(Box(tWizard, L"chkForce"), false); }, CModalDriver::Press("btnNext"),
         WaitUntilEnabled(tWizard), [&](wxDialog&) { nAgain = PageRows(*tWizard.GetNewPage()).size(); },
         CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
      EXPECT_TRUE(tWizard.Run());
      // The names run from f0.txt to f1999.txt, so this is the last file created.
      EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"many", L"f1999.txt") & 16u, 0u);
      // 2000 files and one row for the folder "many" itself, which is new too: 2001.
      EXPECT_EQ(nRows, static_cast<size_t>(nFiles + 1)) << "the files and their folder";
      EXPECT_EQ(nAgain, nRows);
    }
    // The pages' nodes go at the next idle turns.
    WaitFor([] { return false; }, std::chrono::milliseconds(200));
    // A wizard that never analysed has no node to let go of.
    {
      // This wizard is created and destroyed without being run. Its pages exist, but as there were
      // no findings they hold no results node.
      CConsistencyWizard tUnused(&MainWindow(), WizardPaths({L""}), t.pFactoryA, L"", 0);
      for (int i = 0; i < CConsistencyWizard::RESULT_PAGES; ++i)
        EXPECT_EQ(tUnused.GetResultPage(i)->GetResultsNode(), nullptr);
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
