/*
 * Adds a description search to the common filter: entries up to all columns go to the base class,
 * and only the extra entry looks up the child's description.
 */
#include "VWXFilterChangesetObject.h"

#include "VWXDescribedChangesetNode.h"

namespace KOLVEX {
namespace VWX {

CFilterChangesetObject::CFilterChangesetObject(CPerspectivePtr perspective, CNodePtr node)
  : CFilterCommonObject(perspective, node)
{
}

wxMenu* CFilterChangesetObject::GetMenu()
{
  return MenuWithExtraEntry(L"Full Description", L"Search the whole changeset description");
}

bool CFilterChangesetObject::IncludeChild(CNodePtr child)
{
  if (!HasFilter())
    return true;
  if (GetSelection() <= ENTRY_ALL_COLUMNS)
    return CFilterCommonObject::IncludeChild(child);
  // CompareToWildFilter reads the pattern built here; once it is built, later calls return at
  // once.
  SetWildFilterString();
  VCM::CString strDescription;
  return CDescribedChangesetNode::FindDescription(child, strDescription) && CompareToWildFilter(strDescription);
}

} // namespace VWX
} // namespace KOLVEX
