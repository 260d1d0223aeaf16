/*
 * Asks through a modal yes-to-all dialog and keeps an answer given for all items in m_nRemembered,
 * which later calls return until Forget.
 */
#include "VWXRememberedQuestion.h"

#include "VWXKitHost.h"
#include "VWXYesToAllDlg.h"

namespace KOLVEX {
namespace VWX {

CRememberedQuestion::CRememberedQuestion(const wchar_t* pszFormat, const wchar_t* pszCaption)
  : m_pszFormat(pszFormat), m_pszCaption(pszCaption)
{
}

bool CRememberedQuestion::Ask(const VCM::CString& strItem)
{
  if (m_nRemembered != UNDECIDED)
    return m_nRemembered == YES_TO_ALL;
  CYesToAllDlg dialog(CKitHost::GetMainWindow(), m_pszCaption, wxString::Format(m_pszFormat, strItem.wc_str()));
  switch (dialog.ShowModal())
  {
  case CYesToAllDlg::ANSWER_YES:
    return true;
  case CYesToAllDlg::ANSWER_YES_TO_ALL:
    m_nRemembered = YES_TO_ALL;
    return true;
  case CYesToAllDlg::ANSWER_NO_TO_ALL:
    m_nRemembered = NO_TO_ALL;
    return false;
  // A plain No ends here together with a closed dialog, so m_nRemembered stays UNDECIDED and the
  // next item is asked.
  default:
    return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
