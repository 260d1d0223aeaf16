#pragma once
// The column headings over the tree list's body. The columns live in the
// body, which paints them also without a header; a click on a heading
// sorts what the body shows and dragging a divider sets the column's
// width.

#include <wx/headerctrl.h>

namespace KOLVEX {
namespace VWX {

class CTreeListBody;

class CTreeListHeader : public wxHeaderCtrl
{
public:
  CTreeListHeader(wxWindow* pParent, CTreeListBody* pBody);

protected:
  const wxHeaderColumn& GetColumn(unsigned int nColumn) const override;

private:
  void OnClick(wxHeaderCtrlEvent& event);
  void OnResize(wxHeaderCtrlEvent& event);

  CTreeListBody* m_pBody;
};

} // namespace VWX
} // namespace KOLVEX
