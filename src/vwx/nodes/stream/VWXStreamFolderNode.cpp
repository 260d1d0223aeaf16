/*
 * Lists one stream folder from the repository's online view and serves its tree, menu and row
 * order. DoRefreshEx reads one file enumeration, gets a node for each record from the stream node
 * factory and counts the live folders and files, which GetStatusText then puts into words. The
 * tree steps through the same children but lets only folder kinds pass. Menu state and commands
 * reach the repository through GetReposFactory, which asks the node factory anew on each call.
 */
#include "VWXStreamFolderNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCompareNode.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamDelFolderNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderSort.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_SHARED_FOLDER = static_cast<EImageId>(102);
const EImageId IMG_FOLDER_OPEN = static_cast<EImageId>(19);
const EImageId IMG_FOLDER = static_cast<EImageId>(20);

// PopulateTreeMenu, OnTreeUpdateUI and OnTreeCmd must agree on these values. A new command needs a
// case in both of the latter, since their defaults answer false.
enum : unsigned int
{
  CMD_SYNCHRONISE = 20101,
  CMD_CREATE_WORKSPACE = 20123,
  CMD_COMPARE = 20141,
  CMD_PROPERTIES = 20164,
  CMD_REMOVE_SHARED = 20257,
  CMD_UPDATE_SHARED = 20258,
  CMD_SHOW_LINKS = 20259,
  CMD_ADD_SHARED = 20260,
  CMD_FIND_IN_FILES = 20303
};

// Deleted folders pass too, so they appear in the tree whenever a refresh has listed them.
bool IsTreeKind(TNodeType nType)
{
  return nType == NODE_TYPE_STREAM_FOLDER || nType == NODE_TYPE_STREAM_DEL_FOLDER;
}

// Works on a copy, because Add changes the path it is called on and the parent's path must stay as
// it is for the next child.
VCM::CFilePath ChildPath(const VCM::CFilePath& path, const VCM::CString& strName)
{
  VCM::CFilePath child(path);
  child.Add(strName);
  return child;
}

} // namespace

// The factory is read while the base class is being built, so it must not be null here, although
// GetReposFactory later allows for a null one.
CStreamFolderNode::CStreamFolderNode(CStreamNodeFactory* pFactory, const VRO::TFolder& record,
                                     const VCM::CFilePath& path)
  : CFolderItemNode(NODE_TYPE_STREAM_FOLDER, pFactory, path, pFactory->GetStream().nID, IMG_FOLDER_OPEN, IMG_FOLDER,
                    STYLE_CAN_OPEN),
    m_tFolder(record)
{
  SetMultiSelect(true);
}

// "%d Folders" and "%d Files" whatever the count: the list reads the same
// for one item as for many.
VCM::CString CStreamFolderNode::GetStatusText() const
{
  return CountText(m_nFolders, m_nFiles);
}

// An empty folder takes the first branch: (0, 0) gives "0 Files", (3, 0) gives "3 Folders" and (3,
// 1) gives "3 Folders 1 Files".
VCM::CString CStreamFolderNode::CountText(uint32_t nFolders, uint32_t nFiles)
{
  VCM::CString strText;
  if (nFolders == 0)
    strText.DoFormatUnicode(L"%d Files", static_cast<int>(nFiles));
  else if (nFiles == 0)
    strText.DoFormatUnicode(L"%d Folders", static_cast<int>(nFolders));
  else
    strText.DoFormatUnicode(L"%d Folders %d Files", static_cast<int>(nFolders), static_cast<int>(nFiles));
  return strText;
}

// Kind decides before the column does, so a folder and a file compare the same way whichever
// column is asked. CStreamNode::Sort calls this too, which is why changeset lists can turn up
// among the nodes.
int CStreamFolderNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  if (a.GetType() != b.GetType())
    return CStreamFolderSort::CompareKinds(a.GetType(), b.GetType());
  // Both nodes have the same kind by now. Letting only live files past this test is what makes the
  // casts to CStreamFileNode below valid; other kinds are ordered by column 0.
  if (a.GetType() != NODE_TYPE_STREAM_FILE)
    return CNode::Sort(a, b, 0);
  // Size is ordered as column 0 as well, since CompareFiles compares no sizes.
  if (nColumn == CFolderItemNode::N_SIZE_COL)
    return CNode::Sort(a, b, 0);
  return CStreamFolderSort::CompareFiles(static_cast<CStreamFileNode*>(static_cast<CNode*>(a))->GetRecord(),
                                         static_cast<CStreamFileNode*>(static_cast<CNode*>(b))->GetRecord(),
                                         nColumn);
}

// The stream's root folder has an empty path and so no last item to show.
VCM::CString CStreamFolderNode::GetTreeTxt() const
{
  return GetPath().GetSegmentCount() == 0 ? VCM::CString(L"Files") : GetPath().GetLastItem();
}

EImageId CStreamFolderNode::GetTreeImage(bool bSelected) const
{
  // A shared folder keeps one image whether selected or not.
  if (m_tFolder.bShared)
    return IMG_SHARED_FOLDER;
  return bSelected ? IMG_FOLDER_OPEN : IMG_FOLDER;
}

// The first child may be a file. The search then goes on from the same cursor, so nothing is
// visited twice.
bool CStreamFolderNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  CNodePtr next;
  if (!GetFirstChildItem(next, nCursor))
    return false;
  if (IsTreeKind(next.GetType()))
  {
    child = next;
    return true;
  }
  return GetNextTreeChildItem(child, nCursor);
}

bool CStreamFolderNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  // Stepping into a local leaves the caller's child untouched when no folder is left.
  CNodePtr next;
  while (GetNextChildItem(next, nCursor))
    if (IsTreeKind(next.GetType()))
    {
      child = next;
      return true;
    }
  return false;
}

