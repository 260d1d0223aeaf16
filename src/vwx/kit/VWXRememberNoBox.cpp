/*
 * Narrows the base message box's stored answer on both sides: Initialise lets a stored No skip the
 * box, and Finalise passes a No on to the base class and drops other results.
 */
#include "VWXRememberNoBox.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

CRememberNoBox::CRememberNoBox(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                               unsigned int nStyle, const VCM::CString& strName)
  : CMessageBox(pParent, strCaption, strMessage, nStyle, strName)
{
}

bool CRememberNoBox::Initialise(int& nResult)
{
  if (GetName().empty())
    return false;
  long nStored = 0;
  // A stored No counts only while this box offers a No button; otherwise the question is asked.
  if (ReadStoredAnswer(nStored) && nStored == wxID_NO && (GetStyle() & wxNO) != 0)
  {
    nResult = wxID_NO;
    return true;
  }
  AddCheckbox(ID_DONT_SHOW_AGAIN, L"Don't show this dialog again", false);
  return false;
}

void CRememberNoBox::Finalise(int nResult)
{
  if (nResult == wxID_NO)
    CMessageBox::Finalise(nResult);
}

} // namespace VWX
} // namespace KOLVEX
