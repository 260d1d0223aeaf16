#pragma once
// The Streams perspective's controller: a tree of the repository's Streams
// node, whose root is hidden, so the top level shows its streams and
// stream folders.

#include "VWXPspCtrler.h"
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

class CStreamsPsp;

class CStreamsPspCtrler : public CTreeView, public CPspCtrler
{
public:
  CStreamsPspCtrler(wxWindow* pParent, CStreamsPsp* pPerspective);

  wxWindow* GetWxWnd() override { return this; }
  CTreeView* GetTreeView() override { return this; }
};

} // namespace VWX
} // namespace KOLVEX
