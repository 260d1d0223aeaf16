// The text diff window's commands: line numbers and options per file type,
// the text size, the view settings, Escape, the tool bar, and the panel and
// dialog that host the window.

#include "ModalDriver.h"
#include "TextDiffFixture.h"
#include "VROMIMEAppConfig.h"
#include "VWXDiff.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffSummaryCtrl.h"
#include "VWXSCCDiff.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXToolbar.h"
#include "WaitFor.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CTextDiffCtrl;

// Each test starts without a diff window, opens the one it needs through the inherited driver, and
// sends commands straight to the control. What should outlast a window is checked in the settings
// text or in a second window.
class TextDiffCommandsTest : public TEST::CTextDiffFixture
{
protected:
  void OpenSmall(unsigned int nTopLine = 0, const VWX::CDiffHeaders& headers = Headers())
  {
    // Row 1, counted from 0, is the one difference, and it differs in case only: "b" against "B".
    // The options test needs this, since ignoring case must make the row equal.
    Open(Write("left.txt", "a\nb\nc\n"), Write("right.txt", "a\nB\nc\n"), nTopLine, headers);
  }
  std::string ClientSettings() const
  {
    // The file is read anew on each call, so a test sees what the last closed window left. A file
    // that cannot be opened gives an empty string, and the line checks then fail.
    std::ifstream tFile(HomePath() + "/.KOLVEX Client");
    std::ostringstream tText;
    tText << tFile.rdbuf();
    return tText.str();
  }
};

TEST_F(TextDiffCommandsTest, LineNumbersAreStoredForTheFileTypeOfTheRightFileName)
{
  // The right file's name picks the *.txt entry; its title names none.
  VRO::CMIMEAppConfig().AddMIMEFilter(Filter(L"text", L"plain", L"*.txt"));
  // Neither title has an extension, so the *.txt entry can be picked by the name right.txt alone.
  OpenSmall(0, Headers(L"Revision 2", L"Revision 3"));
  const VRO::CMIMEAppConfig config;
  ASSERT_FALSE(config.ShowMIMELineNo(Filter(L"text", L"plain", L"*.txt")));
  Command(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, true);
  EXPECT_TRUE(Ctrl()->GetShowLineNumbers());
  EXPECT_TRUE(VRO::CMIMEAppConfig().ShowMIMELineNo(Filter(L"text", L"plain", L"*.txt")));
  // The entry without an extension, added when the driver starts, must stay off. A command that
  // stored its state for the whole of text/plain would fail here.
  EXPECT_FALSE(VRO::CMIMEAppConfig().ShowMIMELineNo(Filter(L"text", L"plain"))) << "the title's file type";
  Command(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, false);
  EXPECT_FALSE(Ctrl()->GetShowLineNumbers());
  EXPECT_FALSE(VRO::CMIMEAppConfig().ShowMIMELineNo(Filter(L"text", L"plain", L"*.txt")));
}

TEST_F(TextDiffCommandsTest, TheNumberColumnHoldsTheLargestNumber)
{
  // The setting has to be stored before the window opens, because the test expects the window to
  // start with numbers shown, without any command.
  VRO::CMIMEAppConfig().SetShowMIMELineNo(Filter(L"text", L"plain"), true);
  Open(Write("left.txt", NumberedLines(10)), Write("right.txt", NumberedLines(10)));
  ASSERT_TRUE(Ctrl()->GetShowLineNumbers());
  wxClientDC dc(Ctrl());
  dc.SetFont(Ctrl()->GetTextFont());
  // Ten lines make 10 the largest number, so two digits must fit, plus at least 10 pixels. The
  // text is measured in the control's own font, as another font would give another width.
  EXPECT_GE(Ctrl()->GetLineNumberWidth(), dc.GetTextExtent(L"10").GetWidth() + 10);
  EXPECT_TRUE(m_pDiff->GetTextDiffWnd()->GetToolbar()->GetToolState(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS))
    << "the tool starts checked from the file type";
}

