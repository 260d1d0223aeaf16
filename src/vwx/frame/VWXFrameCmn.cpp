#include "VWXFrameCmn.h"

#include "VWXDlgConfig.h"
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

// The dialog settings' overload for a plain frame stands with the frame, so
// that the settings need nothing of the frame's folder.
bool CDlgConfig::Finalise(CFrameCmn* pFrame) const
{
  return Finalise(static_cast<wxTopLevelWindow*>(pFrame));
}

} // namespace VWX
} // namespace KOLVEX
