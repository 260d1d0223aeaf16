/*
 * Runs the commands that live and deleted stream files have in common on one revision, which the
 * derived class names through GetCommandRevision. Opening a file goes through FetchCopy, which has
 * the server's revision written to the temporary directory, and then hands the copy to an editor
 * or the desktop. Saving goes straight to the chosen path instead. HandleFileCommand is the way in
 * for menu and tree; a derived class calls it first and adds its own commands when it returns
 * false.
 */
#include "VWXStreamFileItemNode.h"

#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDesktopRunRule.h"
#include "VWXEditor.h"
#include "VWXKeyState.h"
#include "VWXMainFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamFileRules.h"
#include "VWXStreamNodeFactory.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

namespace {

VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pRepos)
{
  // A missing factory or proxy gives an empty reference, so callers need just the one IsOk test
  // for each way of being without a view.
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

} // namespace

// The stream ID is read through pFactory while the base is being built, so the factory must not be
// null.
CStreamFileItemNode::CStreamFileItemNode(TNodeType nType, CStreamNodeFactory* pFactory, const VCM::CFilePath& path,
                                         EImageId nImage, unsigned int nStyle)
  : CFolderItemNode(nType, pFactory, path, pFactory->GetStream().nID, nImage, nImage, nStyle)
{
  // The page showing a file stays when the next window opens.
  SetOwnTab(true);
}

int32_t CStreamFileItemNode::GetDisplayWndType()
{
  return 5;
}

IWndDetail* CStreamFileItemNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  VRO::CReposViewProxy* pProxy = GetReposFactory() != nullptr ? GetReposFactory()->GetReposView() : nullptr;
  // The proxy is tested first, so no copy is fetched when there is no connection to give the
  // editor.
  if (pProxy == nullptr || !FetchCopy(true, strLocal, type))
    return nullptr;
  const CFrameBase* pFrame = GetMainFrameBase();
  // Without a main frame the editor gets the small toolbar.
  const bool bLarge = pFrame != nullptr && pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_LARGE;
  return new CEditor(perspective, pProxy->GetProxy(), GetPath().GetLastItem(), strLocal, type, false, bLarge,
                     VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
}

bool CStreamFileItemNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  // Goes through the virtual OnTreeCmd, so the derived class sees the command and the held keys
  // choose the editor as they do for any ID_OPEN.
  return OnTreeCmd(ID_OPEN, perspective);
}

bool CStreamFileItemNode::IsFileCommand(unsigned int nCommand)
{
  // These seven must stay the same as the cases of HandleFileCommand: a command missing here is
  // not enabled by AnswersFileCommand, and one missing there is enabled but does nothing. Unlock
  // and Properties stay out because they are left to the derived class.
  switch (nCommand)
  {
  case ID_SAVE_AS:
  case ID_SHOW_HISTORY:
  case ID_SHOW_ANNOTATED_HISTORY:
  case ID_OPEN:
  case ID_OPEN_WITH:
  case ID_OPEN_DEFAULT_EDITOR:
  case ID_OPEN_OWN_EDITOR:
    return true;
  default:
    return false;
  }
}

void CStreamFileItemNode::PopulateFileMenu(CCommonMenu& menu, bool bWithUnlock)
{
  menu.AppendBitmap(ID_SAVE_AS, L"Sa&ve As", L"Save the file to a selected location", static_cast<ETBImageId>(19));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_SHOW_HISTORY, L"Show &History", L"Show the Revision History of the file",
                    static_cast<ETBImageId>(46));
  menu.AppendBitmap(ID_SHOW_ANNOTATED_HISTORY, L"Show &Annotated History", L"Show the annotated history of the file",
                    static_cast<ETBImageId>(47));
  menu.AppendSeparator();
  if (bWithUnlock)
  {
    menu.AppendBitmap(ID_UNLOCK, L"&Unlock", L"Unlock the file", static_cast<ETBImageId>(55));
    menu.AppendSeparator();
  }
  // ID_OPEN has no item in this menu; it comes from activating the node.
  wxMenu* pAdvanced = new wxMenu;
  pAdvanced->Append(ID_OPEN_OWN_EDITOR, L"Open With Kolvex Editor  Shift+Double Click", L"Open with the Kolvex editor");
  pAdvanced->Append(ID_OPEN_DEFAULT_EDITOR, L"Open With Default Editor  Ctrl+Double Click",
                    L"Open with the editor associated with this type of file");
  pAdvanced->Append(ID_OPEN_WITH, L"Open With", L"Open the file with a selected application");
  // The item takes over pAdvanced as its submenu and the menu takes over the item, so neither is
  // deleted here.
  menu.Append(new wxMenuItem(&menu, ID_ADVANCED, L"Advanced", wxEmptyString, wxITEM_NORMAL, pAdvanced));
}

