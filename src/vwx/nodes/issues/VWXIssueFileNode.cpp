/*
 * Runs the commands of one attachment row. A command arrives through OnListCmd, reaches the
 * pending edit by way of the row's first parent, and reads or changes the attachment there; the
 * returned status decides what follows. Open downloads to a temporary path and hands the copy to
 * an editor, while Save As downloads to a path the user picks. Properties and Delete change the
 * pending edit first and the row or its parents afterwards, so a refused change leaves the list as
 * it was. The node stores neither the edit nor the factory but looks them up for each command.
 */
#include "VWXIssueFileNode.h"

#include "VDBMIMERecord.h"
#include "VRMConnectionProxy.h"
#include "VROIssueFilePendingEnum.h"
#include "VROMIMEApp.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssueFileDlg.h"
#include "VWXIssueFileName.h"
#include "VWXIssueFileTypes.h"
#include "VWXIssueFilesNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_FILE = static_cast<EImageId>(13);

wxWindow* MainWindow()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

bool IsStatusOk(uint8_t nStatus)
{
  return nStatus == VRO::CIssueFilePendingEnum::STATUS_OK;
}

} // namespace

CIssueFileNode::CIssueFileNode(CReposNodeFactory* pFactory, const VRO::TIssueFile& record, bool bStreamTypeItem,
                               bool bReadOnly)
  : TRecordNode<VRO::TIssueFile>(NODE_TYPE_ISSUE_FILE, pFactory, IMG_FILE, record, VCM::CString(), STYLE_TREE_LEAF),
    m_bStreamTypeItem(bStreamTypeItem),
    m_bReadOnly(bReadOnly)
{
}

CIssueFilesNode* CIssueFileNode::GetFilesNode()
{
  CNodePtr parent;
  unsigned int nCursor = 0;
  // The type test has to come before the static cast below, which checks nothing itself. A row
  // whose first parent is another kind of node gets null, so callers must be ready for a missing
  // pending edit.
  if (!GetFirstParent(parent, nCursor) || parent.GetType() != NODE_TYPE_ISSUE_FILES)
    return nullptr;
  return static_cast<CIssueFilesNode*>(static_cast<CNode*>(parent));
}

VRO::CIssueFilePendingEnum* CIssueFileNode::GetFilePendingEnum()
{
  CIssueFilesNode* pFiles = GetFilesNode();
  return pFiles != nullptr ? pFiles->GetFilePendingEnum() : nullptr;
}

CReposNodeFactory* CIssueFileNode::GetReposFactory()
{
  return dynamic_cast<CReposNodeFactory*>(GetNodeFactory());
}

VCM::CString CIssueFileNode::GetListColTxt(int nColumn)
{
  switch (nColumn)
  {
  case 0:
    return GetRecord().strName;
  case 1:
    return GetRecord().strFileType;
  default:
    return VCM::CString();
  }
}

void CIssueFileNode::PopulateListMenu(CCommonMenu& menu)
{
  menu.Append(CMD_SAVE_AS, VCM::CString(L"Sa&ve As"),
              VCM::CString(L"Save the contents of the file to a specified location"));
  menu.AppendSeparator();
}

bool CIssueFileNode::OnListUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_SAVE_AS:
  case CMD_OPEN:
    return true;
  case CMD_PROPERTIES:
  case CMD_DELETE:
    // A read-only row still offers Open and Save As, since these two change nothing in the pending
    // edit.
    return !m_bReadOnly;
  default:
    return false;
  }
}

bool CIssueFileNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnListCmd(CMD_OPEN, perspective);
}

bool CIssueFileNode::OnListCmd(unsigned int nCommand, CPerspectivePtr)
{
  switch (nCommand)
  {
  case CMD_OPEN:
    OnOpen();
    return true;
  case CMD_SAVE_AS:
    OnSaveAs();
    return true;
  case CMD_PROPERTIES:
    // The flag is tested here as well, because a command can arrive without passing
    // OnListUpdateUI, as activation does. True is returned even when nothing was done: the command
    // is known, just not allowed.
    if (!m_bReadOnly)
      OnProperties();
    return true;
  case CMD_DELETE:
    if (!m_bReadOnly)
      OnDelete();
    return true;
  default:
    return false;
  }
}

