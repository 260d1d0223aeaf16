/*
 * Loads one connection's issue type rows into an array, serves walks and lookups from that array,
 * and sends each edit through ChangeRow before changing the array to match. Initialise must
 * succeed first: it fetches the connection ID that ChangeRow writes into its records, and until
 * then that ID is 0. Edits find their entry by nID, which therefore has to be unique within the
 * array.
 */
#include "VROUserIssueTypeEnum.h"

#include "VDBIterator.h"
#include "VRMConnection.h"
#include "VRMServerInfo.h"
#include "VROArrayWalk.h"
#include "VROLocalRows.h"

namespace KOLVEX {
namespace VRO {

CUserIssueTypeEnum::CUserIssueTypeEnum(VRM::CConnection* pConnection)
  : m_pConnection(pConnection), m_nConnectionID(0), m_aTypes(0)
{
}

bool CUserIssueTypeEnum::Initialise()
{
  if (m_pConnection == nullptr)
    return false;
  m_nConnectionID = m_pConnection->GetServerInfo().GetConnectionID();
  return ReadLocalRows(m_aTypes, [this](VRM::CConnectDB& db) {
    VDB::CIterator<VDB::TUserIssueTypeRecord> rows(db.GetUserIssueTypeTable(), 0, nullptr);
    VDB::TUserIssueTypeRecord record;
    record.ConnectionID = m_nConnectionID;
    // GetGTE lands on the first row at or after the key, and the walk ends at the first row of
    // another connection: with ID 7, a row of 8 stops it. This depends on index 0 keeping one
    // connection's rows together.
    for (bool bFound = rows.GetGTE(&record, false); bFound && record.ConnectionID == m_nConnectionID;
         bFound = rows.GetNext(&record, false))
    {
      TUserIssueType type;
      type.nID = record.TypeID;
      type.strName = record.TypeName;
      m_aTypes.Add(type);
    }
  });
}

bool CUserIssueTypeEnum::GetFirst(TUserIssueType& type, unsigned int& nPosition) const
{
  return WalkFirst(m_aTypes, type, nPosition);
}

bool CUserIssueTypeEnum::GetNext(TUserIssueType& type, unsigned int& nPosition) const
{
  return WalkNext(m_aTypes, type, nPosition);
}

bool CUserIssueTypeEnum::GetByID(unsigned int nID, TUserIssueType& type) const
{
  return FindByKey(m_aTypes, &TUserIssueType::nID, nID, type);
}

bool CUserIssueTypeEnum::AddType(const TUserIssueType& type)
{
  // The array is asked first, so a duplicate ID is refused without starting a write.
  if (IndexOf(type.nID) >= 0 || !ChangeRow(CHANGE_ADD, type))
    return false;
  m_aTypes.Add(type);
  return true;
}

bool CUserIssueTypeEnum::UpdateType(const TUserIssueType& type)
{
  int nIndex = IndexOf(type.nID);
  if (nIndex < 0 || !ChangeRow(CHANGE_UPDATE, type))
    return false;
  m_aTypes.SetAt(nIndex, type);
  return true;
}

bool CUserIssueTypeEnum::DeleteType(unsigned int nID)
{
  int nIndex = IndexOf(nID);
  if (nIndex < 0)
    return false;
  // ChangeRow takes a whole type, while the caller gave only the ID.
  TUserIssueType type = m_aTypes[nIndex];
  if (!ChangeRow(CHANGE_DELETE, type))
    return false;
  m_aTypes.RemoveAt(nIndex, 1);
  return true;
}

bool CUserIssueTypeEnum::ChangeRow(TChange nChange, const TUserIssueType& type)
{
  return WriteLocalRows([&](VRM::CConnectDB& db, VDB::CTransaction& transaction) {
    VDB::CIterator<VDB::TUserIssueTypeRecord> rows(db.GetUserIssueTypeTable(), 0, &transaction);
    VDB::TUserIssueTypeRecord record;
    record.ConnectionID = m_nConnectionID;
    record.TypeID = type.nID;
    record.TypeName = type.strName;
    bool bDone = false;
    switch (nChange)
    {
    case CHANGE_ADD: bDone = rows.Add(&record, false); break;
    case CHANGE_UPDATE: bDone = rows.Update(&record, false); break;
    case CHANGE_DELETE: bDone = rows.Delete(&record); break;
    }
    // Closed before the result goes back, so the iterator is no longer open when WriteLocalRows
    // carries on with the transaction.
    rows.Close();
    return bDone;
  });
}

int CUserIssueTypeEnum::IndexOf(unsigned int nID) const
{
  return IndexOfKey(m_aTypes, &TUserIssueType::nID, nID);
}

} // namespace VRO
} // namespace KOLVEX
