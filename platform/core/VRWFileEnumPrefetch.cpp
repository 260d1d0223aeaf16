#include "VRWFileEnumPrefetch.h"

#include "KVXBaseException.h"
#include "VCMThreadShares.h"
#include "VRWDatabaseStamp.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"

#include <exception>
#include <sqlite3.h>

namespace KOLVEX {
namespace VRW {

namespace {

// Beyond this many threads the disk and SQLite's own locks gain nothing.
const int MAX_THREADS = 8;
// A thread is worth starting for at least this many folders.
const int FOLDERS_PER_THREAD = 8;

// One read transaction for a thread's whole share: its folders come from
// one state of the database, and the connection takes its read lock once
// instead of once per statement.
class CReadSnapshot
{
public:
  explicit CReadSnapshot(sqlite3* pHandle) : m_pHandle(pHandle)
  {
    m_bOpen = sqlite3_exec(m_pHandle, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~CReadSnapshot()
  {
    if (m_bOpen)
      sqlite3_exec(m_pHandle, "COMMIT", nullptr, nullptr, nullptr);
  }
  CReadSnapshot(const CReadSnapshot&) = delete;
  CReadSnapshot& operator=(const CReadSnapshot&) = delete;

private:
  sqlite3* m_pHandle;
  bool m_bOpen = false;
};

} // namespace

CFileEnumPrefetch::CFileEnumPrefetch(CWorkspace& workspace, const VCM::CArray<VCM::CString>& aPaths,
                                     bool bWithDeleted, int nMode)
  : m_workspace(workspace), m_owner(std::this_thread::get_id()), m_bWithDeleted(bWithDeleted), m_nMode(nMode)
{
  if (aPaths.GetCount() < MIN_FOLDERS || m_workspace.m_pPrefetch != nullptr)
    return;
  const CDatabaseStamp before = CDatabaseStamp::Read(m_workspace);
  if (!before.IsKnown())
    return;
  ListOnThreads(aPaths);
  // A write that came while the threads listed may or may not show in
  // what they read.
  if (CDatabaseStamp::Read(m_workspace) != before)
  {
    m_mapHeld.clear();
    return;
  }
  m_stamp = before;
  m_workspace.m_pPrefetch = this;
  m_bInstalled = true;
}

CFileEnumPrefetch::~CFileEnumPrefetch()
{
  if (m_bInstalled)
    m_workspace.m_pPrefetch = nullptr;
  Drop();
}

VRW::TObjectInvokeRef<VRO::CFileEnum> CFileEnumPrefetch::Take(const VCM::CString& strPath, bool bWithDeleted,
                                                              int nMode)
{
  if (m_mapHeld.empty() || std::this_thread::get_id() != m_owner || bWithDeleted != m_bWithDeleted ||
      nMode != m_nMode)
    return VRW::TObjectInvokeRef<VRO::CFileEnum>();
  auto it = m_mapHeld.find(strPath.ToStdWstring());
  if (it == m_mapHeld.end())
    return VRW::TObjectInvokeRef<VRO::CFileEnum>();
  if (CDatabaseStamp::Read(m_workspace) != m_stamp)
  {
    Drop();
    return VRW::TObjectInvokeRef<VRO::CFileEnum>();
  }
  VRW::TObjectInvokeRef<VRO::CFileEnum> listing = it->second;
  m_mapHeld.erase(it);
  return listing;
}

void CFileEnumPrefetch::ListOnThreads(const VCM::CArray<VCM::CString>& aPaths)
{
  std::vector<VRW::TObjectInvokeRef<VRO::CFileEnum>> aListings(static_cast<size_t>(aPaths.GetCount()));
  VCM::RunInThreadShares(aPaths.GetCount(), FOLDERS_PER_THREAD, MAX_THREADS,
                         [this, &aPaths, &aListings](int nShare, int nShares) {
                           ListShare(aPaths, nShare, nShares, aListings);
                         });
  for (int i = 0; i < aPaths.GetCount(); ++i)
    if (aListings[static_cast<size_t>(i)].IsOk())
      m_mapHeld.emplace(aPaths[i].ToStdWstring(), aListings[static_cast<size_t>(i)]);
}

// One thread's folders. A folder whose listing fails is left out, so that
// its node lists it itself and meets the failure there.
void CFileEnumPrefetch::ListShare(const VCM::CArray<VCM::CString>& aPaths, int nFirst, int nStep,
                                  std::vector<VRW::TObjectInvokeRef<VRO::CFileEnum>>& aListings)
{
  try
  {
    CWorkspaceLister lister(m_workspace);
    const CReadSnapshot snapshot(m_workspace.GetDB()->GetHandle());
    for (int i = nFirst; i < aPaths.GetCount(); i += nStep)
    {
      try
      {
        uint32_t nFolderID = 0;
        if (!lister.FindFolder(aPaths[i], nFolderID))
          continue;
        VRW::TObjectInvokeRef<VRO::CFileEnum> files(new VRO::CFileEnum(nullptr, 0));
        lister.Fill(*files.GetObject(), nFolderID, aPaths[i], m_bWithDeleted, m_nMode);
        aListings[static_cast<size_t>(i)] = files;
      }
      catch (const EBaseException&)
      {
      }
    }
  }
  catch (const EBaseException&)
  {
    // No connection for this thread: its folders are listed by their nodes.
  }
  catch (const std::exception&)
  {
  }
  m_workspace.CloseThreadDB();
}

void CFileEnumPrefetch::Drop()
{
  for (auto& held : m_mapHeld)
    if (held.second.IsOk())
      held.second->Release();
  m_mapHeld.clear();
}

} // namespace VRW
} // namespace KOLVEX