VCM::CString CIssueFileNode::MakeTempPath(const VCM::CString& strName)
{
  CApplication* pApp = CApplication::GetInstance();
  const VCM::CString strDir = pApp != nullptr ? pApp->MakeTempCopyDir() : VCM::CString();
  // An empty result means there is no place for the copy, and the caller must not download.
  if (strDir.empty())
    return VCM::CString();
  const VCM::CString strExtension = CIssueFileName::SafeExtension(strName);
  // The base name is constant, so "report.pdf" becomes "attachment.pdf" and "my notes" becomes
  // plain "attachment". Two copies with the same extension are therefore kept apart by their
  // directory alone.
  wxString strPath = wxString(strDir) + L"/attachment";
  if (!strExtension.empty())
    strPath += L"." + wxString(strExtension);
  return VCM::CString(strPath);
}

namespace {

// Another user's file reaches only a program the user chose for its type:
// the type's default editor when it is an external program, never the
// desktop's default application (which would run a script or a desktop
// entry), otherwise the client's own viewer.
bool HasOwnExternalEditor(VRM::CConnectionProxy& proxy, const VDB::TMIMERecord& type, const VCM::CString& strPath)
{
  VRO::TMIMEApp app;
  // The order matters: app is looked at only after GetEditorApp has returned true, and an entry
  // without a program path counts as no editor.
  return proxy.GetEditorApp(type.Type, strPath, true, app) && !app.strPath.empty() && !app.IsKolvex() &&
         !app.IsDefaultApp();
}

} // namespace

