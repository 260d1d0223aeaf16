// The commands of the text diff control: its event table, keys, the tools
// it puts on its window's tool bar, the panes' context menu, the options
// sheet and the line-number setting of the file type.

#include "VWXTextDiffCtrl.h"

#include "VROMIMEAppConfig.h"
#include "VWXDiffOptions.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXTextCtrl.h"

#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The %s is filled in by a plain text replacement in OnOptions, not by a printf-style call, so
// percent signs in a type name do no harm.
const wchar_t NO_FILE_TYPE[] = L"You must create a file type filter for '%s' using 'Tools | Options...'";

// One entry of the tool bar, read by AppendToolbarTools. For a separator only the zero command
// counts: its image is a filler and its texts are null, so the command must be tested before the
// other fields are used.
struct TTool
{
  int nCommand; // 0: a separator
  ETBImageId nImage;
  const wchar_t* pszToolTip;
  const wchar_t* pszHelp;
};

// The order here is the order on the bar. The keys named in the tool tips are plain text and have
// to be kept in step with ACCELERATORS by hand.
const TTool TOOLS[] = {
  {CTextDiffCtrl::ID_FIND, TBIMG_FIND, L"Find... (Ctrl+F)", L"Launch the Find dialog"},
  {CTextDiffCtrl::ID_FIND_NEXT, TBIMG_FIND_NEXT, L"Find Next (F3)", L"Find the next occurance of the specified text"},
  {CTextDiffCtrl::ID_FIND_PREVIOUS, TBIMG_FIND_PREVIOUS, L"Find Previous(Shift+F3)",
   L"Find the previous occurance of the specified text"},
  {0, TBIMG_FIND, nullptr, nullptr},
  {CTextDiffCtrl::ID_PREVIOUS_CHANGES, TBIMG_PREVIOUS_CHANGES, L"Show previous changes (Shift+F7)",
   L"Navigate to the previous changes"},
  {CTextDiffCtrl::ID_NEXT_CHANGES, TBIMG_NEXT_CHANGES, L"Show next changes (F7)", L"Navigate to the next changes"},
  {0, TBIMG_FIND, nullptr, nullptr},
  {CTextDiffCtrl::ID_INCREASE_TEXT_SIZE, TBIMG_INCREASE_TEXT_SIZE, L"Increase text size", L"Increases the text size"},
  {CTextDiffCtrl::ID_DECREASE_TEXT_SIZE, TBIMG_DECREASE_TEXT_SIZE, L"Decrease text size", L"Decreases the text size"},
  {0, TBIMG_FIND, nullptr, nullptr},
  {CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, TBIMG_LINE_NUMBERS, L"Show/Hide line numbers",
   L"Toggles whether the numbers for each line should be displayed down the left margin"},
  {0, TBIMG_FIND, nullptr, nullptr},
  {CTextDiffCtrl::ID_OPTIONS, TBIMG_OPTIONS, L"Options", L"Launch the options dialog"},
};

