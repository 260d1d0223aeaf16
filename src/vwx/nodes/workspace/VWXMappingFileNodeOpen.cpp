// Opening a controlled file: the local file with its workspace, or a
// read-only copy of the workspace's revision when the local file is gone;
// and the question whether to always open the type with an editor.

#include "VWXMappingFileNode.h"

#include "VRMConnectionProxyBase.h"
#include "VROMIMEAppConfig.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXEditor.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBox.h"
#include "VWXOpenWithDlg.h"
#include "VWXPreferredEditor.h"
#include "VWXReposNodeFactory.h"

#include <wx/filename.h>
#include <wx/strconv.h>

#include <unistd.h>

namespace KOLVEX {
namespace VWX {

// The access check follows links, so a dangling link is not reachable here although ExistsOnClient
// counts it as a file. Opening such a node therefore falls back to a copy of the revision.
bool CMappingFileNode::LocalFileReachable() const
{
  const VCM::CString strLocal = GetLocalPathText();
  return !strLocal.empty() && ::access(static_cast<const char*>(wxString(strLocal).fn_str()), F_OK) == 0;
}

bool CMappingFileNode::FetchRevisionCopy(bool bFlag, VCM::CFilePath& out, VDB::TMIMERecord& type) const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  CReposNodeFactory* pRepos = GetMappingFactory() != nullptr ? GetMappingFactory()->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // The repository has to be online before the temporary directory is made, so an offline attempt
  // leaves no empty directory behind.
  if (!workspace.IsOk() || pView == nullptr || !pView->GetReposViewOnline().IsOk())
    return false;
  const VCM::CString strDir = wxGetApp().MakeTempCopyDir();
  if (strDir.empty())
    return false;
  // Asks for the revision the record holds, not the head: a file shown as 3/5 is fetched at
  // revision 3.
  return workspace->GetFileRevisionFile(GetStreamID(), m_tFile.nID, m_tFile.nRevision, GetPath(), out,
                                        VCM::CFilePath(strDir), type, bFlag);
}

void CMappingFileNode::OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  VRM::CConnectionProxyBase* pProxy = GetLaunchProxy();
  if (!workspace.IsOk() || pProxy == nullptr)
    return;
  // The type is asked of the workspace for this very revision, instead of being taken from the
  // node's record.
  const VCM::CString strType = workspace->GetMIMETypeOfFile(m_tFile.nID, m_tFile.nRevision);
  // This kind shows the Open-with dialog first, and cancelling it opens nothing. Other kinds go
  // straight to the editor.
  if (nKind == VRM::EDITOR_DEFAULT)
  {
    COpenWithDlg dialog(perspective.GetContainingWnd(), strType, GetFileName());
    if (dialog.ShowModal() != wxID_OK)
      return;
  }
  VDB::TMIMERecord type = GetTypeRecord(strType);
  // The disk is asked directly here and not through the cached existence, so a file deleted since
  // the last refresh is opened from a copy.
  if (LocalFileReachable())
  {
    pProxy->RunEditor(perspective, GetLocalPathText(), GetFileName(), type, true, nKind, GetTreeImage(false),
                      workspace, GetPath(), GetMappingFactory());
    return;
  }
  VCM::CFilePath copy;
  if (!FetchRevisionCopy(false, copy, type))
    return;
  // The copy is opened without workspace, path or factory, which keeps the editor from treating
  // the temporary file as the controlled one. The local file above is passed with all three.
  pProxy->RunEditor(perspective, copy.GeneratePath(L'/', true), GetFileName(), type, false, nKind,
                    GetTreeImage(false), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

// Makes a new editor on each call and ignores the current window and the flags. As in OnOpen, the
// local file is preferred and the copy comes without its workspace.
IWndDetail* CMappingFileNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return nullptr;
  VDB::TMIMERecord type = GetTypeRecord(workspace->GetMIMETypeOfFile(m_tFile.nID, m_tFile.nRevision));
  if (LocalFileReachable())
    return new CEditor(perspective, workspace->GetConnection(), GetFileName(), GetLocalPathText(), type, true,
                       HasLargeToolbar(), workspace, GetPath(), GetMappingFactory());
  VCM::CFilePath copy;
  // A null result tells the caller that neither the local file nor its revision could be had.
  if (!FetchRevisionCopy(true, copy, type))
    return nullptr;
  return new CEditor(perspective, workspace->GetConnection(), GetFileName(), copy.GeneratePath(L'/', true), type,
                     false, HasLargeToolbar(), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

void CMappingFileNode::AskAlwaysOpenWith(CPerspectivePtr perspective, bool bOwnEditor)
{
  PromptForAlwaysOpenWithThisApp(perspective, bOwnEditor);
}

void CMappingFileNode::PromptForAlwaysOpenWithThisApp(CPerspectivePtr perspective, bool bOwnEditor)
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  // Without a filter for the type there is nothing to store a preference under, so the question is
  // not asked.
  if (!config.GetMIMEFilterFromType(m_tFile.strMIMEType, m_tFile.strName, filter))
    return;
  // Tells whether an application is the one being offered. It serves twice: to skip the question
  // when that application is already the default editor, and to tell MakeFirst which entry is
  // wanted.
  const CPreferredEditor::TWanted fnWanted = [bOwnEditor](const VRO::TMIMEApp& app) {
    return bOwnEditor ? app.IsKolvex() : app.IsDefaultApp();
  };
  VRO::TMIMEApp preferred;
  if (config.GetDefaultEditorApp(filter, preferred) && fnWanted(preferred))
    return;
  const wxFileName name(wxString(m_tFile.strName));
  // The question names the extension: notes.txt gives "'txt' files", and a name such as README
  // gives "files without an extension".
  const wxString strFiles =
    name.HasExt() ? wxString::Format(L"'%s' files", name.GetExt()) : wxString(L"files without an extension");
  CMessageBox box(perspective.GetContainingWnd(), L"Default Editor",
                  VCM::CString(wxString::Format(L"Do you want to always use this editor when opening %s?", strFiles)),
                  wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, L"MsgAlwaysUseThisEditor");
  // No is the preset button, and any answer but Yes leaves the settings as they are.
  if (box.ShowModal() != wxID_YES)
    return;
  CPreferredEditor::MakeFirst(config, filter, m_tFile.strName, fnWanted,
                              bOwnEditor ? CPreferredEditor::OwnEditor() : CPreferredEditor::DefaultApp());
}

} // namespace VWX
} // namespace KOLVEX
