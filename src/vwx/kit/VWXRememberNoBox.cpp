#include "VWXRememberNoBox.h"

#include "VWXDlgConfig.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t KEY_SHOW[] = L"show";
const wchar_t KEY_RETCODE[] = L"retcode";
const wchar_t DONT_SHOW_AGAIN[] = L"Don't show this dialog again";

} // namespace

CRememberNoBox::CRememberNoBox(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                               unsigned int nStyle, const VCM::CString& strName)
  : CMessageBox(pParent, strCaption, strMessage, nStyle, strName)
{
}

bool CRememberNoBox::Initialise(int& nResult)
{
  if (GetName().empty())
    return false;
  const CDlgConfig tConfig(GetName(), 0, 0);
  bool bShow = true;
  tConfig.Read(KEY_SHOW, &bShow, true);
  long nStored = 0;
  const bool bStored = tConfig.Read(KEY_RETCODE, &nStored, 0L);
  if (!bShow && bStored && nStored == wxID_NO && (GetStyle() & wxNO) != 0)
  {
    nResult = wxID_NO;
    return true;
  }
  AddCheckbox(ID_DONT_SHOW_AGAIN, DONT_SHOW_AGAIN, false);
  return false;
}

void CRememberNoBox::Finalise(int nResult)
{
  if (nResult == wxID_NO)
    CMessageBox::Finalise(nResult);
}

} // namespace VWX
} // namespace KOLVEX
