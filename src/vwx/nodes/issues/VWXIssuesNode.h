#pragma once
// A repository's issues: the hidden root of the Issues perspective's tree,
// whose children are My Reviews, My Issues and the issue views, in that
// order. The repository node factory makes and owns it.

#include "VWXImageFactory.h"
#include "VWXNode.h"

class wxToolBarBase;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssuesNode : public CNode
{
public:
  explicit CIssuesNode(CReposNodeFactory* pFactory);

  CReposNodeFactory* GetReposNodeFactory() const;
  // My Reviews and My Issues refreshed first; a refresh that starts while
  // one runs yields no children.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  // A separator, then the New buttons of My Issues.
  void AddToolbarBtns(wxToolBarBase* pToolBar);

private:
  bool m_bRefreshing = false;
};

} // namespace VWX
} // namespace KOLVEX
