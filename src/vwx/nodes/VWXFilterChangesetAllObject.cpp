#include "VWXFilterChangesetAllObject.h"

#include "VWXArchivedChangesetsAllNode.h"

namespace KOLVEX {
namespace VWX {

CFilterChangesetAllObject::CFilterChangesetAllObject(CPerspectivePtr perspective, CArchivedChangesetsAllNodePtr node)
  : CFilterCommonObject(perspective, static_cast<CNodePtr>(node))
{
}

// A node gone leaves the text with nobody.
void CFilterChangesetAllObject::SetFilterString(const VCM::CString& strFilter)
{
  CArchivedChangesetsAllNodePtr node(GetNode());
  if (!static_cast<CArchivedChangesetsAllNode*>(node))
    return;
  node->SetFilterString(strFilter);
  node->Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
