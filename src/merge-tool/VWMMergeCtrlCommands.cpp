// The merge view's commands: its event table and keys, the side panes'
// context menu, recomparing, the options of the file type, line numbers,
// headers and the overview strip.

#include "VWMMergeCtrl.h"

#include "VROMIMEAppConfig.h"
#include "VWMMergeData.h"
#include "VWMMergeTextCtrl.h"
#include "VWXApplication.h"
#include "VWXDiff.h"
#include "VWXMergeOptions.h"
#include "VWXMainFrame.h"
#include "VWXTextCtrl.h"

#include <wx/fdrepdlg.h>
#include <wx/menu.h>

#include <vector>

namespace KOLVEX {
namespace VWM {

namespace {

// Turns menu, key, button, dialog and idle-time events into calls on the merge view. A command id
// goes through the event table to a short handler, which hands the work to the result pane, to the
// code shared with the side panes, or to the view's own selection and stepping methods. Taking a
// side works on the selected chunk, not on the row under the mouse, so the selection has to be set
// first. Recomparing and changing the options rebuild state in a fixed order: chunks first, then
// fonts, colours and styles, then the panes. The update-UI handlers ask the same questions as the
// commands they enable.
const wchar_t NO_FILE_TYPE[] = L"You must create a file type filter for '%s' using 'Tools | Options...'";
const wchar_t RECOMPARE[] = L"Recomparing the files will loose all manual changes.\nAre you sure you want to continue?";
// Asked only when the whitespace or case setting changed, since those two decide whether the files
// are compared again.
const wchar_t APPLY_OPTIONS[] = L"Do you want to apply the options to the current file (all changes will be lost)?";

// The conflict tools have no keys of their own: F7 and Shift+F7 step
// through every change, conflicts among them.
const wxAcceleratorEntry ACCELERATORS[] = {
  wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F7, CMergeCtrl::ID_PREVIOUS_CHANGES),
  wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F7, CMergeCtrl::ID_NEXT_CHANGES),
  wxAcceleratorEntry(wxACCEL_CTRL, 'C', CMergeCtrl::ID_COPY),
  wxAcceleratorEntry(wxACCEL_CTRL, 'F', CMergeCtrl::ID_FIND),
  wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F3, CMergeCtrl::ID_FIND_NEXT),
  wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, CMergeCtrl::ID_FIND_PREVIOUS),
  wxAcceleratorEntry(wxACCEL_CTRL, 'G', CMergeCtrl::ID_GOTO_LINE),
};

// One entry of a context menu. Id 0 is reserved for separators, whose two texts stay null and are
// not read, so a real command in this table cannot have id 0.
struct TMenuItem
{
  int nId; // 0: a separator
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
};

// Shown in this order. The leading separator parts these items from the general ones that
// PopulateContextMenu adds before them.
const TMenuItem SIDE_ITEMS[] = {
  {0, nullptr, nullptr},
  {CMergeCtrl::ID_SELECT_FILE1, L"Select Left", L"Insert the left change into the merge file"},
  {CMergeCtrl::ID_SELECT_FILE2, L"Select Right", L"Insert the right change into the merge file"},
  {CMergeCtrl::ID_SELECT_BASE, L"Select Base", L"Insert the base change into the merge file"},
  {CMergeCtrl::ID_SELECT_FILE12, L"Select Left Then Right",
   L"Insert the left change then the right change into the merge file"},
  {CMergeCtrl::ID_SELECT_FILE21, L"Select Right Then Left",
   L"Insert the right change then the left change into the merge file"},
  {0, nullptr, nullptr},
  {CMergeCtrl::ID_VIEW_ORIGINAL, L"View the original change", L"View the original server change"},
};

// Maps a command id to the side to take. ID_SELECT_FILE1 has no case of its own and is served by
// the default, so an id added to the select range without a case here would take file 1.
CChunkText::TTake TakeOf(int nId)
{
  switch (nId)
  {
  case CMergeCtrl::ID_SELECT_BASE:
    return CChunkText::eTakeBase;
  case CMergeCtrl::ID_SELECT_FILE2:
    return CChunkText::eTakeFile2;
  case CMergeCtrl::ID_SELECT_FILE12:
    return CChunkText::eTakeFile1Then2;
  case CMergeCtrl::ID_SELECT_FILE21:
    return CChunkText::eTakeFile2Then1;
  default:
    return CChunkText::eTakeFile1;
  }
}

