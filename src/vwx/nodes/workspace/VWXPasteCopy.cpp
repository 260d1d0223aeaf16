/*
 * Turns clipboard nodes into files of the destination workspace in two stages. Collect walks a
 * growing queue and puts a file that may go ahead into one of five member lists, asking the user
 * where something exists already. The phase methods then work through those lists with version
 * control actions and CopyOnto. Three of the routes meet in m_aEdit: files checked in or
 * reinstated on the way join it before the one check-out. A file that cannot be copied is reported
 * and the others go on, but an action that returns false ends its phase for the whole list.
 */
#include "VWXPasteCopy.h"

#include "VCMFileAccess.h"
#include "VRODeletedFile.h"
#include "VROFileEnum.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VWXFileEnumRecords.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWorkspaceMessages.h"
#include "VWXWorkspaceTargetCheck.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The listing the paste asks of a destination folder: deleted files too.
const int COPY_LISTING_MODE = 2;

VCM::CString Text(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', false);
}

// The form given to mkdir, wxCopyFile and the file checks; it differs from Text only in the second
// argument.
VCM::CString LocalText(const VCM::CFilePath& path)
{
  return path.GeneratePath(L'/', true);
}

// A source named by a path that climbs out of its workspace, or into its
// metadata folder, is no workspace file to read.
bool IsSafeSource(const VCM::CFilePath& path)
{
  // Without this test an empty path would pass, since the loop below would find no segment to
  // refuse.
  if (path.GetSegmentCount() == 0)
    return false;
  for (int i = 0; i < path.GetSegmentCount(); ++i)
  {
    if (!VRW::CPathRules::IsSafeItem(path.GetSegment(i)))
      return false;
  }
  return true;
}

// Adds to a copy, so that one folder path can serve for all the items placed in it.
VCM::CFilePath Child(const VCM::CFilePath& folder, const VCM::CString& strName)
{
  VCM::CFilePath child = folder;
  child.Add(strName);
  return child;
}

} // namespace

// Keeps references to all three arguments, so they must outlive this object.
CPasteCopy::CPasteCopy(CMappingFolderNode& folder, CMappingNodeFactory& factory, VRW::CWorkspacePtr& workspace)
  : m_folder(folder), m_factory(factory), m_workspace(workspace),
    m_replaceControlled(L"The file '%s' already exists. Would you like to replace it?", L"Replace File"),
    m_reinstateDeleted(L"The file '%s' already exists but is deleted. Would you like to reinstate it?",
                       L"Replace File"),
    m_replaceLocal(L"The file '%s' already exists but is not controlled by Kolvex. Would you like to replace it?",
                   L"Replace File")
{
}

// The order matters: the first three phases can each add to a list that a later one reads.
// Replaced local files may join m_aCheckedOut, and checked-in and reinstated files join m_aEdit,
// which must be complete before EditAndCopyFiles makes its single check-out. The lists are not
// cleared here, so one object serves one run.
void CPasteCopy::Run(const VCM::CArray<CNodePtr>& aNodes)
{
  Collect(aNodes);
  AddReplacedLocalFiles();
  CheckInCheckedOutFiles();
  ReinstateDeletedFiles();
  EditAndCopyFiles();
  CopyAndAddNewFiles();
}

// Only sorts and asks; no version control action runs yet, though ExpandFolder already makes
// directories. The walk is breadth first: pasting a folder that holds a file and a subfolder
// starts with one entry, grows to three at index 0, and the subfolder's own children follow from
// index 3.
void CPasteCopy::Collect(const VCM::CArray<CNodePtr>& aNodes)
{
  const VCM::CFilePath destination = m_folder.GetPath();
  const VCM::CFilePath destinationLocal = m_workspace->MakeExternalPath(destination);
  VCM::CArray<TCopyFolderItem> aQueue;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    aQueue.Add(TCopyFolderItem{aNodes[i], destination, destinationLocal});
  // The queue grows while it is walked: a folder's children join its end.
  for (int i = 0; i < aQueue.GetCount(); ++i)
  {
    // Taken by value, because ExpandFolder appends to the queue while this entry is still in use,
    // and a reference into the array might not survive its growth.
    const TCopyFolderItem entry = aQueue[i];
    if (!entry.m_tNode)
      CWorkspaceMessages::Error(m_workspace, L"Failed to copy item. Unable to recognise item type.");
    else if (entry.m_tNode.GetType() == NODE_TYPE_MAPPING_FILE)
      ClassifyFile(entry);
    else if (entry.m_tNode.GetType() == NODE_TYPE_MAPPING_FOLDER)
      ExpandFolder(entry, aQueue);
    // Anything else inside a copied folder (local-only, deleted) stays
    // behind.
  }
}

