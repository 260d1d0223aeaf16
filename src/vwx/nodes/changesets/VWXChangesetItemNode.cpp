/*
 * Shows one item of a submitted changeset and passes its tree commands on to a delegate node. The
 * first menu, command or activation that needs the delegate asks the server for the item's folder
 * record or history entry. What is kept is that record and its path, not the node: KeptDelegate
 * gets the node from the stream's factory on each use. The static functions give other nodes the
 * same columns and rows.
 */
#include "VWXChangesetItemNode.h"

#include "VROChangeItemEnum.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VWXImageFactory.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The path without its last item: the folder that lists the item.
VCM::CFilePath ParentOf(const VCM::CFilePath& path)
{
  // Segments a, b, c give a, b; a path of one segment, or of none, gives an empty path.
  VCM::CFilePath parent;
  for (int i = 0; i + 1 < path.GetSegmentCount(); ++i)
    parent.Add(path.GetSegment(i));
  return parent;
}

} // namespace

// The image passed here is not what the tree gets: GetTreeImage works it out from the current
// item, so a record overwritten later with another kind shows that kind's image.
CChangesetItemNode::CChangesetItemNode(CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
  : CChangeItemNode(NODE_TYPE_CHANGESET_ITEM, pFactory, item, static_cast<EImageId>(13), VCM::CString(),
                    STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

CStreamNodeFactory* CChangesetItemNode::GetStreamFactory() const
{
  // The static cast holds because the constructor accepts nothing but a stream factory.
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

bool CChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  // The record is copied out even when the answer is false, so a caller must go by the answer and
  // not by what item holds.
  item = GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

EImageId CChangesetItemNode::GetTreeImage(bool /*bState*/) const
{
  return KindImage(GetChangeItem().nType);
}

// Revision and time belong to a file that the changeset added or edited.
VCM::CString CChangesetItemNode::GetListColTxt(int nColumn)
{
  const VRO::TChangeItem& item = GetChangeItem();
  const bool bMadeFile = item.nType == VRO::TChangeItem::TYPE_ADD || item.nType == VRO::TChangeItem::TYPE_EDIT;
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return item.pszPath.GeneratePath();
  case N_VERSION_COL:
    return bMadeFile ? VCM::CString(std::to_wstring(item.nLocalNewRevision)) : VCM::CString();
  case N_MODTIME_COL:
    // A file whose timestamp is not set shows an empty cell instead of a formatted invalid date.
    return bMadeFile && item.oTimestamp.IsSet() ? item.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  case N_RENAME_COL:
    return item.pszRenamePath.GeneratePath();
  default:
    return VCM::CString();
  }
}

CNodePtr CChangesetItemNode::GetFileNode()
{
  if (m_nFound == FOUND_NONE)
  {
    const VRO::TChangeItem& item = GetChangeItem();
    // A renamed item is looked up under its rename path, and that path is also the one kept for
    // the delegate.
    const VCM::CFilePath& path = item.pszRenamePath.IsEmpty() ? item.pszPath : item.pszRenamePath;
    if (item.IsFileType())
      FindHistoryEntry(path);
    else
      FindFolder(path);
  }
  // After a failed lookup m_nFound is still FOUND_NONE, so the answer is an empty handle and the
  // next call searches again.
  return KeptDelegate();
}

CNodePtr CChangesetItemNode::KeptDelegate()
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  switch (m_nFound)
  {
  case FOUND_FOLDER:
    return CNodePtr(pFactory->GetStreamFolderNode(m_tFolder, m_tPath));
  case FOUND_HISTORY:
    return pFactory->GetFileHistoryItemNode(m_tEntry, GetChangeItem().tFileID, m_tPath);
  default:
    return CNodePtr();
  }
}

// Through the listing of the folder that holds it, by its ID.
void CChangesetItemNode::FindFolder(const VCM::CFilePath& path)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
    return;
  // The listing is asked for the parent folder, since a folder's record stands among its parent's
  // entries.
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    view->GetStreamFileEnum(pFactory->GetStream().nID, ParentOf(path), false, false);
  if (!files.IsOk())
    return;
  // The match goes by ID and not by name; m_nFound is set only on success, so a folder record that
  // was not found is never used.
  if (files->GetFolderByID(GetChangeItem().tFileID, m_tFolder))
  {
    m_nFound = FOUND_FOLDER;
    m_tPath = path;
  }
  // Reached whether or not the folder was found, so the enumeration is let go in both cases.
  files->Release();
}

