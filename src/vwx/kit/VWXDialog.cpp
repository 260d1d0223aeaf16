#include "VWXDialog.h"

#include "VWXDialogShowModalHelper.h"
#include "VWXKitHost.h"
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
  if (CKitHost::IsWorkspaceMonitor())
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
  CImageFactory* pImages = CKitHost::GetImageFactory();
  if (pImages != nullptr && !GetIcon().IsOk() && GetIcons().IsEmpty())
    SetIcons(pImages->GetKolvexIcon());
  CDialogShowModalHelper tOnStack(this);
  OnPreModal();
  CKitHost::EnableWindowsAfterYield(false);
  CKitHost::AddDeferredWindowRaise(this);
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
