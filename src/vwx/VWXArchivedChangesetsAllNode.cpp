/*
 * Sets up the node with the application image for both of its image arguments, and hands
 * SetFilterObject a new filter built from the perspective and a handle to this node.
 */
#include "VWXArchivedChangesetsAllNode.h"

#include "VWXFilterChangesetAllObject.h"
#include "VWXImageFactory.h"

namespace KOLVEX {
namespace VWX {

CArchivedChangesetsAllNode::CArchivedChangesetsAllNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(NODE_TYPE_ARCHIVED_CHANGESETS_ALL, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, 0)
{
}

void CArchivedChangesetsAllNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetAllObject(perspective, CArchivedChangesetsAllNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
