#include "VROWorkspaceEnum.h"

#include "VDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBTransaction.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROMappingValidator.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROReposView.h"
#include "VROWorkspaceCalls.h"
#include "VRWContentStore.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <wx/filename.h>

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
  ForEachRow([&](const VDB::TMappingRecord& row) { aRows.push_back(row); });
  return aRows;
}

void CWorkspaceEnum::ForEachRow(const std::function<void(const VDB::TMappingRecord&)>& fnRow) const
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr || m_pView == nullptr)
    return;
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
      fnRow(row);
  }
  catch (const VDB::EDatabaseError&)
  {
  }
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
  // The objects stay in place: a walk of thousands of workspaces makes no
  // new ones, and the rows come in ascending ID, as the walk goes.
  ForEachRow([&](const VDB::TMappingRecord& row) {
    Take(row);
    m_anWalk.push_back(row.MappingID);
  });
  std::vector<uint32_t> aSorted = m_anWalk;
  std::sort(aSorted.begin(), aSorted.end());
  // A workspace whose row has gone is no longer this view's.
  for (auto it = m_mapWorkspaces.begin(); it != m_mapWorkspaces.end();)
  {
    if (std::binary_search(aSorted.begin(), aSorted.end(), it->first))
    {
      ++it;
      continue;
    }
    it->second.GetObject()->SetReposViewProxy(nullptr, nullptr);
    it = m_mapWorkspaces.erase(it);
  }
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

namespace {

// Whether one folder, written as its items joined by '/', is the other or
// lies inside it: "/a/bc" is not inside "/a/b".
bool Inside(const wxString& strInner, const wxString& strOuter)
{
  if (!strInner.StartsWith(strOuter))
    return false;
  return strInner.length() == strOuter.length() || strOuter.EndsWith(L"/") || strInner[strOuter.length()] == L'/';
}

bool NestedText(const wxString& a, const wxString& b)
{
  return Inside(a, b) || Inside(b, a);
}

void PutMappingRow(VDB::TMappingRecord& row)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    throw VDB::EDatabaseError(VCM::CString(L"mapping"), VCM::CString(L"The connection database is not open"));
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  it.Add(&row, true);
}

// Puts back a row whose change the workspace's own database could not
// take; the failure that led here is the one the caller reports.
void PutOldMappingRow(VDB::TMappingRecord row)
{
  try
  {
    PutMappingRow(row);
  }
  catch (const EBaseException&)
  {
  }
}

void RemoveMappingRow(uint32_t nID)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return;
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = nID;
  it.Delete(&row);
}

// The database file and, when nothing else is left in it, its folder.
void RemoveDBFile(const std::string& strFile)
{
  unlink(strFile.c_str());
  unlink((strFile + "-journal").c_str());
  unlink((strFile + "-wal").c_str());
  unlink((strFile + "-shm").c_str());
  VRW::CContentStore::RemoveFolderOf(strFile);
  const size_t nSlash = strFile.rfind('/');
  if (nSlash != std::string::npos)
    rmdir(strFile.substr(0, nSlash).c_str());
}

// The local folders of a workspace whose database is kept at home: nothing
// else makes them before the first update, which writes only below folders
// that exist. The first that cannot be made, or empty when all are there.
VCM::CString MakeLocalFolders(const VCM::CArray<VCM::CFilePath>& aLocal)
{
  for (int i = 0; i < aLocal.GetCount(); ++i)
  {
    const wxString strFolder = aLocal[i].GeneratePath(L'/', true);
    if (!wxFileName::DirExists(strFolder) && !wxFileName::Mkdir(strFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
      return VCM::CString(strFolder);
  }
  return VCM::CString();
}

} // namespace

bool CWorkspaceEnum::ValidateMappingArrays(const VCM::CArray<VCM::CFilePath>& aMappedPaths,
                                           const VCM::CArray<VCM::CFilePath>& aRootPaths, bool bReport)
{
  const VCM::CString strWhy = CMappingValidator(aMappedPaths, aRootPaths, CMappingValidator::HomeFolder()).Check();
  if (!strWhy.empty() && bReport && m_pView != nullptr && m_pView->GetProxy() != nullptr)
    m_pView->GetProxy()->DoDisplayErrorMsg(L"%s", strWhy.wc_str());
  return strWhy.empty();
}

bool CWorkspaceEnum::CheckForExistingWorkspaces(const VCM::CArray<VCM::CFilePath>& aMappedPaths, bool /*bMultiUser*/,
                                                bool /*bFlag*/, VCM::CFilePath& found)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr)
    return false;
  // The rows keep each folder as its items joined by '/', so the texts
  // compare as the items do, without parsing every row's paths.
  std::vector<wxString> aWanted;
  for (int j = 0; j < aMappedPaths.GetCount(); ++j)
    aWanted.push_back(aMappedPaths[j].GeneratePath());
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  VCM::CString strLocal;
  for (bool bFound = it.GetFirst(&row, false); bFound; bFound = it.GetNext(&row, false))
    for (uint16_t nKey = 1; row.PathMaps.GetString(nKey, strLocal); nKey += 2)
      for (const wxString& strWanted : aWanted)
        if (NestedText(strLocal, strWanted))
        {
          found = VCM::CFilePath(strLocal);
          return true;
        }
  return false;
}

