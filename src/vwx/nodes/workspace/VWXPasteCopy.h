#pragma once
// The copy half of a paste onto a workspace folder: the clipboard's files,
// and the files below its folders, written into the folder's local tree
// and brought under version control there. Each destination is sorted by
// its state first (checked out or not, deleted, local only, new), the user
// asked before anything that exists is replaced; then the lists are
// carried out in a fixed order, each phase handing on what the next one
// needs.

#include "VCMArray.h"
#include "VRWWorkspacePtr.h"
#include "VWXCopyFolderItem.h"
#include "VWXCopyNodeItem.h"
#include "VWXNodePtr.h"
#include "VWXRememberedQuestion.h"

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode;
class CMappingNodeFactory;

class CPasteCopy
{
public:
  // The folder that receives the paste, of the destination workspace.
  CPasteCopy(CMappingFolderNode& folder, CMappingNodeFactory& factory, VRW::CWorkspacePtr& workspace);

  // The clipboard's nodes, already known to be controlled files and
  // folders.
  void Run(const VCM::CArray<CNodePtr>& aNodes);

private:
  void Collect(const VCM::CArray<CNodePtr>& aNodes);
  void ClassifyFile(const TCopyFolderItem& entry);
  // Sorts a file whose destination is listed in the destination folder;
  // false when the listing holds neither a live nor a deleted file of
  // that name.
  bool ClassifyListed(const TCopyFolderItem& entry, TCopyNodeItem& item);
  void ExpandFolder(const TCopyFolderItem& entry, VCM::CArray<TCopyFolderItem>& aQueue);

  void AddReplacedLocalFiles();
  void CheckInCheckedOutFiles();
  void ReinstateDeletedFiles();
  void EditAndCopyFiles();
  void CopyAndAddNewFiles();

  // Copies the file over its destination once the destination may be
  // written; false when refused or the copy failed.
  bool CopyOnto(const TCopyNodeItem& item) const;
  // Whether the workspace lists the destination as checked out.
  bool IsCheckedOut(const VCM::CFilePath& path) const;
  void ReportCopyFailed(const TCopyNodeItem& item) const;
  static VCM::CArray<CNodePtr> NodesOf(const VCM::CArray<TCopyNodeItem>& aItems);

  CMappingFolderNode& m_folder;
  CMappingNodeFactory& m_factory;
  VRW::CWorkspacePtr& m_workspace;

  VCM::CArray<TCopyNodeItem> m_aEdit;
  VCM::CArray<TCopyNodeItem> m_aCheckedOut;
  VCM::CArray<TCopyNodeItem> m_aReinstate;
  VCM::CArray<TCopyNodeItem> m_aReplaceLocal;
  VCM::CArray<TCopyNodeItem> m_aNew;

  CRememberedQuestion m_replaceControlled;
  CRememberedQuestion m_reinstateDeleted;
  CRememberedQuestion m_replaceLocal;
};

} // namespace VWX
} // namespace KOLVEX
