// The Exclude command of a workspace folder: the local steps before the
// server's exclusion.
#include "VWXMappingNodeFactory.h"

#include "VROReposView.h"

namespace KOLVEX {
namespace VWX {

// Asking and finding the stream come first, so that a No or an offline
// server leaves the folder's edits and files as they were.
void CMappingNodeFactory::ExcludeFolder(CPerspectivePtr perspective, CNodePtr folder,
                                        const VCM::CFilePath& folderPath, bool bBeingAdded)
{
  if (!CheckExcludePath(folderPath) || !ConfirmExclude(folderPath))
    return;
  TExcludeTarget target;
  if (!FindExcludeTarget(target))
    return;
  VCM::CArray<CNodePtr> aNodes;
  aNodes.Add(folder);
  if (!FileRevert(aNodes, false, true))
    return;
  if (!bBeingAdded && !FileDelete(aNodes, false))
    return;
  AddExclusion(perspective, target, folderPath);
}

} // namespace VWX
} // namespace KOLVEX
