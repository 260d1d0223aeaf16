#pragma once
// Lists many folders of one workspace at once, ahead of the nodes that ask
// for them, so that renewing a large loaded workspace reads its database
// and the disk on a few threads instead of one folder after the other.
// Each thread lists with a database connection of its own.
//
// While the prefetch lives, the workspace hands the thread that made it
// each held listing once (CWorkspace::GetFileEnum). A listing is handed out
// only while the database is as it was when the lists were made: a write
// through any connection since then makes every held listing stale, and
// the caller lists afresh. What nobody asks for goes with the prefetch.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROFileEnum.h"
#include "VRWDatabaseStamp.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;
class CWSDatabase;

class CFileEnumPrefetch
{
public:
  // Fewer folders than this are left to be listed one by one, as the
  // threads and their connections would cost more than they save.
  static const int MIN_FOLDERS = 16;

  // Lists the folders (paths below the workspace, "" the root) as
  // GetFileEnum would with the same arguments, and stands in for them
  // until it goes. Does nothing while another prefetch of the workspace
  // lives or a transaction is open on the calling thread's connection,
  // whose uncommitted rows the other connections would not see.
  CFileEnumPrefetch(CWorkspace& workspace, const VCM::CArray<VCM::CString>& aPaths, bool bWithDeleted, int nMode);
  ~CFileEnumPrefetch();
  CFileEnumPrefetch(const CFileEnumPrefetch&) = delete;
  CFileEnumPrefetch& operator=(const CFileEnumPrefetch&) = delete;

  // The held listing of the folder, taken out; empty when none is held
  // for these arguments, on another thread, or once the database changed.
  VRW::TObjectInvokeRef<VRO::CFileEnum> Take(const VCM::CString& strPath, bool bWithDeleted, int nMode);
  size_t GetHeldCount() const { return m_mapHeld.size(); }

private:
  void ListOnThreads(const VCM::CArray<VCM::CString>& aPaths);
  void ListShare(const VCM::CArray<VCM::CString>& aPaths, int nFirst, int nStep,
                 std::vector<VRW::TObjectInvokeRef<VRO::CFileEnum>>& aListings);
  void Drop();

  CWorkspace& m_workspace;
  const std::thread::id m_owner;
  const bool m_bWithDeleted;
  const int m_nMode;
  bool m_bInstalled = false;
  CDatabaseStamp m_stamp;
  std::unordered_map<std::wstring, VRW::TObjectInvokeRef<VRO::CFileEnum>> m_mapHeld;
};

} // namespace VRW
} // namespace KOLVEX
