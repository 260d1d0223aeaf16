#pragma once
// One row of My Issues: a copy of the user's issue record, standing for the
// issue's node, which it finds on first need and to which it hands every
// command, menu item and window but its own "Make Inactive".

#include "VROUserIssue.h"
#include "VWXNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VRO {
class CWorkspaceEnum;
}
namespace VWX {

class CReposNodeFactory;

class CMyIssueNode : public CNode
{
public:
  static const unsigned int N_CMD_MAKE_INACTIVE = 20174;

  CMyIssueNode(CNodeFactory* pFactory, const VCM::CString& strName);
  // A row of the user's issues, named after the issue's reference.
  CMyIssueNode(CReposNodeFactory* pFactory, const VRO::TUserIssue& record);
  ~CMyIssueNode() override;

  const VRO::TUserIssue& GetUserIssue() const { return m_tRecord; }
  // Takes a changed record and has the node's windows redraw it.
  void UpdateIssue(const VRO::TUserIssue& record);
  // The issue is no longer active in any workspace of this machine.
  void MakeInactive();
  // The "Active Workspace" text, read once per refresh of the list rather
  // than at every paint: empty, "[Unknown]" or the workspace's folder.
  void ReadWorkspaceText(VRO::CWorkspaceEnum* pWorkspaces);

  // Found on the server on first need; empty while offline or when the
  // server does not know the issue.
  CIssueNodePtr GetLinkedIssueNode() const;
  void SetLinkedIssueNode(CIssueNodePtr issue);

  VCM::CString GetTreeTxt() const override;
  VCM::CString GetTabTxt() override;
  EImageId GetTreeImage(bool bState) const override;
  EImageId GetListImage(bool bState) override;
  VCM::CString GetListColTxt(int nColumn) override;
  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  bool OnListActivateItem(CPerspectivePtr perspective) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;

private:
  CIssueNode* ResolveIssueNode() const;

  mutable CIssueNodePtr m_tIssue;
  mutable bool m_bNotOnServer = false;
  VRO::TUserIssue m_tRecord;
  VCM::CString m_strWorkspace;
};

} // namespace VWX
} // namespace KOLVEX
