#pragma once
// Takes every wx log message while it lives, so that an error the client
// logs (an XRC file that does not load, say) is recorded for the test
// instead of opening a log window.

#include <wx/log.h>

#include <string>
#include <utility>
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
  // Every record with its level, in order.
  const std::vector<std::pair<wxLogLevel, std::string>>& GetRecords() const { return m_aRecords; }

protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo& tInfo) override;

private:
  wxLog* m_pPrevious;
  std::vector<std::string> m_aErrors;
  std::vector<std::string> m_aMessages;
  std::vector<std::pair<wxLogLevel, std::string>> m_aRecords;
};

} // namespace TEST
} // namespace KOLVEX
