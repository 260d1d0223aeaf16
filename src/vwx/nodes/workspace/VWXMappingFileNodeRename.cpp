// The rename of a controlled file in its folder: one move through the
// workspace's change proxy, committed at once; the node and its parents
// are renewed only when it took effect.

#include "VWXItemRename.h"
#include "VWXMappingFileNode.h"

namespace KOLVEX {
namespace VWX {

void CMappingFileNode::OnRename()
{
  VCM::CString strNew;
  if (GetMappingFactory() != nullptr && CItemRename::AskNewName(m_tFile.strName, strNew))
    CItemRename::RenameControlled(*this, CItemRename::KIND_FILE, m_tFile.strName, strNew);
}

} // namespace VWX
} // namespace KOLVEX
