/*
 * Creates the list control and gives it the main frame's look, either in one step by the
 * constructor or by default construction followed by Create.
 */
#include "VWXListCtrlBase.h"

#include "VWXKitHost.h"

namespace KOLVEX {
namespace VWX {

CListCtrlBase::CListCtrlBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle,
                             bool)
{
  if (wxListCtrl::Create(pParent, nId, tPosition, tSize, nStyle, wxDefaultValidator, wxListCtrlNameStr))
    TakeFrameLook();
}

bool CListCtrlBase::Create(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle,
                           const wxValidator& tValidator, const wxString& strName)
{
  if (!wxListCtrl::Create(pParent, nId, tPosition, tSize, nStyle, tValidator, strName))
    return false;
  TakeFrameLook();
  return true;
}

void CListCtrlBase::TakeFrameLook()
{
  int nTheme = 0;
  wxColour tBackground, tForeground;
  CImageFactory* pImages = CKitHost::GetImageFactory();
  // Without a main frame the list keeps the toolkit's own look.
  if (pImages == nullptr || !CKitHost::GetTheme(nTheme, tBackground, tForeground))
    return;
  // SetImageList leaves ownership with the factory; AssignImageList would delete the shared list
  // along with the first control destroyed.
  SetImageList(pImages->GetImageList(), wxIMAGE_LIST_SMALL);
  SetBackgroundColour(tBackground);
  SetTextColour(tForeground);
}

} // namespace VWX
} // namespace KOLVEX
