#include "VWXArchivedChangesetsAllNode.h"

#include "VWXFilterChangesetAllObject.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CArchivedChangesetsAllNode::CArchivedChangesetsAllNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CNode(NODE_TYPE_ARCHIVED_CHANGESETS_ALL, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, 0)
{
}

CArchivedChangesetsAllNode::CArchivedChangesetsAllNode(CReposNodeFactory* pFactory)
  : CArchivedChangesetsAllNode(pFactory, VCM::CString(L"All Changesets"))
{
}

void CArchivedChangesetsAllNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetAllObject(perspective, CArchivedChangesetsAllNodePtr(this)));
}

} // namespace VWX
} // namespace KOLVEX
