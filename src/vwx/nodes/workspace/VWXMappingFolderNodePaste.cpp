// A paste onto a workspace folder: the main window's clipboard is checked
// whole first, then a cut moves its items into this folder and a copy
// writes them into its local tree and brings them under version control
// here (VWXPasteCopy.cpp).

#include "VROFileEnum.h"
#include "VRWWorkspace.h"
#include "VWXCommandIDs.h"
#include "VWXFileEnumRecords.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPasteCopy.h"
#include "VWXWorkspaceMessages.h"
#include "VWXWorkspaceTargetCheck.h"


namespace KOLVEX {
namespace VWX {

namespace {

// The listing the paste asks of a destination folder: deleted files too.
const int COPY_LISTING_MODE = 2;

// Whether the clipboard holds only items a workspace folder takes; the
// first that it does not is reported and nothing is done.
bool IsPastable(const VRW::CWorkspacePtr& workspace, const VCM::CArray<CNodePtr>& aNodes)
{
  // An empty entry is caught before its type is read. An empty list passes this check, so
  // DoEditPaste tests the count for itself first.
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (!aNodes[i])
    {
      CWorkspaceMessages::Error(workspace, L"Failed to copy item. Cannot find item information.");
      return false;
    }
    if (aNodes[i].GetType() != NODE_TYPE_MAPPING_FILE && aNodes[i].GetType() != NODE_TYPE_MAPPING_FOLDER)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to copy item. Cannot paste this type of item here.");
      return false;
    }
  }
  return true;
}

} // namespace

// Looks at the count alone, so paste is also offered for items of a kind that cannot land here;
// DoEditPaste turns those down with a message when the user tries.
bool CMappingFolderNode::IsPasteOffered() const
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr && pFrame->GetCopyNodes().GetCount() > 0;
}

void CMappingFolderNode::DoEditPaste()
{
  CheckFolderID();
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr)
    return;
  VCM::CArray<CNodePtr> aNodes;
  bool bCut = false;
  pFrame->GetCopyNodes(aNodes, bCut);
  if (aNodes.GetCount() == 0 || !IsPastable(GetWorkspace(), aNodes))
    return;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (bCut)
  {
    // The clipboard is emptied here only once the move reports success, so that after a failed cut
    // the same items can be pasted again.
    if (pFactory != nullptr && pFactory->FileMove(aNodes, true, CNodePtr(this)))
      pFrame->EmptyCopyNodes();
    return;
  }
  if (pFactory == nullptr)
    return;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (!workspace.IsOk())
  {
    CWorkspaceMessages::Error(workspace, L"Failed to copy files. Cannot get workspace information.");
    return;
  }
  CPasteCopy(*this, *pFactory, workspace).Run(aNodes);
}

// Looks up copied files in the workspace as it now stands and adds them to aTo with fresh nodes
// for the action that follows. A file that cannot be found is reported and left out, so aTo can
// gain fewer items than aFrom holds, and the same index need not mean the same file in both.
void CMappingFolderNode::RefindNodesForNextAction(VRW::CWorkspacePtr& workspace,
                                                  const VCM::CArray<TCopyNodeItem>& aFrom,
                                                  VCM::CArray<TCopyNodeItem>& aTo)
{
  for (int i = 0; i < aFrom.GetCount(); ++i)
  {
    const TCopyNodeItem& item = aFrom[i];
    CheckFolderID();
    const VCM::CFilePath folder = CWorkspaceTargetCheck::ParentOf(item.m_tDestPath);
    const VCM::CString strFolder = folder.GeneratePath(L'/', false);
    const VCM::CString strSource = item.m_tSourceLocalPath.GeneratePath(L'/', true);
    CMappingNodeFactory* pFactory = GetMappingFactory();
    TFileEnumRelease listing;
    // The parent folder is listed anew for each item, because the items of one paste can land in
    // different folders.
    listing.files = workspace->GetFileEnum(folder.GeneratePath(), true, COPY_LISTING_MODE);
    if (!listing.files.IsOk() || pFactory == nullptr)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to get folder information for folder '%s'.", strFolder);
      CWorkspaceMessages::Error(workspace, L"Failed to copy file '%s'.", strSource);
      continue;
    }
    VRO::CFileEnum::TEntry file;
    CNodePtr node;
    // The node stays empty when the listing has no such name, so the one test below covers both a
    // missing file and a factory that makes no node.
    if (listing.files->GetFileByName(item.m_tDestPath.GetLastItem(), file))
      node = CNodePtr(pFactory->GetMappingFileNode(FileRecordOf(file), GetLandingFolderID(workspace, folder),
                                                   item.m_tDestPath, true));
    if (!node)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to find information for file '%s'.", strFolder);
      CWorkspaceMessages::Error(workspace, L"Failed to copy file '%s'.", strSource);
      continue;
    }
    aTo.Add(TCopyNodeItem(node, item.m_tSourceLocalPath, item.m_tDestLocalPath, item.m_tDestPath,
                          item.m_tIntegrations));
  }
}

// Finds the ID of a destination folder by name in its parent's listing: for a path of a/b/c, a/b
// is listed and c is looked for among its folders. The answer is 0 when the parent cannot be
// listed or has no such folder.
unsigned int CMappingFolderNode::GetLandingFolderID(VRW::CWorkspacePtr& workspace, const VCM::CFilePath& folderPath)
{
  // This folder knows its own ID, which saves a listing for files pasted straight into it.
  if (folderPath.GeneratePath() == GetPath().GeneratePath())
  {
    CheckFolderID();
    return GetFolderID();
  }
  // A path without segments has neither a parent to list nor a last name to match.
  if (folderPath.GetSegmentCount() == 0)
    return 0;
  TFileEnumRelease listing;
  listing.files =
    workspace->GetFileEnum(CWorkspaceTargetCheck::ParentOf(folderPath).GeneratePath(), false, COPY_LISTING_MODE);
  if (!listing.files.IsOk())
    return 0;
  const VCM::CString strName = folderPath.GetLastItem();
  for (int i = 0; i < listing.files->GetFolderCount(); ++i)
  {
    if (listing.files->GetFolder(i).strName == strName)
      return listing.files->GetFolder(i).nID;
  }
  return 0;
}

} // namespace VWX
} // namespace KOLVEX
