// The workspace node factory's move of selected items to another folder of
// the same workspace, or the rename of a single one: controlled files and
// folders through one committed change, local-only ones on disk after it.
// The user picks the destination in the file move dialog unless a paste
// after a cut gives the folder.

#include "KVXBaseException.h"
#include "VRMUpdateQueueWSPauser.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXFileMoveDlg.h"
#include "VWXItemRename.h"
#include "VWXMainFrame.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWorkspaceMessages.h"
#include "VWXWorkspaceTargetCheck.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The selection sorted by what the move does with each kind.
struct TMoveLists
{
  VCM::CArray<VCM::CFilePath> aFiles;
  VCM::CArray<VCM::CFilePath> aFolders;
  VCM::CArray<VCM::CFilePath> aLocalFiles;
  VCM::CArray<VCM::CFilePath> aLocalFolders;

  int Count() const
  {
    return aFiles.GetCount() + aFolders.GetCount() + aLocalFiles.GetCount() + aLocalFolders.GetCount();
  }
  // The first item in the order files, folders, local files, local folders.
  const VCM::CFilePath* First() const
  {
    for (const VCM::CArray<VCM::CFilePath>* pList : {&aFiles, &aFolders, &aLocalFiles, &aLocalFolders})
    {
      if (pList->GetCount() > 0)
        return &(*pList)[0];
    }
    return nullptr;
  }
};

void Gather(const VCM::CArray<CNodePtr>& aNodes, TMoveLists& lists)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const TNodeType nType = aNodes[i].GetType();
    CNodePtr node = aNodes[i];
    if (nType == NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
      node = static_cast<CCurrentChangesetFileItemNode*>(static_cast<CNode*>(node))->GetLinkNode();
    else if (nType == NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM)
      node = static_cast<CCurrentChangesetFolderItemNode*>(static_cast<CNode*>(node))->GetLinkNode();
    if (nType == NODE_TYPE_MAPPING_FILE || nType == NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
    {
      if (CMappingFileNode* pFile = static_cast<CMappingFileNode*>(CMappingFileNodePtr(node)))
        lists.aFiles.Add(pFile->GetPath());
    }
    else if (nType == NODE_TYPE_MAPPING_FOLDER || nType == NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM)
    {
      if (CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(node)))
        lists.aFolders.Add(pFolder->GetPath());
    }
    else if (nType == NODE_TYPE_MAPPING_CLIENT_FILE)
      lists.aLocalFiles.Add(static_cast<CMappingClientFileNode*>(CMappingClientFileNodePtr(node))->GetPath());
    else if (nType == NODE_TYPE_MAPPING_CLIENT_FOLDER)
      lists.aLocalFolders.Add(static_cast<CMappingClientFolderNode*>(CMappingClientFolderNodePtr(node))->GetPath());
  }
}

VCM::CString Text(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', false);
}

// Where the item goes: the destination itself for a single item, else the
// destination folder with the item's own name.
VCM::CFilePath TargetOf(const VCM::CFilePath& source, const VCM::CFilePath& destination, bool bSingle)
{
  VCM::CFilePath target = destination;
  if (!bSingle)
    target.Add(source.GetLastItem());
  return target;
}

