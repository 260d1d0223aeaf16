#pragma once
// Low-level tracing, gated by a process-wide mask of trace types: a line of
// type T is written when (mask & T) != 0. The connection layer traces with
// type 4, the UI entry points and the C SDK with type 2. docs/debug-trace.md
// describes the lines and where they go.

#include "VCMString.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VCM {

class CDebugTrace
{
public:
  // One line as bytes (wide lines as UTF-8), without its final line feed.
  typedef void (*TSink)(const std::string& strLine);

  // A null file writes the text alone, without a source position.
  CDebugTrace(uint32_t nType, const char* pszFile = nullptr, int nLine = 0);

  // Writes one line when the type is enabled; the format is always ours.
  void Trace(const wchar_t* pszFormat, ...);
  // The narrow form hands its bytes to the sink as they are formatted, so a
  // caller's multibyte text reaches the trace unchanged; the compiler checks
  // the arguments against the format.
  void Trace(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void VTrace(const char* pszFormat, va_list args) __attribute__((format(printf, 2, 0)));

  static void SetTraceMask(uint32_t nMask) { s_nMask.store(nMask); }
  static uint32_t GetTraceMask() { return s_nMask.load(); }
  static bool IsEnabled(uint32_t nType) { return (s_nMask.load() & nType) != 0; }
  // Where lines go, one call per line; by default the file that
  // KOLVEX_TRACE_FILE names, else standard error. Null restores that.
  static void SetSink(TSink pfnSink);

private:
  void Emit(std::string strText) const;

  static std::atomic<uint32_t> s_nMask;

  uint32_t m_nType;
  const char* m_pszFile;
  int m_nLine;
};

} // namespace VCM
} // namespace KOLVEX
