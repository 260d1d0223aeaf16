#include "VROSyncState.h"

namespace KOLVEX {
namespace VRO {

CSyncState::CSyncState(VRW::CWorkspacePtr workspace, VDB::CTransaction* pTransaction)
  : m_workspace(workspace), m_pTransaction(pTransaction)
{
}

CSyncState::~CSyncState() {}

void CSyncState::AddRootFolders()
{
  m_aFolderIDs.push_back(0);
}

void CSyncState::AddFile(uint32_t nFileID, uint32_t /*nParentID*/, const VCM::CFilePath& /*path*/)
{
  m_aFileIDs.push_back(nFileID);
}

void CSyncState::AddFolder(uint32_t nFolderID, uint32_t /*nParentID*/, const VCM::CFilePath& /*path*/)
{
  m_aFolderIDs.push_back(nFolderID);
}

bool CSyncState::SyncToLatest(bool /*bFlag*/)
{
  return false;
}

bool CSyncState::SyncToDateTime(const VCM::CTimestamp& /*time*/)
{
  return false;
}

bool CSyncState::SyncToChangeset(const VCM::CString& /*strChangeset*/)
{
  return false;
}

bool CSyncState::Finalise()
{
  return m_bDone;
}

void CSyncState::Cleanup()
{
  m_bDone = false;
}

bool CSyncState::SyncTo(uint32_t /*nChangeset*/)
{
  return false;
}

} // namespace VRO
} // namespace KOLVEX
