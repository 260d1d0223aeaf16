// The annotate window's commands: its event table, the tools it puts on
// the annotate toolbar, the pane's context menu and the dialog toggles.

#include "VWAAnnotateWnd.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWAChange.h"
#include "VWAChangesetDlg.h"
#include "VWALegendDlg.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameBase.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXTextCtrl.h"

#include <wx/choice.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWA {

namespace {

// The frame's node commands the pane's context menu carries: New, Open,
// Open in New Tab and Open in New Window mean nothing here.
const int ID_NEW = 20118;
// These three ids and ID_NEW lie inside the routed range below, so each needs an event table entry
// of its own.
const int ID_OPEN = 20126;
const int ID_OPEN_NEW_TAB = 20127;
const int ID_OPEN_NEW_WINDOW = 20128;
// The range covers 20118 and 20126 to 20128 as well. wxWidgets takes the first matching table
// entry that does not skip, so the four single entries must stand before the range: 20127 then
// comes out disabled and 20130 enabled. Listed after the range, the four would be enabled too.
const int ID_ROUTED_FIRST = 20000;
const int ID_ROUTED_LAST = 20393;

// One slot of the toolbar; the slots appear in the order of TOOLS. In a separator row the image
// and the texts are only filler, since the loop tests the command first.
struct TTool
{
  int nCommand; // 0: a separator
  VWX::ETBImageId nImage;
  // Both texts point at string literals, so nothing here is owned or freed.
  const wchar_t* pszToolTip;
  const wchar_t* pszHelp;
};

// The help texts are the ones users have always seen, spelling included.
const TTool TOOLS[] = {
  {CAnnotateWnd::ID_FIND, VWX::TBIMG_FIND, L"Find... (Ctrl+F)", L"Launch the Find dialog"},
  {CAnnotateWnd::ID_FIND_NEXT, VWX::TBIMG_FIND_NEXT, L"Find Next (F3)",
   L"Find the next occurance of the specified text"},
  {CAnnotateWnd::ID_FIND_PREVIOUS, VWX::TBIMG_FIND_PREVIOUS, L"Find Previous(Shift+F3)",
   L"Find the previous occurance of the specified text"},
  {0, VWX::TBIMG_FIND, nullptr, nullptr},
  {CAnnotateWnd::ID_INCREASE_TEXT_SIZE, VWX::TBIMG_INCREASE_TEXT_SIZE, L"Increase text size",
   L"Increases the text size"},
  {CAnnotateWnd::ID_DECREASE_TEXT_SIZE, VWX::TBIMG_DECREASE_TEXT_SIZE, L"Decrease text size",
   L"Decreases the text size"},
  {CAnnotateWnd::ID_SHOW_LINE_NUMBERS, VWX::TBIMG_LINE_NUMBERS, L"Show/Hide line numbers",
   L"Toggles whether the numbers for each line should be displayed down the left margin"},
  {0, VWX::TBIMG_FIND, nullptr, nullptr},
  {CAnnotateWnd::ID_SHOW_CHANGESET, VWX::TBIMG_CHANGESET_INFO, L"Show/Hide Changeset Information",
   L"Toggles whether to show the changeset information or not "},
  {0, VWX::TBIMG_FIND, nullptr, nullptr},
  {CAnnotateWnd::ID_SHOW_LEGEND, VWX::TBIMG_LEGEND, L"Show/Hide the Legend",
   L"Toggles whether to show the legend or not "},
  {0, VWX::TBIMG_FIND, nullptr, nullptr},
};

// A name's position is both its index in the selector and the value stored for the view: a stored
// 1 brings back "Changes by User". A name put in between would change what the stored values mean.
const wchar_t* const VIEWS[] = {L"Changes by Time", L"Changes by User", L"Changes by Stream", L"Recent Changes"};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CAnnotateWnd, wxPanel)
  EVT_SIZE(CAnnotateWnd::OnSize)
  EVT_SCROLLWIN(CAnnotateWnd::OnScroll)
  EVT_MENU(CAnnotateWnd::ID_SHOW_LINE_NUMBERS, CAnnotateWnd::OnShowLineNos)
  EVT_MENU(CAnnotateWnd::ID_FIND, CAnnotateWnd::OnFind)
  EVT_MENU(CAnnotateWnd::ID_FIND_NEXT, CAnnotateWnd::OnFindNext)
  EVT_MENU(CAnnotateWnd::ID_FIND_PREVIOUS, CAnnotateWnd::OnFindPrevious)
  EVT_MENU(CAnnotateWnd::ID_COPY, CAnnotateWnd::OnCopy)
  EVT_MENU(CAnnotateWnd::ID_DECREASE_TEXT_SIZE, CAnnotateWnd::OnDecreaseFontSize)
  EVT_MENU(CAnnotateWnd::ID_INCREASE_TEXT_SIZE, CAnnotateWnd::OnIncreaseFontSize)
  EVT_MENU(CAnnotateWnd::ID_GOTO_LINE, CAnnotateWnd::OnGotoLine)
  EVT_MENU(CAnnotateWnd::ID_SHOW_CHANGESET, CAnnotateWnd::OnDisplayChangeset)
  EVT_MENU(CAnnotateWnd::ID_SHOW_LEGEND, CAnnotateWnd::OnDisplayLegend)
  EVT_MENU(CAnnotateWnd::ID_LAUNCH_CHANGESET, CAnnotateWnd::OnLaunchChangesetDlg)
  EVT_UPDATE_UI(CAnnotateWnd::ID_FIND_NEXT, CAnnotateWnd::OnUpdateFindNext)
  EVT_UPDATE_UI(CAnnotateWnd::ID_FIND_PREVIOUS, CAnnotateWnd::OnUpdateFindPrev)
  EVT_UPDATE_UI(CAnnotateWnd::ID_DECREASE_TEXT_SIZE, CAnnotateWnd::OnUpdateDecreaseFontSize)
  EVT_UPDATE_UI(CAnnotateWnd::ID_INCREASE_TEXT_SIZE, CAnnotateWnd::OnUpdateIncreaseFontSize)
  EVT_UPDATE_UI(CAnnotateWnd::ID_LAUNCH_CHANGESET, CAnnotateWnd::OnUpdateLaunchChangesetDlg)
  EVT_UPDATE_UI(ID_NEW, CAnnotateWnd::OnUpdateFalse)
  EVT_UPDATE_UI(ID_OPEN, CAnnotateWnd::OnUpdateFalse)
  EVT_UPDATE_UI(ID_OPEN_NEW_TAB, CAnnotateWnd::OnUpdateFalse)
  EVT_UPDATE_UI(ID_OPEN_NEW_WINDOW, CAnnotateWnd::OnUpdateFalse)
  EVT_UPDATE_UI_RANGE(ID_ROUTED_FIRST, ID_ROUTED_LAST, CAnnotateWnd::OnUpdateTrue)
  EVT_FIND(wxID_ANY, CAnnotateWnd::OnFindEvt)
