/*
 * Shared base of the local changeset's rows: it supplies the texts and image from the change item
 * and passes window, menu, command and drag requests to a linked workspace node. Derived classes
 * provide GetLinkNode, which may make the link on demand, so each forwarding method asks for it
 * afresh and has a fallback for null. Derived classes also use the helpers here to check a
 * location, list the folder around it and register the row with its linked node. After a command
 * that the linked node handled, the row marks itself through SetDirty.
 */
#include "VWXCurrentChangesetItemNode.h"

#include "VRWPathRules.h"
#include "VWXMappingNodeFactory.h"

#include <string>

namespace KOLVEX {
namespace VWX {

namespace {

// Never shown: every image the item shows comes from GetTreeImage.
const EImageId IMG_UNSHOWN = static_cast<EImageId>(13);

const EImageId IMG_ADD = static_cast<EImageId>(14);
const EImageId IMG_DELETE = static_cast<EImageId>(15);
const EImageId IMG_EDIT = static_cast<EImageId>(16);
const EImageId IMG_LOCKED_EDIT = static_cast<EImageId>(18);
const EImageId IMG_FOLDER_ADD = static_cast<EImageId>(21);
const EImageId IMG_FOLDER_DELETE = static_cast<EImageId>(22);
const EImageId IMG_UNKNOWN = static_cast<EImageId>(42);

// A path without segments stands for no path, as in an item that was not renamed.
bool HasItems(const VCM::CFilePath& path)
{
  return path.GetSegmentCount() > 0;
}

// Folder adds and all deletes are left out, so they show no revision or rename.
bool IsAddOrEdit(const VRO::TChangeItem& item)
{
  return item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT;
}

VCM::CString Revision(uint32_t nRevision)
{
  return VCM::CString(std::to_wstring(nRevision));
}

} // namespace

// Every row is a tree leaf; bCanOpen only decides whether it can also be opened.
CCurrentChangesetItemNode::CCurrentChangesetItemNode(TNodeType nType, CMappingNodeFactory* pFactory,
                                                     const VRO::TChangeItem& item, bool bCanOpen)
  : CChangeItemNode(nType, pFactory, item, IMG_UNSHOWN, VCM::CString(),
                    bCanOpen ? (STYLE_TREE_LEAF | STYLE_CAN_OPEN) : STYLE_TREE_LEAF)
{
}

CCurrentChangesetItemNode::~CCurrentChangesetItemNode() {}

CMappingNodeFactory* CCurrentChangesetItemNode::GetMappingFactory() const
{
  // Null if there is no factory or it is of another type, so callers have to test the result.
  return dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
}

bool CCurrentChangesetItemNode::GetChangeItem(VRO::TChangeItem& out) const
{
  // The copy is made even when the result is false, so out is overwritten either way.
  out = GetChangeItem();
  return !out.pszChangeID.empty();
}

VCM::CFilePath CCurrentChangesetItemNode::GetLocation() const
{
  const VRO::TChangeItem& item = GetChangeItem();
  // A file moved from "a/x.txt" to "b/x.txt" is located at "b/x.txt"; without a rename path the
  // original path is used.
  return HasItems(item.pszRenamePath) ? item.pszRenamePath : item.pszPath;
}

bool CCurrentChangesetItemNode::IsSafeLocation(const VCM::CFilePath& location)
{
  // The location must be relative, have at least one segment and pass the path rules. An empty
  // path is refused because it names no item.
  return !location.IsAbsolute() && HasItems(location) && VRW::CPathRules::IsSafeRelative(location.GeneratePath());
}

// ---- links --------------------------------------------------------------------------------------

void CCurrentChangesetItemNode::RegisterLink(CNode* pLinked) const
{
  // Links are made from const methods, but the linked node needs a non-const pointer to this row;
  // hence the cast. Null means no node was found and is ignored.
  if (pLinked != nullptr)
    pLinked->AddLink(const_cast<CCurrentChangesetItemNode*>(this), false);
}

bool CCurrentChangesetItemNode::HasWorkspace() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  return pFactory != nullptr && pFactory->GetWorkspace().IsOk();
}

VCM::CFilePath CCurrentChangesetItemNode::ParentOf(const VCM::CFilePath& location)
{
  VCM::CFilePath parent;
  // Copies all segments but the last: "src/lib/a.txt" gives "src/lib", and "a.txt" gives an empty
  // path. Writing i + 1 on the left keeps an empty location from entering the loop.
  for (int i = 0; i + 1 < location.GetSegmentCount(); ++i)
    parent.Add(location.GetSegment(i));
  return parent;
}

VRW::TObjectInvokeRef<VRO::CFileEnum> CCurrentChangesetItemNode::ListingAround(const VCM::CFilePath& location,
                                                                              int nMode) const
{
  // HasWorkspace also covers a null factory, so GetMappingFactory can be used below without
  // another test. Callers must check the result with IsOk before using or releasing it.
  if (!IsSafeLocation(location) || !HasWorkspace())
    return VRW::TObjectInvokeRef<VRO::CFileEnum>();
  VRW::CWorkspacePtr workspace = GetMappingFactory()->GetWorkspace();
  return workspace->GetFileEnum(ParentOf(location).GeneratePath(), false, nMode);
}

// ---- texts and image ----------------------------------------------------------------------------

VCM::CString CCurrentChangesetItemNode::GetTreeTxt() const
{
  // The current location, so a moved file appears in the tree under its new path, while the name
  // column keeps the old one.
  return GetLocation().GeneratePath();
}

EImageId CCurrentChangesetItemNode::GetTreeImage(bool /*bState*/) const
{
  const VRO::TChangeItem& item = GetChangeItem();
  switch (item.nType)
  {
  case VRO::TChangeItem::TYPE_ADD:
    return IMG_ADD;
  case VRO::TChangeItem::TYPE_EDIT:
    // Tested before the lock: a reinstated file shows as an add even when it is locked
    // exclusively.
    if (item.bReinstate)
      return IMG_ADD;
    // A bit test, so other lock flags set beside the exclusive one do not matter.
    return (item.dwLockFlags & VRO::TChangeItem::LOCK_EXCLUSIVE) != 0 ? IMG_LOCKED_EDIT : IMG_EDIT;
  case VRO::TChangeItem::TYPE_ADD_FOLDER:
    return IMG_FOLDER_ADD;
  case VRO::TChangeItem::TYPE_DELETE:
    return IMG_DELETE;
  case VRO::TChangeItem::TYPE_DELETE_FOLDER:
    return IMG_FOLDER_DELETE;
  default:
    return IMG_UNKNOWN;
  }
}

VCM::CString CCurrentChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = GetChangeItem();
  switch (nColumn)
  {
  case N_NAME_COL:
    return item.pszPath.GeneratePath();
  case N_REVN_COL:
    if (!IsAddOrEdit(item))
      return VCM::CString();
    // The new revision wins and zero counts as unset: new 5 with base 4 shows 5, new 0 with base 4
    // shows 4, and both at 0 leave the column empty.
    if (item.nLocalNewRevision != 0)
      return Revision(item.nLocalNewRevision);
    return item.nLocalBaseRevision != 0 ? Revision(item.nLocalBaseRevision) : VCM::CString();
  case N_RENAME_COL:
    // Empty for a folder add even if it carries a rename path, since only file adds and edits pass
    // the test.
    return IsAddOrEdit(item) && HasItems(item.pszRenamePath) ? item.pszRenamePath.GeneratePath() : VCM::CString();
  case N_MIME_COL:
    return item.pszMIMEType;
  default:
    return VCM::CString();
  }
}

