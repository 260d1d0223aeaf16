#pragma once
// The counts of the log's rows by kind, sent to the status bars after
// every row and after the log is cleared.

#include <wx/event.h>

namespace KOLVEX {
namespace VWX {

class CLogStatusEvent : public wxEvent
{
public:
  CLogStatusEvent(int nInformation, int nWarnings, int nErrors);
  wxEvent* Clone() const override { return new CLogStatusEvent(*this); }

  int GetInformationCount() const { return m_nInformation; }
  int GetWarningCount() const { return m_nWarnings; }
  int GetErrorCount() const { return m_nErrors; }

private:
  int m_nInformation;
  int m_nWarnings;
  int m_nErrors;
};

wxDECLARE_EVENT(wxEVT_LOGSTATUS, CLogStatusEvent);

} // namespace VWX
} // namespace KOLVEX