// A key pressed here arrives as a menu command with the given id, so it runs the same EVT_MENU
// handler as the tool or menu item. A new key therefore needs an id that the event table below
// handles.
const wxAcceleratorEntry ACCELERATORS[] = {
  wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F7, CTextDiffCtrl::ID_PREVIOUS_CHANGES),
  wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F7, CTextDiffCtrl::ID_NEXT_CHANGES),
  wxAcceleratorEntry(wxACCEL_CTRL, 'C', CTextDiffCtrl::ID_COPY),
  wxAcceleratorEntry(wxACCEL_CTRL, 'F', CTextDiffCtrl::ID_FIND),
  wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, CTextDiffCtrl::ID_FIND_NEXT),
  wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, CTextDiffCtrl::ID_FIND_PREVIOUS),
  wxAcceleratorEntry(wxACCEL_CTRL, 'G', CTextDiffCtrl::ID_GOTO_LINE),
  wxAcceleratorEntry(wxACCEL_NORMAL, WXK_ESCAPE, CTextDiffCtrl::ID_CLOSE),
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CTextDiffCtrl, wxPanel)
  EVT_SIZE(CTextDiffCtrl::OnSize)
  EVT_IDLE(CTextDiffCtrl::OnIdle)
  EVT_SCROLLWIN(CTextDiffCtrl::OnScrollWin)
  EVT_CLOSE(CTextDiffCtrl::OnCloseWindow)
  EVT_FIND(wxID_ANY, CTextDiffCtrl::OnFindDialog)
  EVT_MENU(CTextDiffCtrl::ID_CLOSE, CTextDiffCtrl::OnCloseCommand)
  EVT_MENU(CTextDiffCtrl::ID_COPY, CTextDiffCtrl::OnCopy)
  EVT_MENU(CTextDiffCtrl::ID_FIND, CTextDiffCtrl::OnFind)
  EVT_MENU(CTextDiffCtrl::ID_FIND_NEXT, CTextDiffCtrl::OnFindNext)
  EVT_MENU(CTextDiffCtrl::ID_FIND_PREVIOUS, CTextDiffCtrl::OnFindPrevious)
  EVT_MENU(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, CTextDiffCtrl::OnShowLineNumbers)
  EVT_MENU(CTextDiffCtrl::ID_DECREASE_TEXT_SIZE, CTextDiffCtrl::OnDecreaseTextSize)
  EVT_MENU(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE, CTextDiffCtrl::OnIncreaseTextSize)
  EVT_MENU(CTextDiffCtrl::ID_PREVIOUS_CHANGES, CTextDiffCtrl::OnPreviousChanges)
  EVT_MENU(CTextDiffCtrl::ID_NEXT_CHANGES, CTextDiffCtrl::OnNextChanges)
  EVT_MENU(CTextDiffCtrl::ID_GOTO_LINE, CTextDiffCtrl::OnGotoLine)
  EVT_MENU(CTextDiffCtrl::ID_RECOMPARE, CTextDiffCtrl::OnRecompare)
  EVT_MENU(CTextDiffCtrl::ID_VIEW_HEADERS, CTextDiffCtrl::OnViewHeaders)
  EVT_MENU(CTextDiffCtrl::ID_VIEW_SUMMARY, CTextDiffCtrl::OnViewSummary)
  EVT_MENU(CTextDiffCtrl::ID_OPTIONS, CTextDiffCtrl::OnOptions)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_COPY, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_FIND, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_FIND_NEXT, CTextDiffCtrl::OnUpdateFindNext)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_FIND_PREVIOUS, CTextDiffCtrl::OnUpdateFindPrevious)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_SHOW_LINE_NUMBERS, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_DECREASE_TEXT_SIZE, CTextDiffCtrl::OnUpdateDecreaseTextSize)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_INCREASE_TEXT_SIZE, CTextDiffCtrl::OnUpdateIncreaseTextSize)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_PREVIOUS_CHANGES, CTextDiffCtrl::OnUpdatePreviousChanges)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_NEXT_CHANGES, CTextDiffCtrl::OnUpdateNextChanges)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_RECOMPARE, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_VIEW_HEADERS, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_VIEW_SUMMARY, CTextDiffCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CTextDiffCtrl::ID_OPTIONS, CTextDiffCtrl::OnUpdateAlways)
wxEND_EVENT_TABLE()
  // clang-format on

  // ---- Keys, tools and the context menu -------------------------------------------------------

  VCM::CArray<wxAcceleratorEntry> CTextDiffCtrl::GetAcceleratorEntries() const
{
  // The caller gets an array of its own, which it may extend or change without touching the table.
  VCM::CArray<wxAcceleratorEntry> arrEntries;
  for (const wxAcceleratorEntry& tEntry : ACCELERATORS)
    arrEntries.Add(tEntry);
  return arrEntries;
}

// Called from the constructor, before the child controls exist, so it may rely only on the static
// table.
void CTextDiffCtrl::CreateAccelerators()
{
  const VCM::CArray<wxAcceleratorEntry> arrEntries = GetAcceleratorEntries();
  // wxAcceleratorTable wants a count and a pointer to contiguous entries, which the vector
  // provides. The table makes its own copy, so the vector may go at the end of the method.
  std::vector<wxAcceleratorEntry> aEntries;
  for (int i = 0; i < arrEntries.GetCount(); ++i)
    aEntries.push_back(arrEntries[i]);
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(aEntries.size()), aEntries.data()));
}

