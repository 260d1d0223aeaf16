/*
 * Builds a panel with a toolbar above a text editor control and passes commands and find events on
 * to that control. Each constructor creates the control, fills it from a string, a local file or a
 * stream, and only then calls AddToolbar, which also binds the events. The FORWARDS table drives
 * both the binding and the later lookup, so a command is added by adding a row. Closing and
 * submitting share AskToSave, and m_bAnswered keeps a close started by OnExit from asking a second
 * time.
 */
#include "VWXTextEditorWnd.h"

#include "VDBMIMERecord.h"
#include "VWXApplication.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorToolbar.h"

#include <wx/fdrepdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SAVE_QUESTION[] = L"Do you want to save changes to '%s'?";
const wchar_t SAVE_CAPTION[] = L"Save Editor Changes";
const wchar_t SAVE_NAME[] = L"MsgEditorSaveChanges2";

typedef void (CTextEditorCtrl::*TCommandHandler)(wxCommandEvent&);
typedef void (CTextEditorCtrl::*TUpdateHandler)(wxUpdateUIEvent&);

// One row links a command id to the control's two handlers. A null pfnUpdate means that the panel
// binds no update-UI event for that id.
struct TForward
{
  int nId;
  TCommandHandler pfnCommand;
  TUpdateHandler pfnUpdate;
};

// The main window's edit commands and the control's handlers for them.
const TForward FORWARDS[] = {
  {20105, &CTextEditorCtrl::OnSave, &CTextEditorCtrl::OnUpdateSave},
  {20172, &CTextEditorCtrl::OnUndo, &CTextEditorCtrl::OnUpdateUndo},
  {20173, &CTextEditorCtrl::OnRedo, &CTextEditorCtrl::OnUpdateRedo},
  {20301, &CTextEditorCtrl::OnCut, &CTextEditorCtrl::OnUpdateCut},
  {20171, &CTextEditorCtrl::OnCopy, &CTextEditorCtrl::OnUpdateCopy},
  {20300, &CTextEditorCtrl::OnPaste, &CTextEditorCtrl::OnUpdatePaste},
  {20166, &CTextEditorCtrl::OnDelete, &CTextEditorCtrl::OnUpdateDelete},
  {20302, &CTextEditorCtrl::OnSelectAll, nullptr},
  {20303, &CTextEditorCtrl::OnFind, nullptr},
  {20305, &CTextEditorCtrl::OnFindNext, &CTextEditorCtrl::OnUpdateFindNext},
  {20306, &CTextEditorCtrl::OnFindPrev, &CTextEditorCtrl::OnUpdateFindPrev},
  {20304, &CTextEditorCtrl::OnReplace, &CTextEditorCtrl::OnUpdateReplace},
};

// Gives null for an id without a row, which both forwarding handlers test before they call through
// the row.
const TForward* FindForward(int nId)
{
  for (const TForward& tForward : FORWARDS)
    if (tForward.nId == nId)
      return &tForward;
  return nullptr;
}

} // namespace

wxIMPLEMENT_CLASS(CTextEditorWnd, wxPanel);

CTextEditorWnd::CTextEditorWnd(wxWindow* pParent, const VCM::CString& strText, long nStyle, bool bBig,
                               const VCM::CString& strName)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr),
    m_pEditor(new CTextEditorCtrl(this, nStyle)),
    m_bAnswered(false)
{
  // This also clears the control's file path, and with an empty path SaveFile returns true without
  // writing.
  m_pEditor->PopulateFromString(strText, strName, true);
  m_pEditor->SetReadOnly(true);
  AddToolbar(bBig);
}

CTextEditorWnd::CTextEditorWnd(wxWindow* pParent, const VCM::CString& strPath, VFH::TEncoding eEncoding, long nStyle,
                               bool bAllowEdit, bool bBig)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr),
    m_pEditor(nullptr),
    m_bAnswered(false)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  m_pEditor = new CTextEditorCtrl(this, nStyle);
  // shDetect picks the language by the path's extension, and the false turns the XML formatter
  // off. If the file can't be opened, Populate returns early and the panel still gets its toolbar.
  m_pEditor->Populate(strPath, eEncoding, bAllowEdit, false, VRO::shDetect);
  AddToolbar(bBig);
}

CTextEditorWnd::CTextEditorWnd(wxWindow* pParent, VRM::IConnectionProxyBase* pConnection, VFH::CReadStream* pStream,
                               const VCM::CString& strSourceName, const VCM::CString& strPath,
                               const VCM::CString& strDisplayName, const VDB::TMIMERecord& fileType, long nStyle,
                               bool bAllowEdit, bool bBig, VRW::TObjectRef<VRW::CWorkspace> workspace,
                               const VCM::CFilePath& workspacePath, CMappingNodeFactory* pMappingFactory)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr),
    m_pEditor(nullptr),
    m_bAnswered(false)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  m_pEditor = new CTextEditorCtrl(this, nStyle);
  m_pEditor->Populate(pConnection, pStream, strSourceName, strPath, strDisplayName, fileType,
                      bAllowEdit && !fileType.IsSymbolicLink(), workspace, workspacePath, pMappingFactory);
  AddToolbar(bBig);
}