// Steps from the change proxy on; false at the first failure of the
// controlled part, which then is never committed.
bool MoveItems(const VRW::CWorkspacePtr& workspace, const TMoveLists& lists, const VCM::CString& strDestination,
               bool bSingle)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace->GetChangeProxy(nullptr, true);
  if (!proxy.IsOk())
    return false;
  VCM::CFilePath parsed;
  if (!parsed.Parse(strDestination, -1, false))
  {
    CWorkspaceMessages::Error(workspace, L"Failed to move files/folders. There path '%s' cannot be parsed.",
                              strDestination);
    return false;
  }
  // The folder tree gives paths from the stream's root ("/dir"): items
  // of the workspace all the same.
  VCM::CFilePath destination;
  for (int i = 0; i < parsed.GetSegmentCount(); ++i)
    destination.Add(parsed.GetSegment(i));
  for (int i = 0; i < lists.aFiles.GetCount(); ++i)
  {
    VCM::CFilePath source = lists.aFiles[i];
    VCM::CFilePath target = TargetOf(source, destination, bSingle);
    if (!CWorkspaceTargetCheck::IsWritable(*workspace.GetObject(), target) ||
        proxy->MoveFile(source, target, VCM::CString(), true, false) != VRW::frSuccess)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to move file '%s'.", Text(lists.aFiles[i]));
      return false;
    }
  }
  for (int i = 0; i < lists.aFolders.GetCount(); ++i)
  {
    VCM::CFilePath source = lists.aFolders[i];
    VCM::CFilePath target = TargetOf(source, destination, bSingle);
    const VCM::CString strSource = Text(source);
    if (Text(target) == strSource)
    {
      CWorkspaceMessages::Error(
        workspace, L"Failed to move folder '%s'. The destination folder is the same as the source folder.", strSource);
      return false;
    }
    if (target.IsSupersetOf(source))
    {
      CWorkspaceMessages::Error(
        workspace, L"Failed to move folder '%s'. The destination folder is a subfolder of the source folder.",
        strSource);
      return false;
    }
    if (!CWorkspaceTargetCheck::IsWritable(*workspace.GetObject(), target) ||
        proxy->MoveFolder(source, target, VCM::CString(), false, true) != VRW::frSuccess)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to move folder '%s'.", strSource);
      return false;
    }
  }
  if (proxy->Commit(false))
  {
    CWorkspaceMessages::Error(workspace, L"Failed to move files/folders. Failed to commit the changes.");
    return false;
  }
  // Local-only items follow once the controlled ones have moved; each
  // failure is the user's to know of and the rest still go.
  for (int i = 0; i < lists.aLocalFiles.GetCount(); ++i)
  {
    if (!CItemRename::RenameOnDisk(*workspace.GetObject(), lists.aLocalFiles[i], TargetOf(lists.aLocalFiles[i], destination, bSingle)))
      CWorkspaceMessages::Warning(workspace, L"Failed to rename file '%s'.", Text(lists.aLocalFiles[i]));
  }
  for (int i = 0; i < lists.aLocalFolders.GetCount(); ++i)
  {
    if (!CItemRename::RenameOnDisk(*workspace.GetObject(), lists.aLocalFolders[i], TargetOf(lists.aLocalFolders[i], destination, bSingle)))
      CWorkspaceMessages::Warning(workspace, L"Failed to rename folder '%s'.", Text(lists.aLocalFolders[i]));
  }
  return true;
}

} // namespace

bool CMappingNodeFactory::FileMove(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh, CNodePtr destination)
{
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  TMoveLists lists;
  Gather(aNodes, lists);
  const VCM::CFilePath* pFirst = lists.First();
  if (pFirst == nullptr)
  {
    CWorkspaceMessages::Error(workspace, L"Failed to move files/folders. There are no files or folders to move!");
    return false;
  }
  const bool bSingle = lists.Count() == 1;
  const VCM::CString strFolder = Text(CWorkspaceTargetCheck::ParentOf(*pFirst));
  const VCM::CString strName = bSingle ? pFirst->GetLastItem() : VCM::CString();
  VCM::CString strDestination;
  if (destination)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(destination));
    if (pFolder == nullptr)
      return false;
    VCM::CFilePath into = pFolder->GetPath();
    if (bSingle)
    {
      into.Add(strName);
      strDestination = Text(into);
    }
    else
      strDestination = Text(into) + L"/";
  }
  else
  {
    CFileMoveDlg dialog(GetMainFrameWindow(), workspace, strFolder, strName,
                        lists.aFolders.GetCount() + lists.aLocalFolders.GetCount() > 0);
    if (dialog.ShowModal() != wxID_OK)
      return true;
    strDestination = dialog.GetValue();
  }
  if (!workspace.IsOk())
    return false;
  bool bMoved = false;
  try
  {
    VRM::CUpdateQueueWSPauser pause(workspace);
    bMoved = MoveItems(workspace, lists, strDestination, bSingle);
  }
  catch (const EBaseException& e)
  {
    CWorkspaceMessages::Error(workspace, L"Failed to move files/folders - %s.", e.GetErrorMessage());
    return false;
  }
  if (bMoved && bRefresh)
    Refresh(true);
  return bMoved;
}

} // namespace VWX
} // namespace KOLVEX