bool CStreamFileItemNode::HandleFileCommand(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_SAVE_AS:
    OnFileSave();
    return true;
  case ID_SHOW_HISTORY:
    OnFileShowHistory(perspective);
    return true;
  case ID_SHOW_ANNOTATED_HISTORY:
    OnFileShowAnnotatedHistory(perspective);
    return true;
  case ID_OPEN:
    // Read when the command runs: Control first, as the menu's hints say.
    if (CKeyState::IsHeld(WXK_CONTROL))
      OnFileOpenWithAssociated(perspective);
    else if (CKeyState::IsHeld(WXK_SHIFT))
      OnFileOpen(perspective, VRM::EDITOR_KOLVEX);
    else
      OnFileOpen(perspective, VRM::EDITOR_DEFAULT);
    return true;
  case ID_OPEN_WITH:
    OnFileOpen(perspective, VRM::EDITOR_CHOOSE);
    return true;
  // Goes to the desktop's application, as Control does with ID_OPEN. EDITOR_DEFAULT is used only
  // by ID_OPEN with neither key held.
  case ID_OPEN_DEFAULT_EDITOR:
    OnFileOpenWithAssociated(perspective);
    return true;
  case ID_OPEN_OWN_EDITOR:
    OnFileOpen(perspective, VRM::EDITOR_KOLVEX);
    return true;
  default:
    // Tells the caller to try its own commands.
    return false;
  }
}

void CStreamFileItemNode::OnFileOpen(CPerspectivePtr perspective, int nEditorType)
{
  VRM::CConnectionProxyBase* pProxy = GetLaunchProxy();
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  // FetchCopy runs only once there is a proxy to launch with, and it reports a revision of 0
  // itself.
  if (pProxy == nullptr || !FetchCopy(false, strLocal, type))
    return;
  // The editor gets both the path of the local copy and the file's name in the stream. The empty
  // workspace and path go with a file that comes from no workspace.
  pProxy->RunEditor(perspective, strLocal, GetPath().GetLastItem(), type, false,
                    static_cast<VRM::TEditorType>(nEditorType), GetTreeImage(false), VRW::TObjectRef<VRW::CWorkspace>(),
                    VCM::CFilePath(), nullptr);
}

void CStreamFileItemNode::OnFileOpenWithAssociated(CPerspectivePtr perspective)
{
  VRM::CConnectionProxyBase* pProxy = GetLaunchProxy();
  VCM::CString strLocal;
  VDB::TMIMERecord type;
  if (pProxy == nullptr || !FetchCopy(false, strLocal, type))
    return;
  // The test is made on the local copy, the very path RunDefaultApp would get. On a match the
  // built-in editor shows the copy, and the return keeps the desktop from being reached.
  if (CDesktopRunRule::WouldRun(strLocal))
  {
    // The notice needs a main frame; the editor opens with or without it.
    if (CFrameBase* pFrame = GetMainFrameBase())
      pFrame->DisplayInfoMsg(wxString::Format(L"'%s' is shown in the Kolvex editor: the desktop would run it.",
                                              static_cast<const wxString&>(GetPath().GetLastItem())));
    pProxy->RunEditor(perspective, strLocal, GetPath().GetLastItem(), type, false, VRM::EDITOR_KOLVEX,
                      GetTreeImage(false), VRW::TObjectRef<VRW::CWorkspace>(), VCM::CFilePath(), nullptr);
    return;
  }
  pProxy->RunDefaultApp(strLocal);
}

