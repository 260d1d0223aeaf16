/*
 * Shows one detail window at a time in a container panel and keeps a list of the windows
 * registered with it, which refresh, freeze, thaw and the submit check walk through. Opening a
 * node asks it for a window, places that window in the panel in the previous one's stead, and
 * fills it last. RefreshWnd has to build the panel first, as a window offered before that is not
 * placed. m_pDisplayWnd ties these steps together: it tells which window to notify, replace or
 * forget.
 */
#include "VWXPerspective.h"

#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

CPerspective::CPerspective(TPspType nType, const VCM::CString& strName, EImageId nImage, unsigned int nOptionFlags)
  : IWndDetail(CPerspectivePtr(this), WND_TYPE_PERSPECTIVE, false), m_aWindows(0), m_nType(nType),
    m_strName(strName), m_nImage(nImage), m_pContainerPanel(nullptr), m_pDisplayWnd(nullptr),
    m_anListViewPool(0), m_anStreamTypeListViewPool(0), m_anStreamTypeChartViewPool(0), m_anTreeListViewPool(0),
    m_aHistory(0), m_nHistoryPos(0), m_nOptionFlags(nOptionFlags), m_bInitialised(false), m_bNavigating(false)
{
  // Constructors of derived classes have not run yet, so a virtual call made on the perspective
  // during registration reaches this class's version.
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->RegisterPerspective(CPerspectivePtr(this));
}

// The windows belong to their wx parents; those that outlive the
// perspective must not reach back into it.
CPerspective::~CPerspective()
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->UnregisterPerspective(CPerspectivePtr(this), false);
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->ForgetPerspective();
  m_aWindows.RemoveAll(true);
  m_pDisplayWnd = nullptr;
}

void CPerspective::InitializeIfNecessary()
{
  if (m_bInitialised)
    return;
  // Set before the call, so that an OnInitialize that comes back here does not start a second
  // time.
  m_bInitialised = true;
  OnInitialize();
}

// Every window is asked, so each can save what it holds; one refusal
// stops the submit.
bool CPerspective::OnPreSubmit()
{
  bool bGoOn = true;
  // The window's call stands left of the &&, so an earlier refusal does not skip it: answers of
  // true, false, true still ask all three and give false. With no windows the result is true.
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    bGoOn = m_aWindows[i]->OnPreSubmit() && bGoOn;
  return bGoOn;
}

void CPerspective::Populate()
{
  RefreshWnd();
}

// ---- Opening and showing ---------------------------------------------------------

void CPerspective::OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags)
{
  if (!node)
    return;
  // Handled before the shown window is told anything, because that window stays where it is.
  if (nMode == WND_LAUNCH_NEW_FRAME)
  {
    CFloatingFrame* pFrame = new CFloatingFrame(false);
    pFrame->OpenWindow(node, WND_LAUNCH_DEFAULT, nFlags);
    return;
  }
  // The range test relies on the order of the enumerators. The modes inside it are treated alike,
  // as there are no tabs here.
  if (nMode < WND_LAUNCH_DEFAULT || nMode > WND_LAUNCH_CURRENT_TAB)
    return;
  if (m_pDisplayWnd != nullptr)
    m_pDisplayWnd->OnNavigateAway(false);
  // The node is given the current window and may answer with the same one; OpenRawWnd then leaves
  // it in place.
  IWndDetail* pWindow = node->GetDisplayWnd(CPerspectivePtr(this), m_pDisplayWnd, nFlags);
  if (pWindow == nullptr)
    return;
  pWindow->SetNode(node);
  OpenWndDetail(pWindow);
  SetDisplayNode(node);
  // Read again rather than using pWindow: the pointer is reset when the shown window unregisters.
  if (m_pDisplayWnd != nullptr)
    m_pDisplayWnd->PopulateIfNecessary(true);
}