TEST_F(TextDiffCommandsTest, OptionsOpenTheFileTypesSheetAndRecompareOnOk)
{
  OpenSmall();
  ASSERT_EQ(Ctrl()->GetLineStatus(1, true), VWX::eLineModified);
  std::string strTitle;
  std::vector<std::string> aPages;
  // Runs while the sheet is open and copies its title and page names out, because the dialog can
  // no longer be asked once the command has returned.
  auto Look = [&](wxDialog& tDialog) {
    strTitle = tDialog.GetTitle().utf8_string();
    aPages.clear();
    if (wxBookCtrlBase* pBook = dynamic_cast<wxBookCtrlBase*>(tDialog.FindWindow(L"propertySheetBook")))
      for (size_t i = 0; i < pBook->GetPageCount(); ++i)
        aPages.push_back(pBook->GetPageText(i).utf8_string());
    // A fallback for a book that is not found by its name: the direct children are searched, and
    // the first book with pages fills the list. If the list is already filled, nothing is added
    // twice.
    for (wxWindow* pChild : tDialog.GetChildren())
      if (wxBookCtrlBase* pBook = dynamic_cast<wxBookCtrlBase*>(pChild); pBook != nullptr && aPages.empty())
        for (size_t i = 0; i < pBook->GetPageCount(); ++i)
          aPages.push_back(pBook->GetPageText(i).utf8_string());
  };
  // The script is set before the command, since the command does not return until the modal sheet
  // is closed. Look reads the sheet first, then Cancel ends it.
  m_pDriver->Script({Look, CModalDriver::PressId(wxID_CANCEL)});
  Command(CTextDiffCtrl::ID_OPTIONS);
  EXPECT_EQ(strTitle, "'text/plain' Diff & Merge Options");
  EXPECT_EQ(aPages, (std::vector<std::string>{"Options", "Fonts", "Find"}));
  EXPECT_EQ(Ctrl()->GetLineStatus(1, true), VWX::eLineModified) << "Cancel compares nothing again";

  // A failed ASSERT_NE leaves this step only, not the test around it. It keeps Click from getting
  // a null box.
  m_pDriver->Script({[](wxDialog& tDialog) {
                       wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(tDialog.FindWindow(L"chkIgnoreCase"));
                       ASSERT_NE(pBox, nullptr);
                       CModalDriver::Click(pBox, true);
                     },
                     CModalDriver::PressId(wxID_OK)});
  Command(CTextDiffCtrl::ID_OPTIONS);
  EXPECT_EQ(Ctrl()->GetLineStatus(1, true), VWX::eLineSame) << "OK compared again, case ignored";
}

TEST_F(TextDiffCommandsTest, ATypeWithoutSettingsWarnsAndOpensNoSheet)
{
  // The driver registers a filter for text/plain only, so x/y has no settings to edit.
  Open(Write("left.txt", "a\n"), Write("right.txt", "b\n"), 0, Headers(), Type(L"x/y"));
  Command(CTextDiffCtrl::ID_OPTIONS);
  EXPECT_EQ(m_pMessages->Warnings(),
            std::vector<std::string>{"You must create a file type filter for 'x/y' using 'Tools | Options...'"});
  EXPECT_TRUE(m_pDriver->GetEntered().empty()) << "no sheet was opened";
}

TEST_F(TextDiffCommandsTest, EscapeAsksTheParentToClose)
{
  OpenSmall();
  int nCloses = 0;
  bool bVeto = true;
  VWX::CTextDiffWnd* pWnd = m_pDiff->GetTextDiffWnd();
  // A handler bound at run time comes before the window's own event table. As it does not skip the
  // event, the close ends here and the window survives for the second key press.
  pWnd->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++nCloses;
    if (bVeto)
      event.Veto();
  });
  // The key goes to the pane that has the focus, so both panes are tried. Counting from nBefore
  // shows that one press asks for one close, not two.
  for (wxWindow* pPane : {static_cast<wxWindow*>(Ctrl()->GetLeftCtrl()), static_cast<wxWindow*>(Ctrl()->GetRightCtrl())})
  {
    const int nBefore = nCloses;
    ASSERT_TRUE(PressKey(pPane, WXK_ESCAPE));
    EXPECT_EQ(nCloses, nBefore + 1);
  }
  EXPECT_NE(m_pDiff->GetTextDiffWnd(), nullptr) << "a parent that ignores the close stays";
  EXPECT_TRUE(pWnd->IsShown());
}

