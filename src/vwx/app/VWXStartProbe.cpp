/*
 * Keeps one process-wide copy of the probe's callbacks and forwards start-up events, loop ticks
 * and dialog questions to them. Each entry point first checks that a probe is installed and that
 * the callback it needs is set, so a probe may fill in only some of them. Callbacks that report
 * state get a snapshot whose text pointers refer to strings held by the calling function.
 */
#include "VWXStartProbe.h"

#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStartFault.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

bool s_bInstalled = false;
TKVXUIProbe s_tProbe;

// Hands the modal dialogs to the probe while it answers them.
class CModalAnswers : public wxModalDialogHook
{
protected:
  int Enter(wxDialog* pDialog) override
  {
    if (!s_bInstalled || s_tProbe.pfnModal == nullptr)
      return wxID_NONE;
    // Zero is an answer too and ends the dialog with result 0; a negative one becomes wxID_NONE,
    // which lets wxWidgets show the dialog as usual.
    const int nAnswer = s_tProbe.pfnModal(s_tProbe.pUser, pDialog->GetTitle().utf8_string().c_str());
    return nAnswer >= 0 ? nAnswer : wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

CModalAnswers s_tModalAnswers;
bool s_bModalHooked = false;

// The texts live in the caller's frame for the duration of one call.
struct TStateTexts
{
  std::string strTitle;
  std::string strAppName;
};

int ContextServerImage(const CFrame& tFrame)
{
  // Any link of the chain from the frame's repository to its connection node may be null, and -1
  // then stands for no image.
  CReposNode* pRepos = tFrame.GetReposContext().operator->();
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  CConnectionNode* pNode = pConnections != nullptr ? pConnections->GetConnectionNode().operator->() : nullptr;
  return pNode != nullptr ? static_cast<int>(pNode->GetTreeImage(false)) : -1;
}

TKVXUIProbeState CurrentState(TStateTexts& tTexts)
{
  TKVXUIProbeState tState = TKVXUIProbeState();
  tState.nServerImage = -1;
  tState.nActivePsp = -1;
  // wxGetApp dereferences the application object, so wxTheApp is tested first.
  CApplication* pApp = wxTheApp != nullptr ? &wxGetApp() : nullptr;
  CFrame* pFrame = pApp != nullptr ? pApp->GetFrame() : nullptr;
  if (pApp != nullptr)
  {
    tState.nMode = static_cast<int>(pApp->GetAppMode());
    tTexts.strAppName = pApp->GetAppName().utf8_string();
  }
  if (pFrame != nullptr)
  {
    tState.bFrame = 1;
    tState.bFrameShown = pFrame->IsShown() ? 1 : 0;
    tTexts.strTitle = pFrame->GetTitle().utf8_string();
    tState.nServerImage = ContextServerImage(*pFrame);
    CPerspectivePtr active = pFrame->GetActivePerspective();
    tState.nActivePsp = active ? static_cast<int>(active->GetType()) : -1;
  }
  tState.nTopWindows = static_cast<int>(wxTopLevelWindows.GetCount());
  // Taken only after both strings have their final contents, since a later assignment could
  // invalidate the pointers. Without an application or frame they point to empty strings, not
  // null.
  tState.pszTitle = tTexts.strTitle.c_str();
  tState.pszAppName = tTexts.strAppName.c_str();
  return tState;
}

} // namespace

void CStartProbe::Install(const TKVXUIProbe* pProbe)
{
  s_bInstalled = pProbe != nullptr;
  // The structure is copied, so the caller's may go away after this call, but pUser is still
  // passed to callbacks until the next Install.
  s_tProbe = pProbe != nullptr ? *pProbe : TKVXUIProbe();
  const bool bHook = s_bInstalled && s_tProbe.pfnModal != nullptr;
  // The hook is registered or unregistered only when the need for it changes: replacing one
  // modal-answering probe with another leaves it registered once.
  if (bHook && !s_bModalHooked)
    s_tModalAnswers.Register();
  else if (!bHook && s_bModalHooked)
    s_tModalAnswers.Unregister();
  s_bModalHooked = bHook;
}

TKVXUIProbeState CStartProbe::State()
{
  // Static because the returned state points into these strings; locals would be gone by the time
  // the caller reads them.
  static TStateTexts s_tTexts;
  return CurrentState(s_tTexts);
}

void CStartProbe::Idle()
{
  if (s_bInstalled && s_tProbe.pfnIdle != nullptr)
    s_tProbe.pfnIdle(s_tProbe.pUser);
}

void CStartProbe::Started(int nArgc, const wchar_t* pszArgv0)
{
  if (s_bInstalled && s_tProbe.pfnStarted != nullptr)
    s_tProbe.pfnStarted(s_tProbe.pUser, nArgc, pszArgv0);
}

void CStartProbe::Initialised(bool bResult)
{
  if (!s_bInstalled || s_tProbe.pfnInitialised == nullptr)
    return;
  TStateTexts tTexts;
  const TKVXUIProbeState tState = CurrentState(tTexts);
  s_tProbe.pfnInitialised(s_tProbe.pUser, bResult ? 1 : 0, &tState);
}

bool CStartProbe::WatchesLoop()
{
  return s_bInstalled && s_tProbe.pfnLoopTick != nullptr;
}

bool CStartProbe::LoopTick()
{
  if (!WatchesLoop())
    return false;
  TStateTexts tTexts;
  const TKVXUIProbeState tState = CurrentState(tTexts);
  return s_tProbe.pfnLoopTick(s_tProbe.pUser, &tState) != 0;
}

bool CStartProbe::AnswerMessageBox(const wxString& strText, long nStyle, int& nAnswer)
{
  if (!s_bInstalled || s_tProbe.pfnMessageBox == nullptr)
    return false;
  // Written even when the probe declines with a negative value, so nAnswer counts only if the
  // result is true.
  nAnswer = s_tProbe.pfnMessageBox(s_tProbe.pUser, strText.utf8_string().c_str(), nStyle);
  return nAnswer >= 0;
}

void CStartProbe::Fault(const char* pszStep)
{
  if (!s_bInstalled || s_tProbe.pfnFault == nullptr)
    return;
  // A null text lets the step go on; any other text, even an empty one, is thrown as the error
  // message.
  const char* pszText = s_tProbe.pfnFault(s_tProbe.pUser, pszStep);
  if (pszText != nullptr)
    throw EStartFault(VCM::CString(wxString::FromUTF8(pszText)));
}

bool CStartProbe::Skips(const char* pszStep)
{
  return s_bInstalled && s_tProbe.pfnSkip != nullptr && s_tProbe.pfnSkip(s_tProbe.pUser, pszStep) != 0;
}

} // namespace VWX
} // namespace KOLVEX