// The file's history entry of the revision the changeset made.
void CChangesetItemNode::FindHistoryEntry(const VCM::CFilePath& path)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
    return;
  const VRO::TChangeItem& item = GetChangeItem();
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history =
    view->GetFileHistoryEnum(pFactory->GetStream().nID, item.tFileID, 0);
  if (!history.IsOk())
    return;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  // nPosition carries the place in the history from one call to the next. The walk stops at the
  // first entry of the revision; when none matches, the three members stay untouched and the
  // lookup counts as failed.
  for (bool bMore = history->GetFirst(entry, nPosition); bMore; bMore = history->GetNext(entry, nPosition))
    if (entry.nRevision == item.nServerNewRevision)
    {
      m_tEntry = entry;
      m_tPath = path;
      m_nFound = FOUND_HISTORY;
      break;
    }
  history->Release();
}

void CChangesetItemNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // This lookup has to come before the menu's update rules, which ask KeptDelegate and never
  // search themselves.
  CNodePtr delegate = GetFileNode();
  if (CNode* pDelegate = static_cast<CNode*>(delegate))
    pDelegate->PopulateTreeMenu(menu);
}

// The rules ask only a delegate found when the menu was built: the lookup
// is a server walk that each rule would otherwise repeat.
bool CChangesetItemNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // Until a lookup has succeeded there is no delegate, and the command is reported as not handled.
  CNodePtr delegate = KeptDelegate();
  CNode* pDelegate = static_cast<CNode*>(delegate);
  return pDelegate != nullptr && pDelegate->OnTreeUpdateUI(nCommand);
}

bool CChangesetItemNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // Unlike the update rule, a command may search the server, so it also works when no menu was
  // built before it.
  CNodePtr delegate = GetFileNode();
  CNode* pDelegate = static_cast<CNode*>(delegate);
  return pDelegate != nullptr && pDelegate->OnTreeCmd(nCommand, perspective);
}

bool CChangesetItemNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  CNodePtr delegate = GetFileNode();
  CNode* pDelegate = static_cast<CNode*>(delegate);
  return pDelegate != nullptr && pDelegate->OnTreeActivateItem(perspective);
}

VCM::CString CChangesetItemNode::GetColumnHeader(int nColumn)
{
  switch (nColumn)
  {
  case N_FILENAME_COL:
    return L"File";
  case N_VERSION_COL:
    return L"Revision";
  case N_MODTIME_COL:
    return L"Modified";
  case N_RENAME_COL:
    return L"Rename Path";
  default:
    return VCM::CString();
  }
}

int CChangesetItemNode::GetColumnFormat(int nColumn)
{
  switch (nColumn)
  {
  case N_VERSION_COL:
    return wxLIST_FORMAT_RIGHT;
  case N_MODTIME_COL:
    return wxLIST_FORMAT_CENTRE;
  default:
    return wxLIST_FORMAT_LEFT;
  }
}

// When the server refuses, the list stays empty.
bool CChangesetItemNode::AddItemsOf(CStreamNodeFactory* pFactory, const VCM::CString& strChangeID,
                                    VCM::CArray<CNodePtr>& aChildren)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetChangeItemEnum(strChangeID);
  // Still true: the repository was reachable and merely gave no items. False is kept for the case
  // without an online view, which callers can thus tell from an empty changeset.
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetChangesetItemNode(item)));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