TEST_F(TextDiffCommandsTest, TheTextSizeIsKeptForTheNextWindowAndStopsAt21)
{
  OpenSmall();
  ASSERT_EQ(Ctrl()->GetFontSize(), 8);
  // Two commands take the size from 8 to 12, a step of 2 points.
  Command(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE);
  Command(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE);
  EXPECT_EQ(Ctrl()->GetFontSize(), 12);
  // The window must be gone before the file is read, as the test looks for the size that is kept
  // at its end. In the file the space in the key has a backslash before it, which is how
  // wxFileConfig writes such names.
  CloseDiff();
  EXPECT_TRUE(TEST::HasLine(ClientSettings(), "[DiffMergeOptions]"));
  EXPECT_TRUE(TEST::HasLine(ClientSettings(), "font\\ size=12")) << ClientSettings();
  OpenSmall();
  EXPECT_EQ(Ctrl()->GetFontSize(), 12) << "the next window takes it";
  // Five more steps of 2 lead from 12 to 22. There the increase is disabled while the decrease
  // still answers.
  for (int i = 0; i < 5; ++i)
    Command(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE);
  EXPECT_EQ(Ctrl()->GetFontSize(), 22);
  EXPECT_FALSE(Enabled(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE));
  EXPECT_TRUE(Enabled(CTextDiffCtrl::ID_DECREASE_TEXT_SIZE));
}

TEST_F(TextDiffCommandsTest, TheViewSettingsPersistAndHeadersNeedBothTitles)
{
  OpenSmall();
  ASSERT_NE(Ctrl()->GetSummaryCtrl(), nullptr);
  EXPECT_TRUE(Ctrl()->GetSummaryCtrl()->IsShown());
  ASSERT_NE(Ctrl()->GetHeader(false), nullptr);
  EXPECT_EQ(Ctrl()->GetHeader(false)->GetLabelCtrl()->GetLabel(), L"left.txt");
  EXPECT_EQ(Ctrl()->GetHeader(true)->GetLabelCtrl()->GetLabel(), L"right.txt");
  Command(CTextDiffCtrl::ID_VIEW_SUMMARY);
  EXPECT_FALSE(Ctrl()->GetSummaryCtrl()->IsShown());
  CloseDiff();
  EXPECT_TRUE(TEST::HasLine(ClientSettings(), "view\\ summary=0"));
  OpenSmall();
  // A summary that is switched off while the window is open is hidden but still there; a window
  // opened with the setting off has none. Code that asks for it must be ready for null.
  EXPECT_EQ(Ctrl()->GetSummaryCtrl(), nullptr) << "not made while off";

  // One empty title is enough to drop the headers: the left one is missing although its own title
  // is given.
  OpenSmall(0, Headers(L"left.txt", L""));
  EXPECT_EQ(Ctrl()->GetHeader(false), nullptr);
  EXPECT_FALSE(Ctrl()->GetViewHeaders()) << "the flag is cleared";
}

