/*
 * Supplies the global lock, the trace lines and the error handling for the frame around an export.
 * A caught exception is first stored through the guard, then traced, and the exit line comes last.
 */
#include "SDKExportShell.h"

#include "KVXBaseException.h"
#include "SDKTexts.h"
#include "VCMDebugTrace.h"

#include <cstdarg>

namespace KOLVEX {
namespace SDK {

namespace {

// The SDK's trace type; its lines carry no source position.
const uint32_t SDK_TRACE_TYPE = 2;

} // namespace

VCM::CMutex& SDKMutex()
{
  static VCM::CMutex* s_poSDKMutex = new VCM::CMutex;
  return *s_poSDKMutex;
}

// Members are built in the order the class declares them: the global lock is taken before the
// handle is looked up, and the guard, destroyed first, releases the record's lock before the
// global one.
CExportShell::CExportShell(void* hConnection, TExitLine tExit)
  : m_oSDKLock(SDKMutex()), m_oGuard(hConnection), m_bGuarded(true), m_tExit(tExit)
{
}

CExportShell::CExportShell(TNoConnection, TExitLine tExit)
  : m_oSDKLock(SDKMutex()), m_oGuard(nullptr), m_bGuarded(false), m_tExit(tExit)
{
}

// Entry and detail lines differ only in where the export writes them.
void CExportShell::Enter(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  VCM::CDebugTrace(SDK_TRACE_TYPE).VTrace(pszFormat, args);
  va_end(args);
}

void CExportShell::Detail(const char* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  VCM::CDebugTrace(SDK_TRACE_TYPE).VTrace(pszFormat, args);
  va_end(args);
}

void CExportShell::OnCoreException(const EBaseException& exception)
{
  m_oGuard.HandleException(exception);
  VCM::CDebugTrace(SDK_TRACE_TYPE)
    .Trace("  ** Handled exception '%s'\n", exception.GetErrorMessage().ToUTF8String().c_str());
}

void CExportShell::OnOtherException(const char* pszWhat)
{
  const char* pszText = pszWhat != nullptr ? pszWhat : "Unknown exception";
  VCM::CString strText;
  try
  {
    // Reading the text can itself throw, and this runs inside a catch block of RunFor, whose other
    // handlers would not catch it. A fixed text takes its place.
    strText = ReadText(pszText);
  }
  catch (const EBaseException&)
  {
    strText = VCM::CString(L"Unknown exception");
  }
  m_oGuard.HandleOtherError(strText);
  VCM::CDebugTrace(SDK_TRACE_TYPE).Trace("  ** Handled exception '%s'\n", pszText);
}

void CExportShell::WriteExit(TKVXReturnCode tResult)
{
  if (m_tExit == EXIT_RETURNS)
    VCM::CDebugTrace(SDK_TRACE_TYPE).Trace("  returns %d\n", static_cast<int>(tResult));
  else if (m_tExit == EXIT_CAPITAL_RETURNS)
    VCM::CDebugTrace(SDK_TRACE_TYPE).Trace("  Returns %d\n", static_cast<int>(tResult));
}

void CExportShell::WriteExit(void* pResult)
{
  // A handle export left at the default EXIT_RETURNS still gets the pointer form.
  if (m_tExit != EXIT_NONE)
    VCM::CDebugTrace(SDK_TRACE_TYPE).Trace("  returns 0x%p\n", pResult);
}

} // namespace SDK
} // namespace KOLVEX
