#include "VWXXRCEditWnd.h"

#include "VWXApplication.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorToolbar.h"

#include <wx/accel.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int SAVE_COMMAND = CTextEditorCtrl::ID_SAVE;

// The toolbar's Save and this window's Ctrl+S send the first; the editor's
// own Ctrl+S, while it has the keyboard, asks its host with the second.
bool IsSave(int nId)
{
  return nId == SAVE_COMMAND || nId == CTextEditorCtrl::ID_HOST_SAVE;
}

} // namespace

CXRCEditWnd::CXRCEditWnd(wxWindow* pParent, CPerspectivePtr perspective, bool bBigToolbar)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr),
    IWndDetail(perspective, WND_TYPE_XRC_EDITOR, false),
    m_pEditor(nullptr),
    m_pToolbar(nullptr),
    m_bForwarding(false)
{
  m_pEditor = new CTextEditorCtrl(this, wxBORDER_RAISED);
  m_pToolbar = new CTextEditorToolbar(this, m_pEditor, bBigToolbar, this);
  m_pToolbar->SetMinSize(wxSize(-1, bBigToolbar ? 30 : 22));
  m_pEditor->SetEOLMode(wxSTC_EOL_LF);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolbar, 0, wxEXPAND, 0);
  pSizer->Add(m_pEditor, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  wxAcceleratorEntry tSave(wxACCEL_CTRL, 'S', SAVE_COMMAND);
  SetAcceleratorTable(wxAcceleratorTable(1, &tSave));
  Bind(wxEVT_MENU, &CXRCEditWnd::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CXRCEditWnd::OnUpdateUI, this);
}

void CXRCEditWnd::Populate(const VCM::CString& strXrc)
{
  m_pEditor->PopulateFromString(strXrc, VCM::CString(L"dialog.xrc"), true);
  m_pEditor->SetSavePoint();
}

// A text pasted with other line ends reaches the designer with line feeds.
VCM::CString CXRCEditWnd::GetXRC() const
{
  wxString strText = m_pEditor->GetText();
  strText.Replace(L"\r\n", L"\n");
  strText.Replace(L"\r", L"\n");
  return VCM::CString(strText);
}

bool CXRCEditWnd::IsModified() const
{
  return m_pEditor->IsModified();
}

bool CXRCEditWnd::SaveFile()
{
  if (!m_fnSave || !m_fnSave(GetXRC()))
    return false;
  return true;
}

void CXRCEditWnd::OnNavigateAway(bool)
{
  if (!IsModified())
    return;
  CApplication* pApp = CApplication::GetInstance();
  const VCM::CString strQuestion(L"Do you want to save changes?");
  const long nStyle = wxYES_NO | wxICON_QUESTION;
  const int nAnswer = pApp != nullptr ? pApp->DisplayMessage(strQuestion, nStyle, this, VCM::CString(L"Save Changes"),
                                                             VCM::CString(L"MsgXRCSaveChanges"))
                                      : wxMessageBox(strQuestion, L"Save Changes", nStyle, this);
  if (nAnswer == wxID_YES || nAnswer == wxYES)
    SaveFile();
}

void CXRCEditWnd::OnCommand(wxCommandEvent& event)
{
  if (IsSave(event.GetId()))
    SaveFile();
  else
    ForwardToEditor(event);
}

void CXRCEditWnd::OnUpdateUI(wxUpdateUIEvent& event)
{
  if (IsSave(event.GetId()))
    event.Enable(IsModified());
  else
    ForwardToEditor(event);
}

// The toolbar's commands and questions are the editor's own but come here,
// the toolbar's handler; what the editor leaves goes on up.
void CXRCEditWnd::ForwardToEditor(wxEvent& event)
{
  if (m_bForwarding)
  {
    event.Skip();
    return;
  }
  m_bForwarding = true;
  const bool bHandled = m_pEditor->GetEventHandler()->ProcessEvent(event);
  m_bForwarding = false;
  if (!bHandled)
    event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