TEST_F(TextDiffCommandsTest, TheToolBarHoldsTheNineToolsInOrder)
{
  OpenSmall();
  VWX::CToolbar* pToolbar = m_pDiff->GetTextDiffWnd()->GetToolbar();
  // An id of -1 stands for a separator. The ids are plain numbers and the texts are compared
  // character by character, so a change to the tool bar has to be made here too.
  const struct
  {
    int nId;
    const char* pszTip;
    const char* pszHelp;
  } aTools[] = {
    {20303, "Find... (Ctrl+F)", "Launch the Find dialog"},
    {20305, "Find Next (F3)", "Find the next occurance of the specified text"},
    {20306, "Find Previous(Shift+F3)", "Find the previous occurance of the specified text"},
    {-1, "", ""},
    {20324, "Show previous changes (Shift+F7)", "Navigate to the previous changes"},
    {20325, "Show next changes (F7)", "Navigate to the next changes"},
    {-1, "", ""},
    {20323, "Increase text size", "Increases the text size"},
    {20322, "Decrease text size", "Decreases the text size"},
    {-1, "", ""},
    {20321, "Show/Hide line numbers",
     "Toggles whether the numbers for each line should be displayed down the left margin"},
    {-1, "", ""},
    {20331, "Options", "Launch the options dialog"},
  };
  // The count includes separators: nine tools and four separators make 13. It is an ASSERT because
  // the loop below uses the tool's position as the index into the table.
  ASSERT_EQ(pToolbar->GetToolsCount(), sizeof(aTools) / sizeof(aTools[0]));
  for (size_t i = 0; i < pToolbar->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pToolbar->GetToolByPos(static_cast<int>(i));
    if (aTools[i].nId < 0)
    {
      EXPECT_TRUE(pTool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(pTool->GetId(), aTools[i].nId) << i;
    EXPECT_EQ(pTool->GetShortHelp().utf8_string(), aTools[i].pszTip) << i;
    EXPECT_EQ(pTool->GetLongHelp().utf8_string(), aTools[i].pszHelp) << i;
    EXPECT_EQ(pTool->GetLabel(), L"") << i;
    // The line numbers tool is the one that stays pressed; the others must be plain buttons.
    EXPECT_EQ(pTool->CanBeToggled(), aTools[i].nId == 20321) << i;
    EXPECT_TRUE(pTool->GetNormalBitmap().IsOk()) << i;
  }
  EXPECT_EQ(pToolbar->GetToolBitmapSize(), wxSize(16, 16));
  {
    // This panel differs from the one the driver opens in the flag before the top line, true here
    // and false there. It reuses the files OpenSmall wrote, and as a local object it is destroyed
    // at the end of the block.
    VWX::CDiff tLarge(m_pHost, nullptr, nullptr, m_tFiles.File("left.txt"), nullptr, m_tFiles.File("right.txt"), Type(),
                      Type(), Headers(), true, 0);
    EXPECT_EQ(tLarge.GetTextDiffWnd()->GetToolbar()->GetToolBitmapSize(), wxSize(24, 24)) << "the large tools";
  }
  // Update-UI answers through the tool bar: nothing found yet.
  pToolbar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  EXPECT_FALSE(pToolbar->GetToolEnabled(20305));
  EXPECT_TRUE(pToolbar->GetToolEnabled(20303));
}

TEST_F(TextDiffCommandsTest, ThePanelRefillsItsWindowInPlace)
{
  VRO::CMIMEAppConfig().SetShowMIMELineNo(Filter(L"text", L"plain"), true);
  OpenSmall();
  VWX::CTextDiffWnd* pWnd = m_pDiff->GetTextDiffWnd();
  ASSERT_NE(pWnd, nullptr);
  wxToolBar* pToolbar = pWnd->GetToolbar();
  ASSERT_TRUE(pToolbar->GetToolState(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS));
  // ToggleTool changes the button without sending a command, so the button now disagrees with the
  // stored setting. If refilling took the state from the file type again, the button would be
  // checked afterwards.
  pToolbar->ToggleTool(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, false);
  Refill(Write("left2.txt", "p\nq\n"), Write("right2.txt", "p\nQ\n"));
  EXPECT_EQ(m_pDiff->GetTextDiffWnd(), pWnd) << "the same window";
  EXPECT_EQ(pWnd->GetToolbar(), pToolbar);
  EXPECT_FALSE(pToolbar->GetToolState(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS)) << "the tool is left as it was";
  EXPECT_EQ(Ctrl()->GetLineText(1, VWX::DIFFWND_RIGHT), L"Q");
  // The window's keys are the control's eight, in order.
  const VCM::CArray<wxAcceleratorEntry> arrKeys = m_pDiff->GetAcceleratorEntries();
  // Order counts as well as content. Where a key and a tool do the same, they share the id:
  // Shift+F7 and the previous changes tool both send 20324.
  const struct
  {
    int nFlags;
    int nKey;
    int nCommand;
  } aKeys[] = {{wxACCEL_SHIFT, WXK_F7, 20324}, {wxACCEL_NORMAL, WXK_F7, 20325}, {wxACCEL_CTRL, 'C', 20171},
               {wxACCEL_CTRL, 'F', 20303},     {wxACCEL_NORMAL, WXK_F3, 20305}, {wxACCEL_SHIFT, WXK_F3, 20306},
               {wxACCEL_CTRL, 'G', 20326},     {wxACCEL_NORMAL, WXK_ESCAPE, 20107}};
  ASSERT_EQ(arrKeys.GetCount(), 8);
  for (int i = 0; i < 8; ++i)
  {
    EXPECT_EQ(arrKeys[i].GetFlags(), aKeys[i].nFlags) << i;
    EXPECT_EQ(arrKeys[i].GetKeyCode(), aKeys[i].nKey) << i;
    EXPECT_EQ(arrKeys[i].GetCommand(), aKeys[i].nCommand) << i;
  }
  EXPECT_EQ(pWnd->GetAcceleratorEntries().GetCount(), 8);
}

TEST_F(TextDiffCommandsTest, AnEmptyPanelAnswersNothing)
{
  // The panel goes into the driver's own pointer, so the normal teardown deletes it.
  m_pDiff = new VWX::CDiff(m_pHost, false);
  EXPECT_EQ(m_pDiff->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(m_pDiff->GetTopLine(), 0u);
  EXPECT_EQ(m_pDiff->GetAcceleratorEntries().GetCount(), 0);
  EXPECT_EQ(m_pDiff->GetWndType(), VWX::IWndDetail::WND_TYPE_DIFF);
  EXPECT_EQ(m_pDiff->GetSettings().GetGroupName(), L"Diff Frame");
  EXPECT_EQ(m_pDiff->GetWxWnd(), m_pDiff);
  // Both navigation commands must count as handled even though there is no window to pass them to.
  for (int nId : {20324, 20325})
  {
    wxCommandEvent event(wxEVT_MENU, nId);
    EXPECT_TRUE(m_pDiff->GetEventHandler()->ProcessEvent(event)) << nId;
  }
  m_pDiff->EnsureLinesVisible(3, 4);
  EXPECT_EQ(m_pDiff->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(wxString(wxClassInfo::FindClass(L"CTextDiffWnd")->GetBaseClassName1()), L"wxPanel");
}

TEST_F(TextDiffCommandsTest, TheDialogComesBackAtItsSizeAndClosesOnItsCommand)
{
  const wxString strLeft = Write("left.txt", "a\nb\n");
  const wxString strRight = Write("right.txt", "a\nc\n");
  // Without a parent: a dialog with one is centred on it.
  auto Make = [&] {
    return new VWX::CSCCDiff(nullptr, nullptr, nullptr, strLeft, nullptr, strRight, Type(), Type(),
                             VWX::CDiffHeaders(L"Compare a.txt", L"left.txt", L"right.txt"), false);
  };
  VWX::CSCCDiff* pDialog = Make();
  EXPECT_EQ(pDialog->GetTitle(), L"Compare a.txt");
  EXPECT_EQ(pDialog->GetName(), L"dialogBox");
  EXPECT_TRUE(pDialog->HasFlag(wxRESIZE_BORDER));
  pDialog->Show(true);
  Settle();
  pDialog->SetSize(120, 80, 900, 600);
  // The window manager may apply the size late and move the frame. The test therefore waits, then
  // records the place the dialog really got, not the one it asked for.
  ASSERT_TRUE(TEST::WaitFor([&] { return pDialog->GetSize() == wxSize(900, 600); }));
  Settle();
  const wxRect tPlace = pDialog->GetRect();
  ASSERT_NE(pDialog->GetDiff()->GetTextDiffWnd(), nullptr);
  EXPECT_EQ(pDialog->GetDiff()->GetTextDiffWnd()->GetDiffCtrl()->GetSelection().GetCount(), 1)
    << "it opens on the first change";
  // Destroying a top level window only queues its deletion. Settle lets that happen, so the place
  // is stored before the settings are read.
  pDialog->Destroy();
  Settle();
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "[Dlgs/SCC\\ Diff]")) << SettingsText();

  pDialog = Make();
  pDialog->Show(true);
  Settle();
  EXPECT_EQ(pDialog->GetSize(), tPlace.GetSize());
  EXPECT_EQ(pDialog->GetPosition(), tPlace.GetPosition());

  int nVetoes = 0;
  // Vetoes whenever that is allowed. A forced close cannot be vetoed, so it takes the Skip path on
  // to the dialog's own handling, and nVetoes tells the two apart.
  pDialog->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    if (event.CanVeto())
    {
      ++nVetoes;
      event.Veto();
      return;
    }
    event.Skip();
  });
  pDialog->Close(false);
  EXPECT_EQ(nVetoes, 1);
  EXPECT_TRUE(pDialog->IsShown()) << "a vetoed close keeps it";
  // 20107 is the id that Escape carries in the accelerator table above.
  wxCommandEvent event(wxEVT_MENU, 20107);
  pDialog->GetEventHandler()->ProcessEvent(event);
  Settle();
  EXPECT_EQ(nVetoes, 1) << "the command closes by force";
  EXPECT_FALSE(pDialog->IsShown());
  // The close has hidden the dialog but not deleted it, so the test still has to destroy it.
  pDialog->Destroy();
  Settle();
}

} // namespace
} // namespace KOLVEX
