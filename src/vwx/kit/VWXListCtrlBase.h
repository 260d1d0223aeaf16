#pragma once
// Report list of the client: the main frame's node pictures as its small
// images and the theme's colours, both taken once when it is created.

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

class CListCtrlBase : public wxListCtrl
{
public:
  CListCtrlBase() {}
  // The flag is the sortable flag of CListCtrl, unused here.
  CListCtrlBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle, bool bFlag);

  bool Create(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle,
              const wxValidator& tValidator, const wxString& strName);

private:
  // The image list is the frame's: shared by every view, never owned here.
  void TakeFrameLook();
};

} // namespace VWX
} // namespace KOLVEX
