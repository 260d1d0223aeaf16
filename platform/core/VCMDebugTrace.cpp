#include "VCMDebugTrace.h"

#include <cstdio>

namespace KOLVEX {
namespace VCM {

namespace {

void WriteToStandardError(const CString& strLine)
{
  std::fprintf(stderr, "%s\n", strLine.ToUTF8String().c_str());
}

std::atomic<CDebugTrace::TSink> s_pfnSink{&WriteToStandardError};

} // namespace

std::atomic<uint32_t> CDebugTrace::s_nMask{0};

CDebugTrace::CDebugTrace(uint32_t nType, const char* pszFile, int nLine)
  : m_nType(nType), m_pszFile(pszFile), m_nLine(nLine)
{
}

void CDebugTrace::SetSink(TSink pfnSink)
{
  s_pfnSink.store(pfnSink != nullptr ? pfnSink : &WriteToStandardError);
}

void CDebugTrace::Trace(const wchar_t* pszFormat, ...)
{
  if (!IsEnabled(m_nType))
    return;
  CString strText;
  va_list args;
  va_start(args, pszFormat);
  strText.FormatV(pszFormat, args);
  va_end(args);
  // Callers end their lines with a line feed or not; the sink adds its own.
  if (!strText.empty() && strText.Last() == L'\n')
    strText.RemoveLast();
  if (m_pszFile == nullptr)
  {
    s_pfnSink.load()(strText);
    return;
  }
  CString strLine;
  strLine.DoFormatUnicode(L"[%u] %s:%d: %s", m_nType, wxString::FromUTF8(m_pszFile).wc_str(), m_nLine,
                          strText.wc_str());
  s_pfnSink.load()(strLine);
}

} // namespace VCM
} // namespace KOLVEX