// Rules out what cannot be copied before the user is asked anything, then files the item under the
// state of its destination. An item that fails or is declined enters no list, and so no later
// phase sees it.
void CPasteCopy::ClassifyFile(const TCopyFolderItem& entry)
{
  CMappingFileNode* pFile = static_cast<CMappingFileNode*>(CMappingFileNodePtr(entry.m_tNode));
  if (pFile == nullptr)
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to copy file. Unable to recognise file.");
    return;
  }
  const VCM::CFilePath& sourcePath = pFile->GetPath();
  const VCM::CString strName = sourcePath.GetLastItem();
  TCopyNodeItem item(CNodePtr(), VCM::CFilePath(), Child(entry.m_tDestLocalFolder, strName),
                     Child(entry.m_tDestFolder, strName), VCM::TIntegrations());
  CMappingNodeFactory* pSourceFactory = pFile->GetMappingFactory();
  VRW::CWorkspacePtr source = pSourceFactory != nullptr ? pSourceFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!source.IsOk())
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to copy file '%s'. Cannot identify the source workspace.",
                              Text(sourcePath));
    return;
  }
  if (!IsSafeSource(sourcePath))
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to copy file '%s'.", Text(sourcePath));
    return;
  }
  item.m_tSourceLocalPath = source->MakeExternalPath(sourcePath);
  // Paths on disk are compared, not workspace paths, so a file with the same workspace path in two
  // workspaces at different places is not taken for itself.
  if (LocalText(item.m_tSourceLocalPath) == LocalText(item.m_tDestLocalPath))
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to copy file '%s'. You cannot copy a file onto itself.",
                              Text(item.m_tDestPath));
    return;
  }
  // Nothing is asked, checked out or added for a destination the copy
  // could never write.
  if (!CWorkspaceTargetCheck::IsWritable(*m_workspace.GetObject(), item.m_tDestPath))
  {
    ReportCopyFailed(item);
    return;
  }
  // True means the item is settled, whether queued, refused or declined; only false leaves it to
  // the test on disk.
  if (ClassifyListed(entry, item))
    return;
  // A file on disk that the workspace does not list is the user's own:
  // replaced only when the user says so, also where the folder has no
  // listing.
  if (VCM::CheckFileExists(LocalText(item.m_tDestLocalPath).wc_str(), nullptr))
  {
    if (m_replaceLocal.Ask(Text(item.m_tDestPath)))
      m_aReplaceLocal.Add(item);
    return;
  }
  // Neither listed nor on disk, so there is nothing to replace and no question to ask.
  m_aNew.Add(item);
}

// Also returns false when the folder has no listing at all. Where an item is queued here its node
// is set first, since the later check-in, check-out or reinstate works on nodes taken from the
// list.
bool CPasteCopy::ClassifyListed(const TCopyFolderItem& entry, TCopyNodeItem& item)
{
  TFileEnumRelease listing;
  listing.files = m_workspace->GetFileEnum(entry.m_tDestFolder.GeneratePath(), true, COPY_LISTING_MODE);
  if (!listing.files.IsOk())
    return false;
  const VCM::CString strName = item.m_tDestPath.GetLastItem();
  const VCM::CString strDest = Text(item.m_tDestPath);
  VRO::CFileEnum::TEntry file;
  if (listing.files->GetFileByName(strName, file))
  {
    // Tested before the question, so the user is not asked to replace a file that is then refused.
    if ((file.nState & VRO::CFileEnum::STATE_LOCKED_BY_OTHER) != 0)
    {
      CWorkspaceMessages::Error(m_workspace, L"You cannot edit file '%s' it is locked by another user.", strDest);
      ReportCopyFailed(item);
      return true;
    }
    if (!m_replaceControlled.Ask(strDest))
      return true;
    item.m_tNode = CNodePtr(m_factory.GetMappingFileNode(
      FileRecordOf(file), m_folder.GetLandingFolderID(m_workspace, entry.m_tDestFolder), item.m_tDestPath, true));
    if (!item.m_tNode)
    {
      CWorkspaceMessages::Error(m_workspace, L"Cannot find information for file '%s'.", strDest);
      ReportCopyFailed(item);
      return true;
    }
    ((file.nState & VRO::CFileEnum::STATE_CHECKED_OUT) != 0 ? m_aCheckedOut : m_aEdit).Add(item);
    return true;
  }
  // Reached only when no live file has the name, so a live file takes precedence over a deleted
  // one.
  if (!listing.files->GetDeletedFileByName(strName, file))
    return false;
  if (!m_reinstateDeleted.Ask(strDest))
    return true;
  item.m_tNode = CNodePtr(m_factory.GetMappingDelFileNode(DeletedRecordOf<VRO::TDeletedFile>(file),
                                                          m_folder.GetLandingFolderID(m_workspace, entry.m_tDestFolder),
                                                          item.m_tDestPath));
  if (!item.m_tNode)
  {
    CWorkspaceMessages::Error(m_workspace, L"Cannot find information for deleted file '%s'.",
                              LocalText(item.m_tSourceLocalPath));
    ReportCopyFailed(item);
    return true;
  }
  m_aReinstate.Add(item);
  return true;
}