wxEND_EVENT_TABLE()
// clang-format on

void CAnnotateWnd::AppendToolbarTools(wxToolBar* pToolbar, bool bBigImages, bool /*bUnused*/)
{
  // With no toolbar nothing is made, and m_pViewSelector keeps the value it had.
  if (pToolbar == nullptr)
    return;
  // Set before the first tool is added, as wxToolBar expects. bSmall below picks bitmaps of the
  // matching size.
  pToolbar->SetToolBitmapSize(bBigImages ? wxSize(24, 24) : wxSize(16, 16));
  // The frame supplies the bitmaps. Without one the loop still adds the separators but skips the
  // buttons, and the view selector is added all the same.
  VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
  const bool bSmall = !bBigImages;
  for (const TTool& tTool : TOOLS)
  {
    // Tested before the frame, because a separator needs no bitmap.
    if (tTool.nCommand == 0)
      pToolbar->AddSeparator();
    else if (pFrame == nullptr)
      continue;
    else if (tTool.nCommand == ID_SHOW_LINE_NUMBERS)
      pToolbar->AddCheckTool(
        tTool.nCommand, wxEmptyString,
        bSmall ? pFrame->GetToolbarBitmap(tTool.nImage) : pFrame->GetBigToolbarBitmap(tTool.nImage),
        bSmall ? pFrame->GetToolbarDisabledBitmap(tTool.nImage) : pFrame->GetBigToolbarDisabledBitmap(tTool.nImage),
        tTool.pszToolTip, tTool.pszHelp);
    else
      pFrame->AddTBTool(pToolbar, tTool.nCommand, bSmall, tTool.nImage, tTool.pszToolTip, tTool.pszHelp);
  }
  pToolbar->AddControl(new wxStaticText(pToolbar, wxID_ANY, L" Showing  "), wxEmptyString);
  wxArrayString aViews;
  for (const wchar_t* pszView : VIEWS)
    aViews.Add(pszView);
  // The toolbar is the selector's parent and deletes it; m_pViewSelector is only a borrowed
  // pointer.
  m_pViewSelector = new wxChoice(pToolbar, wxID_ANY, wxDefaultPosition, wxDefaultSize, aViews);
  // A stored value that names no view leaves the selector without a
  // selection; the time view then colours the rows.
  const long nView = ReadStoredView();
  // A stored 3 selects "Recent Changes", while 4 or -1 selects nothing. The range is tested on the
  // long, before the cast to int could cut a large value down to a valid index. SetSelection sends
  // no choice event, so no view change is triggered from here.
  m_pViewSelector->SetSelection(nView >= 0 && nView < static_cast<long>(WXSIZEOF(VIEWS)) ? static_cast<int>(nView)
                                                                                       : wxNOT_FOUND);
  pToolbar->AddControl(m_pViewSelector, wxEmptyString);
}