// Returns a window id, so callers compare with wxID_YES and not with the wxYES style flag. Without
// an application object the answer is wxID_NO: work that would discard changes does not start
// unconfirmed.
int Ask(wxWindow* pParent, const wchar_t* pszText, long nStyle)
{
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(VCM::CString(pszText), nStyle, pParent, VCM::CString(), VCM::CString())
                         : wxID_NO;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMergeCtrl, wxPanel)
  EVT_SIZE(CMergeCtrl::OnSize)
  EVT_SCROLLWIN(CMergeCtrl::OnScrollWin)
  EVT_CLOSE(CMergeCtrl::OnCloseEvt)
  EVT_FIND(wxID_ANY, CMergeCtrl::OnFindEvt)
  EVT_FIND_NEXT(wxID_ANY, CMergeCtrl::OnFindEvt)
  EVT_MENU_RANGE(CMergeCtrl::ID_SELECT_BASE, CMergeCtrl::ID_SELECT_FILE21, CMergeCtrl::OnSelect)
  EVT_BUTTON(CMergeCtrl::ID_ACCEPT_FILE1, CMergeCtrl::OnAcceptFile)
  EVT_BUTTON(CMergeCtrl::ID_ACCEPT_FILE2, CMergeCtrl::OnAcceptFile)
  EVT_MENU(CMergeCtrl::ID_NEXT_CHANGES, CMergeCtrl::OnNextChanges)
  EVT_MENU(CMergeCtrl::ID_PREVIOUS_CHANGES, CMergeCtrl::OnPrevChanges)
  EVT_MENU(CMergeCtrl::ID_NEXT_CONFLICT, CMergeCtrl::OnNextConflict)
  EVT_MENU(CMergeCtrl::ID_PREVIOUS_CONFLICT, CMergeCtrl::OnPrevConflict)
  EVT_MENU(CMergeCtrl::ID_VIEW_ORIGINAL, CMergeCtrl::OnViewOriginal)
  EVT_MENU(CMergeCtrl::ID_SAVE, CMergeCtrl::OnSave)
  // Ctrl+S of the result pane, which sends it to the window hosting it.
  EVT_MENU(VWX::CTextEditorCtrl::ID_HOST_SAVE, CMergeCtrl::OnSave)
  EVT_MENU(CMergeCtrl::ID_UNDO, CMergeCtrl::OnUndo)
  EVT_MENU(CMergeCtrl::ID_REDO, CMergeCtrl::OnRedo)
  EVT_MENU(CMergeCtrl::ID_CUT, CMergeCtrl::OnCut)
  EVT_MENU(CMergeCtrl::ID_COPY, CMergeCtrl::OnCopy)
  EVT_MENU(CMergeCtrl::ID_PASTE, CMergeCtrl::OnPaste)
  EVT_MENU(CMergeCtrl::ID_FIND, CMergeCtrl::OnFind)
  EVT_MENU(CMergeCtrl::ID_FIND_NEXT, CMergeCtrl::OnFindNext)
  EVT_MENU(CMergeCtrl::ID_FIND_PREVIOUS, CMergeCtrl::OnFindPrevious)
  EVT_MENU(CMergeCtrl::ID_GOTO_LINE, CMergeCtrl::OnGotoLine)
  EVT_MENU(CMergeCtrl::ID_DECREASE_TEXT_SIZE, CMergeCtrl::OnDecreaseTextSize)
  EVT_MENU(CMergeCtrl::ID_INCREASE_TEXT_SIZE, CMergeCtrl::OnIncreaseTextSize)
  EVT_MENU(CMergeCtrl::ID_SHOW_LINE_NUMBERS, CMergeCtrl::OnShowLineNos)
  EVT_MENU(CMergeCtrl::ID_VIEW_HEADERS, CMergeCtrl::OnViewFileHeaders)
  EVT_MENU(CMergeCtrl::ID_VIEW_SUMMARY, CMergeCtrl::OnViewSummary)
  EVT_MENU(CMergeCtrl::ID_RECOMPARE, CMergeCtrl::OnRecompare)
  EVT_MENU(CMergeCtrl::ID_OPTIONS, CMergeCtrl::OnOptions)
  EVT_UPDATE_UI_RANGE(CMergeCtrl::ID_SELECT_BASE, CMergeCtrl::ID_SELECT_FILE21, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_SAVE, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_UNDO, CMergeCtrl::OnUpdateUndo)
  EVT_UPDATE_UI(CMergeCtrl::ID_REDO, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_CUT, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_COPY, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_PASTE, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_FIND, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_NEXT_CHANGES, CMergeCtrl::OnUpdateNextChanges)
  EVT_UPDATE_UI(CMergeCtrl::ID_PREVIOUS_CHANGES, CMergeCtrl::OnUpdatePrevChanges)
  EVT_UPDATE_UI(CMergeCtrl::ID_NEXT_CONFLICT, CMergeCtrl::OnUpdateNextConflict)
  EVT_UPDATE_UI(CMergeCtrl::ID_PREVIOUS_CONFLICT, CMergeCtrl::OnUpdatePrevConflict)
  EVT_UPDATE_UI(CMergeCtrl::ID_VIEW_ORIGINAL, CMergeCtrl::OnUpdateViewOriginal)
  EVT_UPDATE_UI(CMergeCtrl::ID_FIND_NEXT, CMergeCtrl::OnUpdateFindNext)
  EVT_UPDATE_UI(CMergeCtrl::ID_FIND_PREVIOUS, CMergeCtrl::OnUpdateFindPrevious)
  EVT_UPDATE_UI(CMergeCtrl::ID_DECREASE_TEXT_SIZE, CMergeCtrl::OnUpdateDecreaseTextSize)
  EVT_UPDATE_UI(CMergeCtrl::ID_INCREASE_TEXT_SIZE, CMergeCtrl::OnUpdateIncreaseTextSize)
  EVT_UPDATE_UI(CMergeCtrl::ID_SHOW_LINE_NUMBERS, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_OPTIONS, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_ACCEPT_FILE1, CMergeCtrl::OnUpdateAlways)
  EVT_UPDATE_UI(CMergeCtrl::ID_ACCEPT_FILE2, CMergeCtrl::OnUpdateAlways)