// Makes the directory at once, then queues the children with it as their destination. Entries are
// handled in queue order, so a folder's directory is attempted before any of its children is
// looked at.
void CPasteCopy::ExpandFolder(const TCopyFolderItem& entry, VCM::CArray<TCopyFolderItem>& aQueue)
{
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(entry.m_tNode));
  if (pFolder == nullptr)
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to copy folder. Unable to get folder information.");
    return;
  }
  const VCM::CString strName = pFolder->GetPath().GetLastItem();
  const VCM::CFilePath destination = Child(entry.m_tDestFolder, strName);
  const VCM::CFilePath destinationLocal = Child(entry.m_tDestLocalFolder, strName);
  if (!CWorkspaceTargetCheck::IsWritable(*m_workspace.GetObject(), destination))
  {
    CWorkspaceMessages::Error(m_workspace, L"Failed to add folder '%s' to Kolvex.", Text(destination));
    return;
  }
  // A made folder takes the user's umask, as any folder the user makes;
  // one that exists already is used as it is.
  ::mkdir(LocalText(destinationLocal).ToUTF8String().c_str(), 0777);
  CNodePtr child;
  unsigned int nCursor = 0;
  bool bAny = false;
  for (bool bMore = pFolder->GetFirstChildItem(child, nCursor); bMore;
       bMore = pFolder->GetNextChildItem(child, nCursor))
  {
    // Set before the child is tested, so a folder holding only invalid items gets an error for
    // each of them and not the message for an empty folder.
    bAny = true;
    if (child)
      aQueue.Add(TCopyFolderItem{child, destination, destinationLocal});
    else
      CWorkspaceMessages::Error(m_workspace, L"Failed to copy item in folder '%s'. Item data is invalid.",
                                Text(destination));
  }
  if (!bAny)
  {
    CWorkspaceMessages::Warning(m_workspace, L"Folder '%s' does not contain any controlled items.", Text(destination));
    CWorkspaceMessages::Error(m_workspace, L"Failed to add folder '%s' to Kolvex.", Text(destination));
  }
}

// Puts the user's own file under version control as it stands, and only then lets the copy replace
// it. If the add returns false, none of these files is overwritten.
void CPasteCopy::AddReplacedLocalFiles()
{
  VCM::CArray<CNodePtr> aNodes;
  VCM::CArray<TCopyNodeItem> aFound;
  for (int i = 0; i < m_aReplaceLocal.GetCount(); ++i)
  {
    const TCopyNodeItem& item = m_aReplaceLocal[i];
    CNodePtr node(m_factory.GetMappingClientFileNode(item.m_tDestPath));
    if (!node)
    {
      CWorkspaceMessages::Error(m_workspace, L"Failed to add file '%s'. Cannot get file data.", Text(item.m_tDestPath));
      ReportCopyFailed(item);
      continue;
    }
    aNodes.Add(node);
    aFound.Add(item);
  }
  if (aNodes.GetCount() == 0 || !m_factory.FileAdd(aNodes, true, nullptr))
    return;
  // The items in aFound still carry the empty node ClassifyFile gave them. Those that go on to
  // m_aCheckedOut need a real one for the check-in, so the loop uses the items handed back in
  // aAdded.
  VCM::CArray<TCopyNodeItem> aAdded;
  m_folder.RefindNodesForNextAction(m_workspace, aFound, aAdded);
  // A file the add records as being added has no check-out to check in or
  // take again: it is the user's to write already, so the copy goes over
  // it now. One the workspace lists as checked out takes the path of the
  // checked-out files.
  for (int i = 0; i < aAdded.GetCount(); ++i)
  {
    if (IsCheckedOut(aAdded[i].m_tDestPath))
      m_aCheckedOut.Add(aAdded[i]);
    else if (!CopyOnto(aAdded[i]))
      ReportCopyFailed(aAdded[i]);
  }
}

// The user's pending edits are checked in before the copy replaces them, and the files are then
// checked out again with the rest of m_aEdit. When the check-in returns false they do not join
// that list, so their working files stay untouched.
void CPasteCopy::CheckInCheckedOutFiles()
{
  if (m_aCheckedOut.GetCount() == 0 || !m_factory.FileCheckin(NodesOf(m_aCheckedOut), true))
    return;
  for (int i = 0; i < m_aCheckedOut.GetCount(); ++i)
    m_aEdit.Add(m_aCheckedOut[i]);
}

