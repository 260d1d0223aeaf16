#pragma once
// A folder on the local disk inside a workspace folder that is not under
// source control. Its children are read straight from the disk: its
// folders (a link to a directory shown as a file, never descended into),
// then its files, hidden ones included. The tree shows only its folders;
// its list shows everything. It shows whether the workspace's ignore rules
// cover it, and offers adding it, renaming it on disk, deleting and
// excluding it.

#include "VCMFilePath.h"
#include "VWXMappingFolderItemNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMappingClientFolderNode : public CMappingFolderItemNode
{
public:
  CMappingClientFolderNode(CMappingNodeFactory* pFactory, const VCM::CFilePath& path);
  ~CMappingClientFolderNode() override;

  // Ignored: 23 selected, 24 else; any other: 25 selected, 26 else.
  EImageId GetTreeImage(bool bSelected) const override;
  bool GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  bool GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor) override;
  // The local listing; always complete.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  // A row of its table is enabled when its action is built and the folder
  // allows it; every other command is off.
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  // Several items selected in a list: the factory decides for them all.
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;
  VCM::CString GetNameColTxt() override;
  bool ExistsOnServer() const override;

  // The node keeps its path, which is its key: the ignore rules are asked
  // again.
  void UpdateFolder(const VCM::CFilePath& path);
  // Whether the workspace's ignore rules cover the folder; asked once after
  // each update. A database that cannot be opened covers nothing.
  bool ShouldBeIgnored() const;
  // Whether the folder allows that row, whether or not its action is built
  // yet; false for any other command.
  bool IsCommandAllowed(unsigned int nCommand) const;
  // The new name asked for, then the folder renamed on disk, never onto
  // an existing item; the node and its parents renewed after OK.
  void OnRename();

private:
  // Whether that row's action is built: a row without one stays disabled.
  static bool IsActionBuilt(unsigned int nCommand);
  // Whether the repository's server is 2009.2.3 or newer.
  bool CanExclude() const;

  mutable bool m_bIgnoreKnown;
  mutable bool m_bIgnored;
};

} // namespace VWX
} // namespace KOLVEX
