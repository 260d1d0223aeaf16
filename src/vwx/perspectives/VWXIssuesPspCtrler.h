#pragma once
// The Issues perspective's controller: a tree of the repository's Issues
// node, whose root is hidden. Populated, it selects My Reviews when the
// user has reviews, else My Issues, and expands the issue views.

#include "VWXPspCtrler.h"
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CIssuesPsp;

class CIssuesPspCtrler : public CTreeView, public CPspCtrler
{
public:
  CIssuesPspCtrler(wxWindow* pParent, CIssuesPsp* pPerspective);

  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override { return this; }

private:
  CIssuesPsp* m_pPsp;
};

} // namespace VWX
} // namespace KOLVEX
