// The merge view's commands in the merge panel as the changeset window
// embeds it (no Save tool, a status bar under it): stepping through changes
// and conflicts with the counters, the side panes' context menus, find and
// copy by the pane that had the focus, the text size, the result pane's
// editing commands and the original-change window following the rows.

#include "ControlsFixture.h"
#include "MergeViewFixture.h"
#include "ModalDriver.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"
#include "VWMMergeWnd.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXDiffStatusbar.h"
#include "VWXTextCtrl.h"
#include "WaitFor.h"

#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CMergeFiles;
using TEST::CMergeLook;
using TEST::CModalDriver;
using VWM::CMergeCtrl;

// 40 lines; file 1 changes lines 10 to 12 (rows of status 4), both change
// 20 and 21 (a conflict), file 2 changes line 30 (status 7). "mark" stands
// on rows 11 and 13 of both sides.
std::string Version(int nVersion)
{
  std::string strText;
  for (int i = 0; i < 40; ++i)
  {
    std::string strLine = "line " + std::to_string(i);
    if (nVersion == 1 && i >= 10 && i <= 12)
      strLine = "left " + std::to_string(i);
    if (nVersion == 1 && i >= 20 && i <= 21)
      strLine = "one " + std::to_string(i);
    if (nVersion == 2 && i >= 20 && i <= 21)
      strLine = "two " + std::to_string(i);
    if (nVersion == 2 && i == 30)
      strLine = "right 30";
    if (i == 11 || i == 13)
      strLine += " mark";
    strText += strLine + "\n";
  }
  return strText;
}

// 400 lines, file 1 changing one of them.
void LongVersions(int nChanged, std::string& strBase, std::string& strFile1)
{
  for (int i = 0; i < 400; ++i)
  {
    strBase += "line " + std::to_string(i) + "\n";
    strFile1 += (i == nChanged ? std::string("changed") : "line " + std::to_string(i)) + "\n";
  }
}

std::vector<unsigned int> Range(unsigned int nFirst, unsigned int nLast)
{
  std::vector<unsigned int> aRows;
  for (unsigned int n = nFirst; n <= nLast; ++n)
    aRows.push_back(n);
  return aRows;
}

std::string ClipboardText()
{
  if (!wxTheClipboard->Open())
    return "<no clipboard>";
  wxTextDataObject tData;
  const bool bRead = wxTheClipboard->GetData(tData);
  wxTheClipboard->Close();
  return bRead ? tData.GetText().utf8_string() : std::string("<nothing>");
}