// ---- forwarding ---------------------------------------------------------------------------------

int32_t CCurrentChangesetItemNode::GetDisplayWndType()
{
  CNodePtr link = GetLinkNode();
  return link ? link->GetDisplayWndType() : CChangeItemNode::GetDisplayWndType();
}

IWndDetail* CCurrentChangesetItemNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                     unsigned int nFlags)
{
  CNodePtr link = GetLinkNode();
  return link ? link->GetDisplayWnd(perspective, pPrevious, nFlags)
              : CChangeItemNode::GetDisplayWnd(perspective, pPrevious, nFlags);
}

void CCurrentChangesetItemNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // Without a link the menu comes from the mapping factory, not from the base class; with neither,
  // the menu is left as it was passed in.
  CNodePtr link = GetLinkNode();
  if (link)
    link->PopulateTreeMenu(menu);
  else if (GetMappingFactory() != nullptr)
    GetMappingFactory()->PopulateMappingItemMenu(menu);
}

bool CCurrentChangesetItemNode::OnTreeUpdateUI(unsigned int nCommand)
{
  CNodePtr link = GetLinkNode();
  return link ? link->OnTreeUpdateUI(nCommand) : CChangeItemNode::OnTreeUpdateUI(nCommand);
}

bool CCurrentChangesetItemNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  CNodePtr link = GetLinkNode();
  return link ? link->OnTreeActivateItem(perspective) : CChangeItemNode::OnTreeActivateItem(perspective);
}

// What the workspace node did changes what the row shows: the row redraws
// and the changeset lists it afresh at its next refresh.
bool CCurrentChangesetItemNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CNodePtr link = GetLinkNode();
  // A command the linked node turns down, by returning false, still goes to the base class below.
  if (link && link->OnTreeCmd(nCommand, perspective))
  {
    // Called only after the command has succeeded; SetDirty is virtual, so a derived row's own
    // version runs.
    SetDirty(false);
    return true;
  }
  return CChangeItemNode::OnTreeCmd(nCommand, perspective);
}

VCM::CString CCurrentChangesetItemNode::GetFileDnDSource()
{
  CNodePtr link = GetLinkNode();
  // The base class is not asked here: a row without a link gives an empty drag source.
  return link ? link->GetFileDnDSource() : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
