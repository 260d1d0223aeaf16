/*
 * Edits the workspace options through member variables that are filled from the store and tied to
 * the controls by validators. The radio pair decides whether the workspace directory field counts,
 * and an empty stored directory stands for the home folder. Both directory buttons go through
 * SelectDir and a replaceable asker, which updates member and field together. OnOk makes all its
 * checks, and gets consent for a changed database directory, before it writes the first option.
 */
#include "VWXOptionsPropSheetGenPg.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXOptionsAwaitingReaders.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 4;
const wchar_t* const PSZ_NO_DATABASE_DIR = L"You must provide a workspace database directory";
const wchar_t* const PSZ_RELATIVE_DATABASE_DIR = L"The workspace database directory must be an absolute path";
const wchar_t* const PSZ_NO_DEFAULT_DIR = L"You must provide a default directory";
const wchar_t* const PSZ_RESTART =
  L"You will need to restart all Kolvex Clients for the workspace database changes to take effect.";

bool AskWithChooser(wxWindow* pParent, const wxString& strStart, wxString& strChosen)
{
  // Style 0 leaves out wxDD_DIR_MUST_EXIST, so the chooser is not limited to folders that exist
  // already.
  wxDirDialog tDialog(pParent, L"Choose a directory", strStart, 0);
  if (tDialog.ShowModal() != wxID_OK)
    return false;
  strChosen = tDialog.GetPath();
  return true;
}

COptionsPropSheetGenPg::TAskDir& DirAsker()
{
  // Shared by all pages of this class; SetDirAsker replaces it through the reference returned.
  static COptionsPropSheetGenPg::TAskDir s_fnAsk = AskWithChooser;
  return s_fnAsk;
}

void Tell(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// Ties a control to a member in both directions. The validator keeps the pointer, so the member
// must live as long as the control. When the resource lacks the control, the member keeps the
// value read and OnOk writes it back unchanged.
void BindValue(wxWindow* pPage, const wchar_t* pszName, bool* pbValue)
{
  if (wxWindow* pCtrl = pPage->FindWindow(pszName))
    pCtrl->SetValidator(wxGenericValidator(pbValue));
}

void BindValue(wxWindow* pPage, const wchar_t* pszName, wxString* pstrValue)
{
  if (wxWindow* pCtrl = pPage->FindWindow(pszName))
    pCtrl->SetValidator(wxGenericValidator(pstrValue));
}

// Offers file names while typing; a control that is missing or not a text field is passed over.
void CompleteFileNames(wxWindow* pPage, const wchar_t* pszName)
{
  if (wxTextCtrl* pText = wxDynamicCast(pPage->FindWindow(pszName), wxTextCtrl))
    pText->AutoCompleteFileNames();
}

} // namespace

// The flags are placeholders until OnCreateControls reads the options; the null buttons make
// IsDirSelected answer false until then.
COptionsPropSheetGenPg::COptionsPropSheetGenPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet, L"GeneralOptions"),
    m_bShowChanges(true),
    m_bShowDeletes(true),
    m_bUpdatePreviews(true),
    m_bWSMonAutoConnect(true),
    m_pWorkspaceHome(nullptr),
    m_pWorkspaceDir(nullptr)
{
}

// An empty function restores the toolkit's chooser.
void COptionsPropSheetGenPg::SetDirAsker(const TAskDir& fnAsk)
{
  DirAsker() = fnAsk ? fnAsk : TAskDir(AskWithChooser);
}

void COptionsPropSheetGenPg::OnCreateControls()
{
  const VRO::COptionsConfig options;
  m_bShowChanges = options.ShowChangesCountInWS();
  m_bShowDeletes = options.ShowDeletedMappingItems();
  m_bUpdatePreviews = options.GetUpdatePreviews();
  m_bWSMonAutoConnect = options.GetWSMonAutoConnect();
  BindValue(this, L"chkShowChanges", &m_bShowChanges);
  BindValue(this, L"chkShowDeletes", &m_bShowDeletes);
  BindValue(this, L"chkUpdatePreviews", &m_bUpdatePreviews);
  BindValue(this, L"chkWSMon", &m_bWSMonAutoConnect);
  m_pWorkspaceHome = wxDynamicCast(FindWindow(L"btnWorkspaceHome"), wxRadioButton);
  m_pWorkspaceDir = wxDynamicCast(FindWindow(L"btnWorkspaceDir"), wxRadioButton);
  m_strWorkspaceDir = options.GetDefaultWorkspaceDir();
  BindValue(this, L"edtWorkspaceDir", &m_strWorkspaceDir);
  // Only a stored directory switches the pair over; with none, the buttons keep the state the
  // resource gives them.
  if (m_pWorkspaceHome != nullptr && m_pWorkspaceDir != nullptr && !m_strWorkspaceDir.empty())
  {
    m_pWorkspaceHome->SetValue(false);
    m_pWorkspaceDir->SetValue(true);
  }
  m_strDatabaseDir = options.GetBaseDatabaseDir();
  // The value as read is kept so that OnOk can tell whether the user changed it.
  m_strDatabaseDirRead = m_strDatabaseDir;
  BindValue(this, L"edtDatabaseDir", &m_strDatabaseDir);
  CompleteFileNames(this, L"edtDatabaseDir");
  COptionsAwaitingReaders::Enable(this, L"edtDatabaseDir");
  COptionsAwaitingReaders::Enable(this, L"btnSelDatabaseDir");
  // This depends on the radio buttons, so it has to follow their setting above.
  EnableDisableCtrls();
  CheckWSMonCtrls();
  Bind(wxEVT_RADIOBUTTON, &COptionsPropSheetGenPg::OnRadioButton, this);
  Bind(wxEVT_BUTTON, &COptionsPropSheetGenPg::OnSelectWorkspaceDir, this, XRCID("btnSelWorkspaceDir"));
  Bind(wxEVT_BUTTON, &COptionsPropSheetGenPg::OnSelectDatabaseDir, this, XRCID("btnSelDatabaseDir"));
}

