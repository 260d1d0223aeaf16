#include "VROWorkspaceEnum.h"

#include "VDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRO {

CWorkspaceEnum::CWorkspaceEnum(CReposViewProxy* pView) : m_pView(pView), m_nPosition(0) {}

CWorkspaceEnum::~CWorkspaceEnum()
{
  for (auto& entry : m_mapWorkspaces)
    entry.second.GetObject()->SetReposViewProxy(nullptr, nullptr);
}

std::vector<VDB::TMappingRecord> CWorkspaceEnum::ReadRows() const
{
  std::vector<VDB::TMappingRecord> aRows;
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr || m_pView == nullptr)
    return aRows;
  VRM::CConnectDBAutoAttach attach(pDB);
  // A database that cannot be read lists what it gave so far; the tables'
  // own users report its failures.
  try
  {
    VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 1, nullptr);
    VDB::TMappingRecord row;
    row.ConnectionID = m_pView->GetConnectionID();
    row.ReposID = m_pView->GetReposID();
    it.SetKeyFilter(&row, 2, VDB::kftEqual);
    for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
      aRows.push_back(row);
  }
  catch (const VDB::EDatabaseError&)
  {
  }
  return aRows;
}

// One object per workspace ID for the enumeration's life, so that whoever
// holds a workspace sees the table's later changes on the same object.
VRW::TObjectRef<VRW::CWorkspace> CWorkspaceEnum::Take(const VDB::TMappingRecord& record)
{
  VRW::TObjectRef<VRW::CWorkspace>& slot = m_mapWorkspaces[record.MappingID];
  if (!slot.IsOk())
    slot = VRW::TObjectRef<VRW::CWorkspace>(new VRW::CWorkspace());
  slot.GetObject()->SetFromRecord(record);
  slot.GetObject()->SetReposViewProxy(m_pView, m_pView != nullptr ? m_pView->GetProxy() : nullptr);
  return slot;
}

bool CWorkspaceEnum::GetFirst(VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  m_anWalk.clear();
  m_nPosition = 0;
  std::vector<VDB::TMappingRecord> aRows = ReadRows();
  std::map<uint32_t, VRW::TObjectRef<VRW::CWorkspace>> mapKept;
  for (const VDB::TMappingRecord& row : aRows)
  {
    mapKept[row.MappingID] = Take(row);
    m_anWalk.push_back(row.MappingID);
  }
  // A workspace whose row has gone is no longer this view's.
  for (auto& entry : m_mapWorkspaces)
    if (mapKept.count(entry.first) == 0)
      entry.second.GetObject()->SetReposViewProxy(nullptr, nullptr);
  m_mapWorkspaces.swap(mapKept);
  return Deliver(workspace);
}

bool CWorkspaceEnum::GetNext(VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  ++m_nPosition;
  return Deliver(workspace);
}

bool CWorkspaceEnum::Deliver(VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  while (m_nPosition < m_anWalk.size())
  {
    auto it = m_mapWorkspaces.find(m_anWalk[m_nPosition]);
    if (it != m_mapWorkspaces.end())
    {
      workspace = it->second;
      return true;
    }
    ++m_nPosition;
  }
  workspace = VRW::TObjectRef<VRW::CWorkspace>();
  return false;
}

VRW::TObjectRef<VRW::CWorkspace> CWorkspaceEnum::GetWorkspaceByID(uint32_t nWorkspaceID)
{
  for (const VDB::TMappingRecord& row : ReadRows())
    if (row.MappingID == nWorkspaceID)
      return Take(row);
  return VRW::TObjectRef<VRW::CWorkspace>();
}

bool CWorkspaceEnum::FindWorkspaceForPath(const VCM::CFilePath& path, VRW::TObjectRef<VRW::CWorkspace>& workspace,
                                          VCM::CFilePath& workspacePath, VCM::CFilePath* pReposPath)
{
  VRW::TObjectRef<VRW::CWorkspace> candidate;
  for (bool bMore = GetFirst(candidate); bMore; bMore = GetNext(candidate))
  {
    if (candidate.GetObject()->ManagesPath(path, pReposPath, nullptr))
    {
      workspace = candidate;
      workspacePath = candidate.GetObject()->GetRoot();
      return true;
    }
  }
  return false;
}

} // namespace VRO
} // namespace KOLVEX
