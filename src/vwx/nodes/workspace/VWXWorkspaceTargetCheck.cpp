/*
 * Checks a path in stages: its items against the path rules, then its parent folder against the
 * mapped local folders until one holds it, and for a write the item itself. It keeps no state
 * between calls.
 */
#include "VWXWorkspaceTargetCheck.h"

#include "VRWInvalidWorkspacePath.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"

#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

bool CWorkspaceTargetCheck::IsWritable(const VRW::CWorkspace& workspace, const VCM::CFilePath& path)
{
  if (!IsRemovable(workspace, path))
    return false;
  struct stat info;
  const std::string strItem = workspace.MakeLocalPath(path.GeneratePath(L'/', false));
  // lstat looks at a link rather than its target. When it fails, as for an item not made yet, the
  // path passes.
  return lstat(strItem.c_str(), &info) != 0 || !S_ISLNK(info.st_mode);
}

bool CWorkspaceTargetCheck::IsRemovable(const VRW::CWorkspace& workspace, const VCM::CFilePath& path)
{
  if (path.GetSegmentCount() == 0)
    return false;
  for (int i = 0; i < path.GetSegmentCount(); ++i)
  {
    if (!VRW::CPathRules::IsSafeItem(path.GetSegment(i)))
      return false;
  }
  // The folder is tested, not the item, so the item need not exist. For one.txt alone the parent
  // path is empty.
  const std::string strFolder = workspace.MakeLocalPath(ParentOf(path).GeneratePath(L'/', false));
  bool bInside = false;
  for (int nMap = 0; nMap < workspace.GetPathMapCount() && !bInside; ++nMap)
  {
    const VCM::CFilePath& local = workspace.GetPathMapDest(nMap);
    bInside = VRW::CPathRules::IsFolderInside(strFolder, local.GeneratePath(L'/', true).ToUTF8String());
  }
  return bInside;
}

VCM::CString CWorkspaceTargetCheck::LocalPathText(const VRW::CWorkspace& workspace, const VCM::CFilePath& path)
{
  try
  {
    return workspace.MakeExternalPath(path).GeneratePath(L'/', true);
  }
  catch (const VRW::EInvalidWorkspacePath&)
  {
    return path.GeneratePath(L'/', false);
  }
}

VCM::CFilePath CWorkspaceTargetCheck::ParentOf(const VCM::CFilePath& path)
{
  VCM::CFilePath parent;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    parent.Add(path.GetSegment(i));
  return parent;
}

} // namespace VWX
} // namespace KOLVEX
