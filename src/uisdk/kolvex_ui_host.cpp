// What a host program calls once the hosted runtime is up: the idle timer,
// the repository context, its callbacks, and the end of the client's
// windows. Each call writes its trace line first; nothing escapes to the
// C caller.

#include "KVXBaseException.h"
#include "VCMDebugTrace.h"
#include "VRMConnectionProxyBase.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXMultiProgressDlg.h"
#include "VWXReposNode.h"
#include "kolvex-ui.h"
#include "kolvex_ui.h"

#include <wx/app.h>
#include <wx/window.h>

#include <cinttypes>
#include <cstdint>

namespace KOLVEX {
namespace VWX {
namespace {

const uint32_t TRACE_UI_SDK = 2;

void Trace(const char* pszLine)
{
  VCM::CDebugTrace(TRACE_UI_SDK).Trace("%s", pszLine);
}

// A pointer as lower-case hex after "0x", so a null reads "0x0" whatever
// the C library makes of "%p".
void TraceSetter(const char* pszName, const void* pCallback, const void* pData)
{
  VCM::CDebugTrace(TRACE_UI_SDK)
    .Trace("%s(0x%" PRIxPTR ",0x%" PRIxPTR ")\n", pszName, reinterpret_cast<uintptr_t>(pCallback),
           reinterpret_cast<uintptr_t>(pData));
}

// Nothing a call raises crosses into the C caller.
template <class F>
TKVXUIReturnCode Guarded(F fnCall)
{
  try
  {
    return fnCall();
  }
  catch (...)
  {
    return kvxuiFailure;
  }
}

// The hosted application's main frame; null when start-up never made one.
CFrame* HostedFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

TKVXUIReturnCode InitialiseActiveRepos()
{
  CFrame* pFrame = HostedFrame();
  if (pFrame == nullptr)
  {
    Trace("  Returns kvxuiFailure\n");
    return kvxuiFailure;
  }
  try
  {
    pFrame->InitialiseRepos();
  }
  catch (const EBaseException& e)
  {
    VCM::CDebugTrace(TRACE_UI_SDK).Trace("  ** Handled exception '%s'\n", e.GetErrorMessage().ToUTF8String().c_str());
    Trace("  Returns kvxuiFailure\n");
    return kvxuiFailure;
  }
  if (pFrame->GetReposContext().operator->() == nullptr)
  {
    Trace("  Returns kvxuiFailure\n");
    return kvxuiFailure;
  }
  Trace("  Returns kvxuiSuccess\n");
  return kvxuiSuccess;
}

// Deleted at once rather than through the deferred Destroy: the host may
// unload the library right after this returns.
void DeleteTopWindows()
{
  while (wxTheApp != nullptr)
  {
    wxWindow* pTop = wxTheApp->GetTopWindow();
    if (pTop == nullptr)
      break;
    delete pTop;
  }
}

} // namespace
} // namespace VWX
} // namespace KOLVEX

using namespace KOLVEX;
using namespace KOLVEX::VWX;

extern "C" {

TKVXUIReturnCode KVXUI_StartIdleTimer(void)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    Trace("KVXUI_StartIdleTimer()\n");
    if (!EnsureInitialised())
      return kvxuiFailure;
    CFrame* pFrame = HostedFrame();
    if (pFrame == nullptr)
      return kvxuiFailure;
    pFrame->StartIdleTimer();
    return kvxuiSuccess;
  });
}

TKVXUIReturnCode KVXUI_InitialiseActiveRepos(void)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    Trace("KVXUI_InitialiseActiveRepos()\n");
    return InitialiseActiveRepos();
  });
}

TKVXUIReturnCode KVXUI_OnDispose(void)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    Trace("KVXUI_OnDispose()\n");
    DeleteTopWindows();
    return kvxuiSuccess;
  });
}

TKVXUIReturnCode KVXUI_SetProgressCB(TKVXUIProgressCB pfnCallback, void* pUserData)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    TraceSetter("KVXUI_SetProgressCB", reinterpret_cast<const void*>(pfnCallback), pUserData);
    CApplication* pApp = CApplication::GetInstance();
    if (pApp == nullptr || pApp->GetFrame() == nullptr)
      return kvxuiFailure;
    CMultiProgressDlg* pDialog = pApp->GetProgressWindow();
    if (pDialog == nullptr)
      return kvxuiFailure;
    pDialog->SetProgressCallback(pfnCallback, pUserData);
    return kvxuiSuccess;
  });
}

TKVXUIReturnCode KVXUI_SetEditorCB(TKVXUIEditorCB pfnCallback, void* pUserData)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    TraceSetter("KVXUI_SetEditorCB", reinterpret_cast<const void*>(pfnCallback), pUserData);
    VRM::CConnectionProxyBase::SetEditorCallback(pfnCallback, pUserData);
    return kvxuiSuccess;
  });
}

TKVXUIReturnCode KVXUI_SetErrorLogCB(TKVXUIErrorLogCB pfnCallback, void* pUserData)
{
  return Guarded([&]() -> TKVXUIReturnCode {
    TraceSetter("KVXUI_SetErrorLogCB", reinterpret_cast<const void*>(pfnCallback), pUserData);
    CListLog::SetErrorLogCB(pfnCallback, pUserData);
    return kvxuiSuccess;
  });
}

} // extern "C"
