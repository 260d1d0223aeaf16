#include "VWXFilterIssueViewObject.h"

#include "VWXIssueNode.h"
#include "VWXMyIssueNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The issue a child is, or the one a user's issue stands for; null for
// any other child. The type names the class only for nodes of these
// classes.
const CIssueNode* IssueOf(CNodePtr child)
{
  if (child.GetType() == NODE_TYPE_ISSUE)
    return dynamic_cast<const CIssueNode*>(static_cast<CNode*>(child));
  if (child.GetType() != NODE_TYPE_MY_ISSUE)
    return nullptr;
  const CMyIssueNode* pMine = dynamic_cast<const CMyIssueNode*>(static_cast<CNode*>(child));
  if (pMine == nullptr)
    return nullptr;
  return static_cast<CIssueNode*>(pMine->GetLinkedIssueNode());
}

} // namespace

CFilterIssueViewObject::CFilterIssueViewObject(CPerspectivePtr perspective, CNodePtr node)
  : CFilterCommonObject(perspective, node)
{
}

wxMenu* CFilterIssueViewObject::GetMenu()
{
  return MenuWithExtraEntry(L"All Fields", L"Search All Issue Fields");
}

bool CFilterIssueViewObject::IncludeChild(CNodePtr child)
{
  if (!HasFilter())
    return true;
  if (GetSelection() != ENTRY_EXTRA)
    return CFilterCommonObject::IncludeChild(child);
  const CIssueNode* pIssue = IssueOf(child);
  if (pIssue == nullptr)
    return false;
  const VCM::CProperties fields = pIssue->GetProperties();
  return fields.FindStringInProperties(GetFilterString(), false, true);
}

} // namespace VWX
} // namespace KOLVEX