void CStreamFileItemNode::OnFileSave()
{
  const uint32_t nRevision = GetCommandRevision();
  // Tested before the dialog, so the user is not asked for a place for a revision that is not
  // known.
  if (nRevision == 0)
  {
    ReportNoRevision(0);
    return;
  }
  const VCM::CString strName = GetPath().GetLastItem();
  // An existing file is replaced only after the dialog's own question, and the working directory
  // moves to the chosen folder.
  CFileAsk dialog(GetMainFrameWindow(), L"Save File As", wxEmptyString, wxString(strName),
                  wxString(CStreamFileRules::SaveFilter(strName)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  wxString strChosen;
  // A cancelled dialog or an empty path ends the command with nothing written. SaveRevisionTo asks
  // for the command revision again, after the dialog has closed.
  if (CSavePathAsker::Ask(dialog, strChosen) && !strChosen.empty())
    SaveRevisionTo(VCM::CString(strChosen));
}

bool CStreamFileItemNode::SaveRevisionTo(const VCM::CString& strPath)
{
  const uint32_t nRevision = GetCommandRevision();
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(GetReposFactory());
  // Returns without a log row; only a refusal by the server below earns one. OnFileSave has
  // already reported a revision of 0.
  if (nRevision == 0 || !view.IsOk())
    return false;
  if (view->GetFileRevision(GetStreamID(), GetFileID(), nRevision, strPath, GetSaveTime(), VCM::CString(), 7, false))
    return true;
  ReportNoRevision(nRevision);
  return false;
}

void CStreamFileItemNode::OnFileShowHistory(CPerspectivePtr perspective)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr || !perspective)
    return;
  // GetTreeImage is virtual, so the history takes the image the file shows now, such as the locked
  // one.
  CStreamFileHistoryNodePtr history = pFactory->GetStreamFileHistoryNode(GetPath(), GetFileID(), GetTreeImage(false));
  perspective->OpenWindow(CNodePtr(history), WND_LAUNCH_DEFAULT, 0);
}

CStreamNodeFactory* CStreamFileItemNode::GetStreamFactory() const
{
  // The cast is unchecked; it holds because the constructor takes only a CStreamNodeFactory.
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

CReposNodeFactory* CStreamFileItemNode::GetReposFactory() const
{
  const CStreamNodeFactory* pFactory = GetStreamFactory();
  return pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
}

VRM::CConnectionProxy* CStreamFileItemNode::GetServerConnection() const
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CConnectionNodeFactory* pConnection = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnection != nullptr ? pConnection->GetConnection() : nullptr;
}

bool CStreamFileItemNode::FetchCopy(bool bFlag, VCM::CString& strLocal, VDB::TMIMERecord& type)
{
  const uint32_t nRevision = GetCommandRevision();
  if (nRevision == 0)
  {
    ReportNoRevision(0);
    return false;
  }
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(GetReposFactory());
  CApplication* pApp = CApplication::GetInstance();
  const VCM::CString strTemp = pApp != nullptr ? pApp->GetTempDirPath() : VCM::CString();
  // Without an application the directory is empty, and TEMP_DIR_ERROR is a marker and not a path.
  // These cases and a missing view return false with no message.
  if (!view.IsOk() || strTemp.empty() || strTemp == CApplicationBase::TEMP_DIR_ERROR)
    return false;
  // Callers read strLocal and type only after true.
  return view->GetFileRevisionFile(GetStreamID(), GetFileID(), nRevision, GetPath(), strLocal, strTemp, type, bFlag);
}

VRM::CConnectionProxyBase* CStreamFileItemNode::GetLaunchProxy() const
{
  VRO::CReposViewProxy* pProxy = GetReposFactory() != nullptr ? GetReposFactory()->GetReposView() : nullptr;
  // A proxy of another class gives null here, and the open commands then stop before fetching
  // anything.
  return pProxy != nullptr ? dynamic_cast<VRM::CConnectionProxyBase*>(pProxy->GetProxy()) : nullptr;
}

void CStreamFileItemNode::ReportNoRevision(uint32_t nRevision) const
{
  // Without a launch proxy the failure goes unreported. The cast matches the %d, so an unknown
  // revision reads "Failed to get Revision 0".
  if (VRM::CConnectionProxyBase* pProxy = GetLaunchProxy())
    pProxy->DoDisplayErrorMsg(L"Failed to get Revision %d", static_cast<int>(nRevision));
}

} // namespace VWX
} // namespace KOLVEX