bool COptionsPropSheetGenPg::IsDirSelected() const
{
  // A missing button counts as not selected, and OnOk then stores no directory.
  return m_pWorkspaceDir != nullptr && m_pWorkspaceDir->GetValue();
}

void COptionsPropSheetGenPg::EnableDisableCtrls()
{
  // Without a home button the directory field stays open.
  const bool bHome = m_pWorkspaceHome != nullptr && m_pWorkspaceHome->GetValue();
  COptionsAwaitingReaders::Enable(this, L"edtWorkspaceDir", !bHome);
  COptionsAwaitingReaders::Enable(this, L"btnSelWorkspaceDir", !bHome);
  CompleteFileNames(this, L"edtWorkspaceDir");
}

void COptionsPropSheetGenPg::CheckWSMonCtrls()
{
  // The workspace monitor is not part of this client: the box only shows
  // the stored value.
  if (wxWindow* pCtrl = FindWindow(L"chkWSMon"))
    pCtrl->Disable();
}

void COptionsPropSheetGenPg::OnRadioButton(wxCommandEvent&)
{
  EnableDisableCtrls();
}

void COptionsPropSheetGenPg::SelectDir(wxString& strDir, const wchar_t* pszField)
{
  wxString strChosen;
  // The current directory is the starting point; on a refusal both member and field keep their
  // values.
  if (!DirAsker()(this, strDir, strChosen))
    return;
  strDir = strChosen;
  // The field has to follow the member, or the next transfer from the window would bring the old
  // text back. ChangeValue raises no text event.
  if (wxTextCtrl* pText = wxDynamicCast(FindWindow(pszField), wxTextCtrl))
    pText->ChangeValue(strDir);
}

void COptionsPropSheetGenPg::OnSelectWorkspaceDir(wxCommandEvent&)
{
  SelectDir(m_strWorkspaceDir, L"edtWorkspaceDir");
}

void COptionsPropSheetGenPg::OnSelectDatabaseDir(wxCommandEvent&)
{
  SelectDir(m_strDatabaseDir, L"edtDatabaseDir");
}

bool COptionsPropSheetGenPg::OnOk()
{
  // Required whatever the radio buttons say, unlike the default directory, which is checked only
  // while its button is selected.
  if (m_strDatabaseDir.empty())
  {
    Tell(PSZ_NO_DATABASE_DIR);
    return false;
  }
  // A relative folder would follow each start's working directory, and the
  // workspaces kept there would seem lost.
  if (!wxFileName(m_strDatabaseDir).IsAbsolute())
  {
    Tell(PSZ_RELATIVE_DATABASE_DIR);
    return false;
  }
  if (IsDirSelected() && m_strWorkspaceDir.empty())
  {
    Tell(PSZ_NO_DEFAULT_DIR);
    return false;
  }
  // The restart question comes up only for a changed directory: read as "/a" and now "/b", it is
  // asked; still "/a", it is skipped. Any answer but OK keeps the page from being confirmed, with
  // nothing stored.
  if (m_strDatabaseDir != m_strDatabaseDirRead &&
      wxGetApp().DisplayMessage(PSZ_RESTART, wxOK | wxCANCEL | wxICON_EXCLAMATION, nullptr,
                                L"Changing Connection Database Path", L"ConDBPathChanged") != wxID_OK)
    return false;
  VRO::COptionsConfig options;
  options.SetShowChangesCountInWS(m_bShowChanges);
  options.SetShowDeletedMappingItems(m_bShowDeletes);
  options.SetUpdatePreviews(m_bUpdatePreviews);
  // With the home folder selected an empty string is stored, even if the disabled field still
  // holds a path. The next opening then shows the home choice again.
  options.SetDefaultWorkspaceDir(IsDirSelected() ? VCM::CString(m_strWorkspaceDir) : VCM::CString());
  options.SetBaseDatabaseDir(m_strDatabaseDir);
  options.SetWSMonAutoConnect(m_bWSMonAutoConnect);
  return true;
}

bool COptionsPropSheetGenPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1, VCM::CString());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
