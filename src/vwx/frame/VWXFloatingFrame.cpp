/*
 * Hosts one view in a separate top-level window. Construction hides the frame, registers it with
 * the main frame and builds its status bar; an opening method then puts a window into it through
 * the perspective base, sets title and place, and shows it. Raising is handed to the application
 * to be done later. Menu commands travel to the main frame, while button clicks are handled here.
 */
#include "VWXFloatingFrame.h"

#include "VWXApplication.h"
#include "VWXDiffStatusbar.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXListLog.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int ID_ROUTED_FIRST = 20000;
const int ID_ROUTED_LAST = 20393;
const wchar_t GENERIC_SETTINGS[] = L"Generic";

} // namespace

wxBEGIN_EVENT_TABLE(CFloatingFrame, CFrameCmn)
  EVT_MENU_RANGE(ID_ROUTED_FIRST, ID_ROUTED_LAST, CFloatingFrame::OnCmd)
  EVT_BUTTON(wxID_ANY, CFloatingFrame::OnCmd)
  EVT_UPDATE_UI_RANGE(ID_ROUTED_FIRST, ID_ROUTED_LAST, CFloatingFrame::OnUpdateUI)
  EVT_ACTIVATE(CFloatingFrame::OnActivate)
  EVT_CLOSE(CFloatingFrame::OnClose)
  EVT_IDLE(CFloatingFrame::OnIdle)
wxEND_EVENT_TABLE()

wxWindow* CFloatingFrame::GetParentFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

CFloatingFrame::CFloatingFrame(bool bModal)
  : CFrameCmn(GetParentFrame(), wxID_ANY, VCM::CString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              VCM::CString(wxFrameNameStr)),
    CPerspective(PSP_FLOATING_WINDOW, VCM::CString(), IMG_APPLICATION, 5), m_pStatusBar(nullptr),
    m_bClosing(false), m_bClosed(false), m_bInModalLoop(false), m_bModal(bModal), m_bRegistered(false)
{
  Hide();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame != nullptr)
  {
    pFrame->RegisterFloatingFrame(this);
    // Remembered so that unregistering happens only after a registration, and only once.
    m_bRegistered = true;
  }
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr)
    pApp->EnableWindowsAfterYield(true);
  // The disabler turns off the other top-level windows for as long as it lives, so the frame owns
  // it and releases it to enable them again.
  if (bModal)
    m_pDisabler = std::make_unique<wxWindowDisabler>(this);
  m_pStatusBar = new CDiffStatusbar(this);
  SetStatusBar(m_pStatusBar);
  if (pFrame != nullptr)
    SetIcons(pFrame->GetImageFactory()->GetKolvexIcon());
  RefreshWnd();
  // The new status bar starts with the counts the log already holds.
  if (CListLog* pLog = pFrame != nullptr ? pFrame->GetListLog() : nullptr)
    pLog->NotifyLogChanges();
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_WS_MONITOR)
    SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
}

// A frame deleted without closing must not stay registered.
CFloatingFrame::~CFloatingFrame()
{
  Unregister();
}

void CFloatingFrame::Unregister()
{
  if (!m_bRegistered)
    return;
  // Cleared before the call, so a second Unregister, such as the destructor's after an earlier
  // one, does nothing. The main frame is looked up afresh because it may be gone by now.
  m_bRegistered = false;
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->UnregisterFloatingFrame(this);
}

void CFloatingFrame::PlaceBeforeFirstShow()
{
  // A frame already on screen keeps its place when another view is opened in it.
  if (IsShown())
    return;
  IWndDetail* pDisplay = GetDisplayIWnd();
  VCM::CString strName = pDisplay != nullptr ? pDisplay->GetFloatingDlgName() : VCM::CString();
  // No display window and an empty name both lead to the generic settings.
  if (strName.IsEmpty())
    strName = GENERIC_SETTINGS;
  m_pDlgConfig = std::make_unique<CDlgConfig>(strName, 0, 0);
  m_pDlgConfig->Initialise(static_cast<wxTopLevelWindow*>(this), static_cast<CDlgConfig::TSize>(0));
}

// ---- Opening ----------------------------------------------------------------------------

void CFloatingFrame::OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags)
{
  // A null node leaves a new frame hidden, which ShowInNewFrame takes as a sign to destroy it.
  if (!node)
    return;
  PlaceBeforeFirstShow();
  CPerspective::OpenWindow(node, nMode, nFlags);
  SetTitle(node->GetTitle());
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetIcons(pFrame->GetIconFromID(node->GetTreeImage(true)));
  Show(true);
  if (IsMaximized())
  {
    Maximize(false);
    Maximize(true);
  }
  // A disabled frame, for instance one behind a modal window, is not raised over the window that
  // disabled it.
  if (IsEnabled() && nMode != WND_LAUNCH_NEW_FRAME)
    ShowOpened();
}

