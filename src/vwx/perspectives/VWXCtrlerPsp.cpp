/*
 * Builds a splitter with the controller on the left and a detail panel on the right, then sends
 * windows and commands to that panel. RefreshWnd makes the parts, and a window can be put in the
 * panel only after that. The shown detail is held as a plain pointer beside a weak reference to
 * its window, and the pointer counts only while that window lives. Commands and update events
 * share one routing flag across these perspectives.
 */
#include "VWXCtrlerPsp.h"

#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXPspCtrler.h"
#include "VWXPspRouting.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace KOLVEX {
namespace VWX {

namespace {

// One for every controller perspective: while any of them routes, a nested
// request to any of them is refused.
bool s_bRouting = false;

} // namespace

CCtrlerPsp::CCtrlerPsp(TPspType nType, const VCM::CString& strName, EImageId nImage, unsigned int nOptionFlags)
  : CPerspective(nType, strName, nImage, nOptionFlags), m_pCtrler(nullptr), m_bSashPlaced(false),
    m_pCurrentDetail(nullptr)
{
}

CPspCtrler* CCtrlerPsp::CreateCtrler(wxWindow*)
{
  return nullptr;
}

void CCtrlerPsp::Populate()
{
  CPerspective::Populate();
  if (m_pCtrler != nullptr)
    m_pCtrler->Populate();
}

// ---- The window -----------------------------------------------------------------------------

void CCtrlerPsp::RefreshWnd()
{
  CPerspective::RefreshWnd();
  wxWindow* pHost = GetWxWnd();
  if (pHost == nullptr)
    return;
  if (wxWindow* pContainer = GetContainerPanel())
    pContainer->Hide();
  // The weak references turn null when their windows are destroyed, so a later call makes the
  // missing parts again and otherwise reuses them.
  if (m_pSplitter == nullptr)
    m_pSplitter = new wxSplitterWindow(pHost, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, L"splitter");
  if (m_pDetailPanel == nullptr)
    BuildDetailPanel();
  wxSizer* pSizer = pHost->GetSizer();
  // Clearing without deleting keeps the child windows alive; the splitter is added again below.
  if (pSizer != nullptr)
    pSizer->Clear(false);
  else
    pSizer = new wxBoxSizer(wxVERTICAL);
  SplitOnce();
  pSizer->Add(m_pSplitter, 1, wxEXPAND, 0);
  pHost->SetSizer(pSizer, false);
  pHost->Layout();
}

void CCtrlerPsp::BuildDetailPanel()
{
  wxPanel* pPanel = new wxPanel(m_pSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE);
  pPanel->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_pDetailPanel = pPanel;
  // The controller is made once, with the splitter as parent, since both panes must be the
  // splitter's children.
  if (m_pCtrler == nullptr)
    m_pCtrler = CreateCtrler(m_pSplitter);
}

// Without a controller the detail panel fills the splitter alone.
void CCtrlerPsp::SplitOnce()
{
  wxWindow* pCtrlerWnd = m_pCtrler != nullptr ? m_pCtrler->GetWxWnd() : nullptr;
  if (pCtrlerWnd != nullptr && !m_pSplitter->IsSplit())
    m_pSplitter->SplitVertically(pCtrlerWnd, m_pDetailPanel);
  else if (pCtrlerWnd == nullptr && m_pSplitter->GetWindow1() == nullptr)
    m_pSplitter->Initialize(m_pDetailPanel);
  // A minimum above zero keeps the user from dragging a pane shut, which would unsplit the window.
  m_pSplitter->SetMinimumPaneSize(20);
}

wxWindow* CCtrlerPsp::GetContainingWnd()
{
  if (m_pDetailPanel != nullptr && m_pDetailPanel->IsShown())
    return m_pDetailPanel;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

void CCtrlerPsp::NtfPspChange()
{
  CPerspective::NtfPspChange();
  // The first sash position is set once, so a later switch to the perspective leaves the user's
  // own position alone. Without a splitter the flag stays unset and a later call tries again.
  if (m_bSashPlaced || m_pSplitter == nullptr)
    return;
  m_pSplitter->SetSashPosition(FIRST_SASH);
  m_bSashPlaced = true;
}

// ---- Opening --------------------------------------------------------------------------------

void CCtrlerPsp::OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags)
{
  if (!node)
    return;
  switch (nMode)
  {
  // The new frame gets the default mode, so it is not asked for yet another frame.
  case WND_LAUNCH_NEW_FRAME:
    (new CFloatingFrame(false))->OpenWindow(node, WND_LAUNCH_DEFAULT, nFlags);
    break;
  case WND_LAUNCH_DEFAULT:
  case WND_LAUNCH_NEW_TAB:
  case WND_LAUNCH_NEW_SELECTED_TAB:
  case WND_LAUNCH_CURRENT_TAB:
    OpenWndDetail(node->GetDisplayWnd(CPerspectivePtr(this), GetCurrentDetail(), nFlags));
    break;
  default:
    break;
  }
}

// The node window it replaces goes; a plain window only leaves the sizer.
void CCtrlerPsp::OpenWndDetail(IWndDetail* pWindow)
{
  wxSizer* pSizer = m_pDetailPanel != nullptr ? m_pDetailPanel->GetSizer() : nullptr;
  wxWindow* pWnd = pWindow != nullptr ? pWindow->GetWxWnd() : nullptr;
  if (pSizer == nullptr || pWnd == nullptr)
    return;
  pSizer->Clear(false);
  // Both are read before the members change. A previous detail is non-null only while its window
  // lives, so the Destroy below never meets a null window.
  IWndDetail* pPrevious = GetCurrentDetail();
  wxWindow* pPreviousWnd = m_pCurrentWnd;
  m_pCurrentDetail = pWindow;
  m_pCurrentWnd = pWnd;
  // Showing the same detail or window again must not destroy it.
  if (pPrevious != nullptr && pPrevious != pWindow && pPreviousWnd != pWnd)
    pPreviousWnd->Destroy();
  pSizer->Add(pWnd, 1, wxEXPAND, 0);
  pWnd->Show(true);
  pWindow->PopulateIfNecessary(true);
  m_pDetailPanel->Layout();
}

void CCtrlerPsp::OpenWndDetail(VRO::COptionsConfig::TFloatingWnd, IWndDetail* pWindow, const VCM::CString&,
                               const VCM::CString&, EImageId)
{
  OpenWndDetail(pWindow);
}

// Whatever the panel held goes, the window itself excepted.
void CCtrlerPsp::OpenRawWnd(VRO::COptionsConfig::TFloatingWnd, wxWindow* pWindow, const VCM::CString&,
                            const VCM::CString&, EImageId)
{
  wxSizer* pSizer = m_pDetailPanel != nullptr ? m_pDetailPanel->GetSizer() : nullptr;
  if (pSizer == nullptr || pWindow == nullptr)
    return;
  // Clear(true) destroys the windows the sizer holds, so this one is taken out first in case it is
  // already there.
  pSizer->Detach(pWindow);
  pSizer->Clear(true);
  m_pCurrentDetail = nullptr;
  m_pCurrentWnd = nullptr;
  pSizer->Add(pWindow, 1, wxEXPAND, 0);
}

// ---- Routing --------------------------------------------------------------------------------

// The shown node window after the perspective's own handling.
bool CCtrlerPsp::HandleCmd(int nCommand)
{
  return CPspRouting::RouteCmd(s_bRouting, *this, nCommand, m_pCurrentWnd);
}

void CCtrlerPsp::HandleUpdateUI(wxUpdateUIEvent& event)
{
  CPspRouting::RouteUpdateUI(s_bRouting, *this, event, m_pCurrentWnd);
}

} // namespace VWX
} // namespace KOLVEX
