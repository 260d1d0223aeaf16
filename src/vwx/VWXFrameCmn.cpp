/*
 * Both constructors add nothing to wxFrame; after the default one, Create must still be called
 * before the window exists.
 */
#include "VWXFrameCmn.h"

namespace KOLVEX {
namespace VWX {

CFrameCmn::CFrameCmn() {}

CFrameCmn::CFrameCmn(wxWindow* pParent, int nId, const VCM::CString& strTitle, const wxPoint& tPosition,
                     const wxSize& tSize, long nStyle, const VCM::CString& strName)
  : wxFrame(pParent, nId, strTitle, tPosition, tSize, nStyle, strName)
{
}

} // namespace VWX
} // namespace KOLVEX
