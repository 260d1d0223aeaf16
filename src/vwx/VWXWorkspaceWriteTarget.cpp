/*
 * Turns a workspace-relative path into a local one, for two uses. Resolve also decides whether a
 * change may go there, while DisplayPath only words a message and falls back to the relative path
 * when the rules reject it.
 */
#include "VWXWorkspaceWriteTarget.h"

#include "VRWInvalidWorkspacePath.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VWX {

namespace {

// "/ws/a" gives "/ws", "/ws" gives "/", and a name without a slash gives an empty string.
std::string ParentOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  if (nSlash == std::string::npos)
    return std::string();
  return nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}

bool IsInsideAMap(const VRW::CWorkspace& workspace, const std::string& strFolder)
{
  for (int nMap = 0; nMap < workspace.GetPathMapCount(); ++nMap)
  {
    const VCM::CFilePath& local = workspace.GetPathMapDest(nMap);
    if (VRW::CPathRules::IsFolderInside(strFolder, local.GeneratePath(L'/', local.IsAbsolute()).ToUTF8String()))
      return true;
  }
  return false;
}

} // namespace

bool CWorkspaceWriteTarget::Resolve(const VRW::CWorkspace& workspace, const VCM::CFilePath& relative,
                                    std::string& strLocal)
{
  strLocal.clear();
  if (relative.GetSegmentCount() == 0)
    return false;
  try
  {
    strLocal = workspace.MakeExternalPath(relative).GeneratePath(L'/', true).ToUTF8String();
  }
  catch (const VRW::EInvalidWorkspacePath&)
  {
    return false;
  }
  // The parent is tested, not the target: for "/ws/a/b.txt" the folder "/ws/a" must lie inside a
  // map. When this test refuses, strLocal still holds the path, so callers must go by the result.
  return !strLocal.empty() && IsInsideAMap(workspace, ParentOf(strLocal));
}

VCM::CString CWorkspaceWriteTarget::DisplayPath(const VRW::CWorkspace& workspace, const VCM::CFilePath& relative)
{
  try
  {
    return workspace.MakeExternalPath(relative).GeneratePath(L'/', true);
  }
  catch (const VRW::EInvalidWorkspacePath&)
  {
    return relative.GeneratePath(L'/', false);
  }
}

} // namespace VWX
} // namespace KOLVEX
