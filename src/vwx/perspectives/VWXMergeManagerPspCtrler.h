#pragma once
// The Merge Manager's controller: a tree of the repository's Merging node,
// whose root is hidden. Populated, it brings the repository online once and
// expands Merge Rules when the repository offers merging.

#include "VWXPspCtrler.h"
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CMergeManagerPsp;

class CMergeManagerPspCtrler : public CTreeView, public CPspCtrler
{
public:
  CMergeManagerPspCtrler(wxWindow* pParent, CMergeManagerPsp* pPerspective);

  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override { return this; }

private:
  CMergeManagerPsp* m_pPsp;
};

} // namespace VWX
} // namespace KOLVEX
