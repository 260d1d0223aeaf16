// The rename of a controlled workspace folder: one folder move through the
// workspace's change proxy, committed at once; the folder's parents are
// renewed only when it took effect.

#include "VWXItemRename.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CMappingFolderNode::OnRename()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || pFactory->GetConnection() == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  const VCM::CString strCurrent = GetPath().GetLastItem();
  VCM::CString strNew;
  if (CItemRename::AskNewName(strCurrent, strNew))
    CItemRename::RenameControlled(*this, CItemRename::KIND_FOLDER, strCurrent, strNew);
}

} // namespace VWX
} // namespace KOLVEX