class MergeCommandsTest : public TEST::CControlsFixture
{
protected:
  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    m_pHost->SetClientSize(900, 600);
    m_pBar = new VWX::CDiffStatusbar(m_pHost);
    m_pWnd = new VWM::CMergeWnd(m_pHost, false, m_pBar);
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pWnd, 1, wxEXPAND);
    pSizer->Add(m_pBar, 0, wxEXPAND);
    m_pHost->SetSizer(pSizer);
    m_pHost->Layout();
    TEST::WaitFor([&] { return m_pHost->GetClientSize() == wxSize(900, 600); });
    m_pHost->Layout();
  }
  void TearDown() override
  {
    m_pHost->SetSizer(nullptr);
    m_pWnd->Destroy();
    m_pBar->Destroy();
    TEST::CControlsFixture::TearDown();
  }

  CMergeCtrl& Show(const std::string& strBase, const std::string& strFile1, const std::string& strFile2)
  {
    m_pFiles.reset(new CMergeFiles(strBase, strFile1, strFile2));
    m_pModel.reset(new VWM::CMergeData);
    m_pFiles->Init(*m_pModel);
    Ctrl().Populate(m_pModel.get(), VCM::CString(m_pFiles->ResultPath()), CMergeFiles::Type(), CMergeFiles::Headers());
    Ctrl().Initialize();
    TEST::CControlsFixture::Settle();
    return Ctrl();
  }
  CMergeCtrl& ShowFixture() { return Show(Version(0), Version(1), Version(2)); }

  CMergeCtrl& Ctrl() const { return *m_pWnd->GetMergeCtrl(); }
  void Command(int nId) const { CMergeLook::Command(Ctrl(), nId); }
  bool Enabled(int nId) const
  {
    wxUpdateUIEvent event(nId);
    event.Enable(false);
    Ctrl().GetEventHandler()->ProcessEvent(event);
    return event.GetSetEnabled() && event.GetEnabled();
  }
  std::vector<unsigned int> Selected() const
  {
    const VCM::CArray<unsigned int>& arrRows = Ctrl().GetSelection();
    std::vector<unsigned int> aRows;
    for (int i = 0; i < arrRows.GetCount(); ++i)
      aRows.push_back(arrRows[i]);
    return aRows;
  }
  void Select(unsigned int nFirst, unsigned int nLast) const
  {
    VCM::CArray<unsigned int> arrRows;
    for (unsigned int n = nFirst; n <= nLast; ++n)
      arrRows.Add(n);
    Ctrl().SetSelection(arrRows);
  }
  std::string Field(int nField) const { return m_pBar->GetStatusText(nField).utf8_string(); }
  // A click on the pane's first row, as the user makes it the pane that
  // had the focus last.
  static void Click(VWX::CTextCtrl* pPane)
  {
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetEventObject(pPane);
    event.m_x = 40;
    event.m_y = 2;
    pPane->GetEventHandler()->ProcessEvent(event);
    wxMouseEvent tUp(wxEVT_LEFT_UP);
    tUp.SetEventObject(pPane);
    tUp.m_x = 40;
    tUp.m_y = 2;
    pPane->GetEventHandler()->ProcessEvent(tUp);
  }
  static bool Focus(wxWindow* pWindow)
  {
    pWindow->SetFocus();
    return TEST::WaitFor([&] { return pWindow->HasFocus(); });
  }

  VWX::CDiffStatusbar* m_pBar = nullptr;
  VWM::CMergeWnd* m_pWnd = nullptr;
  std::unique_ptr<CMergeFiles> m_pFiles;
  std::unique_ptr<VWM::CMergeData> m_pModel;
};

TEST_F(MergeCommandsTest, TheFixtureHoldsTheRowsTheStepsAreAbout)
{
  CMergeCtrl& ctrl = ShowFixture();
  ASSERT_EQ(ctrl.GetNumberOfLines(), 40u);
  std::string strStatuses;
  for (unsigned int nRow = 0; nRow < 40; ++nRow)
    strStatuses += std::to_string(ctrl.GetLineStatus(nRow, true));
  EXPECT_EQ(strStatuses, "1111111111444111111155111111117111111111");
}

// Populate selects the first change; from nothing selected F7 does the
// same. Stepping never wraps, and the counters follow the first row.
TEST_F(MergeCommandsTest, StepsThroughChangesAndConflictsWithoutWrapping)
{
  CMergeCtrl& ctrl = ShowFixture();
  EXPECT_EQ(Selected(), Range(10, 12)) << "the first change, selected on showing";
  ctrl.SetSelection(VCM::CArray<unsigned int>());
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_PREVIOUS_CHANGES)) << "nothing selected";
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_PREVIOUS_CONFLICT));
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_NEXT_CHANGES));
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_LINE), "");

  Command(CMergeCtrl::ID_NEXT_CHANGES);
  EXPECT_EQ(Selected(), Range(10, 12));
  const std::string strTotal = std::to_string(ctrl.GetDiffData().GetDiffTotal());
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_DIFF), "Diff 1 of " + strTotal);
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_CONFLICT), "");

  Command(CMergeCtrl::ID_NEXT_CONFLICT);
  EXPECT_EQ(Selected(), Range(20, 21));
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_CONFLICT), "Conflict 1 of 1");
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_NEXT_CONFLICT)) << "the only conflict";
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_PREVIOUS_CHANGES));
  // Only a row modified in file 2's chunk lies below: no next change.
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_NEXT_CHANGES));
  Command(CMergeCtrl::ID_NEXT_CHANGES);
  EXPECT_EQ(Selected(), Range(20, 21));

  Command(CMergeCtrl::ID_PREVIOUS_CHANGES);
  EXPECT_EQ(Selected(), Range(10, 12));
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_NEXT_CONFLICT));
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_PREVIOUS_CONFLICT));
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_PREVIOUS_CHANGES)) << "no change above the first";
  Command(CMergeCtrl::ID_PREVIOUS_CHANGES);
  EXPECT_EQ(Selected(), Range(10, 12));

  Select(35, 35);
  Command(CMergeCtrl::ID_PREVIOUS_CONFLICT);
  EXPECT_EQ(Selected(), Range(20, 21));
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_LINE).rfind("Line 21", 0), 0u) << Field(VWX::CDiffStatusbar::FIELD_LINE);
}

