#include "VWXFileMoveDlg.h"

#include "VCMFilePath.h"
#include "VRWWorkspace.h"
#include "VWXResourceFile.h"
#include "VWXStreamFolderTreeCtrl.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"WorkspaceFolderDlg";

} // namespace

wxBEGIN_EVENT_TABLE(CFileMoveDlg, CDialog)
  EVT_TREE_SEL_CHANGED(wxID_ANY, CFileMoveDlg::OnTreeSelChanged)
wxEND_EVENT_TABLE()

CFileMoveDlg::CFileMoveDlg(wxWindow* pParent, const VRW::CWorkspacePtr& workspace,
                           const VCM::CString& strInitialFolder, const VCM::CString& strItemName, bool bFoldersIncluded)
  : m_pTree(nullptr), m_pDirectory(nullptr), m_pOK(nullptr), m_strInitialFolder(strInitialFolder),
    m_strItemName(strItemName), m_bFoldersIncluded(bFoldersIncluded)
{
  {
    // The toolkit reports a missing file in its own words; the user gets
    // one row that names the dialog.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(RESOURCE);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"Failed to load the dialog resource '%s'", RESOURCE);
    return;
  }
  // The resource's buttons are bound here, not in the static table: their
  // ids are numbered afresh each time the application starts.
  Bind(wxEVT_BUTTON, &CFileMoveDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CFileMoveDlg::OnCancel, this, XRCID("btnCancel"));
  m_pDirectory = wxDynamicCast(FindWindow(XRCID("edtDirectory")), wxTextCtrl);
  m_pOK = FindWindow(XRCID("btnOK"));
  m_pTree = new CStreamFolderTreeCtrl(this, workspace, true, false);
  CWindow::AttachCtrl(L"lstFolders", m_pTree);
  SetSize(wxSize(WIDTH, HEIGHT));
  VCM::CString strInTree = strInitialFolder;
  while (strInTree.StartsWith(L"/"))
    strInTree.erase(0, 1);
  m_pTree->RefreshFolders(0, workspace.IsOk() ? workspace->GetName() : VCM::CString(), strInTree);
  if (wxWindow* pSelectDir = FindWindow(XRCID("btnSelectDir")))
    pSelectDir->Hide();
  Layout();
  SetPath(true);
}

CFileMoveDlg::~CFileMoveDlg() {}

wxString CFileMoveDlg::GetValue() const
{
  return m_pDirectory != nullptr ? m_pDirectory->GetValue() : wxString();
}

void CFileMoveDlg::SetPath(bool bInitial)
{
  if (m_pTree == nullptr || m_pDirectory == nullptr)
    return;
  VCM::CFilePath path(bInitial ? m_strInitialFolder : SelectedFolder());
  if (!m_strItemName.empty())
    path.Add(m_strItemName);
  path.ReplaceForbiddenChars(L'_');
  wxString strText = path.GeneratePath(L'/', path.IsAbsolute());
  // Where the folder and the name meet; one pass, left to right.
  strText.Replace(L"//", L"/", true);
  m_pDirectory->SetValue(strText);
}

bool CFileMoveDlg::IsIntoItself() const
{
  VCM::CFilePath moved(m_strInitialFolder);
  moved.Add(m_strItemName);
  return VCM::CFilePath(SelectedFolder()).IsSupersetOf(moved);
}

// The tree's paths lie inside the stream without a leading "/"; the box
// shows them from the workspace's root, as the initial folder comes.
VCM::CString CFileMoveDlg::SelectedFolder() const
{
  return VCM::CString(L"/") + m_pTree->GetSelectedPath();
}

void CFileMoveDlg::OnTreeSelChanged(wxTreeEvent& /*event*/)
{
  if (m_pTree == nullptr)
    return;
  SetPath(false);
  if (m_pOK != nullptr)
    m_pOK->Enable(!(m_bFoldersIncluded && !m_strItemName.empty() && IsIntoItself()));
}

void CFileMoveDlg::OnOK(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void CFileMoveDlg::OnCancel(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }

} // namespace VWX
} // namespace KOLVEX