wxEND_EVENT_TABLE()
  // clang-format on

  VCM::CArray<wxAcceleratorEntry> CMergeCtrl::GetAcceleratorEntries() const
{
  // The caller gets its own array, filled from the same list CreateAccelerators uses, so a key is
  // added or changed in one place.
  VCM::CArray<wxAcceleratorEntry> arrEntries;
  for (const wxAcceleratorEntry& tEntry : ACCELERATORS)
    arrEntries.Add(tEntry);
  return arrEntries;
}

void CMergeCtrl::CreateAccelerators()
{
  std::vector<wxAcceleratorEntry> aEntries(std::begin(ACCELERATORS), std::end(ACCELERATORS));
  // Replaces the window's whole accelerator table, so entries set earlier are dropped and not
  // merged.
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(aEntries.size()), aEntries.data()));
}

// Fills the menu for one row of a side pane. The row only decides which items appear; the select
// commands later act on the chunk of the first selected row.
bool CMergeCtrl::PopulateContextMenu(wxMenu& menu, unsigned int nLine, const wchar_t* pszCtrlName)
{
  menu.Append(ID_COPY, L"C&opy\tCtrl+C", L"Copy the selected text into the clipboard");
  menu.AppendSeparator();
  menu.Append(ID_FIND, L"&Find\tCtrl+F", L"Find specified text in the document");
  menu.Append(ID_GOTO_LINE, L"&Goto\tCtrl+G", L"Goto a specified line within the document");
  // A row past the end has no status to look up, so the menu keeps the general items only. With
  // 120 rows, the last valid row is 119, and row 120 stops here.
  if (nLine >= GetNumberOfLines())
    return true;
  const bool bRight = IsRightPane(pszCtrlName);
  const VWX::TLineStatus eStatus = GetLineStatus(nLine, bRight);
  // A range test on the enumeration: it depends on the declared order of the statuses, and a new
  // one placed between these two would get the side items as well.
  if (eStatus >= VWX::eLineLeftOnly && eStatus <= VWX::eLineMissing)
  {
    for (const TMenuItem& tItem : SIDE_ITEMS)
    {
      if (tItem.nId == 0)
        menu.AppendSeparator();
      else
        menu.Append(tItem.nId, tItem.pszLabel, tItem.pszHelp);
    }
  }
  else if (eStatus == VWX::eLineModifiedMerge)
  {
    menu.AppendSeparator();
    // The pane clicked in picks the side: the right pane offers file 2, the left one file 1. Both
    // ids arrive at OnSelect like the longer menu's.
    menu.Append(bRight ? ID_SELECT_FILE2 : ID_SELECT_FILE1, L"Insert this change",
                L"Insert this change into the merge file");
    menu.Append(ID_SELECT_BASE, L"Insert the base change", L"Insert the base change into the merge file");
  }
  return true;
}

// ---- Events -------------------------------------------------------------------------------

void CMergeCtrl::OnScrollWin(wxScrollWinEvent& event)
{
  DoScroll(event);
}

void CMergeCtrl::OnCloseEvt(wxCloseEvent& event)
{
  CDiffTextCtrlParent::OnClose();
  // Lets the event travel on to further handlers once the base part has done its closing work;
  // without this it would count as fully handled here.
  event.Skip();
}

