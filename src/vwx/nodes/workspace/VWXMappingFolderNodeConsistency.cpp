// The folder's Check Consistency and Exclude commands.
#include "VWXMappingFolderNode.h"

#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXConsistencyWizard.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

VCM::CArray<VCM::CFilePath> CMappingFolderNode::GetConsistencyPaths() const
{
  VCM::CArray<VCM::CFilePath> aSources;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return aSources;
  const VRW::CWorkspace& workspace = *pFactory->GetWorkspace().GetObject();
  for (int i = 0; i < workspace.GetPathMapCount(); ++i)
    aSources.Add(workspace.GetPathMapSource(i));
  const VCM::CFilePath& itemPath = GetPath();
  VCM::CArray<VCM::CFilePath> aSelection;
  // A map of the whole stream stands for this folder: it is looked at
  // once the maps given by name have had their turn.
  for (int i = 0; i < aSources.GetCount() && !itemPath.IsEmpty(); ++i)
  {
    const VCM::CFilePath entry = aSources[i];
    if (!entry.IsEmpty() && entry.IsSupersetOf(itemPath))
    {
      aSelection.Add(entry);
      break;
    }
    if (entry.IsEmpty())
      aSources.Add(itemPath);
  }
  return aSelection.GetCount() > 0 ? aSelection : aSources;
}

void CMappingFolderNode::DoConsistencyCheck()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  CConsistencyWizard wizard(wxGetApp().GetVisibleFrame(), GetConsistencyPaths(), pFactory, VCM::CString(), 0);
  if (wizard.Run())
    pFactory->RefreshParentNodes(CNodePtr(this));
}

void CMappingFolderNode::DoExclude(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  pFactory->ExcludeFolder(perspective, CNodePtr(this), GetPath(), IsFolderBeingAdded());
}

} // namespace VWX
} // namespace KOLVEX
