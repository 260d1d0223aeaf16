/*
 * Reads one folder's database items and local directory on a worker, bracketed by two database
 * stamps. The constructor takes the first stamp, Run fills the results, and IsCurrentFor takes the
 * second and compares. The two Take methods then hand the results over. The members have no lock,
 * so the order constructor, Run, then the checks and takes must hold.
 */
#include "VWXFolderListingTask.h"

#include "KVXBaseException.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceLister.h"

#include <exception>

namespace KOLVEX {
namespace VWX {

CFolderListingTask::CFolderListingTask(const VRW::CWorkspacePtr& workspace, const VCM::CString& strPath,
                                       const VCM::CString& strLocal, int nMode)
  : m_workspace(workspace), m_strPath(strPath), m_strLocal(strLocal), m_nMode(nMode)
{
  // Read on the GUI thread's own connection, as the check at the end is.
  if (m_workspace.IsOk())
    m_stamp = VRW::CDatabaseStamp::Read(*m_workspace.GetObject());
}

CFolderListingTask::~CFolderListingTask()
{
  // TakeFiles empties this handle, so the release here is only for a result nobody took.
  if (m_files.IsOk())
    m_files->Release();
}

void CFolderListingTask::Run()
{
  if (!m_workspace.IsOk())
    return;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  try
  {
    VRW::CWorkspaceLister lister(workspace);
    uint32_t nFolderID = 0;
    if (lister.FindFolder(m_strPath, nFolderID))
    {
      VRW::TObjectInvokeRef<VRO::CFileEnum> files(new VRO::CFileEnum(nullptr, 0));
      lister.Fill(*files.GetObject(), nFolderID, m_strPath, true, m_nMode);
      // Stored only after Fill has returned, so a throw halfway leaves m_files empty.
      m_files = files;
    }
    // Also set when the folder was not found: that is a finished listing without files, unlike one
    // cut short by an exception.
    m_bListed = true;
  }
  catch (const EBaseException&)
  {
    // The node lists for itself and meets the failure there.
  }
  catch (const std::exception&)
  {
  }
  // Reached after a caught failure too, and after the lister's scope has ended, so the lister is
  // gone before this thread's connection closes.
  workspace.CloseThreadDB();
  if (!m_strLocal.empty())
    m_bRead = m_listing.Read(m_strLocal, CLocalDirListing::LEAVE_REGULAR_FILES);
}

bool CFolderListingTask::IsCurrentFor(const VRW::CWorkspace* pWorkspace, const VCM::CString& strPath)
{
  if (!m_bListed || !m_workspace.IsOk() || m_workspace.GetObject() != pWorkspace || strPath != m_strPath)
    return false;
  // A stamp that could not be had proves nothing, so the result then counts as out of date.
  return m_stamp.IsKnown() && VRW::CDatabaseStamp::Read(*m_workspace.GetObject()) == m_stamp;
}

VRW::TObjectInvokeRef<VRO::CFileEnum> CFolderListingTask::TakeFiles()
{
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = m_files;
  // Cleared so that the destructor does not release what the caller now holds.
  m_files = VRW::TObjectInvokeRef<VRO::CFileEnum>();
  return files;
}

bool CFolderListingTask::TakeDirListing(CLocalDirListing& listing)
{
  if (!m_bRead)
    return false;
  listing = std::move(m_listing);
  m_bRead = false;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
