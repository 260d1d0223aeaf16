#include "VWXShelveChangesetItemNode.h"

#include "VROReposView.h"
#include "VWXCommonMenu.h"
#include "VWXHeldChangesetRules.h"
#include "VWXHeldItemFiles.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetItemNode::CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_SHELVE_CHANGESET_ITEM, pFactory, item, IMG_DIFF, VCM::CString(),
                    STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

CStreamNodeFactory* CShelveChangesetItemNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

// A deleted file keeps no new name, whatever the record carries.
VCM::CString CShelveChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return item.pszPath.GeneratePath();
  case N_LOCKS_COL:
    return LockTypeText(item.dwLockFlags);
  case N_RENAME_COL:
    if ((item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT) &&
        item.pszRenamePath.GetSegmentCount() > 0)
      return item.pszRenamePath.GeneratePath();
    return VCM::CString();
  default:
    return VCM::CString();
  }
}

EImageId CShelveChangesetItemNode::GetTreeImage(bool) const
{
  return HeldItemImage(CChangeItemNode::GetChangeItem(), false);
}

bool CShelveChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  item = CChangeItemNode::GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

void CShelveChangesetItemNode::PopulateListMenu(CCommonMenu& menu)
{
  menu.Append(ID_OPEN_DEFAULT_EDITOR, VCM::CString(L"Open With Default Editor"),
              VCM::CString(L"Open with the editor associated with this type of file"));
  menu.Append(ID_OPEN_WITH, VCM::CString(L"Open With"), VCM::CString(L"Open the file with a selected editor"));
  menu.AppendSeparator();
  menu.Append(ID_SAVE_AS, VCM::CString(L"Save As"), VCM::CString(L"Save the file to your computer"));
  menu.AppendSeparator();
}

bool CShelveChangesetItemNode::OnListUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SAVE_AS:
  case ID_OPEN_WITH:
  case ID_OPEN_DEFAULT_EDITOR:
    return CChangeItemNode::GetChangeItem().IsFileType();
  default:
    return false;
  }
}

bool CShelveChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_OPEN_WITH:
    View(perspective, false);
    return true;
  case ID_OPEN_DEFAULT_EDITOR:
    View(perspective, true);
    return true;
  case ID_SAVE_AS:
    SaveAs();
    return true;
  default:
    return false;
  }
}

bool CShelveChangesetItemNode::OnListActivateItem(CPerspectivePtr perspective)
{
  if (CChangeItemNode::GetChangeItem().IsFileType())
    View(perspective, true);
  return true;
}

void CShelveChangesetItemNode::SaveAs()
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  VCM::CString strPath;
  if (!AskHeldSaveAsPath(item, strPath))
    return;
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(GetStreamFactory());
  if (!view.IsOk())
  {
    ReportHeldError(pConnection, L"Failed to connect to server");
    return;
  }
  VFH::TEncoding nEncoding = VFH::encBinary;
  bool bText = false;
  if (!view->SaveShelveFile(GetStreamFactory()->GetStream().nID, item, strPath, nEncoding, bText, false))
    ReportHeldError(pConnection, L"Failed to get shelve file date");
}

void CShelveChangesetItemNode::View(CPerspectivePtr perspective, bool bDefaultEditor)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(GetStreamFactory());
  if (!view.IsOk())
  {
    ReportHeldError(pConnection, L"Failed to connect to server");
    return;
  }
  VCM::CString strFile;
  VCM::CString strType;
  VFH::TEncoding nEncoding = VFH::encBinary;
  if (!view->GetShelveFile(GetStreamFactory()->GetStream().nID, item, strFile, HeldTempDir(), nEncoding, strType,
                           false))
  {
    ReportHeldError(pConnection, L"Failed to get shelve file data");
    return;
  }
  OpenHeldFile(perspective, pConnection, strFile, item, HeldFileType(pConnection, strType), bDefaultEditor);
}

} // namespace VWX
} // namespace KOLVEX
