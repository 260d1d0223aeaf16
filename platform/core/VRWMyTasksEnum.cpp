#include "VRWMyTasksEnum.h"

#include "VDBIterator.h"
#include "VROArrayWalk.h"
#include "VROLocalRows.h"

namespace KOLVEX {
namespace VRW {

namespace {

VDB::TTaskRecord FromRow(const VDB::TUserTaskRecord& row)
{
  VDB::TTaskRecord task;
  task.nStreamDataId = row.StreamDataID;
  task.nStreamId = row.StreamID;
  task.nState = row.State;
  task.strName = row.Name;
  task.nMappingId = row.MappingID;
  task.nChangeId = row.ChangeID;
  return task;
}

void ToRow(const VDB::TTaskRecord& task, VDB::TUserTaskRecord& row)
{
  row.StreamDataID = task.nStreamDataId;
  row.StreamID = task.nStreamId;
  row.State = task.nState;
  row.Name = task.strName;
  row.MappingID = task.nMappingId;
  row.ChangeID = task.nChangeId;
}

bool Within(uint32_t nWanted, uint32_t nValue)
{
  return nWanted == 0 || nWanted == nValue;
}

} // namespace

CMyTasksEnum::CMyTasksEnum(uint32_t nConnectionID, uint32_t nReposID)
  : m_nConnectionID(nConnectionID), m_nReposID(nReposID)
{
}

void CMyTasksEnum::SetDetails(uint32_t nStreamID, uint32_t nMappingID, uint32_t nChangeID)
{
  m_nStreamID = nStreamID;
  m_nMappingID = nMappingID;
  m_nChangeID = nChangeID;
}

bool CMyTasksEnum::Matches(const VDB::TTaskRecord& task) const
{
  return Within(m_nStreamID, task.nStreamId) && Within(m_nMappingID, task.nMappingId) &&
         Within(m_nChangeID, task.nChangeId);
}

bool CMyTasksEnum::Read(VCM::CArray<VDB::TTaskRecord>& aTasks) const
{
  return VRO::ReadLocalRows(aTasks, [&](VRM::CConnectDB& db) {
    VDB::CIterator<VDB::TUserTaskRecord> rows(db.GetUserTaskTable(), 0, nullptr);
    VDB::TUserTaskRecord row;
    row.ConnectionID = m_nConnectionID;
    row.ReposID = m_nReposID;
    for (bool bFound = rows.GetGTE(&row, false);
         bFound && row.ConnectionID == m_nConnectionID && row.ReposID == m_nReposID; bFound = rows.GetNext(&row, false))
      aTasks.Add(FromRow(row));
  });
}

bool CMyTasksEnum::GetFirst(VDB::TTaskRecord& task)
{
  VCM::CArray<VDB::TTaskRecord> aAll;
  Read(aAll);
  m_aTasks.RemoveAll(false);
  for (int i = 0; i < aAll.GetCount(); ++i)
  {
    if (Matches(aAll[i]))
      m_aTasks.Add(aAll[i]);
  }
  return VRO::WalkFirst(m_aTasks, task, m_nPosition);
}

bool CMyTasksEnum::GetNext(VDB::TTaskRecord& task)
{
  return VRO::WalkNext(m_aTasks, task, m_nPosition);
}

bool CMyTasksEnum::GetByID(uint32_t nStreamDataID, VDB::TTaskRecord& task)
{
  VCM::CArray<VDB::TTaskRecord> aAll;
  return Read(aAll) && VRO::FindByKey(aAll, &VDB::TTaskRecord::nStreamDataId, nStreamDataID, task);
}

bool CMyTasksEnum::UpdateTaskChangeID(VDB::TTaskRecord& task, uint32_t nMappingID, uint32_t nChangeID)
{
  VDB::TTaskRecord linked = task;
  linked.nMappingId = nMappingID;
  linked.nChangeId = nChangeID;
  const bool bDone = VRO::WriteLocalRows([&](VRM::CConnectDB& db, VDB::CTransaction& transaction) {
    VDB::CIterator<VDB::TUserTaskRecord> rows(db.GetUserTaskTable(), 0, &transaction);
    VDB::TUserTaskRecord row;
    row.ConnectionID = m_nConnectionID;
    row.ReposID = m_nReposID;
    row.StreamDataID = linked.nStreamDataId;
    VDB::TUserTaskRecord found = row;
    const bool bExists = rows.GetEqual(&found, false);
    ToRow(linked, row);
    const bool bWritten = bExists ? rows.Update(&row, false) : rows.Add(&row, false);
    rows.Close();
    return bWritten;
  });
  if (bDone)
    task = linked;
  return bDone;
}

} // namespace VRW
} // namespace KOLVEX
