#pragma once
// The node of one controlled file of a workspace: a file that the stream
// holds on the server and the workspace has a record of. Its image, row
// colour and tooltip tell the file's state; its list row shows the record
// and the local file's size and time, read from the disk lazily and again
// after each refresh.

#include "VCMFilePath.h"
#include "VCMTimestamp.h"
#include "VRODiskLook.h"
#include "VROFile.h"
#include "VWXLocalDirListing.h"
#include "VWXMappingFolderItemNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingFileNode : public CMappingFolderItemNode
{
public:
  CMappingFileNode(CMappingNodeFactory* pFactory, const VRO::TFile& file, unsigned int nParentFolderID,
                   const VCM::CFilePath& path);
  ~CMappingFileNode() override;

  int32_t GetDisplayWndType() override;
  EImageId GetTreeImage(bool bSelected) const override;
  int GetListItemColourEnum() override;
  VCM::CString GetToolTip() override;
  // Adds no children: the local size, time and existence are read again.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  // A row of the item menu is enabled when its action is built and the
  // file's state allows it.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  VCM::CString GetFileDnDSource() override;
  VCM::CString GetNameColTxt() override;
  VCM::CString GetRevisionColTxt() override;
  VCM::CString GetSizeColTxt() override;
  VCM::CString GetDateColTxt() override;
  VCM::CString GetLockedByColTxt() override;
  VCM::CString GetFileTypeColTxt() override;
  // Whether the local file is there; a dangling link counts as a file.
  bool ExistsOnClient() const override;

  // The record's name, the newer record's once it has one.
  VCM::CString GetTitle() const override { return m_tFile.strName; }

  // The factory met the file again, maybe under another path.
  void UpdateFile(const VRO::TFile& file, const VCM::CFilePath& path);
  // The same for the record as it is but for its state bits and used-by
  // text, at the same path.
  void UpdateFileState(uint16_t nState, const VCM::CString& strLockedBy);
  // Reads the local file's size and time unless they are current.
  void UpdateFileSizeAndModTime() const;
  // Whether the workspace's type of the file is a binary one.
  bool IsBinaryType() const;
  // Whether the file's state allows that row of the item menu, whether or
  // not its action is built yet; false for any other command.
  bool IsCommandAllowed(unsigned int nCommand) const;

  // Another user's lock of the file removed on the server, after the
  // stream's question; the user's connection must hold the right.
  void RemoveOthersLock();

  const VRO::TFile& GetFile() const { return m_tFile; }
  // The record's state bits (VRO::TFile::STATE_...).
  unsigned int GetFileState() const { return m_tFile.nState; }
  void SetFileState(unsigned int nState) { m_tFile.nState = static_cast<uint16_t>(nState); }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  // The local file's size in bytes as last read; 0 until read.
  uint64_t GetLocalSize() const { return m_nLocalSize; }
  const VCM::CTimestamp& GetLocalModTime() const { return m_tLocalModTime; }

  // Text of the size column for that many bytes.
  static VCM::CString FormatSize(uint64_t nBytes);
  // What the folder's listing found at the file's name on disk (null:
  // nothing), taken as this refresh's look at the local file: existence,
  // size and time are not asked of the disk again until the node's next
  // refresh or update. For a regular file whose status the directory read
  // left out, the workspace listing's own look at it (pListed) gives its
  // size and time; without one they are asked when its row shows them.
  void TakeLocalLook(const CLocalDirListing::TEntry* pEntry, const VRO::TDiskLook* pListed = nullptr);

  // --- opening the file (VWXMappingFileNodeOpen.cpp) ---
  // The local file, or a read-only copy of the workspace's revision when it
  // is missing; the preferred editor only after the Open-with dialog.
  void OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind) override;
  // A new built-in editor of the file; null when a missing file's revision
  // cannot be had.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pCurrent, unsigned int nFlags) override;
  // Offers to make the built-in editor (true) or the desktop's default
  // application the preferred editor of the file's type.
  void PromptForAlwaysOpenWithThisApp(CPerspectivePtr perspective, bool bOwnEditor);

  // --- properties (VWXMappingFileNodeProperties.cpp) ---
  // The file's property sheet over its workspace records; nothing without
  // them. OK renews the node and its parents.
  void OnEditProperties();

  // --- rename (VWXMappingFileNodeRename.cpp) ---
  // The new name asked for, then the file moved to it in its folder
  // through one committed change; the node and its parents renewed only
  // when it took effect.
  void OnRename();

  // --- differences and history (VWXMappingFileNodeDiff.cpp) ---
  void OnShowHistory(CPerspectivePtr perspective);
  // The local file line by line, each line with the revision that brought
  // it in (VWXMappingFileNodeAnnotate.cpp).
  void OnShowAnnotatedHistory(CPerspectivePtr perspective);
  // The local file against the revision last downloaded, against the last
  // local check-in, and against the server's latest version; preferred
  // uses the type's comparison application, else the user picks one.
  void OnDiffAgainstServer(CPerspectivePtr perspective, bool bPreferred);
  void OnDiff(CPerspectivePtr perspective, bool bPreferred);
  void OnDiffAgainstCurrentServer(CPerspectivePtr perspective, bool bPreferred);

