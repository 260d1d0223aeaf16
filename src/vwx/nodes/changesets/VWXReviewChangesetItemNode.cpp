#include "VWXReviewChangesetItemNode.h"

#include "VRMConnectionProxyBase.h"
#include "VROReposView.h"
#include "VWXCommonMenu.h"
#include "VWXDiffHeaders.h"
#include "VWXHeldChangesetRules.h"
#include "VWXHeldItemFiles.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

namespace {

const ETBImageId TBIMG_SHOW_DIFFERENCES = static_cast<ETBImageId>(72);
const ETBImageId TBIMG_SAVE_AS = static_cast<ETBImageId>(19);

bool HasRevisionAndTime(const VRO::TChangeItem& item)
{
  return item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT;
}

} // namespace

CReviewChangesetItemNode::CReviewChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_REVIEW_CHANGESET_ITEM, pFactory, item, IMG_DIFF, VCM::CString(),
                    STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

CStreamNodeFactory* CReviewChangesetItemNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

VCM::CString CReviewChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return item.pszPath.GeneratePath();
  case N_VERSION_COL:
    return HasRevisionAndTime(item) ? VCM::CString(wxString::Format(L"%d", static_cast<int>(item.nServerNewRevision)))
                                    : VCM::CString();
  case N_MODTIME_COL:
    return HasRevisionAndTime(item) && item.oTimestamp.IsSet() ? item.oTimestamp.Format(wxDateTime::Local)
                                                               : VCM::CString();
  case N_RENAMEPATH_COL:
    return item.pszRenamePath.GeneratePath();
  default:
    return VCM::CString();
  }
}

EImageId CReviewChangesetItemNode::GetTreeImage(bool) const
{
  return HeldItemImage(CChangeItemNode::GetChangeItem(), false);
}

bool CReviewChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  item = CChangeItemNode::GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

void CReviewChangesetItemNode::PopulateListMenu(CCommonMenu& menu)
{
  menu.Append(ID_OPEN_DEFAULT_EDITOR, VCM::CString(L"Open With Default Editor"),
              VCM::CString(L"Open with the editor associated with this type of file"));
  menu.Append(ID_OPEN_WITH, VCM::CString(L"Open With"), VCM::CString(L"Open the file with a selected editor"));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SHOW_DIFFERENCES, VCM::CString(L"Show Differences"),
                    VCM::CString(L"Show the file differences in a new window"), TBIMG_SHOW_DIFFERENCES);
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SAVE_AS, VCM::CString(L"Save As"), VCM::CString(L"Save the file to your computer"),
                    TBIMG_SAVE_AS);
  menu.AppendSeparator();
}

bool CReviewChangesetItemNode::OnListUpdateUI(unsigned int nCommand)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  switch (nCommand)
  {
  case ID_SAVE_AS:
  case ID_OPEN_WITH:
  case ID_OPEN_DEFAULT_EDITOR:
    return item.IsFileType();
  case ID_SHOW_DIFFERENCES:
    return item.nType == VRO::TChangeItem::TYPE_EDIT;
  default:
    return false;
  }
}

bool CReviewChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_SAVE_AS:
    SaveAs();
    return true;
  case ID_OPEN_WITH:
    View(perspective, false);
    return true;
  case ID_OPEN_DEFAULT_EDITOR:
    View(perspective, true);
    return true;
  case ID_SHOW_DIFFERENCES:
    Diff(perspective);
    return true;
  default:
    return false;
  }
}

bool CReviewChangesetItemNode::OnListActivateItem(CPerspectivePtr perspective)
{
  if (CChangeItemNode::GetChangeItem().IsFileType())
    View(perspective, true);
  return true;
}

void CReviewChangesetItemNode::SaveAs()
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
  if (!view->SaveReviewFile(GetStreamFactory()->GetStream().nID, item, strPath, nEncoding, false))
    ReportHeldError(pConnection, L"Failed to get review file data");
}

void CReviewChangesetItemNode::View(CPerspectivePtr perspective, bool bDefaultEditor)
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
  VFH::TEncoding nEncoding = VFH::encBinary;
  if (!view->GetReviewFile(GetStreamFactory()->GetStream().nID, item, strFile, HeldTempDir(), nEncoding, false))
  {
    ReportHeldError(pConnection, L"Failed to get review file data");
    return;
  }
  OpenHeldFile(perspective, pConnection, strFile, item, HeldFileType(pConnection, item.pszMIMEType), bDefaultEditor);
}

void CReviewChangesetItemNode::Diff(CPerspectivePtr perspective)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(GetStreamFactory());
  if (!view.IsOk())
  {
    ReportHeldError(pConnection, L"Failed to connect to server");
    return;
  }
  const uint32_t nStream = GetStreamFactory()->GetStream().nID;
  VCM::CString strServer;
  VCM::CString strNew;
  VFH::TEncoding nEncoding = VFH::encBinary;
  if (!view->GetReviewFile(nStream, item, strServer, HeldTempDir(), nEncoding, true) ||
      !view->GetReviewFile(nStream, item, strNew, HeldTempDir(), nEncoding, false))
    return;
  const VDB::TMIMERecord type = HeldFileType(pConnection, item.pszMIMEType);
  const VCM::CFilePath& path = item.pszRenamePath.GetSegmentCount() > 0 ? item.pszRenamePath : item.pszPath;
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(pConnection);
  if (pProxy == nullptr || !perspective)
    return;
  pProxy->RunDiff(perspective.GetContainingWnd(), perspective,
                  CDiffHeaders(path.GeneratePath(), VCM::CString(L"Server Version"), VCM::CString(L"New Version")),
                  strServer, strNew, type, type, false);
}

} // namespace VWX
} // namespace KOLVEX
