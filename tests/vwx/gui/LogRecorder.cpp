#include "LogRecorder.h"

namespace KOLVEX {
namespace TEST {

CLogRecorder::CLogRecorder() : m_pPrevious(wxLog::SetActiveTarget(this)) {}

// Only hands the target back while it is still the active one; the
// previous target stays owned by whoever set it.
CLogRecorder::~CLogRecorder()
{
  if (wxLog::GetActiveTarget() == this)
    wxLog::SetActiveTarget(m_pPrevious);
}

void CLogRecorder::DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo& /*tInfo*/)
{
  m_aMessages.push_back(strMessage.utf8_string());
  m_aRecords.emplace_back(nLevel, strMessage.utf8_string());
  if (nLevel <= wxLOG_Error)
    m_aErrors.push_back(strMessage.utf8_string());
}

} // namespace TEST
} // namespace KOLVEX
