#pragma once
// A file deleted in the workspace's stream and still shown, so that its
// deletion can be reverted while it is a local change, or the file
// reinstated; its last content and history can still be looked at.

#include "VCMFilePath.h"
#include "VRODeletedFile.h"
#include "VWXMappingFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingDelFileNode : public CMappingFolderItemNode
{
public:
  CMappingDelFileNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFile& file, unsigned int nParentFolderID,
                      const VCM::CFilePath& path);
  ~CMappingDelFileNode() override;

  int32_t GetDisplayWndType() override;
  // Commands outside its own table are off: a deleted file is never cut
  // or copied.
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  // A row is enabled when its action is built and the deletion allows it.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  VCM::CString GetNameColTxt() override;
  // Whether the deletion allows that row, whether or not its action is
  // built yet; false for any other command.
  bool IsCommandAllowed(unsigned int nCommand) const;

  // Takes the newer record and asks again whether the deletion is local.
  void UpdateFile(const VRO::TDeletedFile& file);
  // Whether this workspace deletes the file in a change not yet submitted;
  // kept as it was when the workspace cannot say.
  void SetIsLocalDelete();
  bool IsLocalDelete() const { return m_bLocalDelete; }

  const VRO::TDeletedFile& GetFile() const { return m_tFile; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }

  // --- opening and history (VWXMappingDelFileNodeOpen.cpp) ---
  // A read-only copy of the last local revision, never the Open-with
  // dialog.
  void OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind) override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pCurrent, unsigned int nFlags) override;
  void OnShowLocalHistory(CPerspectivePtr perspective);
  // The file's history as the server records it for the workspace's
  // stream.
  void OnShowServerHistory(CPerspectivePtr perspective);
  // The content of the file's last revision in the workspace database,
  // written read-only into a fresh temporary directory, and that
  // revision's file type; false, after the failure box, when it cannot be
  // had.
  bool MakeLastLocalRevision(VCM::CFilePath& out, VDB::TMIMERecord& type);

protected:
  // The desktop's default application gets the copy: the local file is
  // gone.
  void OpenWithDefaultApp(CPerspectivePtr perspective) override;

public:

private:
  // Whether that row's action is built: a row without one stays disabled.
  static bool IsActionBuilt(unsigned int nCommand);

  VRO::TDeletedFile m_tFile;
  unsigned int m_nParentFolderID;
  bool m_bLocalDelete;
};

} // namespace VWX
} // namespace KOLVEX
