/*
 * Expands error and warning formats at the moment of the call and keeps the finished texts, since
 * the arguments do not outlive it.
 */
#include "FakeProxy.h"

#include <cstdarg>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

namespace {

// Consumes args; the caller that started the list must still end it.
VCM::CString Formatted(const wchar_t* pszFormat, va_list args)
{
  VCM::CString strText;
  strText.FormatV(pszFormat, args);
  return strText;
}

} // namespace

void CFakeProxy::DoDisplayErrorMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  m_aErrors.push_back(Formatted(pszFormat, args));
  va_end(args);
}

void CFakeProxy::DoDisplayWarningMsg(const wchar_t* pszFormat, ...)
{
  va_list args;
  va_start(args, pszFormat);
  m_aWarnings.push_back(Formatted(pszFormat, args));
  va_end(args);
}

VRM::CServerInfo& CFakeProxy::GetServerInfo()
{
  // A reference cannot be null, so asking is an error.
  throw std::logic_error("the fake proxy has no server information");
}

} // namespace TEST
} // namespace KOLVEX
