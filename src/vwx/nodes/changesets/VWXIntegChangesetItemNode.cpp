/*
 * Shows one change item as a row in the list of CIntegChangesetNode, whose column numbers select
 * the text here. Texts and image are computed from the stored record on each call, so after
 * UpdateCurrentChangeItem the next read shows the new values.
 */
#include "VWXIntegChangesetItemNode.h"

#include "VWXIntegChangesetNode.h"
#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CIntegChangesetItemNode::CIntegChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_INTEG_CHANGESET_ITEM, pFactory, item)
{
  CNodeCallLog::Record(this, "CIntegChangesetItemNode");
}

void CIntegChangesetItemNode::UpdateCurrentChangeItem(const VRO::TChangeItem& item)
{
  SetChangeItem(item);
  CNodeCallLog::Record(this, "UpdateCurrentChangeItem");
}

bool CIntegChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  // The record is copied out even when the result is false, so the caller has to test the result.
  item = GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

VCM::CString CIntegChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = GetChangeItem();
  switch (nColumn)
  {
  case CIntegChangesetNode::N_PATH_COL:
    return item.pszPath.GeneratePath();
  case CIntegChangesetNode::N_TYPE_COL:
    return VCM::CString(KindText(item.nType));
  case CIntegChangesetNode::N_REVISION_COL:
  {
    // A kind without a revision shows an empty cell, not the number its record happens to hold.
    if (!HasRevision(item.nType))
      return VCM::CString();
    VCM::CString strRevision;
    strRevision.DoFormatUnicode(L"%d", static_cast<int>(item.nLocalNewRevision));
    return strRevision;
  }
  case CIntegChangesetNode::N_MODIFIED_COL:
    // An unset time gives an empty cell too; a set one is shown in local time, while the parent's
    // sort compares UTC.
    return HasRevision(item.nType) && !item.oTimestamp.IsZero() ? item.oTimestamp.Format(wxDateTime::Local)
                                                                : VCM::CString();
  case CIntegChangesetNode::N_RENAME_COL:
    return item.pszRenamePath.GeneratePath();
  default:
    return VCM::CString();
  }
}

EImageId CIntegChangesetItemNode::GetTreeImage(bool /*bState*/) const
{
  return KindImage(GetChangeItem().nType);
}

int CIntegChangesetItemNode::GetListColCount() const
{
  return 4;
}

} // namespace VWX
} // namespace KOLVEX
