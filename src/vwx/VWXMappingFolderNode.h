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

class EBaseException;

namespace VWX {

class CLocalDirListing;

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

  // --- the listing of the folder's children ---
  // The root's extra nodes; then, from the workspace database, the
  // controlled and deleted sub-folders, the controlled and deleted files
  // (those only where the folder shows files), then what only the local
  // disk holds: files, then folders. True when the list is complete or
  // there is nothing to list, false when the workspace could not be
  // opened.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  // One local-only file node per local file (hidden ones included) that
  // no controlled file of the list names.
  void AddLocalFiles(VCM::CArray<CNodePtr>& aChildren);
  // One local-only folder node per local directory that no controlled
  // folder of the list names, the workspace's own folders aside; a link
  // to a directory is a local-only file unless a controlled file has its
  // name.
  void AddLocalFolders(VCM::CArray<CNodePtr>& aChildren);
  // Whether a local changeset of the workspace adds this folder.
  bool IsFolderBeingAdded();
  // Asks the server for the workspace's status, then takes the node's
  // status from the workspace; the core's answer, false on any failure.
  bool RefreshServerStatus(bool bForce);
  // For the root, its one local folder; empty with several maps.
  VCM::CString GetToolTipTxt() override;
  // Set by the delete-workspace command: the folder lists nothing more.
  void SetRemoved(bool bRemoved) { m_bRemoved = bRemoved; }
  // The controlled sub-folders and files the last listing found.
  unsigned int GetFolderCount() const { return m_nFolderCount; }
  unsigned int GetFileCount() const { return m_nFileCount; }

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
  // Whether the folder's local directory exists, asked again.
  void UpdateExistsOnClient();
  // The listing's parts, in the order they append.
  void AddRootNodes(VCM::CArray<CNodePtr>& aChildren);
  bool AddDatabaseItems(VCM::CArray<CNodePtr>& aChildren, bool& bFilesShown);
  void AddLocalFiles(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing);
  void AddLocalFolders(VCM::CArray<CNodePtr>& aChildren, const CLocalDirListing& listing);
  // The workspace's own report of a failure; nothing without a connection.
  void ReportFailure(const wchar_t* pszFormat, const EBaseException& e) const;

  unsigned int m_nFolderCount = 0;
  unsigned int m_nFileCount = 0;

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
