#include "VWXIntegChangesetItemNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The columns of a taken-in changeset's items.
const int N_PATH_COL = 0;
const int N_TYPE_COL = 1;
const int N_REVISION_COL = 2;
const int N_MODIFIED_COL = 3;
const int N_RENAME_COL = 4;

VCM::CString TypeText(uint16_t nType)
{
  switch (nType)
  {
  case VRO::TChangeItem::TYPE_ADD:
  case VRO::TChangeItem::TYPE_ADD_FOLDER:
    return L"Add";
  case VRO::TChangeItem::TYPE_EDIT:
    return L"Edit";
  case VRO::TChangeItem::TYPE_DELETE:
  case VRO::TChangeItem::TYPE_DELETE_FOLDER:
    return L"Delete";
  default:
    return VCM::CString();
  }
}

// Only a file added or edited has a revision and a time of its own.
bool MadeARevision(uint16_t nType)
{
  return nType == VRO::TChangeItem::TYPE_ADD || nType == VRO::TChangeItem::TYPE_EDIT;
}

} // namespace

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
  item = GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

VCM::CString CIntegChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = GetChangeItem();
  switch (nColumn)
  {
  case N_PATH_COL:
    return item.pszPath.GeneratePath();
  case N_TYPE_COL:
    return TypeText(item.nType);
  case N_REVISION_COL:
  {
    if (!MadeARevision(item.nType))
      return VCM::CString();
    VCM::CString strRevision;
    strRevision.DoFormatUnicode(L"%d", static_cast<int>(item.nLocalNewRevision));
    return strRevision;
  }
  case N_MODIFIED_COL:
    return MadeARevision(item.nType) && !item.oTimestamp.IsZero() ? item.oTimestamp.Format(wxDateTime::Local)
                                                                   : VCM::CString();
  case N_RENAME_COL:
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
