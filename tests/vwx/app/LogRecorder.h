#pragma once
// Collects the toolkit's log lines for the life of the object, in place of
// whatever target was active.

#include <wx/log.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CLogRecorder : public wxLog
{
public:
  CLogRecorder() : m_pPrevious(wxLog::SetActiveTarget(this)) {}
  ~CLogRecorder() override { wxLog::SetActiveTarget(m_pPrevious); }
  CLogRecorder(const CLogRecorder&) = delete;
  CLogRecorder& operator=(const CLogRecorder&) = delete;

  // Error lines only, in the order they came.
  const std::vector<std::string>& Errors() const { return m_aErrors; }

protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo&) override
  {
    if (nLevel <= wxLOG_Error)
      m_aErrors.push_back(strMessage.utf8_string());
  }

private:
  wxLog* m_pPrevious;
  std::vector<std::string> m_aErrors;
};

} // namespace TEST
} // namespace KOLVEX
