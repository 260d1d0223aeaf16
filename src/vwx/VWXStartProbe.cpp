/*
 * Relays start-up steps, loop ticks, message boxes and fault points to a table of callbacks held
 * in file-wide state. Each callback is optional: without an installed table or with a null entry,
 * the call does nothing or reports false.
 */
#include "VWXStartProbe.h"

#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXStartFault.h"

#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

bool s_bInstalled = false;
TKVXUIProbe s_tProbe;

// The texts live in the caller's frame for the duration of one call.
struct TStateTexts
{
  std::string strTitle;
  std::string strAppName;
};

// Works at any stage of start-up: without an application or frame, the matching fields stay zero
// and the texts are empty strings, not null.
TKVXUIProbeState CurrentState(TStateTexts& tTexts)
{
  TKVXUIProbeState tState = TKVXUIProbeState();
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
  }
  // The pointers are taken last, because assigning to the strings afterwards could invalidate
  // them.
  tState.pszTitle = tTexts.strTitle.c_str();
  tState.pszAppName = tTexts.strAppName.c_str();
  return tState;
}

} // namespace

// Copies the table, so the caller's struct needn't outlive the call, though what pUser points to
// must; null uninstalls the probe.
void CStartProbe::Install(const TKVXUIProbe* pProbe)
{
  s_bInstalled = pProbe != nullptr;
  s_tProbe = pProbe != nullptr ? *pProbe : TKVXUIProbe();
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

// True means the callback has answered. A negative value declines: for -1, nAnswer becomes -1 but
// the result is false, so nAnswer counts only on true.
bool CStartProbe::AnswerMessageBox(const wxString& strText, long nStyle, int& nAnswer)
{
  if (!s_bInstalled || s_tProbe.pfnMessageBox == nullptr)
    return false;
  nAnswer = s_tProbe.pfnMessageBox(s_tProbe.pUser, strText.utf8_string().c_str(), nStyle);
  return nAnswer >= 0;
}

// A null text lets start-up go on; any other text, even an empty one, is thrown as EStartFault.
void CStartProbe::Fault(const char* pszStep)
{
  if (!s_bInstalled || s_tProbe.pfnFault == nullptr)
    return;
  const char* pszText = s_tProbe.pfnFault(s_tProbe.pUser, pszStep);
  if (pszText != nullptr)
    throw EStartFault(VCM::CString(wxString::FromUTF8(pszText)));
}

} // namespace VWX
} // namespace KOLVEX
