/*
 * Stands in as the active wxLog target and collects records until the earlier target is put back.
 */
#include "VWXStartLog.h"

namespace KOLVEX {
namespace VWX {

CStartLog::CStartLog() : m_pPrevious(wxLog::SetActiveTarget(this)), m_bRestored(false) {}

CStartLog::~CStartLog()
{
  Restore();
}

void CStartLog::Restore()
{
  if (m_bRestored)
    return;
  m_bRestored = true;
  wxLog::SetActiveTarget(m_pPrevious);
}

void CStartLog::HandOn()
{
  // Must come first: with this object still the active target, OnLog would append to m_aRecords
  // during the loop over it.
  Restore();
  for (const TRecord& tRecord : m_aRecords)
    wxLog::OnLog(tRecord.nLevel, tRecord.strMessage, time(nullptr));
  m_aRecords.clear();
}

void CStartLog::DoLogRecord(wxLogLevel nLevel, const wxString& strMessage, const wxLogRecordInfo& /*tInfo*/)
{
  if (nLevel <= wxLOG_Error)
    m_strLastError = strMessage;
  m_aRecords.push_back(TRecord{nLevel, strMessage});
}

} // namespace VWX
} // namespace KOLVEX
