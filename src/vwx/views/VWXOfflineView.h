#pragma once
// The page shown in place of a node's window while the node needs its
// server and the connection is offline: fixed text telling the user how to
// go online, the same for every node.

#include "VWXWndDetail.h"

#include <wx/html/htmlwin.h>

namespace KOLVEX {
namespace VWX {

class COfflineView : public wxHtmlWindow, public IWndDetail
{
public:
  COfflineView(wxWindow* pParent, CPerspectivePtr perspective);

  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
};

} // namespace VWX
} // namespace KOLVEX
