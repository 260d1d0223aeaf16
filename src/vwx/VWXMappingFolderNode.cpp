#include "VWXMappingFolderNode.h"

#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VWX {

VCM::CString CMappingFolderNode::GetLocalPath() const
{
  if (m_pFactory == nullptr || !m_pFactory->GetWorkspace().IsOk())
    return VCM::CString();
  return m_pFactory->GetWorkspace()->GetRoot().GeneratePath();
}

VCM::CString CMappingFolderNode::GetFriendlyName() const
{
  if (m_pFactory == nullptr || !m_pFactory->GetWorkspace().IsOk())
    return VCM::CString();
  return m_pFactory->GetWorkspace()->GetFriendlyName();
}

} // namespace VWX
} // namespace KOLVEX
