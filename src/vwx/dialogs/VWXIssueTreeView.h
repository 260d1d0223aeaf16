#pragma once
// A second tree over a repository's Issues node, for choosing issues: it
// shows the issue views and My Issues with their issues only, and a
// selection fills the list window beside it (with the filter bar attached
// to an issue view or My Issues) instead of opening a page.

#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CFilterCtrl;
class CReposNodeFactory;

class CIssueTreeView : public CTreeView
{
public:
  CIssueTreeView(wxWindow* pParent, CPerspectivePtr perspective, IWndDetail* pDetailWnd, CReposNodeFactory* pFactory,
                 CFilterCtrl* pFilterCtrl);
  ~CIssueTreeView() override;

  bool IncludeChildNode(CNodePtr child) override;
  void DoItemSelected(wxTreeItemId item, TWndLaunchMode nMode) override;

private:
  IWndDetail* m_pDetailWnd;
  CFilterCtrl* m_pFilterCtrl;
};

} // namespace VWX
} // namespace KOLVEX
