#pragma once
// "Synchronise Details": whether the chosen workspace files go to the
// latest revisions, to those current when a changeset was submitted, or to
// those current at a date and time. The caller reads the choice after OK.
// The changeset is typed or picked from the stream's list ("...").

#include "VCMString.h"
#include "VCMTimestamp.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXDialog.h"

class wxButton;
class wxDatePickerCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CSyncDetailsDlg : public CDialog
{
public:
  enum
  {
    ID_LATEST = 20393,
    ID_CHANGESET = 20394,
    ID_DATE_TIME = 20395,
    ID_CHANGESET_SELECT = 20396
  };

  CSyncDetailsDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, VRW::TObjectRef<VRW::CWorkspace> workspace);

  // True when the dialog ended with OK.
  bool RunDialog();
  // Takes and checks the choice; false keeps the dialog open.
  virtual bool OnOk();
  // Whether the text has the form "hh:mm:ss", digits and colons, before
  // its numbers are looked at.
  static bool IsTimeFormat(const wxString& strTime);

  VRO::CReposViewProxy* m_pRepos;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  wxTextCtrl* m_pChangesetText;
  wxButton* m_pChangesetButton;
  wxDatePickerCtrl* m_pDatePicker;
  wxTextCtrl* m_pTimeText;
  VCM::CString m_strChangeset;
  wxString m_strTime;
  VCM::CTimestamp m_tDateTime;
  bool m_bToLatest;
  bool m_bToChangeset;
  bool m_bToDateTime;

private:
  void Build();
  void EnableInputs(bool bChangeset, bool bDateTime);
  // Whether the workspace knows a submitted changeset of that ID text,
  // taken in or not yet.
  bool KnowsChangeset(const VCM::CString& strText);
  bool CheckTime();
  void SetSynchroniseIcon();

  void OnOkButton(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnLatest(wxCommandEvent& event);
  void OnChangeset(wxCommandEvent& event);
  void OnDateTime(wxCommandEvent& event);
  void OnChangesetSelect(wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