// The copy is made read-only before anything shows it; the desktop's
// default application never gets it, whatever it would do with its type.
void CIssueFileNode::OnOpen()
{
  const VRO::TIssueFile& file = GetRecord();
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(pFactory);
  if (pView == nullptr || !pView->GetReposViewOnline().IsOk() || pPending == nullptr || pTypes == nullptr)
    return;
  VDB::TMIMERecord type;
  // An unknown type ends the command here, because both the download's encoding and the choice of
  // editor depend on the type record.
  if (!CIssueFileTypes::Find(pTypes, file.strFileType, type))
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to open issue file '%s'. The file type is invalid.", wxString(file.strName)));
    return;
  }
  const VCM::CString strPath = MakeTempPath(file.strName);
  // The path is tested first, so no download is started without a place to write to.
  if (strPath.empty() ||
      !IsStatusOk(pPending->DownloadFileData(file.nId, strPath, static_cast<int>(type.GetEncodingType()))))
  {
    LogIssueFileWarning(wxString::Format(L"Failed to open issue file '%s'. Failed to download file data from server.",
                                         wxString(file.strName)));
    return;
  }
  // This has to follow the download, which writes the file, and come before RunEditor. S_IRUSR
  // alone is mode 0400: the owner may read, and group and others get no access.
  chmod(strPath.ToUTF8String().c_str(), S_IRUSR);
  VRM::CConnectionProxy* pProxy = dynamic_cast<VRM::CConnectionProxy*>(pView->GetProxy());
  if (pProxy == nullptr)
    return;
  if (HasOwnExternalEditor(*pProxy, type, strPath))
  {
    pProxy->RunEditor(CPerspectivePtr(), strPath, file.strName, type, false, VRM::EDITOR_DEFAULT, IMG_FILE,
                      VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
    return;
  }
  // The client's viewer is given a new frame as its perspective, whereas the external program
  // above got an empty one.
  CFloatingFrame* pFrame = new CFloatingFrame(false);
  pProxy->RunEditor(CPerspectivePtr(pFrame), strPath, file.strName, type, false, VRM::EDITOR_KOLVEX, IMG_FILE,
                    VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

void CIssueFileNode::OnSaveAs()
{
  // A copy, where OnOpen takes a reference: the modal dialog below keeps handling events, and the
  // ID, name and type used after it should still belong together.
  const VRO::TIssueFile file = GetRecord();
  // The attachment's name is only the offered file name: the toolkit's
  // dialog shows it in its own folder, and the user chooses the path.
  CFileAsk dialog(MainWindow(), L"Save File As", wxEmptyString, wxString(file.strName),
                  wxFileSelectorDefaultWildcardStr, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  wxString strChosen;
  if (!CSavePathAsker::Ask(dialog, strChosen))
    return;
  // The view and the pending edit are looked up only after the dialog has closed, as the
  // connection can go away while the user is choosing.
  CReposNodeFactory* pFactory = GetReposFactory();
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pView == nullptr || !pView->GetReposViewOnline().IsOk())
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to save issue file '%s'. Unable to connect to server.", wxString(file.strName)));
    return;
  }
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(pFactory);
  // Unlike Open, this goes ahead with a type the server does not list: EncodingOf then gives 0,
  // and the contents are still downloaded.
  if (pPending != nullptr && pTypes != nullptr &&
      IsStatusOk(pPending->DownloadFileData(file.nId, VCM::CString(strChosen),
                                            CIssueFileTypes::EncodingOf(pTypes, file.strFileType))))
  {
    LogIssueFileInfo(wxString::Format(L"Saved issue file '%s' as '%s'", wxString(file.strName), strChosen));
    return;
  }
  LogIssueFileWarning(
    wxString::Format(L"Failed to save issue file '%s' due to an unexpected server error", wxString(file.strName)));
}

// Works in two steps: the name and type go into the pending edit first, then the contents if a new
// local file was chosen. When the second step fails, the first one stands, in the edit and in the
// row, and only the warning tells the user.
void CIssueFileNode::OnProperties()
{
  CReposNodeFactory* pFactory = GetReposFactory();
  CIssueFileDlg dialog(MainWindow(), pFactory != nullptr ? pFactory->GetReposView() : nullptr, GetRecord());
  if (dialog.ShowModal() != wxID_OK)
    return;
  const wxString strName(dialog.GetAttachmentName());
  // Two attachments of one name could not be told apart when saved.
  CIssueFilesNode* pFiles = GetFilesNode();
  // The attachment's own ID is left out of the comparison. Otherwise keeping the name, or changing
  // just its case from "a.txt" to "A.txt", would count as a duplicate of itself.
  if (pFiles != nullptr && pFiles->HasAttachmentNamed(dialog.GetAttachmentName(), GetRecord().nId))
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to add attachment '%s'. There is already an attachment with this name.", strName));
    return;
  }
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  if (pPending == nullptr)
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to update issue file '%s'. Failed to get issue file pending enum.", strName));
    return;
  }
  // The changes are made on a copy, so the row keeps its old record when the update is refused.
  VRO::TIssueFile changed = GetRecord();
  changed.strName = dialog.GetAttachmentName();
  changed.strFileType = dialog.GetFileType();
  if (!IsStatusOk(pPending->UpdatePending(changed)))
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to update issue file '%s' due to an unexpected server error.", strName));
    return;
  }
  SetRecord(changed);
  // An empty path means no new file was chosen, and the stored contents stay as they are.
  if (!dialog.GetPath().empty())
  {
    VRO::CMIMEEnum* pTypes = CIssueFileTypes::Of(pFactory);
    VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
    // The encoding is that of the newly chosen type, not of the type the attachment had before the
    // dialog.
    if (pView != nullptr && pView->GetReposViewOnline().IsOk() && pTypes != nullptr &&
        IsStatusOk(pPending->UpdateFileDataPending(changed.nId, dialog.GetPath(),
                                                   CIssueFileTypes::EncodingOf(pTypes, changed.strFileType))))
      LogIssueFileInfo(wxString::Format(L"Updated issue file '%s'", strName));
    else
      LogIssueFileWarning(
        wxString::Format(L"Failed to update issue file '%s' data due to an unexpected server error", strName));
  }
  SetDirty(false);
}

void CIssueFileNode::OnDelete()
{
  const wxString strName(GetRecord().strName);
  CApplication* pApp = CApplication::GetInstance();
  // Without the application object the question cannot be asked, and an unasked question counts as
  // a no.
  if (pApp == nullptr ||
      pApp->DisplayMessage(
        VCM::CString(wxString::Format(L"Are you sure you want to delete the issue file '%s'", strName)),
        wxOK | wxCANCEL | wxICON_QUESTION, nullptr, VCM::CString(), VCM::CString()) != wxID_OK)
    return;
  VRO::CIssueFilePendingEnum* pPending = GetFilePendingEnum();
  // The deletion goes into the pending edit, so it becomes final when that edit is committed. The
  // parents are refreshed only after success, which keeps the row in the list when the server
  // refuses.
  if (pPending == nullptr || !IsStatusOk(pPending->DeletePending(GetRecord().nId)))
  {
    LogIssueFileWarning(
      wxString::Format(L"Failed to delete issue file '%s' due to an unexpected server error.", strName));
    return;
  }
  RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