void CFloatingFrame::ShowOpened()
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->AddDeferredWindowRaise(this);
}

void CFloatingFrame::OpenWndDetail(VRO::COptionsConfig::TFloatingWnd, IWndDetail* pWindow,
                                   const VCM::CString& strTitle, const VCM::CString&, EImageId nImage)
{
  if (pWindow == nullptr)
    return;
  SetTitle(strTitle);
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetIcons(pFrame->GetIconFromID(nImage));
  OpenRawWindow(pWindow->GetWxWnd(), strTitle, pWindow, CNodePtr());
  if (wxWindow* pWnd = pWindow->GetWxWnd())
    pWnd->Show(true);
  pWindow->PopulateIfNecessary(true);
  Show(true);
  ShowOpened();
}

void CFloatingFrame::OpenRawWnd(VRO::COptionsConfig::TFloatingWnd, wxWindow* pWindow, const VCM::CString& strTitle,
                                const VCM::CString&, EImageId)
{
  OpenRawWindow(pWindow, strTitle, nullptr, CNodePtr());
}

// Kind 11 is never floated, so the window stays in this frame.
void CFloatingFrame::OpenRawWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail, CNodePtr)
{
  if (pWindow == nullptr)
    return;
  // The window becomes a child of this frame's container before the perspective takes it over.
  pWindow->Reparent(GetContainingWnd());
  // The base versions are named explicitly: the overrides in this class lead back to
  // OpenRawWindow, and a virtual call would recurse without end.
  if (pDetail != nullptr)
    CPerspective::OpenWndDetail(VRO::COptionsConfig::FLOAT_NONE, pDetail, strTitle, strTitle, IMG_APPLICATION);
  else
    CPerspective::OpenRawWnd(VRO::COptionsConfig::FLOAT_NONE, pWindow, strTitle, strTitle, IMG_APPLICATION);
  // Placing must come before Show, as it does nothing for a visible frame.
  PlaceBeforeFirstShow();
  SetTitle(strTitle);
  Show(true);
}

// Gives null for a null window, before any frame is made. The new frame is not modal, so the other
// windows stay usable.
CFloatingFrame* CFloatingFrame::FloatWindow(wxWindow* pWindow, const VCM::CString& strTitle, IWndDetail* pDetail)
{
  if (pWindow == nullptr)
    return nullptr;
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  pFrame->OpenRawWindow(pWindow, strTitle, pDetail, CNodePtr());
  pWindow->Show(true);
  if (pDetail != nullptr)
    pDetail->PopulateIfNecessary(true);
  pFrame->Show(true);
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->AddDeferredWindowRaise(pFrame);
  return pFrame;
}

void CFloatingFrame::ShowInNewFrame(const std::function<void(CFloatingFrame&)>& fnShow)
{
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  fnShow(*pFrame);
  // Visibility is tested as soon as fnShow returns, so fnShow must show the frame directly;
  // showing it later would come after its destruction.
  if (!pFrame->IsShown())
    pFrame->Destroy();
}

// ---- Commands ---------------------------------------------------------------------------

// The commands are the main window's: it routes them to whoever answers.
bool CFloatingFrame::ProcessEvent(wxEvent& event)
{
  // The main frame's answer is returned as it is, so an event it does not handle is not tried here
  // again. Only without a main frame do these events take the normal path through this frame.
  const wxEventType nType = event.GetEventType();
  if (nType == wxEVT_MENU || nType == wxEVT_UPDATE_UI)
  {
    if (CFrame* pFrame = CFrame::GetMainFrame())
      return pFrame->ProcessEvent(event);
  }
  return CFrameCmn::ProcessEvent(event);
}

void CFloatingFrame::OnCmd(wxCommandEvent& event)
{
  if (!HandleCmd(event.GetId()))
    event.Skip();
}

void CFloatingFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
  HandleUpdateUI(event);
}

void CFloatingFrame::OnActivate(wxActivateEvent& event)
{
  // Deactivation reports null, so the main frame no longer counts this frame as active. The event
  // is skipped afterwards to keep the toolkit's own activation handling.
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->ActivateFloatingFrame(event.GetActive() ? this : nullptr);
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
