/*
 * Adds a search of name and description to the common filter; entries up to all columns stay with
 * the base class, and only the extra entry reads the item's stream data.
 */
#include "VWXFilterTaskObject.h"

#include "VWXStreamTypeNode.h"

namespace KOLVEX {
namespace VWX {

CFilterTaskObject::CFilterTaskObject(CPerspectivePtr perspective, CNodePtr node) : CFilterCommonObject(perspective, node)
{
}

wxMenu* CFilterTaskObject::GetMenu()
{
  return MenuWithExtraEntry(L"All Fields", L"Search all text fields");
}

bool CFilterTaskObject::IncludeChild(CNodePtr child)
{
  if (!HasFilter())
    return true;
  if (GetSelection() <= ENTRY_ALL_COLUMNS)
    return CFilterCommonObject::IncludeChild(child);
  SetWildFilterString();
  if (child.GetType() != NODE_TYPE_STREAM_TYPE_ITEM)
    return false;
  const CStreamTypeNode* pItem = dynamic_cast<const CStreamTypeNode*>(static_cast<CNode*>(child));
  if (pItem == nullptr)
    return false;
  VCM::CString strText;
  // One pattern runs over both texts joined by a space, so "login*crash" can start in the name and
  // end in the description.
  strText.DoFormatUnicode(L"%s %s", pItem->GetStreamData().strName.wc_str(),
                          pItem->GetStreamData().strDescription.wc_str());
  return CompareToWildFilter(strText);
}

} // namespace VWX
} // namespace KOLVEX
