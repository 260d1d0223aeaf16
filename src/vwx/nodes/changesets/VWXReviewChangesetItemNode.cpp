/*
 * Shows one file of a changeset under review and fetches its contents for saving, viewing or
 * comparing. Saving and viewing are reached through the base class, which handles the other
 * commands and calls back into SaveFile and FetchFile; the comparison is handled here. All three
 * ask the repository view for the file by the stream's ID and the item's record. The item is read
 * from the node at each use.
 */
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

namespace KOLVEX {
namespace VWX {

namespace {

const ETBImageId TBIMG_SHOW_DIFFERENCES = static_cast<ETBImageId>(72);
const ETBImageId TBIMG_SAVE_AS = static_cast<ETBImageId>(19);

// Only added and edited items show these two values; for other types the version and time columns
// stay empty.
bool HasRevisionAndTime(const VRO::TChangeItem& item)
{
  return item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT;
}

} // namespace

CReviewChangesetItemNode::CReviewChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CHeldChangesetItemNode(NODE_TYPE_REVIEW_CHANGESET_ITEM, pFactory, item)
{
}

VCM::CString CReviewChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return item.pszPath.GeneratePath();
  case N_VERSION_COL:
    // The cast matches the %d in the format, which takes an int.
    return HasRevisionAndTime(item) ? VCM::CString(wxString::Format(L"%d", static_cast<int>(item.nServerNewRevision)))
                                    : VCM::CString();
  case N_MODTIME_COL:
    // An edit whose time was never set shows an empty cell rather than a meaningless date.
    return HasRevisionAndTime(item) && item.oTimestamp.IsSet() ? item.oTimestamp.Format(wxDateTime::Local)
                                                               : VCM::CString();
  case N_RENAMEPATH_COL:
    return item.pszRenamePath.GeneratePath();
  default:
    return VCM::CString();
  }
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
  // Only an edit has both a server version and a new one to compare, so the command is off for an
  // added file, for example.
  if (nCommand == ID_SHOW_DIFFERENCES)
    return CChangeItemNode::GetChangeItem().nType == VRO::TChangeItem::TYPE_EDIT;
  return CHeldChangesetItemNode::OnListUpdateUI(nCommand);
}

bool CReviewChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // Everything but the comparison, including the opening and Save As commands of this menu, is
  // left to the base class.
  if (nCommand != ID_SHOW_DIFFERENCES)
    return CHeldChangesetItemNode::OnListCmd(nCommand, perspective);
  Diff(perspective);
  return true;
}

bool CReviewChangesetItemNode::SaveFile(VRO::CReposView& view, const VCM::CString& strPath)
{
  // A local that only satisfies the parameter: nothing is done here with the encoding after the
  // call.
  VFH::TEncoding nEncoding = VFH::encBinary;
  // The last argument picks the version. Diff passes true for the file it labels Server Version
  // and false for the New Version, so false here saves the new one.
  return view.SaveReviewFile(GetStreamFactory()->GetStream().nID, CChangeItemNode::GetChangeItem(), strPath, nEncoding,
                             false);
}

// A review item carries its file type in its record.
bool CReviewChangesetItemNode::FetchFile(VRO::CReposView& view, VCM::CString& strFile, VCM::CString& strType)
{
  VFH::TEncoding nEncoding = VFH::encBinary;
  // Set before the fetch, so the caller has the type even when the fetch answers false.
  strType = CChangeItemNode::GetChangeItem().pszMIMEType;
  return view.GetReviewFile(GetStreamFactory()->GetStream().nID, CChangeItemNode::GetChangeItem(), strFile,
                            HeldTempDir(), nEncoding, false);
}

void CReviewChangesetItemNode::Diff(CPerspectivePtr perspective)
{
  const VRO::TChangeItem& item = CChangeItemNode::GetChangeItem();
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pConnection);
  // Without an online view the comparison ends with no message from here, and the command still
  // counts as handled.
  if (!view.IsOk())
    return;
  const uint32_t nStream = GetStreamFactory()->GetStream().nID;
  VCM::CString strServer;
  VCM::CString strNew;
  VFH::TEncoding nEncoding = VFH::encBinary;
  // The server's version is fetched first, and the new one only if that worked. Both must be on
  // disk before the comparison can start, as it is given the two file names.
  if (!view->GetReviewFile(nStream, item, strServer, HeldTempDir(), nEncoding, true) ||
      !view->GetReviewFile(nStream, item, strNew, HeldTempDir(), nEncoding, false))
    return;
  // The lookup is done once, and the same record serves both sides, as the item carries a single
  // type.
  const VDB::TMIMERecord type = HeldFileType(pConnection, item.pszMIMEType);
  // An empty rename path has zero segments and gives way to the item's own path; one segment is
  // enough for the rename path to be used.
  const VCM::CFilePath& path = item.pszRenamePath.GetSegmentCount() > 0 ? item.pszRenamePath : item.pszPath;
  VRM::CConnectionProxyBase* pProxy = dynamic_cast<VRM::CConnectionProxyBase*>(pConnection);
  // RunDiff is called on the concrete proxy class, so a connection of another kind ends here, as
  // does a missing perspective, which is needed for the parent window.
  if (pProxy == nullptr || !perspective)
    return;
  pProxy->RunDiff(perspective.GetContainingWnd(), perspective,
                  CDiffHeaders(path.GeneratePath(), VCM::CString(L"Server Version"), VCM::CString(L"New Version")),
                  strServer, strNew, type, type, false);
}

} // namespace VWX
} // namespace KOLVEX
