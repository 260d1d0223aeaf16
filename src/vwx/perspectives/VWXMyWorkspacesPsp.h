#pragma once
// The Workspaces perspective of a repository: the My Workspaces page of
// the repository under the repository toolbar and the filter bar. The page
// is shown in place; any other node opened from it gets a window of its
// own. Its tools and commands are the My Workspaces node's first.

#include "VWXFilterPerspective.h"
#include "VWXTypedNodePtr.h"

class wxSizeEvent;

namespace KOLVEX {
namespace VWX {

class CMyWorkspacesPsp : public CFilterPerspective
{
public:
  CMyWorkspacesPsp(wxWindow* pParent, CReposNodePtr repository);
  ~CMyWorkspacesPsp() override;

  void Populate() override;
  // The caller's launch mode is not asked: the page opens in place, every
  // other node in a frame of its own, each node refreshed first.
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags) override;
  CReposNodePtr GetReposNode() const override { return m_tRepository; }
  void RefreshRepos() override;
  // The My Workspaces node's tools only: no Back, Forward or Up.
  void PopulateToolbar(wxToolBarBase* pToolBar) override;
  bool HandleBaseCmd(int nCommand) override;
  bool HandleBaseUpdateUI(unsigned int nCommand) override;

protected:
  void ForgetNode(const CNode* pNode) override;

private:
  // The repository's My Workspaces node; empty once the repository is
  // deleted.
  CMyWorkspacesNodePtr GetMyWorkspacesNode() const;
  void OnSizeEvent(wxSizeEvent& event);

  CReposNodePtr m_tRepository;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
