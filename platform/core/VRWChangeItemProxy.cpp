/*
 * Answers from the workspace's local changesets through a CLocalChanges made for the single call.
 * The two walks copy their whole result at the first call and then hand it out by index, so later
 * writes do not show until the walk is started again. Changesets and items have separate lists and
 * positions: an item walk can run inside a changeset walk, but a second walk of the same kind
 * replaces the first.
 */
#include "VRWChangeItemProxy.h"

#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <atomic>

namespace KOLVEX {
namespace VRW {

namespace {

// Shared by all proxies of the process and left set until it is cleared with false; atomic, so one
// thread can set it while another reads it.
std::atomic<bool> s_bChangesUnreadable{false};

} // namespace

void CChangeItemProxy::SetChangesUnreadable(bool bUnreadable)
{
  s_bChangesUnreadable = bUnreadable;
}

bool CChangeItemProxy::GetChange(const VCM::CString& strID, VDB::TChangeRecord& change, bool, bool)
{
  if (!m_tWorkspace.IsOk() || s_bChangesUnreadable || strID.empty())
    return false;
  return CLocalChanges(*m_tWorkspace.GetObject()).FindChange(strID, change);
}

void CChangeItemProxy::UpdateChange(VDB::TChangeRecord& change)
{
  // Without a workspace or its database nothing is written, and the caller is not told.
  CWSDatabase* pDB = m_tWorkspace.IsOk() ? m_tWorkspace.GetObject()->GetDB() : nullptr;
  if (pDB != nullptr)
    pDB->Update(pDB->GetChangeTable(), change);
}

CChangeItemProxy::CChangeItemProxy(CWorkspace* pWorkspace) : m_tWorkspace(pWorkspace) {}

CChangeItemProxy::~CChangeItemProxy() {}

bool CChangeItemProxy::GetFirstChange(VDB::TChangeRecord& change)
{
  if (!m_tWorkspace.IsOk())
    return false;
  m_aChanges = CLocalChanges(*m_tWorkspace.GetObject()).Changes();
  m_nNextChange = 0;
  return GetNextChange(change);
}

bool CChangeItemProxy::GetNextChange(VDB::TChangeRecord& change)
{
  // Before the first GetFirstChange the list is empty, so this answers false. At the end the
  // caller's record is left as it was.
  if (m_nNextChange >= m_aChanges.size())
    return false;
  change = m_aChanges[m_nNextChange++];
  return true;
}

bool CChangeItemProxy::GetFirstItem(uint32_t nChangeID, VDB::TChangeItemRecord& item, bool /*bFlag*/,
                                    bool /*bFlag2*/)
{
  if (!m_tWorkspace.IsOk())
    return false;
  m_aItems = CLocalChanges(*m_tWorkspace.GetObject()).Items(nChangeID);
  m_nNextItem = 0;
  return GetNextItem(item);
}

bool CChangeItemProxy::GetItem(uint32_t nFileID, bool /*bFlag*/, VDB::TChangeItemRecord& item, bool /*bFlag2*/)
{
  return m_tWorkspace.IsOk() && CLocalChanges(*m_tWorkspace.GetObject()).FindItem(nFileID, item);
}

bool CChangeItemProxy::GetNextItem(VDB::TChangeItemRecord& item, bool /*bFlag*/)
{
  if (m_nNextItem >= m_aItems.size())
    return false;
  item = m_aItems[m_nNextItem++];
  return true;
}

} // namespace VRW
} // namespace KOLVEX
