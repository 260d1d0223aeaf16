#pragma once
// The options sheet's page "Workspace": what the workspace lists show, the
// update preview, the folder new workspaces are proposed in (none: the home
// folder) and the folder of the workspace databases kept at home.

#include "VWXPropertySheetPageBase.h"

#include <functional>

class wxRadioButton;

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetGenPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetGenPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  bool OnOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;

  // Asks for a directory over the parent, starting at the given one; false
  // when the user chose none. Tests put their own asker in place of the
  // toolkit's chooser.
  typedef std::function<bool(wxWindow* pParent, const wxString& strStart, wxString& strChosen)> TAskDir;
  static void SetDirAsker(const TAskDir& fnAsk);

private:
  void EnableDisableCtrls();
  void CheckWSMonCtrls();
  void OnRadioButton(wxCommandEvent& event);
  void OnSelectWorkspaceDir(wxCommandEvent& event);
  void OnSelectDatabaseDir(wxCommandEvent& event);
  // The chooser for one of the two directories, its answer shown in its field.
  void SelectDir(wxString& strDir, const wchar_t* pszField);
  bool IsDirSelected() const;

  bool m_bShowChanges;
  bool m_bShowDeletes;
  bool m_bUpdatePreviews;
  bool m_bWSMonAutoConnect;
  wxString m_strWorkspaceDir;
  wxString m_strDatabaseDir;
  wxString m_strDatabaseDirRead;
  wxRadioButton* m_pWorkspaceHome;
  wxRadioButton* m_pWorkspaceDir;
};

} // namespace VWX
} // namespace KOLVEX
