#pragma once
// The repository's streams as a detail window: the stream picker's Normal
// and Hierarchy pages, complete when made. Nothing refills it through the
// detail window's refreshes; RebuildPages() builds the pages again.

#include "VWXStreamTreeCtrl.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

class CWndDetailStreams : public CStreamTreeCtrl, public IWndDetail
{
public:
  CWndDetailStreams(wxWindow* pParent, CPerspectivePtr perspective, VRO::CReposViewProxy* pProxy);

  wxWindow* GetWxWnd() override { return this; }
  void Populate() override {}
  // Both bases' refreshes, as in the other detail windows: a repaint, and
  // the node refresh, which refills nothing here.
  using CStreamTreeCtrl::Refresh;
  using IWndDetail::Refresh;
};

} // namespace VWX
} // namespace KOLVEX
