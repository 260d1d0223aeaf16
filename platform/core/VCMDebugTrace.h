#pragma once
// Low-level tracing, gated by a process-wide mask of trace types: a line of
// type T is written when (mask & T) != 0. The connection layer traces with
// type 4, the UI entry points with type 2. docs/debug-trace.md describes the
// lines.

#include "VCMString.h"

#include <atomic>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CDebugTrace
{
public:
  typedef void (*TSink)(const CString& strLine);

  // A null file writes the text alone, without a source position.
  CDebugTrace(uint32_t nType, const char* pszFile = nullptr, int nLine = 0);

  // Writes one line when the type is enabled; the format is always ours.
  void Trace(const wchar_t* pszFormat, ...);

  static void SetTraceMask(uint32_t nMask) { s_nMask.store(nMask); }
  static uint32_t GetTraceMask() { return s_nMask.load(); }
  static bool IsEnabled(uint32_t nType) { return (s_nMask.load() & nType) != 0; }
  // Where lines go, one call per line without its final line feed;
  // standard error by default, null restores that.
  static void SetSink(TSink pfnSink);

private:
  static std::atomic<uint32_t> s_nMask;

  uint32_t m_nType;
  const char* m_pszFile;
  int m_nLine;
};

} // namespace VCM
} // namespace KOLVEX