// After the control is filled: the toolbar sizes the line-number margin
// to the loaded text.
void CTextEditorWnd::AddToolbar(bool bBig)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 keeps the toolbar at its own height, while the editor's 1 gives it the remaining
  // space.
  pSizer->Add(new CTextEditorToolbar(this, m_pEditor, bBig, nullptr), 0, wxEXPAND);
  pSizer->Add(m_pEditor, 1, wxEXPAND);
  SetSizer(pSizer);
  BindCommands();
}

void CTextEditorWnd::BindCommands()
{
  for (const TForward& tForward : FORWARDS)
  {
    Bind(wxEVT_MENU, &CTextEditorWnd::OnForward, this, tForward.nId);
    if (tForward.pfnUpdate != nullptr)
      Bind(wxEVT_UPDATE_UI, &CTextEditorWnd::OnForwardUpdate, this, tForward.nId);
  }
  Bind(wxEVT_MENU, &CTextEditorWnd::OnExit, this, CTextEditorCtrl::ID_HOST_CLOSE);
  Bind(wxEVT_FIND, &CTextEditorWnd::OnFindDialog, this);
  Bind(wxEVT_FIND_NEXT, &CTextEditorWnd::OnFindDialog, this);
  Bind(wxEVT_FIND_REPLACE, &CTextEditorWnd::OnFindDialog, this);
  Bind(wxEVT_FIND_REPLACE_ALL, &CTextEditorWnd::OnFindDialog, this);
  Bind(wxEVT_FIND_CLOSE, &CTextEditorWnd::OnFindDialog, this);
  Bind(wxEVT_CLOSE_WINDOW, &CTextEditorWnd::OnCloseWindow, this);
}

void CTextEditorWnd::OnForward(wxCommandEvent& event)
{
  // For example, id 20172 finds the undo row, and the member pointer call becomes
  // m_pEditor->OnUndo(event).
  if (const TForward* pForward = FindForward(event.GetId()))
    (m_pEditor->*pForward->pfnCommand)(event);
}

void CTextEditorWnd::OnForwardUpdate(wxUpdateUIEvent& event)
{
  const TForward* pForward = FindForward(event.GetId());
  if (pForward != nullptr && pForward->pfnUpdate != nullptr)
    (m_pEditor->*pForward->pfnUpdate)(event);
}

void CTextEditorWnd::OnFindDialog(wxFindDialogEvent& event)
{
  m_pEditor->OnFindDialog(event);
}

void CTextEditorWnd::FindText(const VCM::CString& strText, unsigned int nLine)
{
  m_pEditor->FindText(strText, nLine);
}

int CTextEditorWnd::AskToSave(long nButtons)
{
  CApplication* pApp = CApplication::GetInstance();
  // Without an application the answer is No, so callers go on without saving instead of blocking a
  // close or a submit.
  if (pApp == nullptr)
    return wxID_NO;
  const wxString strQuestion = wxString::Format(SAVE_QUESTION, static_cast<const wxString&>(m_pEditor->GetFilePath()));
  return pApp->DisplayMessage(VCM::CString(strQuestion), nButtons | wxICON_QUESTION, nullptr,
                              VCM::CString(SAVE_CAPTION), VCM::CString(SAVE_NAME));
}

bool CTextEditorWnd::CheckForSaves()
{
  if (!m_pEditor->IsModified())
    return true;
  // SaveFile runs only after Yes, because the left side is true for any other answer. Yes with a
  // failed save gives false || false, the one case that holds the caller back.
  return AskToSave(wxYES_NO) != wxID_YES || m_pEditor->SaveFile();
}

// Handled, not skipped: a panel's Close answers whether a handler took the
// event and did not veto it.
void CTextEditorWnd::OnCloseWindow(wxCloseEvent& event)
{
  // When OnExit has already asked, the text may still be modified because the answer was No, so
  // the flag is tested as well.
  if (m_bAnswered || !m_pEditor->IsModified())
    return;
  const bool bCanVeto = event.CanVeto();
  const int nAnswer = AskToSave(bCanVeto ? wxYES_NO | wxCANCEL : wxYES_NO);
  // No leaves bKeep false and the close goes on. Cancel sets it at once, and Yes sets it only when
  // SaveFile fails.
  const bool bKeep = nAnswer == wxID_CANCEL || (nAnswer == wxID_YES && !m_pEditor->SaveFile());
  // A close that can't be vetoed goes on even after a failed save, since Veto has no effect on
  // such an event.
  if (bKeep && bCanVeto)
    event.Veto();
}

void CTextEditorWnd::OnExit(wxCommandEvent& /*event*/)
{
  if (m_pEditor->IsModified() && AskToSave(wxYES_NO) == wxID_YES && !m_pEditor->SaveFile())
    return;
  // A host's close handler may destroy the window.
  wxWeakRef<CTextEditorWnd> self(this);
  // Close runs OnCloseWindow before it returns, so the flag must be set first.
  m_bAnswered = true;
  // The true forces the close, which makes CanVeto false for the handlers.
  Close(true);
  // The weak reference turns null if the window was destroyed, and then no member may be touched.
  // A window that survives gets its flag reset, so that a later close asks again.
  if (self)
    m_bAnswered = false;
}

} // namespace VWX
} // namespace KOLVEX
