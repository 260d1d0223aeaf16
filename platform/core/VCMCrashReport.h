#pragma once
// A crash report: one compressed archive that holds the crash dump under the
// dump's name, and the notes beside it when there are any.

#include "VCMString.h"

#include <string>

namespace KOLVEX {
namespace VCM {

class CCrashReport
{
public:
  CCrashReport(const CString& strArchivePath, const CString& strDumpName, const CString& strNotes);

  // The dump text; without one the report describes the calling process.
  void SetDumpText(const std::string& strText) { m_strDump = strText; }
  // Writes the archive; false when it could not be written whole (no
  // partial archive is left).
  bool Generate();

private:
  std::string ProcessDump() const;

  CString m_strArchivePath;
  CString m_strDumpName;
  CString m_strNotes;
  std::string m_strDump;
};

} // namespace VCM
} // namespace KOLVEX