// A block stepped to is brought into view in both side panes.
TEST_F(MergeCommandsTest, AStepBringsTheBlockIntoView)
{
  std::string strBase;
  std::string strFile1;
  LongVersions(350, strBase, strFile1);
  CMergeCtrl& ctrl = Show(strBase, strFile1, strBase);
  ctrl.SetSelection(VCM::CArray<unsigned int>());
  ctrl.SetScrollPos(wxVERTICAL, 0, true);
  Command(CMergeCtrl::ID_NEXT_CHANGES);
  ASSERT_EQ(Selected(), Range(350, 350));
  const int nTop = ctrl.GetScrollPos(wxVERTICAL);
  const int nRoom = std::min(ctrl.GetLeftCtrl()->GetLineCount(), ctrl.GetRightCtrl()->GetLineCount());
  ASSERT_GT(nRoom, 1);
  EXPECT_EQ(nTop, 350 - nRoom / 2) << "centred";
}

// The menu by the row's status in each pane, and each entry doing what its
// command does.
TEST_F(MergeCommandsTest, TheSidePanesMenusFollowTheRowsStatus)
{
  CMergeCtrl& ctrl = ShowFixture();
  const std::vector<std::string> aFirst = {"C&opy\tCtrl+C=20171", "-", "&Find\tCtrl+F=20303", "&Goto\tCtrl+G=20326"};
  std::vector<std::string> aSides = aFirst;
  for (const char* psz :
       {"-", "Select Left=20377", "Select Right=20378", "Select Base=20376", "Select Left Then Right=20379",
        "Select Right Then Left=20380", "-", "View the original change=20390"})
    aSides.push_back(psz);
  std::vector<std::string> aRightModified = aFirst;
  for (const char* psz : {"-", "Insert this change=20378", "Insert the base change=20376"})
    aRightModified.push_back(psz);
  std::vector<std::string> aLeftModified = aFirst;
  for (const char* psz : {"-", "Insert this change=20377", "Insert the base change=20376"})
    aLeftModified.push_back(psz);
  const struct
  {
    unsigned int nRow;
    const wchar_t* pszPane;
    const std::vector<std::string>& aWanted;
  } aCases[] = {
    {0, VWX::DIFFWND_LEFT, aFirst},         {0, VWX::DIFFWND_RIGHT, aFirst},  {11, VWX::DIFFWND_LEFT, aSides},
    {11, VWX::DIFFWND_RIGHT, aSides},       {20, VWX::DIFFWND_RIGHT, aSides}, {30, VWX::DIFFWND_RIGHT, aRightModified},
    {30, VWX::DIFFWND_LEFT, aLeftModified},
  };
  for (const auto& tCase : aCases)
  {
    wxMenu menu;
    ASSERT_TRUE(ctrl.PopulateContextMenu(menu, tCase.nRow, tCase.pszPane));
    std::vector<std::string> aItems;
    for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
    {
      const wxMenuItem* pItem = menu.FindItemByPosition(i);
      aItems.push_back(pItem->IsSeparator()
                         ? std::string("-")
                         : pItem->GetItemLabel().utf8_string() + "=" + std::to_string(pItem->GetId()));
      if (pItem->GetId() == CMergeCtrl::ID_VIEW_ORIGINAL)
      {
        EXPECT_EQ(pItem->GetHelp(), L"View the original server change");
      }
    }
    EXPECT_EQ(aItems, tCase.aWanted) << "row " << tCase.nRow;
  }
  // "Select Right" on the conflict's rows takes file 2's lines.
  Select(20, 21);
  Command(CMergeCtrl::ID_SELECT_FILE2);
  EXPECT_EQ(CMergeLook::Text(ctrl).find("two 20\ntwo 21\n") != std::string::npos, true) << CMergeLook::Text(ctrl);
  EXPECT_FALSE(ctrl.GetMergeData()->HasConflict());
  // "Insert the base change" on file 2's line puts the base line back.
  Select(30, 30);
  Command(CMergeCtrl::ID_SELECT_BASE);
  EXPECT_NE(CMergeLook::Text(ctrl).find("\nline 30\n"), std::string::npos);
  EXPECT_EQ(CMergeLook::Text(ctrl).find("right 30"), std::string::npos);
}

