/*
 * Pairs a stream folder picked in a tree with a local directory typed, chosen or proposed in a
 * text box. The constructor loads the window from its resource, adds the tree and writes the first
 * proposal; each later pick in the tree calls SetDefaultPath again. m_bTyped ends the proposals
 * once the user has changed the text, and m_bWriting marks the dialog's own writes so that they do
 * not count as such a change.
 */
#include "VWXWorkspaceFolderPathDlg.h"

#include "VCMFilePath.h"
#include "VWXRecordedWorkspaces.h"
#include "VWXResourceFile.h"
#include "VWXStreamFolderTreeCtrl.h"
#include "VWXWindow.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"WorkspaceFolderDlg";
const int SIZE = 500;

} // namespace

CWorkspaceFolderPathDlg::CWorkspaceFolderPathDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos,
                                                 unsigned int nStreamID, const VCM::CString& strTreeRootLabel,
                                                 const VCM::CString& strBaseDirectory, bool bEditing)
  : m_strBase(strBaseDirectory), m_bEditing(bEditing)
{
  {
    // Silences wxWidgets' own log messages during the load. The inner block ends before the
    // wxLogError calls below, which would otherwise be swallowed as well.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(RESOURCE);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"The dialog '%s' could not be loaded.", RESOURCE);
    return;
  }
  SetTitle(L"Workspace Path");
  m_pDirectory = wxDynamicCast(FindWindow(XRCID("edtDirectory")), wxTextCtrl);
  wxWindow* pOK = FindWindow(XRCID("btnOK"));
  wxWindow* pCancel = FindWindow(XRCID("btnCancel"));
  wxWindow* pSelectDir = FindWindow(XRCID("btnSelectDir"));
  if (m_pDirectory == nullptr || pOK == nullptr || pCancel == nullptr || pSelectDir == nullptr)
  {
    wxLogError(L"The dialog '%s' could not be loaded.", RESOURCE);
    return;
  }
  // Set once every needed control is found; after an earlier return ShowModal gives wxID_CANCEL
  // without showing anything. The handlers are bound after this point, so they can use
  // m_pDirectory without a null check.
  m_bLoaded = true;
  Bind(wxEVT_BUTTON, &CWorkspaceFolderPathDlg::OnOK, this, pOK->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceFolderPathDlg::OnCancel, this, pCancel->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceFolderPathDlg::OnSelectDir, this, pSelectDir->GetId());
  m_pTree = new CStreamFolderTreeCtrl(this, pRepos, true, false);
  CWindow::AttachCtrl(L"lstFolders", m_pTree);
  SetSize(wxSize(SIZE, SIZE));
  // Filled before the selection handler is bound, so selection events during the fill do not reach
  // it; the call at the end of the constructor makes the first proposal.
  m_pTree->RefreshFolders(nStreamID, strTreeRootLabel, VCM::CString());
  m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CWorkspaceFolderPathDlg::OnTreeSelChanged, this);
  m_pDirectory->Bind(wxEVT_TEXT, &CWorkspaceFolderPathDlg::OnEditPath, this);
  m_pDirectory->AutoCompleteFileNames();
  if (bEditing)
  {
    // The map's own folder, kept whatever is picked.
    m_bWriting = true;
    m_pDirectory->ChangeValue(strBaseDirectory);
    m_bWriting = false;
  }
  Layout();
  SetDefaultPath();
}

CWorkspaceFolderPathDlg::~CWorkspaceFolderPathDlg() {}

int CWorkspaceFolderPathDlg::ShowModal() { return m_bLoaded ? CDialog::ShowModal() : wxID_CANCEL; }

VCM::CString CWorkspaceFolderPathDlg::GetRootPath() const
{
  // The slash is put in front in any case and a double one folded: "src" becomes "/src", and
  // "/src" becomes "//src" and then "/src" again.
  wxString strPath = L"/" + (m_pTree != nullptr ? static_cast<const wxString&>(m_pTree->GetSelectedPath()) : wxString());
  strPath.Replace(L"//", L"/", true);
  return VCM::CString(strPath);
}

VCM::CString CWorkspaceFolderPathDlg::GetMappedPath() const
{
  return m_pDirectory != nullptr ? VCM::CString(m_pDirectory->GetValue()) : VCM::CString();
}

// Each name of the picked folder is one item below the base, so no
// folder of the server leads the proposal out of it.
void CWorkspaceFolderPathDlg::SetDefaultPath()
{
  // Text the user has typed and the folder of an edited map are left alone.
  if (m_bTyped || m_bEditing || m_pTree == nullptr || m_pDirectory == nullptr)
    return;
  const VCM::CFilePath base(m_strBase.empty() ? wxFileName::GetHomeDir() : static_cast<const wxString&>(m_strBase));
  const VCM::CFilePath proposal = CRecordedWorkspaces::Below(base, VCM::CFilePath(m_pTree->GetSelectedPath()));
  wxString strText = proposal.GeneratePath(L'/', proposal.IsAbsolute());
  strText.Replace(L"//", L"/", true);
  // Should a text event arrive during this write, OnEditPath must not take it for typing, or the
  // proposals would stop for good.
  m_bWriting = true;
  m_pDirectory->ChangeValue(strText);
  m_bWriting = false;
}

void CWorkspaceFolderPathDlg::OnTreeSelChanged(wxTreeEvent& event)
{
  SetDefaultPath();
  // Skip passes the event on to further handlers, which would not see it otherwise.
  event.Skip();
}

void CWorkspaceFolderPathDlg::OnEditPath(wxCommandEvent& event)
{
  if (!m_bWriting)
    m_bTyped = true;
  event.Skip();
}

void CWorkspaceFolderPathDlg::OnSelectDir(wxCommandEvent& /*event*/)
{
  wxDirDialog tDialog(this, L"Choose a directory", m_pDirectory->GetValue());
  // SetValue sends a text event, unlike ChangeValue, so a chosen directory counts as typed and
  // later picks in the tree do not replace it.
  if (tDialog.ShowModal() == wxID_OK)
    m_pDirectory->SetValue(tDialog.GetPath());
}

// Nothing is stored on OK: GetRootPath and GetMappedPath read the controls, so the caller asks
// them while the dialog still exists.
void CWorkspaceFolderPathDlg::OnOK(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void CWorkspaceFolderPathDlg::OnCancel(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }

} // namespace VWX
} // namespace KOLVEX
