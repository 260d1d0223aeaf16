/*
 * Shows one item of a shelved changeset and supplies the parts that differ for shelved files to
 * CHeldChangesetItemNode. SaveFile and FetchFile are private overrides, reached through that base
 * class. Both take an online view from the caller and name the file by the stream's number and the
 * stored item.
 */
#include "VWXShelveChangesetItemNode.h"

#include "VROReposView.h"
#include "VWXCommonMenu.h"
#include "VWXHeldChangesetRules.h"
#include "VWXHeldItemFiles.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CShelveChangesetItemNode::CShelveChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CHeldChangesetItemNode(NODE_TYPE_SHELVE_CHANGESET_ITEM, pFactory, item)
{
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
    // The new name is shown for added and edited items whose rename path has at least one segment.
    // An edit with the rename path src/b.txt shows that path, while other types leave the cell
    // empty even if the record carries one.
    if ((item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT) &&
        item.pszRenamePath.GetSegmentCount() > 0)
      return item.pszRenamePath.GeneratePath();
    return VCM::CString();
  default:
    return VCM::CString();
  }
}

void CShelveChangesetItemNode::PopulateListMenu(CCommonMenu& menu)
{
  // The base class's menu is not called, so these entries come first. The closing separator sets
  // them off from what a caller appends later.
  menu.Append(ID_OPEN_DEFAULT_EDITOR, VCM::CString(L"Open With Default Editor"),
              VCM::CString(L"Open with the editor associated with this type of file"));
  menu.Append(ID_OPEN_WITH, VCM::CString(L"Open With"), VCM::CString(L"Open the file with a selected editor"));
  menu.AppendSeparator();
  menu.Append(ID_SAVE_AS, VCM::CString(L"Save As"), VCM::CString(L"Save the file to your computer"));
  menu.AppendSeparator();
}

bool CShelveChangesetItemNode::SaveFile(VRO::CReposView& view, const VCM::CString& strPath)
{
  // The call needs variables for encoding and text flag, but what they hold afterwards is not
  // used. The caller learns just whether the file was saved.
  VFH::TEncoding nEncoding = VFH::encBinary;
  bool bText = false;
  return view.SaveShelveFile(GetStreamFactory()->GetStream().nID, CChangeItemNode::GetChangeItem(), strPath, nEncoding,
                             bText, false);
}

// The shelved file's type is the one the server stored with its bytes.
bool CShelveChangesetItemNode::FetchFile(VRO::CReposView& view, VCM::CString& strFile, VCM::CString& strType)
{
  // The caller's strFile and strType are passed on to the view, with the temporary directory as
  // the place for the file. The encoding is dropped after the call.
  VFH::TEncoding nEncoding = VFH::encBinary;
  return view.GetShelveFile(GetStreamFactory()->GetStream().nID, CChangeItemNode::GetChangeItem(), strFile,
                            HeldTempDir(), nEncoding, strType, false);
}

} // namespace VWX
} // namespace KOLVEX
