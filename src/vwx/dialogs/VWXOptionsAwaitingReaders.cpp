#include "VWXOptionsAwaitingReaders.h"

#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The fetch rows name their radio buttons and count field after the kind.
const wchar_t* const AWAITING[] = {
  // The source-code-control integration is not part of this client.
  L"chkSubmitFromSCC",
  L"chkSubmitFromDelete",
  // No list of submitted changesets, issues, events or file sync messages
  // is cut by a count yet.
  L"rdoFetchAllChangesets",
  L"rdoFetchSomeChangesets",
  L"edtFetchChangesets",
  L"rdoFetchAllIssues",
  L"rdoFetchSomeIssues",
  L"edtFetchIssues",
  L"rdoFetchAllEvents",
  L"rdoFetchSomeEvents",
  L"edtFetchEvents",
  L"rdoFetchAllMessages",
  L"rdoFetchSomeMessages",
  L"edtFetchMessages",
};

bool s_bEnableAll = false;

} // namespace

bool COptionsAwaitingReaders::IsAwaiting(const wxString& strName)
{
  if (s_bEnableAll)
    return false;
  for (const wchar_t* pszName : AWAITING)
    if (strName == pszName)
      return true;
  return false;
}

void COptionsAwaitingReaders::Enable(wxWindow* pPage, const wxString& strName, bool bEnable)
{
  if (wxWindow* pCtrl = pPage->FindWindow(strName))
    pCtrl->Enable(bEnable && !IsAwaiting(strName));
}

void COptionsAwaitingReaders::EnableAll(bool bAll)
{
  s_bEnableAll = bAll;
}

} // namespace VWX
} // namespace KOLVEX