// Find searches the left pane from the first selected row, or the right
// pane from the last one when it had the focus last; a text found nowhere
// is said so.
TEST_F(MergeCommandsTest, FindStartsFromThePaneThatHadTheFocus)
{
  CMergeCtrl& ctrl = ShowFixture();
  const struct
  {
    VWX::CTextCtrl* pPane;
    std::vector<unsigned int> aFound;
  } aCases[] = {
    {ctrl.GetLeftCtrl(), Range(11, 11)},
    {ctrl.GetRightCtrl(), Range(13, 13)},
  };
  for (const auto& tCase : aCases)
  {
    Click(tCase.pPane);
    Select(10, 12);
    EXPECT_TRUE(ctrl.Find(L"mark", true, false));
    EXPECT_EQ(Selected(), tCase.aFound);
  }
  std::string strAsked;
  m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { strAsked = CMergeLook::MessageOf(tBox); });
  EXPECT_FALSE(ctrl.Find(L"nowhere", true, false));
  EXPECT_EQ(strAsked, "Cannot find the string 'nowhere'.");
  EXPECT_TRUE(m_pDriver->AllUsed());
}

TEST_F(MergeCommandsTest, CopyTakesTheSelectedRowsOrTheResultPanesSelection)
{
  CMergeCtrl& ctrl = ShowFixture();
  Click(ctrl.GetLeftCtrl());
  ASSERT_TRUE(Focus(ctrl.GetLeftCtrl()));
  Select(10, 12);
  Command(CMergeCtrl::ID_COPY);
  EXPECT_EQ(ClipboardText(), "left 10\nleft 11 mark\nleft 12\n");
  Click(ctrl.GetRightCtrl());
  ASSERT_TRUE(Focus(ctrl.GetRightCtrl()));
  Select(10, 11);
  Command(CMergeCtrl::ID_COPY);
  EXPECT_EQ(ClipboardText(), "line 10\nline 11 mark\n");

  VWM::CMergeTextCtrl* pResult = ctrl.GetResultCtrl();
  ASSERT_TRUE(Focus(pResult));
  const int nStart = pResult->PositionFromLine(5);
  pResult->SetSelection(nStart, nStart + 6);
  Command(CMergeCtrl::ID_COPY);
  EXPECT_EQ(ClipboardText(), "line 5");
  EXPECT_EQ(Selected(), Range(10, 11)) << "the rows stay as they were";
}

