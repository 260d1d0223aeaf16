#pragma once
// The chart of a project item. Until the project perspective draws its
// chart, the view is an empty panel that holds the item; it exists so that
// the perspective's pool of chart views works as it will.

#include "VWXWndDetail.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CStreamTypeChartView : public wxPanel, public IWndDetail
{
public:
  CStreamTypeChartView(wxWindow* pParent, CPerspectivePtr perspective);

  void Initialise();
  // An empty node clears the chart.
  void SetNode(CNodePtr node) override;
  void Populate() override;
  wxWindow* GetWxWnd() override { return this; }
};

} // namespace VWX
} // namespace KOLVEX