// Adds the tools in table order to a bar owned by the caller. The bitmaps come from the main
// frame, so without one the bar gets its bitmap size, 24 by 24 or 16 by 16, but no tools. Realize
// is not called here, and wxToolBar needs that call after tools are added.
void CTextDiffCtrl::AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pToolbar == nullptr)
    return;
  // The size has to be set before the tools are added, as the bar is laid out for it.
  pToolbar->SetToolBitmapSize(bLargeIcons ? wxSize(24, 24) : wxSize(16, 16));
  if (pFrame == nullptr)
    return;
  const bool bSmall = !bLargeIcons;
  for (const TTool& tTool : TOOLS)
  {
    if (tTool.nCommand == 0)
      pToolbar->AddSeparator();
    else if (tTool.nCommand == ID_SHOW_LINE_NUMBERS)
      pToolbar->AddCheckTool(
        tTool.nCommand, wxEmptyString,
        bSmall ? pFrame->GetToolbarBitmap(tTool.nImage) : pFrame->GetBigToolbarBitmap(tTool.nImage),
        bSmall ? pFrame->GetToolbarDisabledBitmap(tTool.nImage) : pFrame->GetBigToolbarDisabledBitmap(tTool.nImage),
        tTool.pszToolTip, tTool.pszHelp);
    else
      pFrame->AddTBTool(pToolbar, tTool.nCommand, bSmall, tTool.nImage, tTool.pszToolTip, tTool.pszHelp);
  }
}

// The menu is the same for every row and both panes, hence the unused parameters. The items carry
// the shared command ids, so choosing one takes the same path as its key.
bool CTextDiffCtrl::PopulateContextMenu(wxMenu& menu, unsigned int /*nLine*/, const wchar_t* /*pszCtrlName*/)
{
  menu.Append(ID_COPY, L"C&opy\tCtrl+C", L"Copy the selected text into the clipboard");
  menu.AppendSeparator();
  menu.Append(ID_FIND, L"&Find\tCtrl+F", L"Find specified text in the document");
  menu.Append(ID_GOTO_LINE, L"&Goto\tCtrl+G", L"Goto a specified line within the document");
  return true;
}

void CTextDiffCtrl::OnFindDialog(wxFindDialogEvent& event)
{
  // The flags are a bit set, so each one is masked out by itself: wxFR_DOWN together with
  // wxFR_MATCHCASE gives a downward, case-sensitive search, and neither gives an upward one that
  // ignores case. Find has no parameter for whole words, so that flag is not passed on.
  const int nFlags = event.GetFlags();
  Find(event.GetFindString(), (nFlags & wxFR_DOWN) != 0, (nFlags & wxFR_MATCHCASE) != 0);
}

// ---- Commands -------------------------------------------------------------------------------

void CTextDiffCtrl::OnCloseCommand(wxCommandEvent& /*event*/)
{
  // The request goes to the parent window, not to this control. false leaves the parent's close
  // handler free to veto it.
  if (m_pParentWnd != nullptr)
    m_pParentWnd->Close(false);
}

void CTextDiffCtrl::OnCopy(wxCommandEvent& /*event*/)
{
  DoCopy();
}

void CTextDiffCtrl::OnFind(wxCommandEvent& /*event*/)
{
  DoFind();
}

void CTextDiffCtrl::OnFindNext(wxCommandEvent& /*event*/)
{
  DoFindNext();
}

void CTextDiffCtrl::OnFindPrevious(wxCommandEvent& /*event*/)
{
  DoFindPrevious();
}

void CTextDiffCtrl::OnDecreaseTextSize(wxCommandEvent& /*event*/)
{
  // The update-UI handler greys the command by the same test, but that state is only refreshed
  // from time to time, so the limit is checked again before the size changes.
  if (CanDecreaseFontSize())
    DoDecreaseFontSize();
}

void CTextDiffCtrl::OnIncreaseTextSize(wxCommandEvent& /*event*/)
{
  if (CanIncreaseFontSize())
    DoIncreaseFontSize();
}

