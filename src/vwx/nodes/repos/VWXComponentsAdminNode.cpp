/*
 * Builds the openable "Shared Folders" node of a repository from the repository factory passed in.
 */
#include "VWXComponentsAdminNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CComponentsAdminNode::CComponentsAdminNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_COMPONENTS_ADMIN, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Shared Folders"), STYLE_CAN_OPEN)
{
}

} // namespace VWX
} // namespace KOLVEX
