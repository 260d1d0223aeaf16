// The file selection dialog in the full client: the boxes the stored
// consistency patterns tick, the filter sheet that edits them, the ticks
// read back after OK, and the dialog's layout.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VROOptionsConfig.h"
#include "VWXCheckListCtrl.h"
#include "VWXConsistencyFiltersCtrl.h"
#include "VWXConsistencyFiltersPg.h"
#include "VWXConsistencyFiltersPropSheet.h"
#include "VWXFileSelectionDlg.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/renderer.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VRO::COptionsConfig;
using VWX::CFileSelectionDlg;

// SetConsistencyFilters takes its patterns as file paths, so the literals are wrapped the same way
// as real paths. An empty list gives an empty array, which stands for "no patterns".
VCM::CArray<VCM::CFilePath> Texts(const std::vector<const wchar_t*>& aTexts)
{
  VCM::CArray<VCM::CFilePath> aResult;
  for (const wchar_t* pszText : aTexts)
    aResult.Add(VCM::CFilePath(pszText));
  return aResult;
}

// Writes both sets on each call, includes with the flag true and excludes with false, for
// ALL_WORKSPACES. The tests call it before they construct the dialog, because the first ticks are
// already set when the constructor returns.
void StoreFilters(const std::vector<const wchar_t*>& aIncludes, const std::vector<const wchar_t*>& aExcludes)
{
  COptionsConfig options;
  options.SetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, true, Texts(aIncludes));
  options.SetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, false, Texts(aExcludes));
}

VCM::CArray<VCM::CFilePath> Files(const std::vector<const wchar_t*>& aPaths)
{
  VCM::CArray<VCM::CFilePath> aFiles;
  for (const wchar_t* pszPath : aPaths)
    aFiles.Add(VCM::CFilePath(pszPath));
  return aFiles;
}

// Reads the ticks through IncludeFile, in row order. The caller passes the number of files, since
// a row past the end answers false and would only add a false to the result.
std::vector<bool> Ticks(const CFileSelectionDlg& tDlg, int nRows)
{
  std::vector<bool> aTicks;
  for (int i = 0; i < nRows; ++i)
    aTicks.push_back(tDlg.IncludeFile(i));
  return aTicks;
}

// One case of stored patterns with the tick expected for each row. aTicks needs one value per file
// in the test's list, as the vectors are compared whole.
struct TFilterCase
{
  std::vector<const wchar_t*> aIncludes;
  std::vector<const wchar_t*> aExcludes;
  std::vector<bool> aTicks;
};

class FileSelectionFilters : public ::testing::TestWithParam<TFilterCase>
{
};

// Rows c.c, test.c, b.txt, dir/d.c.
TEST_P(FileSelectionFilters, TickTheBoxesAtTheStart)
{
  const TFilterCase tCase = GetParam();
  // Declared outside the lambda, so it is in place before the client starts and lasts until the
  // test ends.
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    StoreFilters(tCase.aIncludes, tCase.aExcludes);
    CFileSelectionDlg tDlg(&TEST::MainWindow(), Files({L"c.c", L"test.c", L"b.txt", L"dir/d.c"}), L"Checkout Files");
    // The dialog is never shown here: the ticks must come from the constructor alone.
    EXPECT_EQ(Ticks(tDlg, 4), tCase.aTicks);
    EXPECT_EQ(tDlg.GetList()->GetString(3).utf8_string(), "dir/d.c");
  });
}

INSTANTIATE_TEST_SUITE_P(
  Cases, FileSelectionFilters,
  ::testing::Values(TFilterCase{{L"*.c"}, {L"*test*"}, {true, false, false, false}},
                    TFilterCase{{}, {}, {true, true, true, true}},
                    TFilterCase{{}, {L"*.txt"}, {true, true, false, true}},
                    TFilterCase{{L"**/*.c"}, {}, {true, true, false, true}},
                    TFilterCase{{L"*.C"}, {L"TEST.*"}, {true, false, false, false}},
                    TFilterCase{{L"*.c", L"*.txt"}, {L"*test*", L"b.*"}, {true, false, false, false}}));