bool CWorkspaceEnum::AddWorkspace(uint32_t nStreamID, int nLineEnding, const VCM::CString& strStreamPath,
                                  const VCM::CArray<VCM::CFilePath>& aRootPaths,
                                  const VCM::CArray<VCM::CFilePath>& aMappedPaths, uint32_t* pnNewID, bool bHistoric,
                                  bool bDBInHome, bool bReadOnly, const VCM::CString& strFriendlyName,
                                  bool bMultiUser, bool bMonitor)
{
  if (pnNewID != nullptr)
    *pnNewID = 0;
  VCM::CFilePath found;
  if (m_pView == nullptr || !ValidateMappingArrays(aMappedPaths, aRootPaths, true) ||
      CheckForExistingWorkspaces(aMappedPaths, bMultiUser, false, found))
    return false;
  VRW::TObjectInvokeRef<CReposView> view = m_pView->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  const uint32_t nFlags = (bReadOnly ? VRW::CWorkspace::FLAG_READ_ONLY : 0) |
                          (bMultiUser ? VRW::CWorkspace::FLAG_MULTI_USER : 0) |
                          (bMonitor ? VRW::CWorkspace::FLAG_MONITOR : 0) |
                          (bHistoric ? VRW::CWorkspace::FLAG_HISTORIC : 0);
  VDB::TMappingRecord row;
  row.ConnectionID = m_pView->GetConnectionID();
  row.ReposID = m_pView->GetReposID();
  row.StreamID = nStreamID;
  row.StreamPath = strStreamPath;
  row.FriendlyName = strFriendlyName;
  row.Name = strFriendlyName.empty() ? VCM::CFilePath(strStreamPath).GetLastItem() : strFriendlyName;
  VRW::CWorkspace::PlaceDatabase(row, bDBInHome);
  row.SetMultiPathEntries(aRootPaths, aMappedPaths);
  CWorkspaceCalls calls(*view.GetObject());
  if (calls.Add(CWorkspaceCalls::Record(row, nFlags), row.MappingID) != CWorkspaceCalls::STATUS_OK || row.MappingID == 0)
    return false;
  const std::string strFile = VRW::CWorkspace::GetDBFile(row);
  // Whatever fails after the server's row leaves neither it nor a file.
  auto fnUndo = [&]() {
    calls.Delete(row.MappingID);
    RemoveDBFile(strFile);
  };
  const VCM::CString strUnmade = bDBInHome ? MakeLocalFolders(aMappedPaths) : VCM::CString();
  if (!strUnmade.empty())
  {
    fnUndo();
    if (m_pView->GetProxy() != nullptr)
      m_pView->GetProxy()->DoDisplayErrorMsg(L"The folder '%s' cannot be made.", strUnmade.wc_str());
    return false;
  }
  try
  {
    {
      // The database is whole on disk before the mapping row names it: its
      // close writes it through, and a crash before the row leaves a file
      // that no workspace lists.
      VRW::CWSDatabase db;
      VDB::TWSStreamRecord stream;
      stream.StreamKey = 1;
      stream.StreamID = nStreamID;
      stream.StreamPath = strStreamPath;
      stream.Flags = nFlags;
      stream.LineEnding = static_cast<uint32_t>(nLineEnding);
      db.MakeFile(strFile, stream);
    }
    PutMappingRow(row);
  }
  catch (...)
  {
    fnUndo();
    throw;
  }
  COptionsConfig().SetLastCreatedWorkspaceStream(row.ConnectionID, row.ReposID, nStreamID);
  if (pnNewID != nullptr)
    *pnNewID = row.MappingID;
  return true;
}