void CMergeCtrl::OnFindEvt(wxFindDialogEvent& event)
{
  const int nFlags = event.GetFlags();
  // Serves both the first search and the repeated one. The flags are a bit mask, so each is tested
  // by itself: wxFR_DOWN with wxFR_MATCHCASE gives true for both arguments. The whole-word flag is
  // not passed on.
  Find(event.GetFindString(), (nFlags & wxFR_DOWN) != 0, (nFlags & wxFR_MATCHCASE) != 0);
}

void CMergeCtrl::OnSelect(wxCommandEvent& event)
{
  // With no merge data or no selected row, TakeSelected finds no chunk and changes nothing.
  TakeSelected(TakeOf(event.GetId()));
}

void CMergeCtrl::OnAcceptFile(wxCommandEvent& event)
{
  // Takes one side for each chunk that is not unchanged, whatever is selected and without a
  // question first.
  AcceptFile(event.GetId() == ID_ACCEPT_FILE2);
}

void CMergeCtrl::OnNextChanges(wxCommandEvent& /*event*/)
{
  // The search starts from the last selected row and the backward one from the first. With rows 10
  // to 12 selected, next looks on from 12 and previous back from 10, so the current run is not
  // found again.
  ShowNextChanges();
}

void CMergeCtrl::OnPrevChanges(wxCommandEvent& /*event*/)
{
  ShowPrevChanges();
}

void CMergeCtrl::OnNextConflict(wxCommandEvent& /*event*/)
{
  ShowNextConflict();
}

void CMergeCtrl::OnPrevConflict(wxCommandEvent& /*event*/)
{
  ShowPrevConflict();
}

void CMergeCtrl::OnViewOriginal(wxCommandEvent& /*event*/)
{
  VWX::CDiff* pOriginal = GetOrigDiffWnd();
  // The host may have closed the original's window, and the first selected row means something
  // only while there is a selection; both are checked before scrolling.
  if (pOriginal != nullptr && HasSelection())
    pOriginal->EnsureLinesVisible(FirstSelected(), 1);
}

void CMergeCtrl::OnSave(wxCommandEvent& /*event*/)
{
  SaveFile();
}

void CMergeCtrl::OnUndo(wxCommandEvent& /*event*/)
{
  // Undo, redo, cut and paste go to the result pane wherever the focus is, as it is the pane that
  // is edited.
  m_pMergeCtrl->Undo();
}

void CMergeCtrl::OnRedo(wxCommandEvent& /*event*/)
{
  m_pMergeCtrl->Redo();
}

void CMergeCtrl::OnCut(wxCommandEvent& /*event*/)
{
  m_pMergeCtrl->Cut();
}

void CMergeCtrl::OnCopy(wxCommandEvent& /*event*/)
{
  // Copy serves all three panes, so the focus decides: the result pane copies its own selection,
  // and otherwise the side panes' copy runs.
  if (wxWindow::FindFocus() == m_pMergeCtrl)
    m_pMergeCtrl->Copy();
  else
    DoCopy();
}

void CMergeCtrl::OnPaste(wxCommandEvent& /*event*/)
{
  m_pMergeCtrl->Paste();
}

void CMergeCtrl::OnFind(wxCommandEvent& /*event*/)
{
  DoFind();
}

void CMergeCtrl::OnFindNext(wxCommandEvent& /*event*/)
{
  DoFindNext();
}

void CMergeCtrl::OnFindPrevious(wxCommandEvent& /*event*/)
{
  DoFindPrevious();
}

void CMergeCtrl::OnGotoLine(wxCommandEvent& /*event*/)
{
  DoGotoLine();
}

void CMergeCtrl::OnDecreaseTextSize(wxCommandEvent& /*event*/)
{
  // Tested again here because a command can arrive before the idle-time update has disabled its
  // tool.
  if (!CanDecreaseFontSize())
    return;
  DoDecreaseFontSize();
  UpdateMergeTextCtrlSettings();
}

void CMergeCtrl::OnIncreaseTextSize(wxCommandEvent& /*event*/)
{
  if (!CanIncreaseFontSize())
    return;
  DoIncreaseFontSize();
  UpdateMergeTextCtrlSettings();
}

void CMergeCtrl::OnShowLineNos(wxCommandEvent& event)
{
  // The checked state is applied to the side panes and the result pane together, so the three
  // agree.
  ShowLineNumbersIn(m_pLeftCtrl, m_pRightCtrl, event.IsChecked());
  m_pMergeCtrl->SetShowLineNos(event.IsChecked());
}

