#include "VWXDialog.h"

#include "VWXApplication.h"
#include "VWXDialogShowModalHelper.h"
#include "VWXMainFrame.h"
#include "VWXToolkitSettings.h"

namespace KOLVEX {
namespace VWX {

CDialog::CDialog() {}

CDialog::CDialog(wxWindow* pParent, int nId, const VCM::CString& strTitle, const wxPoint& tPos, const wxSize& tSize,
                 long nStyle, const VCM::CString& strName)
  : wxDialog(pParent, nId, strTitle, tPos, tSize, nStyle, strName)
{
  ApplyStayOnTopRule();
}

CDialog::~CDialog() {}

void CDialog::ApplyStayOnTopRule()
{
  if (wxGetApp().GetAppMode() == CApplication::APP_MODE_WS_MONITOR)
    ToggleWindowStyle(wxSTAY_ON_TOP);
}

// The stack entry is the guard's, so a hook or the loop that throws still
// leaves the stack as it found it. An own icon counts whatever its size:
// GetIcon() finds only one of the system's icon size and would have the
// product icon replace it.
int CDialog::ShowModal()
{
  if (GetHandle() == nullptr)
    return wxID_CANCEL;
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame != nullptr && !GetIcon().IsOk() && GetIcons().IsEmpty())
    SetIcons(pFrame->GetImageFactory()->GetKolvexIcon());
  CDialogShowModalHelper tOnStack(this);
  OnPreModal();
  wxGetApp().EnableWindowsAfterYield(false);
  wxGetApp().AddDeferredWindowRaise(this);
  const int nResult = wxDialog::ShowModal();
  OnPostModal(nResult);
  return nResult;
}

bool CDialog::Show(bool bShow)
{
  if (bShow)
    CToolkitSettings::PrepareFirstShow(this);
  return wxDialog::Show(bShow);
}

void CDialog::OnPreModal() {}

void CDialog::OnPostModal(int /*nResult*/) {}

} // namespace VWX
} // namespace KOLVEX
