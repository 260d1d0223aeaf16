#pragma once
// "Issue Find Advanced Options": which issue types an issue search looks
// in. Every type is checked when nothing was chosen before, else exactly
// the chosen ones; OK needs at least one checked.

#include "VCMArray.h"
#include "VWXDialog.h"

class wxCheckListBox;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueSearchAdvancedDlg : public CDialog
{
public:
  CIssueSearchAdvancedDlg(wxWindow* pParent, CReposNodeFactory* pFactory,
                          const VCM::CArray<unsigned int>& aPreselected);

  // The IDs of the checked types, in list order; aIDs is emptied first.
  void GetValidIssueTypes(VCM::CArray<unsigned int>& aIDs) const;
  wxCheckListBox* GetCheckList() const { return m_pCheckList; }

private:
  void FillTypes(const VCM::CArray<unsigned int>& aPreselected);
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  CReposNodeFactory* m_pReposFactory;
  VCM::CArray<unsigned int> m_aIssueTypeIDs;
  wxCheckListBox* m_pCheckList;
};

} // namespace VWX
} // namespace KOLVEX
