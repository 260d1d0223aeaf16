#pragma once
// The frame every export is written through. Its life is the export's: it
// takes the SDK lock, then (guarded form) the connection's lock through a
// CConnectionHandle; Enter writes the entry line; Run runs the body, turns
// whatever it throws into the failure result (storing the error on the
// record when there is one) and writes the exit line; the end lets both
// locks go, on every path. No exception leaves an export: one crossing the
// C interface would end the caller's process.
//
//   TKVXReturnCode KVX_Something(KVX_ConnHandle hConn, const KVXChar* pszName)
//   {
//     SDK::CExportShell shell(hConn);
//     shell.Enter("KVX_Something(0x%p,'%s')\n", hConn, SDK::TraceText(pszName));
//     return shell.Run([&] { ...; return kvxSuccess; });
//   }

#include "SDKConnectionHandle.h"
#include "VCMAutoMutex.h"
#include "kolvex-sdk.h"

#include <cxxabi.h>

#include <exception>

namespace KOLVEX {
namespace SDK {

// How the exit line reads.
enum TExitLine
{
  EXIT_RETURNS,         // "  returns %d"
  EXIT_CAPITAL_RETURNS, // "  Returns %d": the workspace, folder, file and transaction exports
  EXIT_HANDLE,          // "  returns 0x%p"
  EXIT_NONE             // the export writes its own, or none
};

// The SDK's global lock, made on first use and never destroyed.
VCM::CMutex& SDKMutex();

class CExportShell
{
public:
  struct TNoConnection
  {
  };
  static constexpr TNoConnection NO_CONNECTION{};

  // The guarded form.
  explicit CExportShell(void* hConnection, TExitLine tExit = EXIT_RETURNS);
  // Exports without a connection: a caught error is reported by the result
  // alone.
  explicit CExportShell(TNoConnection, TExitLine tExit = EXIT_RETURNS);
  CExportShell(const CExportShell&) = delete;
  CExportShell& operator=(const CExportShell&) = delete;

  void Enter(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  // A line between entry and exit, indented by the caller ("  ** ...").
  void Detail(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

  // Empty in the no-guard form and for a handle that is no live record.
  CConnectionHandle& Guard() { return m_oGuard; }

  // The body answers the export's result; a guarded export whose handle is
  // no live record answers the failure result without running it.
  template <class TBody>
  TKVXReturnCode Run(TBody&& fnBody)
  {
    return RunFor<TKVXReturnCode>(fnBody, kvxFailure);
  }
  // For exports that answer a handle: NULL, or the null-object value where
  // the family says so, on failure.
  template <class TBody>
  void* RunHandle(TBody&& fnBody, void* pFailure = nullptr)
  {
    return RunFor<void*>(fnBody, pFailure);
  }
  // For exports that answer nothing (and write no exit line).
  template <class TBody>
  void RunVoid(TBody&& fnBody)
  {
    auto fnNoResult = [&]() {
      fnBody();
      return 0;
    };
    RunFor<int>(fnNoResult, 0);
  }

private:
  template <class TResult, class TBody>
  TResult RunFor(TBody& fnBody, TResult tFailure)
  {
    TResult tResult = tFailure;
    if (m_bGuarded && !m_oGuard.IsValid())
    {
      WriteExit(tResult);
      return tResult;
    }
    try
    {
      tResult = fnBody();
    }
    catch (const EBaseException& exception)
    {
      OnCoreException(exception);
      tResult = tFailure;
    }
    catch (const std::exception& exception)
    {
      OnOtherException(exception.what());
      tResult = tFailure;
    }
    catch (abi::__forced_unwind&)
    {
      // A cancelled thread must finish unwinding.
      throw;
    }
    catch (...)
    {
      OnOtherException(nullptr);
      tResult = tFailure;
    }
    WriteExit(tResult);
    return tResult;
  }

  void OnCoreException(const EBaseException& exception);
  void OnOtherException(const char* pszWhat);
  void WriteExit(TKVXReturnCode tResult);
  void WriteExit(void* pResult);
  void WriteExit(int) {}

  VCM::CAutoMutex m_oSDKLock;
  CConnectionHandle m_oGuard;
  bool m_bGuarded;
  TExitLine m_tExit;
};

} // namespace SDK
} // namespace KOLVEX
