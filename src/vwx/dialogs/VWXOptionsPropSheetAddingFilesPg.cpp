/*
 * Extends the check box page with a numeric tolerance field. The field's validator fills
 * m_strTolerance, which OnOk parses and range-checks before anything is stored.
 */
#include "VWXOptionsPropSheetAddingFilesPg.h"

#include "VWXHelpDefsHelper.h"

#include "VWXApplication.h"

#include <wx/valtext.h>

#include <cerrno>
#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t* const PSZ_TOLERANCE_RANGE = L"The tolerance value must be between 1-100";

} // namespace

COptionsPropSheetAddingFilesPg::COptionsPropSheetAddingFilesPg(CPropertySheetBase* pSheet)
  : COptionsFlagsPage(
      pSheet, L"AddingFilesOptions",
      CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 3, L"#adding-files"),
      {
        {L"chkReadAllOnAdd", &VRO::COptionsConfig::ReadEntireFileOnAdd, &VRO::COptionsConfig::SetReadEntireFileOnAdd},
      })
{
}

void COptionsPropSheetAddingFilesPg::OnCreateControls()
{
  COptionsFlagsPage::OnCreateControls();
  // The text lives in a member because the validator keeps its address for as long as the control
  // exists.
  m_strTolerance = wxString::Format(L"%d", VRO::COptionsConfig().FileAddBinaryTolerance());
  if (wxWindow* pCtrl = FindWindow(L"edtBinaryTolerance"))
    pCtrl->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_strTolerance));
}

bool COptionsPropSheetAddingFilesPg::ParseTolerance(const wxString& strText, unsigned int& nTolerance)
{
  // Read wide, into 64 bits: a number too large for a long must not wrap
  // into the range.
  const std::wstring strWide = strText.ToStdWstring();
  // wcstoll sets errno on overflow but never clears it, so a leftover ERANGE would reject a good
  // number.
  errno = 0;
  wchar_t* pEnd = nullptr;
  const long long nValue = std::wcstoll(strWide.c_str(), &pEnd, 10);
  // Both ends are allowed. Empty text parses as 0 and is refused; 4294967297, which would become 1
  // in 32 bits, is still seen as over 100.
  if (errno == ERANGE || nValue < 1 || nValue > 100)
    return false;
  nTolerance = static_cast<unsigned int>(nValue);
  return true;
}

bool COptionsPropSheetAddingFilesPg::OnOk()
{
  unsigned int nTolerance = 0;
  // Parsing comes first so that a refused tolerance leaves the flags unstored too; returning false
  // reports the failure to the caller.
  if (!ParseTolerance(m_strTolerance, nTolerance))
  {
    wxGetApp().DisplayMessage(PSZ_TOLERANCE_RANGE, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
    return false;
  }
  COptionsFlagsPage::OnOk();
  VRO::COptionsConfig().SetFileAddBinaryTolerance(nTolerance);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