// Folders, deleted folders, files and deleted files, each kind in the
// listing's order; only the live ones are counted.
bool CStreamFolderNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Cleared before anything can return early, so a folder that turns out to be offline reports "0
  // Files" and not the counts of an earlier refresh.
  m_nFolders = 0;
  m_nFiles = 0;
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    // Offline still answers true, with no children added; the offline mark is what tells this case
    // from an empty folder.
    SetOffline(true);
    return true;
  }
  const bool bDeleted = VRO::COptionsConfig().ShowDeletedMappingItems();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(GetStreamID(), GetPath(), false, bDeleted);
  if (!files.IsOk())
    return true;
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  VRO::TFolder folder;
  // The count goes up in the loop's step, after each node is added, so the last folder is counted
  // even though GetNextFolder then answers false.
  for (bool bMore = files->GetFirstFolder(folder); bMore; bMore = files->GetNextFolder(folder), ++m_nFolders)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamFolderNode(folder, ChildPath(GetPath(), folder.strName))));
  VRO::TDeletedFolder gone;
  // The option is tested first, so with deleted items switched off the enumeration is not asked
  // for any. The same option was passed when the enumeration was made.
  for (bool bMore = bDeleted && files->GetFirstDeletedFolder(gone); bMore; bMore = files->GetNextDeletedFolder(gone))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamDelFolderNode(gone, ChildPath(GetPath(), gone.strName))));
  VRO::TFile file;
  for (bool bMore = files->GetFirstFile(file); bMore; bMore = files->GetNextFile(file), ++m_nFiles)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamFileNode(file, ChildPath(GetPath(), file.strName))));
  VRO::TDeletedFile goneFile;
  for (bool bMore = bDeleted && files->GetFirstDeletedFile(goneFile); bMore;
       bMore = files->GetNextDeletedFile(goneFile))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamDelFileNode(goneFile, ChildPath(GetPath(), goneFile.strName))));
  // Comes after the fourth pass, as all four read from this one enumeration.
  files->Release();
  return true;
}

void CStreamFolderNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(CMD_CREATE_WORKSPACE, L"Create &Workspace", L"Create a new workspace for this stream folder",
                    static_cast<ETBImageId>(52));
  menu.AppendSeparator();
  menu.AppendBitmap(CMD_FIND_IN_FILES, L"Find In Files", L"Find text within containing files", TBIMG_FIND);
  menu.AppendSeparator();
  menu.AppendBitmap(CMD_COMPARE, L"Compare With", L"Compare this stream to another", static_cast<ETBImageId>(72));
  menu.AppendBitmap(CMD_SYNCHRONISE, L"S&ynchonise With Stream",
                    L"Synchronise the files and folders with another stream", TBIMG_COPY);
  menu.AppendSeparator();
  menu.AppendBitmap(CMD_ADD_SHARED, L"Add Shared Folder", L"Add a shared folder to this folder.",
                    static_cast<ETBImageId>(57));
  menu.AppendBitmap(CMD_SHOW_LINKS, L"Show Links", L"Show Linked Shared Folders", static_cast<ETBImageId>(56));
  menu.AppendBitmap(CMD_UPDATE_SHARED, L"Update Shared Folder", L"Update the Shared Folder",
                    static_cast<ETBImageId>(59));
  menu.AppendBitmap(CMD_REMOVE_SHARED, L"Remove Shared Folder", L"Remove the Shared Folder",
                    static_cast<ETBImageId>(58));
  menu.AppendSeparator();
}

// The workspace, find and shared-folder commands open windows the
// client does not have yet: they answer disabled, and the menu drops them.
bool CStreamFolderNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_PROPERTIES:
  case CMD_COMPARE: return ServerAtLeast(2007, 3);
  case CMD_SYNCHRONISE: return ServerAtLeast(2010, 1);
  default: return false;
  }
}

bool CStreamFolderNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  CReposNodeFactory* pRepos = GetReposFactory();
  switch (nCommand)
  {
  case CMD_SYNCHRONISE:
    // Without a repository factory nothing is opened, yet the command still counts as handled.
    if (pRepos != nullptr)
      pRepos->SynchroniseStream(perspective, GetStreamID(), GetPath());
    return true;
  case CMD_PROPERTIES: OnEditProperties(); return true;
  case CMD_COMPARE: CStreamCompareNode::OpenCompareWith(pRepos, perspective, GetStreamID(), GetPath()); return true;
  default: return false;
  }
}

VCM::CString CStreamFolderNode::GetNameColTxt()
{
  return m_tFolder.strName;
}

void CStreamFolderNode::OnEditProperties()
{
  CReposNodeFactory* pRepos = GetReposFactory();
  const CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  // A repository factory can only have come from a node factory, so testing the first also covers
  // the use of the second. The parents are refreshed only when the sheet answers true.
  if (pRepos != nullptr && pRepos->EditStreamFolderProperties(pFactory->GetStream(), GetPath(), m_tFolder))
    RefreshParents(-1, true, true);
}

// Answers null when the node has no factory, which ServerAtLeast and DoRefreshEx allow for.
CReposNodeFactory* CStreamFolderNode::GetReposFactory() const
{
  const CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  return pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
}

// A missing factory, view or connection reads as a server that is too old, so the commands that
// depend on it are disabled. A 2009.2 server, for example, offers Compare but not Synchronise.
bool CStreamFolderNode::ServerAtLeast(int nMajor, int nMinor) const
{
  CReposNodeFactory* pRepos = GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pConnection = pProxy != nullptr ? pProxy->GetProxy() : nullptr;
  return pConnection != nullptr && pConnection->IsServerVersionAtLeast(nMajor, nMinor, true);
}

} // namespace VWX
} // namespace KOLVEX
