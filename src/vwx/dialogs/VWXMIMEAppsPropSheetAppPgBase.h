#pragma once
// A page of the file-type sheet that keeps one ordered list of
// applications (editors, diff or merge tools): the first is the default.
// New, Properties and Delete edit the list, the two arrows move the
// selected entry. The list lives in memory until the sheet's OK stores it;
// the sheet reads the list and whether the user changed it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROMIMEApp.h"
#include "VWXPropertySheetPageBase.h"

class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
struct TMIMEAppFilter;
} // namespace VRO

namespace VWX {

class CMIMEAppsPropSheet;

class CMIMEAppsPropSheetAppPgBase : public CPropertySheetPageBase
{
public:
  CMIMEAppsPropSheetAppPgBase(CMIMEAppsPropSheet* pSheet, const VCM::CString& strHeading,
                              const VCM::CString& strDefaultParams);

  void OnCreateControls(wxSizer* pSizer) override;

  // The rows from the list, the selected application kept by its name.
  void PopulateList();

  void OnNew(wxCommandEvent& event);
  void OnPropertiesBtn(wxCommandEvent& event);
  void OnPropertiesLst(wxListEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUp(wxCommandEvent& event);
  void OnDown(wxCommandEvent& event);
  void OnUpdateProperties(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);

  wxListCtrl* GetListCtrl() const { return m_pList; }
  const VCM::CString& GetHeading() const { return m_strHeading; }
  const VCM::CString& GetDefaultParams() const { return m_strDefaultParams; }

  VCM::CArray<VRO::TMIMEApp> m_aApps;
  bool m_bModified;

protected:
  // Fills the list from the store for the sheet's initial filter; a new
  // file type gets the kind's default list.
  virtual void InitialiseApps() = 0;
  // The enumeration shared by the three pages.
  void LoadApps(VRO::CMIMEAppConfig& config,
                bool (VRO::CMIMEAppConfig::*pFirst)(const VRO::TMIMEAppFilter&, VRO::TMIMEApp&));

  CMIMEAppsPropSheet* m_pSheet;

private:
  long GetSelectedRow() const;
  // The selected row when its entry is neither built-in one.
  bool IsEditableSelection() const;
  void EditApp(long nRow);
  // Swaps the row with its neighbour and keeps the moved one selected.
  void Move(long nRow, long nTo);
  void Changed();

  VCM::CString m_strHeading;
  VCM::CString m_strDefaultParams;
  wxListCtrl* m_pList;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
