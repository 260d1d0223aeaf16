#pragma once
// A copy of workspace files and folders into a workspace folder: the work
// queue of what was copied (a folder brings its children), each file sorted
// by what its destination needs first (check out, check in, reinstate, add
// the local file, nothing), asking before anything that is there gets
// replaced, and then the phases that do it in turn, each file copied only
// once its destination is ready. Sources may lie in another workspace:
// each file is read through its own one.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VRWWorkspacePtr.h"
#include "VWXCopyFolderItem.h"
#include "VWXCopyNodeItem.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode;
class CMappingNodeFactory;

class CWorkspacePaste
{
public:
  // Into the folder of that factory and destination workspace.
  CWorkspacePaste(CMappingFolderNode& folder, CMappingNodeFactory& factory, const VRW::CWorkspacePtr& workspace);
  CWorkspacePaste(const CWorkspacePaste&) = delete;
  CWorkspacePaste& operator=(const CWorkspacePaste&) = delete;

  // The clipboard's controlled files and folders copied.
  void Copy(const VCM::CArray<CNodePtr>& aNodes);

  // The ID of the controlled folder a pasted file lands in: the receiving
  // folder's own, else the folder's as its parent's listing gives it; 0
  // when it is not controlled.
  static unsigned int LandingFolderID(CMappingFolderNode& receiver, const VRW::CWorkspacePtr& workspace,
                                      const VCM::CFilePath& folder);

private:
  // A remembered answer of one of the three questions.
  enum TRemembered
  {
    UNDECIDED,
    ALL_YES,
    ALL_NO
  };

  void Collect(const VCM::CArray<CNodePtr>& aNodes);
  void ClassifyFile(const TCopyFolderItem& entry);
  void ExpandFolder(const TCopyFolderItem& entry, VCM::CArray<TCopyFolderItem>& aQueue);
  // The question unless a "to all" answer decides it; true for Yes.
  bool Ask(TRemembered& remembered, const wchar_t* pszFormat, const VCM::CString& strPath) const;

  void ReplaceLocalPhase();
  void CheckedOutPhase();
  void ReinstatePhase();
  void EditPhase();
  void NewPhase();
  // The bytes over the destination; a failure is reported with the
  // source's local path.
  static bool CopyBytes(const TCopyNodeItem& item);
  static VCM::CArray<CNodePtr> NodesOf(const VCM::CArray<TCopyNodeItem>& aItems);

  CMappingFolderNode& m_folder;
  CMappingNodeFactory& m_factory;
  VRW::CWorkspacePtr m_workspace;
  VCM::CArray<TCopyNodeItem> m_aEdit;
  VCM::CArray<TCopyNodeItem> m_aCheckedOut;
  VCM::CArray<TCopyNodeItem> m_aReinstate;
  VCM::CArray<TCopyNodeItem> m_aReplaceLocal;
  VCM::CArray<TCopyNodeItem> m_aNew;
  TRemembered m_nReplace;
  TRemembered m_nReinstate;
  TRemembered m_nReplaceLocal;
};

} // namespace VWX
} // namespace KOLVEX
