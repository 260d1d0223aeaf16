#include "VWXListCtrlBase.h"

#include "VWXMainFrame.h"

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
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr)
    return;
  SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  SetBackgroundColour(pFrame->GetThemeBackgroundColour());
  SetTextColour(pFrame->GetThemeForegroundColour());
}

} // namespace VWX
} // namespace KOLVEX
