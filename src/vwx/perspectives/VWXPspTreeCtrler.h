#pragma once
// A controller that is a tree of one node and its descendants: selecting a
// node opens its display window in the perspective's notebook.

#include "VWXPspCtrler.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CTreeView;

class CPspTreeCtrler : public wxPanel, public CPspCtrler
{
public:
  CPspTreeCtrler(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root);

  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override { return m_pTree; }

private:
  CTreeView* m_pTree;
};

} // namespace VWX
} // namespace KOLVEX
