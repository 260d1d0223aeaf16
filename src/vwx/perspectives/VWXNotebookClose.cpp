// Closing and floating the notebook's tabs, the tab menu, and pages leaving
// the notebook.

#include "VWXNotebook.h"

#include "VWXFloatingFrame.h"
#include "VWXWndDetail.h"

#include <wx/menu.h>
#include <wx/weakref.h>

namespace KOLVEX {
namespace VWX {

// The window's own Close answers false for a window without a close
// handler, which would make a list view's tab impossible to close.
bool CNotebook::AskToClose(wxWindow* pWindow, bool bForce)
{
  if (pWindow == nullptr)
    return true;
  wxCloseEvent event(wxEVT_CLOSE_WINDOW, pWindow->GetId());
  event.SetEventObject(pWindow);
  event.SetCanVeto(!bForce);
  pWindow->HandleWindowEvent(event);
  return !(event.CanVeto() && event.GetVeto());
}

// A window may destroy itself while asked; it has then left through
// RemoveChild, record and tab.
bool CNotebook::DoPageClose(int nIndex)
{
  wxWindow* pPage = nIndex >= 0 && nIndex < static_cast<int>(GetPageCount()) ? GetPage(nIndex) : nullptr;
  if (pPage == nullptr)
    return true;
  wxWeakRef<wxWindow> page(pPage);
  if (!AskToClose(pPage, false))
    return false;
  TPageInfo info;
  if (page && GetPageInfo(page, info))
  {
    if (info.m_pWndDetail != nullptr)
      info.m_pWndDetail->OnNavigateAway(false);
    if (page)
    {
      page->Hide();
      RemovePageInfo(page);
    }
  }
  return true;
}

void CNotebook::CloseSelectedTab()
{
  const int nSelected = GetSelection();
  if (nSelected == wxNOT_FOUND)
    return;
  wxWindow* pPage = GetPage(nSelected);
  if (!DoPageClose(nSelected))
    return;
  const int nIndex = GetPageIndex(pPage);
  if (nIndex != wxNOT_FOUND)
    RemovePage(nIndex);
}

bool CNotebook::CloseAllTabs(int nKeep)
{
  bool bAll = true;
  for (int i = static_cast<int>(GetPageCount()) - 1; i >= 0; --i)
  {
    if (i == nKeep || i >= static_cast<int>(GetPageCount()))
      continue;
    wxWindow* pPage = GetPage(i);
    if (!DoPageClose(i))
    {
      bAll = false;
      continue;
    }
    const int nIndex = GetPageIndex(pPage);
    if (nIndex != wxNOT_FOUND)
      RemovePage(nIndex);
  }
  return bAll;
}

// Pages that agree stay: the perspective's window goes with them.
void CNotebook::HandleClose(wxCloseEvent& event)
{
  m_bClosing = true;
  for (size_t i = 0; i < GetPageCount(); ++i)
  {
    wxWindow* pPage = GetPage(i);
    if (!AskToClose(pPage, !event.CanVeto()) && event.CanVeto())
    {
      event.Veto();
      const int nIndex = GetPageIndex(pPage);
      if (nIndex != wxNOT_FOUND)
        SetSelection(nIndex);
    }
  }
  m_bClosing = false;
}

// Moving the window into the frame makes the notebook drop its tab.
void CNotebook::FloatSelectedTab()
{
  const int nSelected = GetSelection();
  if (nSelected == wxNOT_FOUND)
    return;
  wxWindow* pPage = GetPage(nSelected);
  TPageInfo info;
  if (!GetPageInfo(pPage, info))
    return;
  const VCM::CString strCaption(GetPageText(nSelected));
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  pFrame->OpenRawWindow(pPage, strCaption, info.m_pWndDetail, info.m_tNode);
}

// A child being destroyed is a window base only by now: it is found by
// address and its record by the id it still holds.
void CNotebook::RemoveChild(wxWindowBase* pChild)
{
  for (size_t i = 0; pChild != nullptr && i < GetPageCount(); ++i)
  {
    if (static_cast<wxWindowBase*>(GetPage(i)) == pChild)
    {
      m_mapPageInfo.RemoveAt(pChild->GetId());
      RemovePage(i);
      break;
    }
  }
  CNotebookBase::RemoveChild(pChild);
}

// ---- Events -----------------------------------------------------------------------------

// A window that destroyed itself while asked has left already: the
// notebook must not delete it again.
void CNotebook::OnPageClose(wxAuiNotebookEvent& event)
{
  const int nIndex = event.GetSelection();
  wxWeakRef<wxWindow> page(nIndex >= 0 && nIndex < static_cast<int>(GetPageCount()) ? GetPage(nIndex) : nullptr);
  if (!DoPageClose(nIndex) || (page.get() == nullptr && nIndex != wxNOT_FOUND))
    event.Veto();
}

void CNotebook::OnTabMenuClose(wxCommandEvent&)
{
  CloseSelectedTab();
}

void CNotebook::OnTabMenuCloseAll(wxCommandEvent&)
{
  CloseAllTabs(GetSelection());
}

void CNotebook::OnTabMenuFloat(wxCommandEvent&)
{
  FloatSelectedTab();
}

void CNotebook::OnUpdateTrue(wxUpdateUIEvent& event)
{
  event.Enable(true);
}

void CNotebook::OnUpdateTabMenuCloseAll(wxUpdateUIEvent& event)
{
  event.Enable(GetPageCount() > 1);
}

// The menu's commands act on the selected tab: the clicked one.
void CNotebook::OnTabRightUp(wxAuiNotebookEvent& event)
{
  const int nClicked = event.GetSelection();
  if (nClicked != wxNOT_FOUND && nClicked != GetSelection())
    SetSelection(nClicked);
  PopupTabMenu();
}

void CNotebook::PopupTabMenu()
{
  PopupMenu(m_pTabMenu);
}

} // namespace VWX
} // namespace KOLVEX
