#pragma once
// The options sheet's page "Fetch Counts": for five kinds of list, fetch
// every item or only a given number of them. Built in code, in a scrolled
// window.

#include "VWXPropertySheetPageBase.h"

#include <wx/string.h>

class wxStaticBoxSizer;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetFetchCountPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetFetchCountPg(CPropertySheetBase* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  // Refuses a negative count, storing nothing of the page.
  bool OnOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;

  // The count a field's text gives: its leading decimal integer, 0 for a
  // text without one; false for a negative number or one beyond 99999.
  static bool ParseCount(const wxString& strText, unsigned int& nCount);

  // The kinds in the order their boxes stand on the page.
  enum TKind
  {
    KIND_CHANGESETS,
    KIND_ISSUES,
    KIND_EVENTS,
    KIND_CHANGES,
    KIND_MESSAGES,
    KIND_COUNT
  };

private:
  struct TFetch
  {
    bool bAll;
    bool bSome;
    wxString strCount;
    wxTextCtrl* pCount;
  };

  // One kind's box; the controls are named after strName ("Changesets":
  // rdoFetchAllChangesets, rdoFetchSomeChangesets, edtFetchChangesets).
  wxStaticBoxSizer* CreateFetchCtrls(wxWindow* pParent, const wchar_t* pszBox, const wchar_t* pszAll,
                                     const wchar_t* pszSome, const wchar_t* pszName, TFetch& tFetch);
  void EnableControls(wxCommandEvent& event);
  void EnableCountFields();

  TFetch m_aFetch[KIND_COUNT];
};

} // namespace VWX
} // namespace KOLVEX