// The stored *.c starts the rows as true, false. The script flips both, so the expected false,
// true can come neither from the patterns nor from a list left fully ticked.
TEST(FileSelectionDlgGuiTest, TheUsersTicksAreWhatItReadsAfterOk)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    StoreFilters({L"*.c"}, {});
    CFileSelectionDlg tDlg(&TEST::MainWindow(), Files({L"c.c", L"b.txt"}), L"Checkin Files");
    std::string strTitle;
    wxSize tSize;
    std::vector<std::string> aButtons;
    bool bResizable = false;
    CModalDriver tDriver;
    // ShowModal blocks until the dialog closes, so everything done to the open dialog is queued
    // beforehand. The steps run in order, and the press of OK has to be last because it ends the
    // dialog.
    tDriver.Script({[&](wxDialog& tDialog) {
                      strTitle = tDialog.GetTitle().utf8_string();
                      tSize = tDialog.GetSize();
                      bResizable = tDialog.HasFlag(wxRESIZE_BORDER);
                      // GetLabel keeps the ampersands, so the access keys of the buttons are
                      // compared along with their texts.
                      for (int nId : {CFileSelectionDlg::ID_FILTER, int(wxID_OK), int(wxID_CANCEL)})
                        aButtons.push_back(tDialog.FindWindow(nId)->GetLabel().utf8_string());
                      tDlg.GetList()->Check(0, false);
                      tDlg.GetList()->Check(1, true);
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    EXPECT_EQ(strTitle, "Checkin Files");
    EXPECT_EQ(tSize, wxSize(600, 350));
    EXPECT_TRUE(bResizable);
    EXPECT_EQ(aButtons, (std::vector<std::string>{"&Filter...", "&OK", "&Cancel"}));
    EXPECT_EQ(Ticks(tDlg, 2), (std::vector<bool>{false, true}));
    // With two files, 2 is the first row past the end. It and a negative row must both answer
    // false.
    EXPECT_FALSE(tDlg.IncludeFile(2));
    EXPECT_FALSE(tDlg.IncludeFile(-1));
  });
}

// Space on the row with the focus and a click on a row's box each change
// that row's tick alone, both ways, and OK reads them back.
TEST(FileSelectionDlgGuiTest, SpaceAndAClickOnTheBoxTickOnlyTheirRow)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    StoreFilters({}, {});
    CFileSelectionDlg tDlg(&TEST::MainWindow(), Files({L"a.c", L"b.c", L"c.c"}), L"Checkout Files");
    VWX::CCheckListCtrl* pList = tDlg.GetList();
    // The rows are a window of the list's own, which takes the keys and
    // clicks first.
    ASSERT_FALSE(pList->GetChildren().IsEmpty());
    wxWindow* pRows = pList->GetChildren().GetFirst()->GetData();
    // The event is handed directly to the rows' handler, so no real keyboard input is needed. It
    // carries no row: the key acts on the row that has the focus, which the script sets first.
    auto fnSpace = [pRows] {
      wxKeyEvent tSpace(wxEVT_KEY_DOWN);
      tSpace.m_keyCode = WXK_SPACE;
      tSpace.SetEventObject(pRows);
      pRows->GetEventHandler()->ProcessEvent(tSpace);
    };
    // Aims at the middle of the box, taken to start 5 pixels into the row. For a row at x 0, y 20,
    // 20 high, with a box 16 wide, the point is (13, 30).
    auto fnClickBox = [pList, pRows](long nRow) {
      wxRect tRow;
      pList->GetItemRect(nRow, tRow);
      const wxSize tBox = wxRendererNative::Get().GetCheckBoxSize(pRows);
      const wxPoint tAt(tRow.x + 5 + tBox.x / 2, tRow.y + tRow.height / 2);
      // A click is a press and a release. A list that changed the tick on both would end where it
      // began and fail the comparison below.
      for (wxEventType nType : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
      {
        wxMouseEvent tClick(nType);
        tClick.SetPosition(tAt);
        tClick.SetEventObject(pRows);
        pRows->GetEventHandler()->ProcessEvent(tClick);
      }
    };
    std::vector<std::vector<bool>> aSeen;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      pList->SetFocus();
                      // The second argument gives the new state and the third the bits to change,
                      // so row 1 gets both the focus and the selection.
                      pList->SetItemState(1, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                                          wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
                      fnSpace();
                      aSeen.push_back(Ticks(tDlg, 3));
                      fnSpace();
                      aSeen.push_back(Ticks(tDlg, 3));
                      // The third press leaves row 1 unticked, so the clicks that follow start
                      // from true, false, true.
                      fnSpace();
                    },
                    [&](wxDialog&) {
                      fnClickBox(2);
                      aSeen.push_back(Ticks(tDlg, 3));
                      fnClickBox(0);
                      fnClickBox(2);
                      aSeen.push_back(Ticks(tDlg, 3));
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    // All rows start ticked, as no patterns are stored. Space clears row 1, then sets it again;
    // after the third press the click on row 2 gives true, false, false, and the clicks on rows 0
    // and 2 give false, false, true.
    EXPECT_EQ(aSeen, (std::vector<std::vector<bool>>{
                       {true, false, true}, {true, true, true}, {true, false, false}, {false, false, true}}));
    EXPECT_EQ(Ticks(tDlg, 3), (std::vector<bool>{false, false, true}));
  });
}

