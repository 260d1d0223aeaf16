#pragma once
// A folder deleted in the workspace's stream, still shown so that it can
// be reverted or reinstated. Its children, the folders and files deleted
// with it, come from its revision record in the workspace database; the
// tree shows only the folders.

#include "VCMFilePath.h"
#include "VRODeletedFolder.h"
#include "VWXMappingFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingDelFolderNode : public CMappingFolderItemNode
{
public:
  CMappingDelFolderNode(CMappingNodeFactory* pFactory, const VRO::TDeletedFolder& folder, unsigned int nParentFolderID,
                        const VCM::CFilePath& path);
  ~CMappingDelFolderNode() override;

  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  // The deleted listing; always complete, empty when a record is missing.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // Revert and reinstate once their actions are built; nothing else.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  // The name its record holds.
  VCM::CString GetNameColTxt() override;

  const VRO::TDeletedFolder& GetFolder() const { return m_tFolder; }
  unsigned int GetParentFolderID() const { return m_nParentFolderID; }
  void UpdateFolder(const VRO::TDeletedFolder& folder);
  // Whether the folder allows that row, whether or not its action is built
  // yet; false for any other command.
  bool IsCommandAllowed(unsigned int nCommand) const;

private:
  static bool IsActionBuilt(unsigned int nCommand);

  VRO::TDeletedFolder m_tFolder;
  unsigned int m_nParentFolderID;
};

} // namespace VWX
} // namespace KOLVEX
