#pragma once
// Takes every wx log message while it lives, so that an error the client
// logs (an XRC file that does not load, say) is recorded for the test
// instead of opening a log window.

#include <wx/log.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CLogRecorder : public wxLog
{
public:
  CLogRecorder();
  ~CLogRecorder() override;
  CLogRecorder(const CLogRecorder&) = delete;
  CLogRecorder& operator=(const CLogRecorder&) = delete;

  const std::vector<std::string>& GetErrors() const { return m_aErrors; }
  const std::vector<std::string>& GetMessages() const { return m_aMessages; }

protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo& tInfo) override;

private:
  wxLog* m_pPrevious;
  std::vector<std::string> m_aErrors;
  std::vector<std::string> m_aMessages;
};

} // namespace TEST
} // namespace KOLVEX