bool CWorkspaceEnum::UpdateWorkspace(uint32_t nWorkspaceID, const VCM::CString& strName, bool bReadOnly,
                                     bool bMonitor)
{
  VRW::TObjectRef<VRW::CWorkspace> workspace = GetWorkspaceByID(nWorkspaceID);
  if (!workspace.IsOk() || strName.empty())
    return false;
  // Offline the change is made here and marked unsent; the workspace sends
  // it when it next reaches the server (CWorkspace::SendUnsentChange).
  VRW::TObjectInvokeRef<CReposView> view = m_pView->GetReposViewOnline();
  const bool bOnline = view.IsOk();
  VDB::TMappingRecord row;
  for (const VDB::TMappingRecord& candidate : ReadRows())
    if (candidate.MappingID == nWorkspaceID)
      row = candidate;
  VRW::CWSDatabase* pDB = workspace.GetObject()->GetDB();
  VDB::TWSStreamRecord stream;
  pDB->GetStreamRecord(1, stream);
  stream.StreamKey = 1;
  uint32_t nFlags = stream.Flags & ~(VRW::CWorkspace::FLAG_READ_ONLY | VRW::CWorkspace::FLAG_MONITOR |
                                     VRW::CWorkspace::FLAG_UNSENT);
  nFlags |= (bReadOnly ? VRW::CWorkspace::FLAG_READ_ONLY : 0) | (bMonitor ? VRW::CWorkspace::FLAG_MONITOR : 0) |
            (bOnline ? 0 : VRW::CWorkspace::FLAG_UNSENT);
  const VDB::TMappingRecord oldRow = row;
  const uint32_t nOldFlags = stream.Flags;
  row.Name = strName;
  row.FriendlyName = strName;
  // The local rows are written first, each in a transaction that commits
  // only once the server has taken the change: a failed write leaves the
  // server's record as it was, a refusal the local rows. A commit that fails
  // after the server took it puts the server's record back.
  VDB::CTransaction streamWrite(pDB, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  stream.Flags = nFlags;
  pDB->PutStreamRecord(stream);
  VRM::CConnectDB* pConnectDB = VRM::CConnectDB::GetDB();
  std::unique_ptr<VRM::CConnectDBAutoAttach> pAttach;
  std::unique_ptr<VDB::CTransaction> pRowWrite;
  if (pConnectDB != nullptr)
  {
    pAttach = std::make_unique<VRM::CConnectDBAutoAttach>(pConnectDB);
    pRowWrite.reset(new VDB::CTransaction(pConnectDB, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
  }
  PutMappingRow(row);
  if (bOnline && CWorkspaceCalls(*view.GetObject()).Update(CWorkspaceCalls::Record(row, nFlags)) !=
                     CWorkspaceCalls::STATUS_OK)
    return false;
  bool bRowCommitted = false;
  try
  {
    if (pRowWrite)
      pRowWrite->Commit();
    bRowCommitted = pRowWrite != nullptr;
    streamWrite.Commit();
  }
  catch (const EBaseException&)
  {
    if (bOnline)
      CWorkspaceCalls(*view.GetObject()).Update(CWorkspaceCalls::Record(oldRow, nOldFlags));
    if (bRowCommitted)
      PutOldMappingRow(oldRow);
    throw;
  }
  Take(row);
  workspace.GetObject()->SetFlags(nFlags);
  return true;
}

unsigned int CWorkspaceEnum::DeleteWorkspace(uint32_t nWorkspaceID)
{
  if (m_pView == nullptr)
    return CWorkspaceCalls::STATUS_FAILED;
  VRW::TObjectInvokeRef<CReposView> view = m_pView->GetReposViewOnline();
  if (!view.IsOk())
    return CWorkspaceCalls::STATUS_FAILED;
  std::string strFile;
  for (const VDB::TMappingRecord& row : ReadRows())
    if (row.MappingID == nWorkspaceID)
      strFile = VRW::CWorkspace::GetDBFile(row);
  // The mapping row goes first, in a transaction that commits only once the
  // server has let the workspace go: a failed delete leaves the server's
  // row, a refusal the mapping row, and either way the next try is whole.
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  std::unique_ptr<VRM::CConnectDBAutoAttach> pAttach;
  std::unique_ptr<VDB::CTransaction> pTransaction;
  if (pDB != nullptr)
  {
    pAttach = std::make_unique<VRM::CConnectDBAutoAttach>(pDB);
    pTransaction.reset(new VDB::CTransaction(pDB, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
    RemoveMappingRow(nWorkspaceID);
  }
  const uint8_t nStatus = CWorkspaceCalls(*view.GetObject()).Delete(nWorkspaceID);
  if (nStatus != CWorkspaceCalls::STATUS_OK)
    return nStatus;
  if (pTransaction != nullptr)
    pTransaction->Commit();
  pTransaction.reset();
  pAttach.reset();
  auto it = m_mapWorkspaces.find(nWorkspaceID);
  if (it != m_mapWorkspaces.end())
  {
    it->second.GetObject()->CloseDB();
    it->second.GetObject()->SetReposViewProxy(nullptr, nullptr);
    m_mapWorkspaces.erase(it);
  }
  if (!strFile.empty())
    RemoveDBFile(strFile);
  return 0;
}

} // namespace VRO
} // namespace KOLVEX
