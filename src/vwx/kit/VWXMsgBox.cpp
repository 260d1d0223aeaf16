#include "VWXMsgBox.h"

#include "VWXDlgConfig.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t KEY_SHOW[] = L"show";
const wchar_t KEY_RETCODE[] = L"retcode";
const wchar_t DONT_SHOW_AGAIN[] = L"Don't show this dialog again";

bool IsRememberedAnswer(long nResult)
{
  return nResult == wxID_OK || nResult == wxID_YES || nResult == wxID_NO;
}

} // namespace

CMessageBox::CMessageBox(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                         unsigned int nStyle, const VCM::CString& strName, const VCM::CString& strConfirm,
                         const VCM::CString& strExtra)
  : CMessageBoxBase(pParent, strCaption, strMessage, nStyle, strName, strConfirm, strExtra)
{
}

bool CMessageBox::ReadStoredAnswer(long& nStored) const
{
  if (GetName().empty())
    return false;
  const CDlgConfig tConfig(GetName(), 0, 0);
  bool bShow = true;
  tConfig.Read(KEY_SHOW, &bShow, true);
  return !bShow && tConfig.Read(KEY_RETCODE, &nStored, 0L) && IsRememberedAnswer(nStored);
}

// A suppressed box whose answer is missing or damaged would otherwise
// confirm the question silently, destructive ones included.
bool CMessageBox::Initialise(int& nResult)
{
  if (GetName().empty())
    return false;
  long nStored = 0;
  if (!ReadStoredAnswer(nStored))
  {
    AddCheckbox(ID_DONT_SHOW_AGAIN, DONT_SHOW_AGAIN, false);
    return false;
  }
  if (nStored == wxID_NO && (GetStyle() & wxNO) != 0)
    nResult = wxID_NO;
  else
    nResult = (GetStyle() & wxOK) != 0 ? wxID_OK : wxID_YES;
  return true;
}

void CMessageBox::Finalise(int nResult)
{
  if (!IsRememberedAnswer(nResult))
    return;
  if (GetName().empty() || !GetCheckboxValue(ID_DONT_SHOW_AGAIN))
    return;
  const CDlgConfig tConfig(GetName(), 0, 0);
  tConfig.Write(KEY_SHOW, false);
  tConfig.Write(KEY_RETCODE, static_cast<long>(nResult));
}

void CMessageBox::ForgetRememberedNo(const VCM::CString& strName)
{
  if (strName.empty())
    return;
  const CDlgConfig tConfig(strName, 0, 0);
  bool bShow = true;
  long nStored = 0;
  tConfig.Read(KEY_SHOW, &bShow, true);
  if (!bShow && tConfig.Read(KEY_RETCODE, &nStored, 0L) && nStored == wxID_NO)
    tConfig.Write(KEY_SHOW, true);
}

} // namespace VWX
} // namespace KOLVEX