protected:
  void AskAlwaysOpenWith(CPerspectivePtr perspective, bool bOwnEditor) override;

public:
private:
  // Whether that row's action is built: a row without one stays disabled.
  static bool IsActionBuilt(unsigned int nCommand);
  bool HasState(uint16_t nBits) const { return (m_tFile.nState & nBits) != 0; }
  bool IsCheckedOut() const { return HasState(VRO::TFile::STATE_CHECKED_OUT); }
  bool IsBeingChanged() const { return HasState(VRO::TFile::STATE_BEING_CHANGED); }
  bool IsLockedByOthers() const { return HasState(VRO::TFile::STATE_LOCKED_BY_OTHERS); }
  bool IsLockedByMe() const { return HasState(VRO::TFile::STATE_LOCKED_BY_ME); }
  bool IsOutOfDate() const { return HasState(VRO::TFile::STATE_OUT_OF_DATE); }
  // Whether the user may remove another user's lock.
  bool MayRemoveOthersLock() const;
  void ClearCaches();
  // The local file's existence and its size and time as the disk told
  // them; the row repaints when they changed.
  void KeepExistence(bool bExists) const;
  void KeepSizeAndTime(bool bLooked, uint64_t nSize, int64_t nTime) const;
  // What every update ends with: the node repaints when it changed, and
  // what was read of the local file is read again.
  void FinishUpdate(bool bChanged);
  // Whether the local path is there for the C library (a dangling link is
  // not).
  bool LocalFileReachable() const;
  // The workspace's revision of the file, fetched into a fresh temporary
  // directory; false when the repository is offline or the revision cannot
  // be had.
  bool FetchRevisionCopy(bool bFlag, VCM::CFilePath& out, VDB::TMIMERecord& type) const;
  // Runs a handler of the differences and history rows; false for any other
  // command.
  bool HandleDiffCommand(unsigned int nCommand, CPerspectivePtr perspective);

  VRO::TFile m_tFile;
  unsigned int m_nParentFolderID;
  mutable VCM::CTimestamp m_tLocalModTime;
  // The whole size: files beyond 4 GiB show their true size.
  mutable uint64_t m_nLocalSize;
  mutable bool m_bBinaryType;
  mutable bool m_bBinaryKnown;
  mutable bool m_bSizeAndTimeCurrent;
  mutable bool m_bExistenceCurrent;
  // The Size and Modified texts, kept with the size and time they were made
  // of: a refresh that finds a file as it was leaves its row texts as they
  // were instead of formatting each of them again.
  VCM::CString m_strSizeTxt;
  uint64_t m_nSizeTxtFor = 0;
  bool m_bSizeTxtMade = false;
  VCM::CString m_strDateTxt;
  int64_t m_nDateTxtFor = 0;
  bool m_bDateTxtMade = false;
};

} // namespace VWX
} // namespace KOLVEX
