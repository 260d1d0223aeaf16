#pragma once
// The repository's streams as a detail window: the stream picker's Normal
// and Hierarchy pages, complete when made. Nothing refills it through the
// detail window's refreshes; its own Refresh() builds the pages again.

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
  void Refresh() { CStreamTreeCtrl::Refresh(); }
};

} // namespace VWX
} // namespace KOLVEX