void CMergeCtrl::OnViewFileHeaders(wxCommandEvent& /*event*/)
{
  // Flips the stored flag without reading the event's checked state, so each command changes the
  // view, and the layout must follow for it to show.
  m_bViewHeaders = !m_bViewHeaders;
  LayoutControls();
}

void CMergeCtrl::OnViewSummary(wxCommandEvent& /*event*/)
{
  m_bViewSummary = !m_bViewSummary;
  LayoutControls();
}

void CMergeCtrl::OnRecompare(wxCommandEvent& /*event*/)
{
  // Without merge data the question is not even asked, and an answer other than yes leaves the
  // manual changes alone.
  if (m_pMergeData == nullptr || Ask(this, RECOMPARE, wxYES_NO | wxICON_QUESTION) != wxID_YES)
    return;
  GenerateDiffs(true);
  UpdateTextCtrls();
  UpdateMergeTextCtrlSettings();
}

void CMergeCtrl::OnOptions(wxCommandEvent& /*event*/)
{
  VRO::TMIMEAppFilter filter;
  if (!FindFileType(filter))
  {
    wxString strText(NO_FILE_TYPE);
    // Only the first placeholder is replaced, as plain text: type 'abc' gives "filter for 'abc'",
    // and a percent sign in a type name has no special meaning.
    strText.Replace(L"%s", m_tFileType.Type, false);
    VWX::CApplication* pApp = VWX::CApplication::GetInstance();
    if (pApp != nullptr)
      pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, this, VCM::CString(), VCM::CString());
    return;
  }
  // Both settings are kept before InitialiseOptions runs, to be compared with the values in force
  // after it.
  const bool bIgnoreWhitespace = m_bIgnoreWhitespace;
  const bool bIgnoreCase = m_bIgnoreCase;
  VWX::CMergeOptions tSheet(this, filter);
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  InitialiseOptions();
  // The tests run from left to right, so the question comes up only if there is data and a
  // comparison setting changed. Turning on ignoring case asks; changing just a font goes straight
  // on to the lines below.
  if (m_pMergeData != nullptr && (m_bIgnoreWhitespace != bIgnoreWhitespace || m_bIgnoreCase != bIgnoreCase) &&
      Ask(this, APPLY_OPTIONS, wxYES_NO | wxICON_QUESTION) == wxID_YES)
    GenerateDiffs(true);
  // Reached whether or not the files were compared again, so the new look applies even when the
  // answer was no.
  InitialiseFonts();
  InitialiseColours();
  SetResultStyles();
  OnFontSizeChanged();
  AdjustScrollbars();
  UpdateTextCtrls();
  SetResultStyles();
  UpdateMergeTextCtrlSettings();
}

// ---- Update-UI ----------------------------------------------------------------------------

void CMergeCtrl::OnUpdateAlways(wxUpdateUIEvent& event)
{
  // For commands that stay enabled whatever the state; a select command, for one, does nothing
  // when no chunk is selected.
  event.Enable(true);
}

void CMergeCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
  event.Enable(m_pMergeCtrl->CanUndo());
}

void CMergeCtrl::OnUpdateNextChanges(wxUpdateUIEvent& event)
{
  // Runs the same search from the same row as ShowNextChanges, so the tool is enabled exactly when
  // the step would find a run.
  event.Enable(HasNextChanges());
}

void CMergeCtrl::OnUpdatePrevChanges(wxUpdateUIEvent& event)
{
  event.Enable(HasPrevChanges());
}

void CMergeCtrl::OnUpdateNextConflict(wxUpdateUIEvent& event)
{
  event.Enable(HasNextConflict());
}

void CMergeCtrl::OnUpdatePrevConflict(wxUpdateUIEvent& event)
{
  event.Enable(HasPrevConflict());
}

void CMergeCtrl::OnUpdateViewOriginal(wxUpdateUIEvent& event)
{
  // Looks only for the window; whether a row is selected is checked when the command runs.
  event.Enable(GetOrigDiffWnd() != nullptr);
}

void CMergeCtrl::OnUpdateFindNext(wxUpdateUIEvent& event)
{
  event.Enable(CanFindNext());
}

void CMergeCtrl::OnUpdateFindPrevious(wxUpdateUIEvent& event)
{
  event.Enable(CanFindPrevious());
}

void CMergeCtrl::OnUpdateDecreaseTextSize(wxUpdateUIEvent& event)
{
  event.Enable(CanDecreaseFontSize());
}

void CMergeCtrl::OnUpdateIncreaseTextSize(wxUpdateUIEvent& event)
{
  event.Enable(CanIncreaseFontSize());
}

} // namespace VWM
} // namespace KOLVEX