void CPasteCopy::ReinstateDeletedFiles()
{
  // The nodes in m_aReinstate stand for deleted files, so they are looked up again before the
  // check-out. m_aEdit may already hold items here, so the call has to append to its last
  // argument.
  if (m_aReinstate.GetCount() > 0 && m_factory.FileReinstate(NodesOf(m_aReinstate), true))
    m_folder.RefindNodesForNextAction(m_workspace, m_aReinstate, m_aEdit);
}

void CPasteCopy::EditAndCopyFiles()
{
  if (m_aEdit.GetCount() == 0)
    return;
  // Entry i belongs to the node at i from NodesOf, so both must be built from m_aEdit in the same
  // order.
  VCM::CArray<VCM::TIntegrations> aIntegrations;
  for (int i = 0; i < m_aEdit.GetCount(); ++i)
    aIntegrations.Add(m_aEdit[i].m_tIntegrations);
  if (!m_factory.FileEdit(NodesOf(m_aEdit), true, &aIntegrations))
    return;
  // The check-out passes over a file another user locked in the meantime;
  // only a file it did check out is written.
  for (int i = 0; i < m_aEdit.GetCount(); ++i)
  {
    if (!IsCheckedOut(m_aEdit[i].m_tDestPath) || !CopyOnto(m_aEdit[i]))
      ReportCopyFailed(m_aEdit[i]);
  }
}

// Asks for a listing at each call instead of relying on the state seen in Collect, which the
// actions since then may have changed. For docs/a.txt it lists docs and looks up a.txt; a missing
// listing or an unlisted name counts as not checked out.
bool CPasteCopy::IsCheckedOut(const VCM::CFilePath& path) const
{
  TFileEnumRelease listing;
  listing.files = m_workspace->GetFileEnum(CWorkspaceTargetCheck::ParentOf(path).GeneratePath(), false,
                                           COPY_LISTING_MODE);
  VRO::CFileEnum::TEntry file;
  return listing.files.IsOk() && listing.files->GetFileByName(path.GetLastItem(), file) &&
         (file.nState & VRO::CFileEnum::STATE_CHECKED_OUT) != 0;
}

// Here the copy comes before the add, the reverse of AddReplacedLocalFiles, because no file is at
// the destination yet.
void CPasteCopy::CopyAndAddNewFiles()
{
  VCM::CArray<CNodePtr> aNodes;
  VCM::CArray<VCM::TIntegrations> aIntegrations;
  for (int i = 0; i < m_aNew.GetCount(); ++i)
  {
    const TCopyNodeItem& item = m_aNew[i];
    if (!CopyOnto(item))
    {
      ReportCopyFailed(item);
      continue;
    }
    CNodePtr node(m_factory.GetMappingClientFileNode(item.m_tDestPath));
    if (!node)
      continue;
    // Both arrays grow together, so their indexes stay matched when an item is skipped. If the
    // second of three files fails to copy, the first and third stand at 0 and 1 in both.
    aNodes.Add(node);
    aIntegrations.Add(item.m_tIntegrations);
  }
  if (aNodes.GetCount() > 0)
    m_factory.FileAdd(aNodes, true, &aIntegrations);
}

bool CPasteCopy::CopyOnto(const TCopyNodeItem& item) const
{
  // Checked again although ClassifyFile did so, because questions and version control actions may
  // have run in between and the disk may have changed.
  if (!CWorkspaceTargetCheck::IsWritable(*m_workspace.GetObject(), item.m_tDestPath))
    return false;
  const VCM::CString strTarget = LocalText(item.m_tDestLocalPath);
  // Declared outside the braces because they limit wxLogNull to the copy: wxWidgets logging is
  // back on when they close, while the result is still needed below.
  bool bCopied = false;
  {
    // The failure is told in the paste's own words.
    wxLogNull noToolkitLog;
    // The last argument lets wxCopyFile overwrite; with false it would fail on every destination
    // that exists.
    bCopied = wxCopyFile(LocalText(item.m_tSourceLocalPath), strTarget, true);
  }
  // The copy takes the source's mode; the target is being checked out or
  // added, so it stays the user's to change.
  return bCopied && VCM::MakeFileWritable(strTarget.wc_str(), nullptr);
}

void CPasteCopy::ReportCopyFailed(const TCopyNodeItem& item) const
{
  CWorkspaceMessages::Error(m_workspace, L"Failed to copy file '%s'.", LocalText(item.m_tSourceLocalPath));
}

// Gives one node for each item, in the same order and without dropping empty ones, which keeps the
// result in step with arrays built beside it.
VCM::CArray<CNodePtr> CPasteCopy::NodesOf(const VCM::CArray<TCopyNodeItem>& aItems)
{
  VCM::CArray<CNodePtr> aNodes;
  for (int i = 0; i < aItems.GetCount(); ++i)
    aNodes.Add(aItems[i].m_tNode);
  return aNodes;
}

} // namespace VWX
} // namespace KOLVEX
