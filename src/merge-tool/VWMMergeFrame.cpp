/*
 * Runs the merge dialog from loading to closing. The constructor builds the panes, loads the model
 * and hands it to the merge view; Show then initializes that view. Menu and update-UI events are
 * sent to the focused window first and come back up through its parents. Each close request passes
 * through OnClose, which may ask the user before EndRun ends the modal loop.
 */
#include "VWMMergeFrame.h"

#include "VWMMergeCtrl.h"
#include "VWMMergeWnd.h"
#include "VWXApplication.h"
#include "VWXDiffStatusbar.h"
#include "VWXMainFrame.h"
#include "VWXMsgBox.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWM {

namespace {

const wchar_t SETTINGS[] = L"Merge Frame";
const wchar_t DISCARD[] = L"Are you sure you want to discard all changes?";
// This name goes both to the question and to ForgetRememberedNo; the two must match for the right
// answer to be forgotten.
const wchar_t DISCARD_NAME[] = L"ResolveDiscardChanges";
const wchar_t SAVE[] = L"Do you want to save your changes?";
const wchar_t SAVE_NAME[] = L"ResolveSaveChanges";

int Ask(wxWindow* pParent, const wchar_t* pszText, long nStyle, const wchar_t* pszName)
{
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  // Without an application object nobody can be asked. The answer is then Cancel, which both
  // questions in MayClose take as a refusal to close.
  return pApp != nullptr
           ? pApp->DisplayMessage(VCM::CString(pszText), nStyle, pParent, VCM::CString(), VCM::CString(pszName))
           : wxID_CANCEL;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMergeFrame, VWX::CDialog)
  EVT_MENU(CMergeFrame::ID_FILE_EXIT, CMergeFrame::OnFileExit)
  EVT_CLOSE(CMergeFrame::OnClose)
  EVT_UPDATE_UI(CMergeCtrl::ID_TOGGLE_ORIGINAL, CMergeFrame::OnUpdateToggleOriginal)
wxEND_EVENT_TABLE()
  // clang-format on

  CMergeFrame::CMergeFrame(wxWindow* pParent, VFH::CReadStream* pBase, VFH::CReadStream* pFile1,
                           VFH::CReadStream* pFile2, const VCM::CString& strResultPath,
                           const VDB::TMIMERecord& fileType, const CMergeHeaders& headers, bool bLargeToolbar)
  : VWX::CDialog(pParent, wxID_ANY, headers.GetTitle(), wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, L"dialogBox"),
    m_pMergeCtrl(nullptr),
    m_pMergeWnd(nullptr),
    m_pStatusBar(nullptr),
    m_tSettings(SETTINGS, 0, 0),
    m_bInProcessEvent(false),
    m_bLargeToolbar(bLargeToolbar)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUBAR));
  m_tSettings.Initialise(this, VWX::CDlgConfig::eSizeLarge);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  // The status bar is made first because the merge window takes it as an argument; the sizer still
  // places it below.
  m_pStatusBar = new VWX::CDiffStatusbar(this);
  m_pMergeWnd = new CMergeWnd(this, true, m_pStatusBar, m_bLargeToolbar);
  m_pMergeCtrl = m_pMergeWnd->GetMergeCtrl();
  pSizer->Add(m_pMergeWnd, 1, wxEXPAND);
  pSizer->Add(m_pStatusBar, 0, wxEXPAND);
  SetSizer(pSizer);
  // The texts must be in the model before Populate is given it.
  m_tMergeData.Init(pBase, pFile1, pFile2);
  m_pMergeCtrl->Populate(&m_tMergeData, strResultPath, fileType, headers);
}

CMergeFrame::~CMergeFrame()
{
  m_tSettings.Finalise(this);
}

bool CMergeFrame::Show(bool bShow)
{
  const bool bChanged = VWX::CDialog::Show(bShow);
  // This follows each Show(true), even when the base reports that nothing changed.
  if (bShow)
    m_pMergeCtrl->Initialize();
  return bChanged;
}

// The merge view's commands sit on the view, below the tool bar that sends
// them: they go to the window with the focus (the merge view when the
// focus is elsewhere), whose chain brings them back up here.
bool CMergeFrame::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  // An event the focused window leaves unhandled climbs its parents back to this dialog. The flag
  // then sends it to the base class and this dialog's event table; without it the event would be
  // sent down again without end.
  if ((nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI) || m_bInProcessEvent)
    return VWX::CDialog::ProcessEvent(event);
  wxWindow* pFocus = wxWindow::FindFocus();
  if (pFocus == nullptr || wxGetTopLevelParent(pFocus) != this || pFocus == GetToolBar())
    pFocus = m_pMergeCtrl;
  m_bInProcessEvent = true;
  const bool bHandled = pFocus->GetEventHandler()->ProcessEvent(event);
  m_bInProcessEvent = false;
  return bHandled;
}

wxToolBar* CMergeFrame::GetToolBar() const
{
  return m_pMergeWnd->GetToolBar();
}

// The dialog shows no original change: the tool is the changeset window's.
void CMergeFrame::OnUpdateToggleOriginal(wxUpdateUIEvent& event)
{
  event.Enable(false);
}

bool CMergeFrame::IsSaved() const
{
  return m_pMergeCtrl->IsSaved();
}

void CMergeFrame::OnFileExit(wxCommandEvent& /*event*/)
{
  // An unforced close can be vetoed, so the menu command leads to the same questions as the close
  // box.
  Close(false);
}

// A remembered answer is kept only where it cannot trap the user: Cancel
// is never kept, and of the discard question only Yes.
bool CMergeFrame::MayClose()
{
  if (m_tMergeData.HasConflict())
  {
    const bool bDiscard = Ask(this, DISCARD, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, DISCARD_NAME) == wxID_YES;
    if (!bDiscard)
      VWX::CMessageBox::ForgetRememberedNo(DISCARD_NAME);
    return bDiscard;
  }
  switch (Ask(this, SAVE, wxYES_NO | wxCANCEL | wxICON_QUESTION, SAVE_NAME))
  {
  case wxID_YES:
    // If the save does not succeed, the close is vetoed and the dialog stays open with the merged
    // text.
    return m_pMergeCtrl->SaveFile();
  case wxID_NO:
    return true;
  default:
    return false;
  }
}

void CMergeFrame::OnClose(wxCloseEvent& event)
{
  // A close that cannot be vetoed asks nothing and goes straight to EndRun.
  if (event.CanVeto() && !MayClose())
  {
    event.Veto();
    return;
  }
  EndRun();
}

void CMergeFrame::EndRun()
{
  // EndModal is valid only while the modal loop runs. Either way the object lives on, so the
  // caller can still read IsSaved.
  if (IsModal())
    EndModal(wxID_CLOSE);
  else
    Hide();
}

} // namespace VWM
} // namespace KOLVEX
