#include "ProgressWindowText.h"

#include "VWXApplication.h"
#include "VWXMultiProgressDlg.h"

#include <wx/gauge.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

const char NO_PROGRESS[] = "-no progress-";

void MarkProgress()
{
  VWX::CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindow();
  ASSERT_NE(pDlg, nullptr);
  pDlg->SetMessage(wxString::FromUTF8(NO_PROGRESS).wc_str());
}

std::string ProgressMessage()
{
  VWX::CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindowRaw();
  return pDlg != nullptr ? pDlg->GetMessageLabel()->GetLabel().utf8_string() : std::string();
}

std::string ProgressStep()
{
  VWX::CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindowRaw();
  return pDlg != nullptr ? pDlg->GetStepLabel()->GetLabel().utf8_string() : std::string();
}

int ProgressOverallRange()
{
  VWX::CMultiProgressDlg* pDlg = wxGetApp().GetProgressWindowRaw();
  return pDlg != nullptr ? pDlg->GetOverallGauge()->GetRange() : 0;
}

} // namespace TEST
} // namespace KOLVEX