// The clicked line is ignored: the launch command goes by m_arrSelection instead. The items are
// appended after whatever the menu already holds.
bool CAnnotateWnd::PopulateContextMenu(wxMenu& menu, unsigned int /*nLine*/, const wchar_t* /*pszCtrlName*/)
{
  menu.Append(ID_SHOW_CHANGESET, L"Show Changeset Details", L"Display changeset information for this change");
  menu.Append(ID_LAUNCH_CHANGESET, L"Launch Changeset Dialog",
              L"Launch the changeset dialog associated with this change");
  return true;
}

// ---- Handlers -------------------------------------------------------------------------------

void CAnnotateWnd::OnSize(wxSizeEvent& event)
{
  const wxSize tSize = GetClientSize();
  // An event that leaves the client size as it was ends here, without a layout and without being
  // skipped.
  if (tSize.x == m_nLastWidth && tSize.y == m_nLastHeight)
    return;
  // Recorded before the layout runs, so that a size event raised by the layout with the same
  // client size stops at the test above.
  m_nLastWidth = tSize.x;
  m_nLastHeight = tSize.y;
  // The scrollbars come first, since one that appears or goes changes the client area the controls
  // have to fit.
  AdjustScrollbars();
  LayoutCtrls();
  Layout();
  event.Skip();
}

void CAnnotateWnd::OnScroll(wxScrollWinEvent& event)
{
  DoScroll(event);
}

void CAnnotateWnd::OnShowLineNos(wxCommandEvent& event)
{
  // Taken from the event instead of flipping the flag, so the flag follows the button. This is why
  // AppendToolbarTools adds this one as a check tool.
  m_bShowLineNumbers = event.IsChecked();
  // Refresh only schedules the repaint, so the flag has to be set before it.
  m_pTextCtrl->Refresh(true);
}

void CAnnotateWnd::OnFind(wxCommandEvent& /*event*/)
{
  DoFind();
}

void CAnnotateWnd::OnFindNext(wxCommandEvent& /*event*/)
{
  // Runs without asking CanFindNext here; that test only sets the enabled state, in
  // OnUpdateFindNext.
  DoFindNext();
}

void CAnnotateWnd::OnFindPrevious(wxCommandEvent& /*event*/)
{
  DoFindPrevious();
}

void CAnnotateWnd::OnCopy(wxCommandEvent& /*event*/)
{
  DoCopy();
}

void CAnnotateWnd::OnDecreaseFontSize(wxCommandEvent& /*event*/)
{
  // The same test greys the tool, but update events come in idle time, so a command can arrive
  // while the tool's state is out of date.
  if (CanDecreaseFontSize())
    DoDecreaseFontSize();
}

void CAnnotateWnd::OnIncreaseFontSize(wxCommandEvent& /*event*/)
{
  // Tested again for the same reason as in OnDecreaseFontSize.
  if (CanIncreaseFontSize())
    DoIncreaseFontSize();
}

void CAnnotateWnd::OnGotoLine(wxCommandEvent& /*event*/)
{
  DoGotoLine();
}

void CAnnotateWnd::OnDisplayChangeset(wxCommandEvent& /*event*/)
{
  // Made at the first toggle, and again after a close has destroyed the last one.
  if (m_pChangesetDlg == nullptr)
  {
    m_pChangesetDlg = new CChangesetDlg(this);
    // Without its resource the dialog has nothing to show.
    if (!m_pChangesetDlg->IsCreated())
    {
      CChangesetDlg* pFailed = m_pChangesetDlg;
      // Detached first, or the destructor would call back into this window in the middle of the
      // clean-up.
      pFailed->Detach();
      m_pChangesetDlg = nullptr;
      delete pFailed;
      return;
    }
    // A new dialog has empty labels, so it is filled before it is shown.
    UpdateChangesetDlg();
  }
  m_pChangesetDlg->Show(!m_pChangesetDlg->IsShown());
}

void CAnnotateWnd::OnDisplayLegend(wxCommandEvent& /*event*/)
{
  // Made at the first toggle; while the pointer stays set, later toggles only show or hide the
  // same dialog.
  if (m_pLegendDlg == nullptr)
    m_pLegendDlg = new CLegendDlg(this);
  m_pLegendDlg->Show(!m_pLegendDlg->IsShown());
}

