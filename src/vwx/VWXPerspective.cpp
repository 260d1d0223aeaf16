/*
 * Keeps what perspectives share: the list of detail windows inside one, the pool of tree-list view
 * ids, and default handlers that do little or nothing until a derived class overrides them.
 * Freezing, thawing and refreshing walk the window list in order of registration and pass the call
 * on. The list holds plain pointers and owns no window, so a window has to be unregistered before
 * it goes away.
 */
#include "VWXPerspective.h"

#include "VWXFrame.h"
#include "VWXTreeListView.h"

#include <wx/event.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool Bit(unsigned int nFlags, int nBit)
{
  return (nFlags & (1u << nBit)) != 0;
}

} // namespace

// The base gets an empty perspective handle, because a perspective lies inside no other.
CPerspective::CPerspective(TPspType nType, unsigned int nCreationFlags, unsigned int nToolBarBtnID)
  : IWndDetail(CPerspectivePtr(), WND_TYPE_PERSPECTIVE, false), m_nType(nType), m_nCreationFlags(nCreationFlags),
    m_nToolBarBtnID(nToolBarBtnID), m_bInitialised(false), m_aWindows(0)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->RegisterPerspective(CPerspectivePtr(this));
}

CPerspective::~CPerspective()
{
  // Windows that outlive their perspective must not reach back into it.
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->ForgetPerspective();
  m_aWindows.RemoveAll(true);
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->UnregisterPerspective(CPerspectivePtr(this), false);
}

void CPerspective::InitializeIfNecessary()
{
  if (m_bInitialised)
    return;
  // Set before Populate, so that a call coming back here from inside it returns at once instead of
  // populating twice.
  m_bInitialised = true;
  Populate();
}

void CPerspective::ReleaseTreeListView(CTreeListView* pView)
{
  // The pool holds window ids, not pointers, and a view handed back twice is listed once.
  if (pView != nullptr && !m_anTreeListViewPool.Find(pView->GetId()))
    m_anTreeListViewPool.Add(pView->GetId());
}

void CPerspective::FreezeDisplayWindow()
{
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->FreezeWnd();
}

void CPerspective::ThawDisplayWindow(bool bRepopulate)
{
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->ThawWnd(bRepopulate);
}

void CPerspective::PopulateWindowsMenu(wxMenu*, VCM::CString&) {}

void CPerspective::ProcessWindowsMenu(int) {}

void CPerspective::RefreshNodeWindows(CNodePtr node, bool bFlag)
{
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->Refresh(node, bFlag);
}

bool CPerspective::HandleCmd(int)
{
  return false;
}

void CPerspective::HandleUpdateUI(wxUpdateUIEvent& event)
{
  // Commands count as unavailable until a derived perspective enables them.
  event.Enable(false);
}

void CPerspective::HandleClose(wxCloseEvent&) {}

void CPerspective::RegisterNodeWindow(IWndDetail* pWindow)
{
  if (pWindow != nullptr && !m_aWindows.Find(pWindow))
    m_aWindows.Add(pWindow);
}

void CPerspective::UnregisterNodeWindow(IWndDetail* pWindow)
{
  // A window that was never registered, or is already gone from the list, is ignored.
  const int nIndex = m_aWindows.FindIdx(pWindow);
  if (nIndex >= 0)
    m_aWindows.RemoveAt(nIndex, 1);
}

// Each kind has its own rule over the flag bits. With only bit 20 set (0x100000) the projects are
// offered and the repository is not; with bit 27 set as well, both are. Reports and merging need
// their bit on a recent server only, an older one offers them whatever the flags say.
bool CPerspective::IsPSPShown(const TPspType& nType, const unsigned int& nFlags, bool bRecentServer)
{
  switch (nType)
  {
  case PSP_ISSUES:
    return Bit(nFlags, 1);
  case PSP_REPORTS:
    return !bRecentServer || Bit(nFlags, 22);
  case PSP_REPOSITORY:
    return !(Bit(nFlags, 20) && !Bit(nFlags, 27));
  case PSP_ADMINISTRATION:
    return !Bit(nFlags, 25);
  case PSP_MERGING:
    return !bRecentServer || Bit(nFlags, 19);
  case PSP_PROJECTS:
    return Bit(nFlags, 20);
  case PSP_MY_TASKS:
    return Bit(nFlags, 26);
  // Kinds without a rule of their own are offered everywhere.
  default:
    return true;
  }
}

} // namespace VWX
} // namespace KOLVEX
