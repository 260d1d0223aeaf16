#pragma once
// The options page that lists the file types the client keeps settings
// for, with New, Properties and Delete. Each opens or changes the store at
// once: the page itself stores nothing on OK.

#include "VROMIMEAppFilter.h"
#include "VWXPropertySheetPageBase.h"

#include <vector>

class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetMIMEPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetMIMEPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  bool OnOk() override;
  // The user guide's section on file types, not the options chapter.
  bool GetHelpLocation(VCM::CString& strLocation) override;

  // The rows from the store, the selected row kept by its index (the new
  // last row when the list shrank below it).
  void PopulateMIMEList();

  void OnNew(wxCommandEvent& event);
  void OnProperties(wxCommandEvent& event);
  void OnActivated(wxListEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUpdateSelection(wxUpdateUIEvent& event);

  wxListCtrl* GetListCtrl() const;
  const std::vector<VRO::TMIMEAppFilter>& GetFilters() const { return m_aFilters; }

private:
  long GetSelectedRow() const;
  // The file-type sheet on the key; the list is read again after OK.
  void EditFilter(const VRO::TMIMEAppFilter& filter);

  std::vector<VRO::TMIMEAppFilter> m_aFilters;
};

} // namespace VWX
} // namespace KOLVEX