void CTextDiffCtrl::OnPreviousChanges(wxCommandEvent& /*event*/)
{
  // With no earlier change this does nothing, so the key needs no test of its own.
  ShowPrevChanges();
}

void CTextDiffCtrl::OnNextChanges(wxCommandEvent& /*event*/)
{
  ShowNextChanges();
}

void CTextDiffCtrl::OnGotoLine(wxCommandEvent& /*event*/)
{
  DoGotoLine();
}

void CTextDiffCtrl::OnRecompare(wxCommandEvent& /*event*/)
{
  // The rows are made again first and the panes brought up to date afterwards; the other way round
  // they would still show the old rows.
  GenerateDiffs();
  UpdateTextCtrls();
}

void CTextDiffCtrl::OnViewHeaders(wxCommandEvent& /*event*/)
{
  // Only the wish is flipped here; LayoutControls compares it with what is on screen and adds or
  // removes both headers.
  m_bViewHeaders = !m_bViewHeaders;
  LayoutControls();
  m_pSplitter->Layout();
  m_pSplitter->Fit();
}

void CTextDiffCtrl::OnViewSummary(wxCommandEvent& /*event*/)
{
  // The first time this turns true, the layout also creates the strip; later it only shows or
  // hides it.
  m_bViewSummary = !m_bViewSummary;
  LayoutControls();
}

void CTextDiffCtrl::OnShowLineNumbers(wxCommandEvent& event)
{
  // Sets the state the event carries and does not toggle the current one, so a sender without a
  // check state would switch the numbers off.
  ShowLineNumbersIn(m_pLeftCtrl, m_pRightCtrl, event.IsChecked());
}

void CTextDiffCtrl::OnOptions(wxCommandEvent& /*event*/)
{
  // Options belong to a file type filter. When none is found for the current type there is nothing
  // to edit, so the user is told how to create one and the comparison stays as it is.
  VRO::TMIMEAppFilter filter;
  if (!FindFileType(filter))
  {
    wxString strText(NO_FILE_TYPE);
    // false replaces the first %s only, so a type name that contains the same two characters is
    // not expanded again.
    strText.Replace(L"%s", m_tFileType.Type, false);
    // Without a main frame there is nobody to show the warning, and the command ends quietly.
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayWarningMsg(strText);
    return;
  }
  // The filter is a local that has to outlive the sheet, which is why both stay in this scope
  // until the sheet is closed.
  CDiffOptions tSheet(this, filter);
  // Leaving the sheet in another way than OK skips the costly comparison. After OK it is run
  // again, as the options may change which rows count as different.
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  GenerateDiffs();
  UpdateTextCtrls();
}

// ---- Update-UI ------------------------------------------------------------------------------

void CTextDiffCtrl::OnUpdateAlways(wxUpdateUIEvent& event)
{
  // Serves the commands whose availability does not depend on the selection, the font size or an
  // earlier search.
  event.Enable(true);
}

void CTextDiffCtrl::OnUpdateFindNext(wxUpdateUIEvent& event)
{
  event.Enable(CanFindNext());
}

void CTextDiffCtrl::OnUpdateFindPrevious(wxUpdateUIEvent& event)
{
  event.Enable(CanFindPrevious());
}

void CTextDiffCtrl::OnUpdateDecreaseTextSize(wxUpdateUIEvent& event)
{
  // The same test guards OnDecreaseTextSize, so the greyed state and the command agree on the
  // limit.
  event.Enable(CanDecreaseFontSize());
}

void CTextDiffCtrl::OnUpdateIncreaseTextSize(wxUpdateUIEvent& event)
{
  event.Enable(CanIncreaseFontSize());
}

void CTextDiffCtrl::OnUpdatePreviousChanges(wxUpdateUIEvent& event)
{
  // wxWidgets sends update-UI events again and again in idle time, so the search behind this must
  // stay quick and must not change the selection or the view.
  event.Enable(HasPrevChanges());
}

void CTextDiffCtrl::OnUpdateNextChanges(wxUpdateUIEvent& event)
{
  // The answer depends on the selection: once the last run of changes is selected and no other
  // follows, the tool turns grey without further notice from the navigation code.
  event.Enable(HasNextChanges());
}

} // namespace VWX
} // namespace KOLVEX
