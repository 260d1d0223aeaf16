#pragma once
// The list of a project item's children, one row of tree text each; the
// project items' own columns come with the project perspective.

#include "VWXWndDetail.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

class CStreamTypeListView : public wxListCtrl, public IWndDetail
{
public:
  CStreamTypeListView(wxWindow* pParent, CPerspectivePtr perspective);

  // Second construction step: the columns.
  void Initialise();
  // An empty node clears the list.
  void SetNode(CNodePtr node) override;
  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
};

} // namespace VWX
} // namespace KOLVEX
