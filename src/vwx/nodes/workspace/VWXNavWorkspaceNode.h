#pragma once
// One workspace in the navigation tree, a stand-in for the workspace's root
// folder: its image, bold state, menus and commands are the folder's. Its
// label is fixed when it is made: the workspace's friendly name, else the
// local folder of a simple workspace, else the workspace's name shortened
// to 30 characters; the tree text adds the folder's change count when
// there are changes. The workspace's node factory makes and owns it.

#include "VCMString.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CNavWorkspaceNode : public CNode
{
public:
  explicit CNavWorkspaceNode(CMappingNodeFactory* pFactory);

  // Column 0 the tree text, column 1 the folder's stream path.
  VCM::CString GetListColTxt(int nColumn) override;
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  bool IsBold() override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                      CPerspectivePtr perspective) override;
  bool OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes) override;
  void PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes) override;

  CMappingFolderNodePtr GetFolderNode() const { return m_tFolderNode; }
  const VCM::CString& GetLabel() const { return m_strLabel; }

private:
  CMappingFolderNode* GetFolder() const;

  CMappingFolderNodePtr m_tFolderNode;
  // The folder node's id, 0 without one.
  uint32_t m_nFolderNodeID;
  VCM::CString m_strLabel;
};

} // namespace VWX
} // namespace KOLVEX
