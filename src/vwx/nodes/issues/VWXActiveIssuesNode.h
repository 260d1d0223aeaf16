#pragma once
// The issues active in one workspace: the rows of the user's issue table
// that name the workspace, as the repository's shared my-issue nodes. The
// workspace's node factory makes and owns it.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CActiveIssuesNode : public CNode
{
public:
  static const unsigned int N_CMD_NEW = 20118;
  static const unsigned int N_CMD_FIND = 20303;

  explicit CActiveIssuesNode(CMappingNodeFactory* pFactory);

  // Its own row in a list: the tree text, other columns empty.
  VCM::CString GetListColTxt(int nColumn) override;
  // "Active Issues (n)" and bold while the workspace has active issues.
  VCM::CString GetTreeTxt() const override;
  bool IsBold() override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // Find searches the repository's issues, New opens "Select Issues";
  // nothing else is on here.
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

private:
  CMappingNodeFactory* GetMappingFactory() const;
  // The number of children, refreshing the node first when it needs it.
  int CountChildren() const;
};

} // namespace VWX
} // namespace KOLVEX
