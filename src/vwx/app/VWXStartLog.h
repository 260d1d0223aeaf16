#pragma once
// Holds the log lines of one start-up attempt. A start that succeeds hands
// them on to the log target that was active before; a failed one keeps
// them out of the toolkit's log boxes, and its last error becomes the
// reason the entry point reports.

#include <wx/log.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

class CStartLog : public wxLog
{
public:
  // Becomes the active target.
  CStartLog();
  // Restores the previous target without handing anything on.
  ~CStartLog() override;
  CStartLog(const CStartLog&) = delete;
  CStartLog& operator=(const CStartLog&) = delete;

  // Restores the previous target and passes it the held lines.
  void HandOn();
  // The last error line; empty when none was logged.
  const wxString& GetLastError() const { return m_strLastError; }

protected:
  void DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo& tInfo) override;

private:
  struct TRecord
  {
    wxLogLevel nLevel;
    wxString strMessage;
  };

  void Restore();

  wxLog* m_pPrevious;
  bool m_bRestored;
  std::vector<TRecord> m_aRecords;
  wxString m_strLastError;
};

} // namespace VWX
} // namespace KOLVEX