// Undo and redo of typing, and cut and paste, all in the result pane; the
// chunks stay over their lines through them.
TEST_F(MergeCommandsTest, TheResultPanesEditingCommands)
{
  CMergeCtrl& ctrl = ShowFixture();
  VWM::CMergeTextCtrl* pResult = ctrl.GetResultCtrl();
  const std::string strFilled = CMergeLook::Text(ctrl);
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_UNDO)) << "nothing typed yet";
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_REDO));
  ASSERT_TRUE(Focus(pResult));
  pResult->GotoPos(pResult->PositionFromLine(3));
  pResult->AddText(L"typed\nmore ");
  ASSERT_EQ(CMergeLook::CheckChunks(ctrl), "");
  const std::string strTyped = CMergeLook::Text(ctrl);
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_UNDO));
  Command(CMergeCtrl::ID_UNDO);
  EXPECT_EQ(CMergeLook::Text(ctrl), strFilled);
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
  Command(CMergeCtrl::ID_REDO);
  EXPECT_EQ(CMergeLook::Text(ctrl), strTyped);
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");

  // Cut "line 0\n" and paste it after "line 1\n".
  pResult->SetSelection(0, pResult->PositionFromLine(1));
  Command(CMergeCtrl::ID_CUT);
  ASSERT_EQ(CMergeLook::Text(ctrl).rfind("line 1\n", 0), 0u) << CMergeLook::Text(ctrl);
  pResult->GotoPos(pResult->PositionFromLine(1));
  Command(CMergeCtrl::ID_PASTE);
  EXPECT_EQ(CMergeLook::Text(ctrl).rfind("line 1\nline 0\nline 2\n", 0), 0u) << CMergeLook::Text(ctrl);
  EXPECT_EQ(CMergeLook::CheckChunks(ctrl), "");
}

// The text size steps up to 21 and down to 5, then the tool is disabled;
// the result pane's font is two points larger than the sides'.
TEST_F(MergeCommandsTest, TheTextSizeStopsAt21And5)
{
  CMergeCtrl& ctrl = ShowFixture();
  VWM::CMergeTextCtrl* pResult = ctrl.GetResultCtrl();
  for (int nDirection : {+1, -1})
  {
    const int nId = nDirection > 0 ? CMergeCtrl::ID_INCREASE_TEXT_SIZE : CMergeCtrl::ID_DECREASE_TEXT_SIZE;
    const int nLimit = nDirection > 0 ? 21 : 5;
    std::vector<int> aSizes = {ctrl.GetFontSize()};
    while (Enabled(nId) && aSizes.size() < 30)
    {
      Command(nId);
      aSizes.push_back(ctrl.GetFontSize());
      EXPECT_EQ(pResult->GetZoom(), ctrl.GetFontSize() + 2 - 10) << "the owner's size + 2";
    }
    ASSERT_GT(aSizes.size(), 1u);
    const int nLast = aSizes.back();
    EXPECT_TRUE(nDirection > 0 ? nLast >= nLimit : nLast <= nLimit) << nLast;
    const int nBefore = aSizes[aSizes.size() - 2];
    EXPECT_TRUE(nDirection > 0 ? nBefore < nLimit : nBefore > nLimit)
      << "the tool stops at the first size past " << nLimit;
    for (size_t i = 1; i < aSizes.size(); ++i)
      EXPECT_EQ((aSizes[i] - aSizes[i - 1]) * nDirection, 2) << "step " << i;
    Command(nId);
    EXPECT_EQ(ctrl.GetFontSize(), nLast) << "a disabled tool's command changes nothing";
  }
}

// A diff window named by id follows the steps and shows the row asked for;
// without one, or once it is gone, the command is disabled.
TEST_F(MergeCommandsTest, TheOriginalChangeWindowFollowsTheRows)
{
  std::string strBase;
  std::string strFile1;
  LongVersions(300, strBase, strFile1);
  CMergeCtrl& ctrl = Show(strBase, strFile1, strBase);
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_VIEW_ORIGINAL)) << "no window set";

  wxFrame* pOther = new wxFrame(m_pHost, wxID_ANY, L"original", wxDefaultPosition, wxSize(600, 400));
  m_pFiles->Write("orig1.txt", strBase);
  m_pFiles->Write("orig2.txt", strFile1);
  const std::string strDir = m_pFiles->ResultPath().substr(0, m_pFiles->ResultPath().rfind('/') + 1);
  VWX::CDiff* pDiff = new VWX::CDiff(pOther, nullptr, nullptr, VCM::CString(strDir + "orig1.txt"), nullptr,
                                     VCM::CString(strDir + "orig2.txt"), CMergeFiles::Type(), CMergeFiles::Type(),
                                     VWX::CDiffHeaders(), false, 0);
  pOther->Show();
  TEST::CControlsFixture::Settle();
  ctrl.SetOrigDiffWnd(pDiff->GetId());
  EXPECT_TRUE(Enabled(CMergeCtrl::ID_VIEW_ORIGINAL));

  Select(40, 40);
  Command(CMergeCtrl::ID_VIEW_ORIGINAL);
  EXPECT_LE(pDiff->GetTopLine(), 40u);
  EXPECT_GT(pDiff->GetTopLine(), 10u) << "row 40 shown, not the top";

  ctrl.SetSelection(VCM::CArray<unsigned int>());
  Command(CMergeCtrl::ID_NEXT_CHANGES);
  ASSERT_EQ(Selected(), Range(300, 300));
  const unsigned int nTop = pDiff->GetTopLine();
  EXPECT_GT(nTop, 200u) << "the diff window moved with the step";
  EXPECT_LE(nTop, 300u);

  pOther->Destroy();
  TEST::CControlsFixture::Settle();
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_VIEW_ORIGINAL)) << "the window is gone";
  Command(CMergeCtrl::ID_NEXT_CHANGES);
}

