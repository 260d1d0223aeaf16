/*
 * Refuses a path with an unsafe item first, then asks the workspace whether the parent folder lies
 * inside its maps, keeping that answer until a path with another parent comes. Warnings reach the
 * main frame when there is one.
 */
#include "VWXWorkspaceFileOp.h"

#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

CWorkspaceFileOp::CWorkspaceFileOp(VRW::CWorkspace& workspace) : m_workspace(workspace) {}

bool CWorkspaceFileOp::CheckTarget(const VCM::CFilePath& path, VCM::CString& strLocal)
{
  strLocal = LocalText(path);
  return CheckTarget(path);
}

bool CWorkspaceFileOp::CheckTarget(const VCM::CFilePath& path)
{
  if (!HasSafeItems(path))
    return false;
  const int nCount = path.GetSegmentCount();
  VCM::CFilePath folder;
  for (int i = 0; i + 1 < nCount; ++i)
    folder.Add(path.GetSegment(i));
  // After a/b/one.txt, a/b/two.txt has the same folder a/b and skips the workspace's check. The
  // flag makes the first path ask even when its folder is empty like the fresh m_tFolder.
  if (!m_bFolderKnown || folder != m_tFolder)
  {
    m_tFolder = folder;
    m_bFolderKnown = true;
    m_bFolderInside = m_workspace.IsFolderInsideMaps(folder);
  }
  return m_bFolderInside;
}

VCM::CString CWorkspaceFileOp::LocalText(const VCM::CFilePath& path) const
{
  if (!HasSafeItems(path))
    return path.GeneratePath(L'/', false);
  return m_workspace.MakeExternalPath(path).GeneratePath(L'/', false);
}

bool CWorkspaceFileOp::HasSafeItems(const VCM::CFilePath& path)
{
  const int nCount = path.GetSegmentCount();
  bool bSafe = nCount > 0;
  for (int i = 0; i < nCount && bSafe; ++i)
    bSafe = VRW::CPathRules::IsSafeItem(path.GetSegment(i));
  return bSafe;
}

void WarnOfFileOp(const wxString& strText)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame != nullptr)
    pFrame->DisplayWarningMsg(strText);
}

} // namespace VWX
} // namespace KOLVEX
