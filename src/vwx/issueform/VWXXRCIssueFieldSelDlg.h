#pragma once
// "Select Values": the possible values of one multi-value field of an issue
// form, a check box each, the field's current values ticked. A custom-value
// field lists its own values; a users field lists the server's users and
// then its groups. Where the connection lets the user edit custom values
// (bit 0x1000 of its access word), a custom-value field gets the values
// editor instead, and what was edited there goes to the server when the
// result is read.

#include "VCMString.h"
#include "VROIssueField.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

class wxCheckListBox;

namespace KOLVEX {
namespace VWX {

class CIssueFieldValuesSelCtrl;
class CReposNodeFactory;

class CXRCIssueFieldSelDlg : public CDialog
{
public:
  // The access bit that allows editing a field's custom values here.
  static const unsigned int ACCESS_EDIT_VALUES = 0x1000;

  CXRCIssueFieldSelDlg(wxWindow* pParent, CReposNodeFactory* pFactory, const VRO::TIssueField& field,
                       const VCM::CString& strValues);
  ~CXRCIssueFieldSelDlg() override;

  void OnPreModal() override;
  // The ticked rows in list order, "|" between them (a users row as the
  // bare name); edited custom values are sent first, once.
  VCM::CString GetValues();

  wxCheckListBox* GetList() const;
  CIssueFieldValuesSelCtrl* GetEditor() const { return m_pEditor; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void FillUsers();
  void SendEditedValues();

  CReposNodeFactory* m_pFactory;
  wxCheckListBox* m_pList;
  CIssueFieldValuesSelCtrl* m_pEditor;
  VRO::TIssueField m_tField;
  VCM::CString m_strValues;
  CDlgConfig m_tConfig;
};

} // namespace VWX
} // namespace KOLVEX
