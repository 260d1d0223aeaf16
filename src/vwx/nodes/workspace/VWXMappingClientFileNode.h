#pragma once
// A file on the local disk inside a workspace folder that is not under
// source control. It shows whether the workspace's ignore rules cover it,
// and offers adding it, renaming it on disk, deleting it and opening it.

#include "VCMFilePath.h"
#include "VWXMappingFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingClientFileNode : public CMappingFolderItemNode
{
public:
  CMappingClientFileNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path);
  ~CMappingClientFileNode() override;

  int32_t GetDisplayWndType() override;
  EImageId GetTreeImage(bool bSelected) const override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  // Commands outside its own table are off: a client-only file is never
  // cut or copied. A row of the table is enabled when its action is built
  // and the file allows it.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  VCM::CString GetFileDnDSource() override;
  VCM::CString GetNameColTxt() override;
  bool ExistsOnServer() const override;

  // The node keeps its path, which is its key: the ignore rules are asked
  // again.
  void UpdateFile(const VCM::CFilePath& path);
  // Whether the workspace's ignore rules cover the file; asked once after
  // each update.
  bool ShouldBeIgnored() const;
  // Whether the file allows that row, whether or not its action is built
  // yet; false for any other command.
  bool IsCommandAllowed(unsigned int nCommand) const;
  // The new name asked for, then the file renamed on disk, never onto an
  // existing item; the node and its parents renewed after OK.
  void OnRename();

  // --- opening (VWXMappingClientFileNodeOpen.cpp) ---
  // The local file, its type judged from its name and bytes; never the
  // Open-with dialog.
  void OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind) override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pCurrent, unsigned int nFlags) override;
  // The type of the local file by the client options' rule.
  VDB::TMIMERecord GetLocalType() const;

private:
  // Whether that row's action is built: a row without one stays disabled.
  static bool IsActionBuilt(unsigned int nCommand);

  mutable bool m_bIgnoreKnown;
  mutable bool m_bIgnored;
};

} // namespace VWX
} // namespace KOLVEX