// The ticks go from true, false by the stored *.c to false, true by hand, and back to true, false
// once the sheet closes. Ticks set by hand are therefore lost even when the sheet is cancelled.
TEST(FileSelectionDlgGuiTest, CancellingTheFilterSheetStillTicksByTheStoredPatterns)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    StoreFilters({L"*.c"}, {});
    CFileSelectionDlg tDlg(&TEST::MainWindow(), Files({L"c.c", L"b.txt"}), L"Checkout Files");
    std::vector<bool> aBefore, aAfter;
    std::string strSheet;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      tDlg.GetList()->Check(0, false);
                      tDlg.GetList()->Check(1, true);
                      aBefore = Ticks(tDlg, 2);
                      // The sheet's own steps have to be queued before the next outer step presses
                      // the filter button, since the sheet then opens in a modal loop of its own.
                      // The outer steps go on after it has closed.
                      tDriver.Script({[&](wxDialog& tSheet) { strSheet = tSheet.GetTitle().utf8_string(); },
                                      CModalDriver::PressId(wxID_CANCEL)});
                    },
                    CModalDriver::PressId(CFileSelectionDlg::ID_FILTER),
                    [&](wxDialog&) { aAfter = Ticks(tDlg, 2); }, CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(strSheet, "Specify which Files to Include/Exclude");
    EXPECT_EQ(aBefore, (std::vector<bool>{false, true}));
    EXPECT_EQ(aAfter, (std::vector<bool>{true, false}));
  });
}

TEST(FileSelectionDlgGuiTest, TheFilterSheetStoresNewPatternsThatTickTheBoxes)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    CFileSelectionDlg tDlg(&TEST::MainWindow(), Files({L"c.c", L"test.c", L"b.txt"}), L"Checkout Files");
    std::vector<bool> aAfter;
    std::vector<std::string> aPages;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      tDriver.Script({[&](wxDialog& tSheet) {
                                        auto* pSheet = dynamic_cast<VWX::CConsistencyFiltersPropSheet*>(&tSheet);
                                        ASSERT_NE(pSheet, nullptr);
                                        // The patterns are put straight into the pages' list
                                        // boxes; pressing OK on the sheet is what stores them.
                                        wxListBox* pIncludes = pSheet->GetIncludePage()->GetFiltersCtrl()->GetList();
                                        pIncludes->Append(L"*.c");
                                        // The spaces around this pattern must be gone when it is
                                        // read back, where it is compared with a bare *.txt.
                                        pIncludes->Append(L"  *.txt  ");
                                        pSheet->GetExcludePage()->GetFiltersCtrl()->GetList()->Append(L"*test*");
                                      },
                                      CModalDriver::PressId(wxID_OK)});
                    },
                    CModalDriver::PressId(CFileSelectionDlg::ID_FILTER),
                    [&](wxDialog&) { aAfter = Ticks(tDlg, 3); }, CModalDriver::PressId(wxID_OK)});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    // *.c and *.txt together let in all three files, and *test* then takes out test.c.
    EXPECT_EQ(aAfter, (std::vector<bool>{true, false, true}));
    VCM::CArray<VCM::CFilePath> aIncludes, aExcludes;
    // A new options object reads the patterns, so the check covers what was stored and not what
    // the sheet's pages still hold.
    COptionsConfig options;
    options.GetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, true, aIncludes);
    options.GetConsistencyFilters(COptionsConfig::ALL_WORKSPACES, false, aExcludes);
    ASSERT_EQ(aIncludes.GetCount(), 2);
    EXPECT_EQ(aIncludes[1].GeneratePath(), VCM::CString(L"*.txt"));
    ASSERT_EQ(aExcludes.GetCount(), 1);
    // Patterns of a workspace are kept apart from those of none.
    options.GetConsistencyFilters(7, true, aIncludes);
    // The array held two patterns before this call, so a count of 0 also shows that reading
    // replaces the old contents instead of adding to them.
    EXPECT_EQ(aIncludes.GetCount(), 0);
  });
}

TEST(FileSelectionDlgGuiTest, AnEmptyListStillClosesWithOk)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    CFileSelectionDlg tDlg(&TEST::MainWindow(), VCM::CArray<VCM::CFilePath>(), L"Checkout Files");
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_OK)});
    // 5100 is the value of wxID_OK, the id the script presses.
    EXPECT_EQ(tDlg.ShowModal(), 5100);
    EXPECT_EQ(tDlg.GetList()->GetCount(), 0u);
    // In an empty list even row 0 lies past the end.
    EXPECT_FALSE(tDlg.IncludeFile(0));
  });
}

} // namespace
} // namespace KOLVEX