void CPerspective::SelectNode(CNodePtr node)
{
  OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

void CPerspective::RefreshWnd()
{
  wxWindow* pWindow = GetWxWnd();
  if (pWindow == nullptr)
    return;
  wxSizer* pSizer = pWindow->GetSizer();
  // Clear(false) empties the sizer but keeps the windows, so the panel can be added again without
  // being listed twice.
  if (pSizer != nullptr)
    pSizer->Clear(false);
  else
    pSizer = new wxBoxSizer(wxVERTICAL);
  if (m_pContainerPanel == nullptr)
    m_pContainerPanel =
      new wxPanel(pWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
  pSizer->Add(m_pContainerPanel, 1, wxEXPAND, 0);
  pWindow->SetSizer(pSizer);
  pWindow->Layout();
}

// The visible frame stands in while the panel is missing or hidden; without an application object
// the result is null.
wxWindow* CPerspective::GetContainingWnd()
{
  if (m_pContainerPanel != nullptr && m_pContainerPanel->IsShown())
    return m_pContainerPanel;
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

void CPerspective::OpenWndDetail(IWndDetail* pWindow)
{
  if (pWindow == nullptr)
    return;
  OpenRawWnd(pWindow->GetWxWnd());
  // Set only after OpenRawWnd, which still needs the old value to find the window to destroy. Set
  // earlier, it would make the new window look as if it were already shown, and it would not be
  // placed.
  m_pDisplayWnd = pWindow;
}

// The previous window goes, pooled or not: a pooled one's id is then
// stale and dropped when next asked for.
void CPerspective::OpenRawWnd(wxWindow* pWindow)
{
  if (pWindow == nullptr || m_pContainerPanel == nullptr)
    return;
  // Without this return, a window opened again would be destroyed below as its own predecessor.
  if (m_pDisplayWnd != nullptr && m_pDisplayWnd->GetWxWnd() == pWindow)
    return;
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(pWindow, 1, wxEXPAND, 0);
  // The old sizer is deleted with this call, but the previous window is not: a sizer does not own
  // its windows, hence the Destroy below.
  m_pContainerPanel->SetSizer(pSizer, true);
  if (m_pDisplayWnd != nullptr)
  {
    IWndDetail* pPrevious = m_pDisplayWnd;
    // Cleared before Destroy, so that nothing run by the destruction finds the dying window as the
    // one on display.
    m_pDisplayWnd = nullptr;
    if (wxWindow* pPreviousWnd = pPrevious->GetWxWnd())
      pPreviousWnd->Destroy();
  }
  pWindow->Show(true);
  m_pContainerPanel->Layout();
}

void CPerspective::OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow,
                                 const VCM::CString& strTitle, const VCM::CString&, EImageId)
{
  if (pWindow == nullptr)
    return;
  // The user option for this kind decides. The title serves only a floating frame, and a floated
  // window does not become m_pDisplayWnd here.
  if (VRO::COptionsConfig().FloatWindowByDefault(nKind))
    CFloatingFrame::FloatWindow(pWindow->GetWxWnd(), strTitle, pWindow);
  else
    OpenWndDetail(pWindow);
}

void CPerspective::OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow,
                              const VCM::CString& strTitle, const VCM::CString&, EImageId)
{
  if (pWindow == nullptr)
    return;
  if (VRO::COptionsConfig().FloatWindowByDefault(nKind))
    CFloatingFrame::FloatWindow(pWindow, strTitle, nullptr);
  else
    OpenRawWnd(pWindow);
}


void CPerspective::DoNavigateAway(wxWindow* pWindow)
{
  if (m_pDisplayWnd != nullptr && m_pDisplayWnd->GetWxWnd() == pWindow)
    m_pDisplayWnd->OnNavigateAway(true);
}

bool CPerspective::CloseWindow(wxWindow* pWindow)
{
  // The notice comes while the window still exists; the pointer is dropped next, and Destroy comes
  // last. A null window still answers true.
  DoNavigateAway(pWindow);
  if (pWindow != nullptr)
  {
    if (m_pDisplayWnd != nullptr && m_pDisplayWnd->GetWxWnd() == pWindow)
      m_pDisplayWnd = nullptr;
    pWindow->Destroy();
  }
  return true;
}

// ---- The node windows ---------------------------------------------------------------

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

bool CPerspective::DisplayNodeInList(CNodePtr, CNodePtr)
{
  return true;
}

void CPerspective::RefreshNodeWindows(CNodePtr node, bool bFlag)
{
  // Each registered window gets the node, whether or not it is the one on display.
  for (int i = 0; i < m_aWindows.GetCount(); ++i)
    m_aWindows[i]->Refresh(node, bFlag);
}

void CPerspective::RegisterNodeWindow(IWndDetail* pWindow)
{
  // A second registration is ignored, so one removal is enough and no window is refreshed twice in
  // a pass.
  if (pWindow != nullptr && !m_aWindows.Find(pWindow))
    m_aWindows.Add(pWindow);
}

// A window going while shown leaves no pointer behind.
void CPerspective::UnregisterNodeWindow(IWndDetail* pWindow)
{
  const int nIndex = m_aWindows.FindIdx(pWindow);
  if (nIndex >= 0)
    m_aWindows.RemoveAt(nIndex, 1);
  if (m_pDisplayWnd == pWindow)
    m_pDisplayWnd = nullptr;
}

// ---- Toolbar and menus -----------------------------------------------------------------

void CPerspective::PopulateToolbar(wxToolBarBase* pToolBar)
{
  AddTBTool(pToolBar, CMD_BACK, TBIMG_BACK, L"Back (Alt+Left)", L"Navigate backwards");
  AddTBTool(pToolBar, CMD_FORWARD, TBIMG_FORWARD, L"Forward (Alt+Right)", L"Navigate forwards");
  AddTBTool(pToolBar, CMD_UP, TBIMG_UP, L"Up (Alt+Up)", L"Navigate to parent folder");
}

void CPerspective::AddTBTool(wxToolBarBase* pToolBar, int nCommand, ETBImageId nImage, const wchar_t* pszLabel,
                             const wchar_t* pszHelp)
{
  CFrameBase* pFrame = GetMainFrameBase();
  // A command already on the toolbar is skipped, so populating twice adds no duplicates. The main
  // frame is needed for the bitmaps.
  if (pToolBar == nullptr || pFrame == nullptr || pToolBar->FindById(nCommand) != nullptr)
    return;
  const wxString strHelp = pszHelp != nullptr ? pszHelp : L"";
  // Inserting at the current count appends: with three tools present, the new one takes position
  // 3. Realize is left to the caller.
  pToolBar->InsertTool(pToolBar->GetToolsCount(), nCommand, pszLabel != nullptr ? pszLabel : L"",
                       pFrame->GetToolbarBitmap(nImage), pFrame->GetToolbarDisabledBitmap(nImage), wxITEM_NORMAL,
                       strHelp, strHelp);
}

void CPerspective::PopulateWindowsMenu(wxMenu*, VCM::CString&) {}

void CPerspective::ProcessWindowsMenu(int) {}

// Nothing is vetoed here, so a close that reaches the base is not held up by it.
void CPerspective::HandleClose(wxCloseEvent&) {}

} // namespace VWX
} // namespace KOLVEX
