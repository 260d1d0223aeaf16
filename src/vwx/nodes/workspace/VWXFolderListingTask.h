#pragma once
// A workspace folder's listing read off the GUI thread: the folder's items
// from the workspace database, on the worker's own connection, and the
// local directory. The folder node then only makes its child nodes from
// what was read. What was read stands for the database only while nothing
// was written to it since the task started, which the GUI thread checks
// before it uses the result.

#include "VCMString.h"
#include "VROFileEnum.h"
#include "VRWDatabaseStamp.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"
#include "VWXLocalDirListing.h"

namespace KOLVEX {
namespace VWX {

class CFolderListingTask
{
public:
  // On the GUI thread: the folder's path below the workspace ("" the
  // root), its local directory (empty for none) and the listing mode.
  CFolderListingTask(const VRW::CWorkspacePtr& workspace, const VCM::CString& strPath, const VCM::CString& strLocal,
                     int nMode);
  ~CFolderListingTask();
  CFolderListingTask(const CFolderListingTask&) = delete;
  CFolderListingTask& operator=(const CFolderListingTask&) = delete;

  // On the worker thread, once.
  void Run();

  // On the GUI thread after Run: whether the result still stands for the
  // database (nothing written since the task started) and is for this
  // workspace and folder.
  bool IsCurrentFor(const VRW::CWorkspace* pWorkspace, const VCM::CString& strPath);
  // The database items, taken out; empty when the folder was not found.
  VRW::TObjectInvokeRef<VRO::CFileEnum> TakeFiles();
  // The directory read, moved into listing; false when none was read.
  bool TakeDirListing(CLocalDirListing& listing);
  const VCM::CString& GetLocalPath() const { return m_strLocal; }

private:
  VRW::CWorkspacePtr m_workspace;
  const VCM::CString m_strPath;
  const VCM::CString m_strLocal;
  const int m_nMode;
  VRW::CDatabaseStamp m_stamp;
  // Written by the worker, read on the GUI thread after it ended.
  VRW::TObjectInvokeRef<VRO::CFileEnum> m_files;
  bool m_bListed = false;
  CLocalDirListing m_listing;
  bool m_bRead = false;
};

} // namespace VWX
} // namespace KOLVEX
