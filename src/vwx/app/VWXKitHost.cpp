/*
 * Passes requests on to the main frame or to the application object and keeps no state of its own.
 * The frame is looked up afresh on each call that needs it, so a request that finds none gets a
 * neutral answer or does nothing. The calls that go through wxGetApp make no such check and need a
 * living application.
 */
#include "VWXKitHost.h"

#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXMainFrame.h"

#include <wx/colour.h>

namespace KOLVEX {
namespace VWX {

wxWindow* CKitHost::GetMainWindow()
{
  return GetMainFrameWindow();
}

CImageFactory* CKitHost::GetImageFactory()
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetImageFactory() : nullptr;
}

bool CKitHost::GetTheme(int& nGUITheme, wxColour& tBackground, wxColour& tForeground)
{
  const CFrameBase* pFrame = GetMainFrameBase();
  // Without a frame the three outputs keep what the caller put in them, so they count only when
  // true is returned.
  if (pFrame == nullptr)
    return false;
  nGUITheme = pFrame->GetGUITheme();
  tBackground = pFrame->GetThemeBackgroundColour();
  tForeground = pFrame->GetThemeForegroundColour();
  return true;
}

wxIconBundle CKitHost::GetIconFromID(EImageId nId)
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetIconFromID(nId) : wxIconBundle();
}

wxIconBundle CKitHost::GetIconFromID(ETBImageId nId)
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetIconFromID(nId) : wxIconBundle();
}

wxBookCtrlBase* CKitHost::CreateNotebook(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize,
                                         bool bTabsOnTop)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  // Making a notebook does not depend on the frame: without one, the static call makes it for
  // theme 0.
  return pFrame != nullptr ? pFrame->CreateNotebook(pParent, nId, tPosition, tSize, bTabsOnTop)
                           : CFrame::CreateNotebookForTheme(0, pParent, nId, tPosition, tSize, bTabsOnTop);
}

void CKitHost::LaunchHelp(const VCM::CString& strLocation)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->LaunchHelp(strLocation);
}

void CKitHost::RunModalDialog(wxWindow* pDialog)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->RunModalDialog(pDialog);
}

void CKitHost::EndModalDialog()
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->EndModalDialog();
}

bool CKitHost::DisplayWarningMsg(const wxString& strText)
{
  CFrameBase* pFrame = GetMainFrameBase();
  // False tells the caller that nothing was shown, so it can report the text another way.
  if (pFrame == nullptr)
    return false;
  pFrame->DisplayWarningMsg(strText);
  return true;
}

bool CKitHost::IsWorkspaceMonitor()
{
  return wxGetApp().GetAppMode() == CApplication::APP_MODE_WS_MONITOR;
}

void CKitHost::EnableWindowsAfterYield(bool bReset)
{
  wxGetApp().EnableWindowsAfterYield(bReset);
}

void CKitHost::AddDeferredWindowRaise(wxTopLevelWindow* pWindow)
{
  wxGetApp().AddDeferredWindowRaise(pWindow);
}

void CKitHost::BeginBusyCursor()
{
  // Goes through GetInstance, so that without an application the call is skipped.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->BeginBusyCursor();
}

void CKitHost::ProcessIdle()
{
  wxGetApp().ProcessIdle();
}

int CKitHost::DisplayMessage(const VCM::CString& strMessage, long nStyle, wxWindow* pParent,
                             const VCM::CString& strCaption, const VCM::CString& strName)
{
  CApplication* pApp = CApplication::GetInstance();
  // 0 without an application: the message was then not shown and nobody answered.
  return pApp != nullptr ? pApp->DisplayMessage(strMessage, nStyle, pParent, strCaption, strName) : 0;
}

} // namespace VWX
} // namespace KOLVEX
