#pragma once
// A folder of a workspace; the one made for the workspace's root is its
// top-level folder, which the repository node lists and the navigation
// tree shows. Its own files and folders, its menu and its commands come
// with the workspace tree; what stands here is what the repository and
// navigation nodes ask of it. It refers to the workspace's node factory,
// which owns it.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROFolder.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMappingFolderItemNode.h"

#include <functional>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode : public CMappingFolderItemNode
{
public:
  // The folder of the record below its parent; folder 0 with no parent and
  // an empty path is the workspace's root.
  CMappingFolderNode(CMappingNodeFactory* pFactory, const VRO::TFolder& folder, unsigned int nParentFolderID,
                     const VCM::CFilePath& path);
  CMappingFolderNode(CMappingNodeFactory* pFactory, const VCM::CString& strName);

  // The workspace's root folder on disk and display name, which the
  // repository toolbar shows; empty without a workspace.
  VCM::CString GetLocalPath() const;
  VCM::CString GetFriendlyName() const;
  bool IsTopLevelFolder() const { return m_bTopLevel; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  unsigned int GetFolderID() const { return m_tFolder.nID; }
  const VRO::TFolder& GetFolder() const { return m_tFolder; }
  // The factory met the folder again: the newer record and path are kept.
  void UpdateFolder(const VRO::TFolder& folder, const VCM::CFilePath& path);
  // A folder still without an ID (the root before its first listing)
  // takes the workspace's root folder ID.
  void CheckFolderID();

  // 0 without a workspace; the root shows the workspace's picture, other
  // folders a folder's, open or closed.
  EImageId GetTreeImage(bool bExpanded) const override;
  // Only the root, while its workspace has changed items.
  bool IsBold() override;
  VCM::CString GetNameColTxt() override { return GetTreeTxt(); }
  // Lists nothing yet: the folder's items come with the workspace listing.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // Folders first, then files; within a kind, by name.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;

  // The number of changed items beside the root; 0 until they are counted,
  // and always 0 for other folders.
  int GetChangesCount() const;
  void SetChangesCount(int nCount) { m_nChangesCount = nCount; }
  // The workspace's stream path (its name); empty without a workspace. A
  // path set here is shown instead, until the workspace tree comes.
  VCM::CString GetStreamPath() const;
  void SetStreamPath(const VCM::CString& strPath) { m_strStreamPath = strPath; }

  // The workspace brought up to date on the calling thread. The update
  // workers come with the workspace tree; until then the call is counted
  // and answers what it was set to (true at first).
  bool DoSynchronousUpdate(CPerspectivePtr perspective, bool bRecursive, bool bPreview, unsigned int nChangeID,
                           bool bForce);
  int GetSynchronousUpdateCount() const { return m_nSynchronousUpdates; }
  void SetSynchronousUpdateAnswer(bool bAnswer) { m_bSynchronousUpdateAnswer = bAnswer; }

  // Whether the workspace's custom actions were loaded; a reset of the
  // factories' custom actions has them loaded again.
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }

  // --- the whole workspace, from its root: Fix Workspace rebuilds its
  // database on its own stream, Delete removes it from the client (and its
  // local folders as the user chooses), Move takes its files to an empty
  // folder. Other folders do nothing. ---
  void DoFixWorkspace(CPerspectivePtr perspective);
  void DoDeleteWorkspace(CPerspectivePtr perspective);
  void DoMoveWorkspace(CPerspectivePtr perspective);
  // Set once the workspace was deleted: the node stays empty for good.
  bool IsRemoved() const { return m_bRemoved; }
  // How Move asks for a folder (the toolkit's folder dialog unless a test
  // puts its own): false for Cancel, else the chosen folder in strChosen.
  typedef std::function<bool(wxWindow* pParent, const wxString& strStart, wxString& strChosen)> TAskFolder;
  static void SetFolderAsker(const TAskFolder& fnAsk);

private:
  // Asks until the user picks an empty folder outside every workspace (made
  // when missing) or cancels.
  bool ChooseMoveTarget(CPerspectivePtr perspective, const wxString& strStart, VCM::CFilePath& target);

  bool m_bTopLevel;
  VRO::TFolder m_tFolder;
  unsigned int m_nParentFolderID;
  VCM::CString m_strStreamPath;
  int m_nChangesCount;
  int m_nSynchronousUpdates;
  bool m_bSynchronousUpdateAnswer;
  bool m_bCustomActionsLoaded = false;
  bool m_bRemoved = false;
};

} // namespace VWX
} // namespace KOLVEX
