#pragma once
// Takes the toolkit's warnings for the life of the object, in place of
// whatever log target was active, so that a test can count them and none
// reaches a log window.

#include <wx/log.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CWarningCollector : public wxLog
{
public:
  CWarningCollector() : m_pOld(wxLog::SetActiveTarget(this)) {}
  ~CWarningCollector() override { wxLog::SetActiveTarget(m_pOld); }
  CWarningCollector(const CWarningCollector&) = delete;
  CWarningCollector& operator=(const CWarningCollector&) = delete;

  // The warnings in the order they came, as UTF-8.
  std::vector<std::string> m_astrWarnings;

protected:
  void DoLogTextAtLevel(wxLogLevel nLevel, const wxString& strText) override
  {
    if (nLevel == wxLOG_Warning)
      m_astrWarnings.push_back(strText.utf8_string());
  }

private:
  wxLog* m_pOld;
};

} // namespace TEST
} // namespace KOLVEX
