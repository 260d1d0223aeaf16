#include "VROUserIssueTypeEnum.h"

#include "TDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROArrayWalk.h"
#include "VRMConnection.h"
#include "VRMServerInfo.h"

namespace KOLVEX {
namespace VRO {

namespace {

const int TRANSACTION_TIMEOUT_MS = 60000;

} // namespace

CUserIssueTypeEnum::CUserIssueTypeEnum(VRM::CConnection* pConnection)
  : m_pConnection(pConnection), m_nConnectionID(0), m_aTypes(0)
{
}

bool CUserIssueTypeEnum::Initialise()
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr || m_pConnection == nullptr)
    return false;
  m_nConnectionID = m_pConnection->GetServerInfo().GetConnectionID();
  m_aTypes.RemoveAll(false);
  try
  {
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CIterator<VDB::TUserIssueTypeRecord> rows(pDB->GetUserIssueTypeTable(), 0, nullptr);
    VDB::TUserIssueTypeRecord record;
    record.ConnectionID = m_nConnectionID;
    for (bool bFound = rows.GetGTE(&record, false); bFound && record.ConnectionID == m_nConnectionID;
         bFound = rows.GetNext(&record, false))
    {
      TUserIssueType type;
      type.nID = record.TypeID;
      type.strName = record.TypeName;
      m_aTypes.Add(type);
    }
  }
  catch (const TDB::EDatabaseError&)
  {
    m_aTypes.RemoveAll(false);
    return false;
  }
  return true;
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
  int nIndex = IndexOf(nID);
  if (nIndex < 0)
    return false;
  type = m_aTypes[nIndex];
  return true;
}

bool CUserIssueTypeEnum::AddType(const TUserIssueType& type)
{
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
  TUserIssueType type = m_aTypes[nIndex];
  if (!ChangeRow(CHANGE_DELETE, type))
    return false;
  m_aTypes.RemoveAt(nIndex, 1);
  return true;
}

bool CUserIssueTypeEnum::ChangeRow(TChange nChange, const TUserIssueType& type)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  try
  {
    VRM::CConnectDBAutoAttach attach(pDB);
    VDB::CTransaction transaction(pDB, TRANSACTION_TIMEOUT_MS);
    VDB::CIterator<VDB::TUserIssueTypeRecord> rows(pDB->GetUserIssueTypeTable(), 0, &transaction);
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
    rows.Close();
    if (!bDone)
      return false;
    transaction.Commit();
    return true;
  }
  catch (const TDB::EDatabaseError&)
  {
    return false;
  }
}

int CUserIssueTypeEnum::IndexOf(unsigned int nID) const
{
  for (int i = 0; i < m_aTypes.GetCount(); ++i)
  {
    if (m_aTypes[i].nID == nID)
      return i;
  }
  return -1;
}

} // namespace VRO
} // namespace KOLVEX
