#include "VWEHistory.h"

namespace KOLVEX {
namespace VWE {

int CHistory::GetNewActionId()
{
  m_bModified = true;
  return ++m_nLastActionId;
}

// What could have been redone goes first; then the oldest entry when the
// list is long, so single-entry actions keep it at a bounded length.
void CHistory::TrimList()
{
  if (m_nPosition != -1)
  {
    m_atNodes.RemoveAt(m_nPosition, m_atNodes.GetCount() - m_nPosition);
    m_nPosition = -1;
  }
  if (m_atNodes.GetCount() > MAX_ENTRIES)
    m_atNodes.RemoveAt(0, 1);
}

void CHistory::NewAction(CHistoryNode tEntry)
{
  TrimList();
  tEntry.m_nActionId = GetNewActionId();
  m_atNodes.Add(tEntry);
}

void CHistory::StartMultiAction()
{
  TrimList();
  GetNewActionId();
}

void CHistory::MultiAction(CHistoryNode tEntry)
{
  tEntry.m_nActionId = m_nLastActionId;
  m_atNodes.Add(tEntry);
}

void CHistory::Reset(bool bModified)
{
  m_nPosition = -1;
  m_nLastActionId = 0;
  m_nActiveState = stateSuspended;
  m_bModified = bModified;
  m_atNodes.RemoveAll(true);
}

} // namespace VWE
} // namespace KOLVEX
