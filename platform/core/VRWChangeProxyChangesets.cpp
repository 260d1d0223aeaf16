// The change proxy's deletion of local changesets: checked when recorded,
// carried out at Commit in one transaction of its own.

#include "VRWChangeProxy.h"

#include "VDBTransaction.h"
#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <ctime>

namespace KOLVEX {
namespace VRW {

int CChangeProxy::DeleteLocalChangeset(const VCM::CString& strIDText)
{
  if (!m_tWorkspace.IsOk() || m_bCommitted || strIDText.empty())
    return 1;
  CLocalChanges local(*m_tWorkspace.GetObject());
  VDB::TChangeRecord change;
  if (!local.FindChange(strIDText, change))
    return 1;
  // The default changeset is where another one's items go: while it holds
  // some of its own, they would have none.
  if (change.IsDefault && !local.Items(change.ChangeID).empty())
    return 1;
  m_aDeletedChanges.push_back(strIDText);
  return 0;
}

void CChangeProxy::DeleteRecordedChangesets()
{
  if (m_aDeletedChanges.empty())
    return;
  CWorkspace& workspace = *m_tWorkspace.GetObject();
  CWSDatabase& db = *workspace.GetDB();
  CLocalChanges local(workspace);
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  for (const VCM::CString& strIDText : m_aDeletedChanges)
  {
    VDB::TChangeRecord change;
    if (!local.FindChange(strIDText, change))
      continue;
    std::vector<VDB::TChangeItemRecord> aItems = local.Items(change.ChangeID);
    if (!aItems.empty())
    {
      VDB::TChangeRecord target;
      if (change.IsDefault)
        continue;
      if (!local.FindChange(VCM::CString(), target))
      {
        target.ChangeID = local.NextChangeID();
        target.IDText = CLocalChanges::DEFAULT_CHANGESET;
        target.IsDefault = true;
        target.Time = static_cast<uint32_t>(time(nullptr));
        db.Add(db.GetChangeTable(), target);
      }
      for (VDB::TChangeItemRecord& item : aItems)
      {
        item.nChangeID = target.ChangeID;
        db.Update(db.GetChangeItemTable(), item);
      }
    }
    db.Remove(db.GetChangeTable(), change);
  }
  transaction.Commit();
  m_aDeletedChanges.clear();
}

} // namespace VRW
} // namespace KOLVEX
