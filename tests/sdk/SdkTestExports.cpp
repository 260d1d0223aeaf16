#include "SdkTestExports.h"

#include "KVXArrayIndexOutOfRange.h"
#include "VRMServerDisconnected.h"
#include "kolvex_sdk_internal.h"

#include <new>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

namespace {

void Throw(TThrown tThrown)
{
  switch (tThrown)
  {
  case THROW_NOTHING:
    return;
  case THROW_DISCONNECTED:
    throw VRM::EServerDisconnected();
  case THROW_ARRAY_INDEX:
    throw EArrayIndexOutOfRange(9);
  case THROW_RUNTIME_ERROR:
    throw std::runtime_error("boom");
  case THROW_BAD_ALLOC:
    throw std::bad_alloc();
  case THROW_INT:
    throw 42;
  }
}

} // namespace

std::vector<std::wstring>& CoreTexts()
{
  static std::vector<std::wstring> s_aTexts;
  return s_aTexts;
}

TKVXReturnCode KVX_TestExport(KVX_ConnHandle hConnection, const KVXChar* pszText, int nNumber)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestExport('%s',%d...)\n", SDK::TraceText(pszText), nNumber);
  return shell.Run([&] {
    CoreTexts().push_back(SDK::ReadText(pszText).ToStdWstring());
    return kvxSuccess;
  });
}

TKVXReturnCode KVX_TestLogin(KVX_ConnHandle hConnection, const KVXChar* pszUser, const KVXChar* pszPassword)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestLogin('%s','%s')\n", SDK::TraceText(pszUser), SDK::TraceSecret(pszPassword));
  return shell.Run([&] { return kvxSuccess; });
}

TKVXReturnCode KVX_TestThrow(KVX_ConnHandle hConnection, TThrown tThrown, KVXUInt32* pnWritten)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestThrow(0x%p,%d)\n", hConnection, static_cast<int>(tThrown));
  return shell.Run([&] {
    *pnWritten = 7;
    Throw(tThrown);
    return kvxSuccess;
  });
}

KVX_ReposHandle KVX_TestThrowHandle(KVX_ConnHandle hConnection, TThrown tThrown)
{
  SDK::CExportShell shell(hConnection, SDK::EXIT_HANDLE);
  shell.Enter("KVX_TestThrowHandle(0x%p,%d)\n", hConnection, static_cast<int>(tThrown));
  return shell.RunHandle([&]() -> void* {
    Throw(tThrown);
    return SDK::SDKCreateOrLookupHandle(hConnection, SDK::HANDLE_REPOS);
  });
}

TKVXReturnCode KVX_TestThrowUnguarded(TThrown tThrown)
{
  SDK::CExportShell shell(SDK::CExportShell::NO_CONNECTION);
  shell.Enter("KVX_TestThrowUnguarded(%d)\n", static_cast<int>(tThrown));
  return shell.Run([&] {
    Throw(tThrown);
    return kvxSuccess;
  });
}

TKVXReturnCode KVX_TestWorkspace(KVX_WorkspaceHandle hWorkspace, void** ppWorkspace)
{
  SDK::CExportShell shell(SDK::CExportShell::NO_CONNECTION, SDK::EXIT_CAPITAL_RETURNS);
  shell.Enter("KVX_TestWorkspace(0x%p)\n", hWorkspace);
  return shell.Run([&] {
    void* pWorkspace = SDK::SDKLookupHandle(hWorkspace, SDK::HANDLE_WORKSPACE);
    if (pWorkspace == nullptr)
    {
      shell.Detail("  ** Workspace not found!\n");
      return kvxFailure;
    }
    *ppWorkspace = pWorkspace;
    return kvxSuccess;
  });
}

TKVXReturnCode KVX_TestNested(KVX_ConnHandle hConnection)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestNested(0x%p)\n", hConnection);
  return shell.Run([&] { return KVX_TestExport(hConnection, "inner", 1); });
}

TKVXReturnCode KVX_TestRaiseMessage(KVX_ConnHandle hConnection, const wchar_t* pszText)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestRaiseMessage(0x%p)\n", hConnection);
  return shell.Run([&] {
    shell.Guard()->oProxy->DoDisplayErrorMsg(L"%s", pszText);
    return kvxSuccess;
  });
}

TKVXReturnCode KVX_TestRun(KVX_ConnHandle hConnection, const std::function<void()>& fnInside)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestRun(0x%p)\n", hConnection);
  return shell.Run([&] {
    fnInside();
    return kvxSuccess;
  });
}

TKVXReturnCode KVX_TestCopyText(KVX_ConnHandle hConnection, const wchar_t* pszText, const KVXChar** ppszOut)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestCopyText(0x%p)\n", hConnection);
  return shell.Run([&] {
    *ppszOut = shell.Guard().AllocateStringPtr(pszText);
    return kvxSuccess;
  });
}

void KVX_TestDestroy(KVX_ConnHandle hConnection)
{
  SDK::CExportShell shell(hConnection);
  shell.Enter("KVX_TestDestroy(0x%p)\n", hConnection);
  shell.RunVoid([&] { shell.Guard().Delete(); });
}

} // namespace TEST
} // namespace KOLVEX