// Each missing link of the way from the line to its changeset's window
// ends the command without a word: a line without a change (the local
// edits), a server gone offline, a changeset or stream it no longer has.
void CAnnotateWnd::OnLaunchChangesetDlg(wxCommandEvent& /*event*/)
{
  VWX::CStreamChangesetDlgNodePtr node = FirstSelectedChangesetNode();
  // The frame is made only once there is a node, so a failed lookup leaves no empty window behind.
  // No pointer to it is kept here.
  if (static_cast<VWX::CStreamChangesetDlgNode*>(node) != nullptr)
    (new VWX::CFloatingFrame(false))->OpenWindow(VWX::CNodePtr(node), VWX::WND_LAUNCH_DEFAULT, 0);
}

// Goes from the selected line's change number to the server's change, from there to its stream,
// and from the stream's node to the dialog node. The first step that fails returns a null pointer.
// Only the first entry of the selection counts: with lines of two changes selected, the other
// change is not opened.
VWX::CStreamChangesetDlgNodePtr CAnnotateWnd::FirstSelectedChangesetNode() const
{
  VRO::CReposViewProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  const TChange* pChange = m_arrSelection.GetCount() > 0 ? GetLineChange(m_arrSelection[0]) : nullptr;
  // The online view is asked for only when there is both a proxy and a change, so a line without a
  // change never gets as far as the server.
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr && pChange != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
    return VWX::CStreamChangesetDlgNodePtr();
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChange(pChange->nChangeID, 0, VCM::CString());
  VRO::TChange change;
  unsigned int nPosition = 0;
  // The enumeration is asked for a single change number, so its first entry is the answer. The
  // result is kept in bFound because the enumeration is released next.
  const bool bFound = changes.IsOk() && changes->GetFirst(change, nPosition);
  // Released before either of the returns below, so both ways out have let it go.
  if (changes.IsOk())
    changes->Release();
  VRO::CStreamEnum* pStreams = bFound ? view->GetStreamEnum() : nullptr;
  VRO::TStream stream;
  if (pStreams == nullptr || !pStreams->GetByID(change.nStreamID, stream))
    return VWX::CStreamChangesetDlgNodePtr();
  // m_pFactory needs no test here: without it there was no proxy, hence no view, and the method
  // has already returned.
  VWX::CStreamNodePtr streamNode = m_pFactory->GetStreamNode(stream);
  // A plain pointer out of streamNode, which stays in scope until the return has used it.
  VWX::CStreamNode* pStream = static_cast<VWX::CStreamNode*>(streamNode);
  VWX::CStreamNodeFactory* pStreamFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  return pStreamFactory != nullptr ? pStreamFactory->GetStreamChangesetDlgNode(change, VWX::CHANGESET_DLG_VIEW)
                                   : VWX::CStreamChangesetDlgNodePtr();
}

void CAnnotateWnd::OnUpdateLaunchChangesetDlg(wxUpdateUIEvent& event)
{
  // Looks only at local state, since update events come often. A line without a change therefore
  // still enables the command, which then does nothing.
  event.Enable(m_pFactory != nullptr && m_arrSelection.GetCount() > 0);
}

void CAnnotateWnd::OnUpdateFindNext(wxUpdateUIEvent& event)
{
  event.Enable(CanFindNext());
}

void CAnnotateWnd::OnUpdateFindPrev(wxUpdateUIEvent& event)
{
  event.Enable(CanFindPrevious());
}

void CAnnotateWnd::OnUpdateDecreaseFontSize(wxUpdateUIEvent& event)
{
  event.Enable(CanDecreaseFontSize());
}

void CAnnotateWnd::OnUpdateIncreaseFontSize(wxUpdateUIEvent& event)
{
  event.Enable(CanIncreaseFontSize());
}

void CAnnotateWnd::OnUpdateFalse(wxUpdateUIEvent& event)
{
  // Shared by the four node commands that mean nothing in this pane.
  event.Enable(false);
}

void CAnnotateWnd::OnUpdateTrue(wxUpdateUIEvent& event)
{
  // Sets the enabled state only; the event table has no menu entry for the range as a whole.
  event.Enable(true);
}

void CAnnotateWnd::OnFindEvt(wxFindDialogEvent& event)
{
  // The flags are a bit mask: 5 (wxFR_DOWN and wxFR_MATCHCASE) searches down and minds case, 4
  // searches up and minds case.
  const int nFlags = event.GetFlags();
  Find(event.GetFindString(), (nFlags & wxFR_DOWN) != 0, (nFlags & wxFR_MATCHCASE) != 0);
}

} // namespace VWA
} // namespace KOLVEX