// The panel without Save, as the changeset window embeds it, and the keys
// it takes into its own table.
TEST_F(MergeCommandsTest, TheEmbeddedPanelStartsWithUndoAndListsItsKeys)
{
  wxToolBar* pToolBar = m_pWnd->GetToolBar();
  ASSERT_GT(pToolBar->GetToolsCount(), 0u);
  EXPECT_EQ(pToolBar->GetToolByPos(0)->GetId(), CMergeCtrl::ID_UNDO);
  EXPECT_EQ(pToolBar->FindById(CMergeCtrl::ID_SAVE), nullptr);
  EXPECT_EQ(pToolBar->GetToolsCount(), 23u) << "16 tools and 7 separators";

  const VCM::CArray<wxAcceleratorEntry> arrKeys = Ctrl().GetAcceleratorEntries();
  const struct
  {
    int nFlags;
    int nKey;
    int nId;
  } aWanted[] = {
    {wxACCEL_SHIFT, WXK_F7, 20324}, {wxACCEL_NORMAL, WXK_F7, 20325}, {wxACCEL_CTRL, 'C', 20171},
    {wxACCEL_CTRL, 'F', 20303},     {wxACCEL_NORMAL, WXK_F3, 20305}, {wxACCEL_SHIFT, WXK_F3, 20306},
    {wxACCEL_CTRL, 'G', 20326},
  };
  ASSERT_EQ(arrKeys.GetCount(), 7);
  for (int i = 0; i < 7; ++i)
  {
    EXPECT_EQ(arrKeys[i].GetFlags(), aWanted[i].nFlags) << i;
    EXPECT_EQ(arrKeys[i].GetKeyCode(), aWanted[i].nKey) << i;
    EXPECT_EQ(arrKeys[i].GetCommand(), aWanted[i].nId) << i;
  }
}

// The changeset window shows its files one after the other in one panel:
// after Reset the next file's rows, stepping and counters are its own.
TEST_F(MergeCommandsTest, TheNextFileStepsThroughItsOwnRows)
{
  ShowFixture();
  Command(CMergeCtrl::ID_NEXT_CONFLICT);
  ASSERT_EQ(Selected(), Range(20, 21));
  Ctrl().Reset();
  CMergeCtrl& ctrl = Show("a\nb\nc\nd\n", "a\nB\nc\nd\n", "a\nb\nc\nD\n");
  ASSERT_EQ(ctrl.GetNumberOfLines(), 4u);
  EXPECT_EQ(Selected(), Range(1, 1)) << "the new file's first change";
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_NEXT_CONFLICT)) << "no conflict in this file";
  EXPECT_FALSE(Enabled(CMergeCtrl::ID_NEXT_CHANGES)) << "file 2's line is no stop";
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_CONFLICT), "");
  EXPECT_EQ(Field(VWX::CDiffStatusbar::FIELD_DIFF).rfind("Diff 1 of ", 0), 0u)
    << Field(VWX::CDiffStatusbar::FIELD_DIFF);
}

} // namespace
} // namespace KOLVEX
