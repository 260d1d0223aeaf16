#include "VWXFrameCmn.h"

#include "VWXToolkitSettings.h"

namespace KOLVEX {
namespace VWX {

CFrameCmn::CFrameCmn() {}

CFrameCmn::CFrameCmn(wxWindow* pParent, int nId, const VCM::CString& strTitle, const wxPoint& tPosition,
                     const wxSize& tSize, long nStyle, const VCM::CString& strName)
  : wxFrame(pParent, nId, strTitle, tPosition, tSize, nStyle, strName)
{
}

bool CFrameCmn::Show(bool bShow)
{
  if (bShow)
    CToolkitSettings::PrepareFirstShow(this);
  return wxFrame::Show(bShow);
}

} // namespace VWX
} // namespace KOLVEX
