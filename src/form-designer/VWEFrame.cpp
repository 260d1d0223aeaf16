/*
 * Joins the control tree, the design canvas and a toolbar in one panel and links them to a server
 * and a client. The canvas holds the form and its history, so saving, testing and the modified
 * state all read from it. Questions about fields go to a given field source or, without one, to
 * the server, and are answered by control kind. Build has to run before the other methods, which
 * use the canvas and the tree it makes.
 */
#include "VWEFrame.h"

#include "KVXBaseException.h"
#include "VWEDesignerClient.h"
#include "VWEDisplayPanel.h"
#include "VWEDisplayTree.h"
#include "VWEFieldListSource.h"
#include "VWEFieldTypes.h"
#include "VWEFormServer.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWE {

namespace {

const int TREE_WIDTH = 200;
const int MIN_PANE = 50;
const long MESSAGE_STYLE = wxOK | wxICON_EXCLAMATION;

struct TTool
{
  int nId;
  int nImage;
  const wchar_t* pszShort;
  const wchar_t* pszLong;
};

// The buttons from left to right; nImage is the number the client is asked for. ID_DELETE has a
// handler but no button here.
const TTool TOOLS[] = {
  {CFrame::ID_SAVE, 19, L"Save", L"Save Changes"},
  {CFrame::ID_UNDO, 29, L"Undo... (Ctrl+Z)", L"Undo the last change"},
  {CFrame::ID_REDO, 17, L"Redo... (Ctrl+Y)", L"Redo the last Undone change"},
  {CFrame::ID_TEST, 31, L"Test Form", L"Allows you to test the issue form"},
};

// Gives the words for the brackets in DoSave's message. A status without a case of its own shows
// its number, so 7 reads "error 7".
VCM::CString RefusalReason(uint8_t nStatus)
{
  switch (nStatus)
  {
  case 4:
    return VCM::CString(L"access denied");
  case 1:
    return VCM::CString(L"the form is too large");
  case IFormServer::STATUS_NOT_SENT:
    return VCM::CString(L"the server is not connected");
  default:
    return VCM::CString(wxString::Format(L"error %u", static_cast<unsigned>(nStatus)));
  }
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CFrame, wxPanel)
  EVT_MENU(CFrame::ID_DELETE, CFrame::OnDelete)
  EVT_MENU(CFrame::ID_TEST, CFrame::OnTest)
  EVT_MENU(CFrame::ID_UNDO, CFrame::OnUndo)
  EVT_MENU(CFrame::ID_REDO, CFrame::OnRedo)
  EVT_MENU(CFrame::ID_SAVE, CFrame::OnSave)
  EVT_UPDATE_UI(CFrame::ID_SAVE, CFrame::OnUpdateSave)
  EVT_UPDATE_UI(CFrame::ID_UNDO, CFrame::OnUpdateUndo)
  EVT_UPDATE_UI(CFrame::ID_REDO, CFrame::OnUpdateRedo)
  EVT_UPDATE_UI(CFrame::ID_TEST, CFrame::OnUpdateAlways)
  EVT_UPDATE_UI(CFrame::ID_DELETE, CFrame::OnUpdateAlways)
wxEND_EVENT_TABLE()
  // clang-format on

  CFrame::CFrame(wxWindow* pParent, uint32_t nTypeID, IFormServer* pServer, const VCM::CString& strTypeName,
                 IDesignerClient* pClient)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxPanelNameStr),
    m_pDisplayPanel(nullptr),
    m_pDisplayTree(nullptr),
    m_pFieldSource(nullptr),
    m_pServer(pServer),
    m_nTypeID(nTypeID),
    m_strTypeName(strTypeName),
    m_pTree(nullptr),
    m_pClient(pClient),
    m_pToolBar(nullptr),
    m_pSplitter(nullptr)
{
  // The order matters: Build takes the toolbar's pictures from m_pClient, so that is set in the
  // initialiser list, while SetClient needs the tree that Build makes.
  Build();
  SetClient(pClient);
}

CFrame::CFrame(wxWindow* pParent, IFieldSource* pFieldSource)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxPanelNameStr),
    m_pDisplayPanel(nullptr),
    m_pDisplayTree(nullptr),
    m_pFieldSource(pFieldSource),
    m_pServer(nullptr),
    m_nTypeID(0),
    m_pTree(nullptr),
    m_pClient(nullptr),
    m_pToolBar(nullptr),
    m_pSplitter(nullptr)
{
  Build();
}

// The canvas is built suspended; the designer records from here on.
void CFrame::Build()
{
  BuildToolBar();
  m_pSplitter =
    new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE, L"splitter");
  m_pSplitter->SetMinimumPaneSize(MIN_PANE);
  m_pTree = new CDisplayTree(m_pSplitter, this);
  m_pDisplayPanel = new CDisplayPanel(m_pSplitter, this);
  m_pSplitter->SplitVertically(m_pTree, m_pDisplayPanel, TREE_WIDTH);
  SetMinSize(wxSize(200, 200));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pToolBar, 0, wxEXPAND, 0);
  pSizer->Add(m_pSplitter, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  // Until here m_pDisplayTree is null, so the constructors of the tree and the canvas find no tree
  // through the frame. Populate and the first selection run with it set.
  m_pDisplayTree = m_pTree;
  m_pTree->Populate();
  m_pDisplayPanel->SetSelection(m_pDisplayPanel->m_pRootCtrl, true);
  m_pDisplayPanel->m_tHistory.m_nActiveState = CHistory::stateRecording;
}

// Without a client's pictures the tools keep blank ones of the same size,
// so the toolbar's layout does not depend on where the designer runs.
void CFrame::BuildToolBar()
{
  // Size and pictures are settled once, here: a client given later through SetClient changes the
  // tree's images but not the toolbar.
  const bool bBig = m_pClient != nullptr && m_pClient->HasLargeToolbars();
  const int nSize = bBig ? 24 : 16;
  m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL);
  m_pToolBar->SetToolBitmapSize(wxSize(nSize, nSize));
  for (const TTool& tTool : TOOLS)
  {
    wxBitmap tBitmap = m_pClient != nullptr ? m_pClient->GetToolBitmap(tTool.nImage, bBig) : wxBitmap();
    if (!tBitmap.IsOk())
      tBitmap = wxBitmap(nSize, nSize);
    m_pToolBar->AddTool(tTool.nId, wxEmptyString, tBitmap, tTool.pszShort, wxITEM_NORMAL);
    m_pToolBar->SetToolLongHelp(tTool.nId, tTool.pszLong);
  }
  m_pToolBar->Realize();
  m_pToolBar->SetMinSize(wxSize(-1, bBig ? 32 : 24));
}

// The canvas asks the frame for the tree while it empties its clipboard, so
// it goes while the frame is still whole; the tree's items name its
// controls, so they go first.
CFrame::~CFrame()
{
  // Cleared before the canvas goes, so that the canvas gets null when it asks for the tree. The
  // other child windows are left to wxWidgets, which deletes them with their parent, but only
  // after this body has run; that would be too late for the canvas.
  m_pDisplayTree = nullptr;
  m_pTree->DeleteAllItems();
  delete m_pDisplayPanel;
  m_pDisplayPanel = nullptr;
}

void CFrame::Initialise()
{
  // Uses the present client width, so the frame needs its real size first: at 900 pixels the sash
  // moves from TREE_WIDTH to 450.
  m_pSplitter->SetSashPosition(GetClientSize().GetWidth() / 2);
}

void CFrame::SetClient(IDesignerClient* pClient)
{
  m_pClient = pClient;
  m_pTree->SetImageList(pClient != nullptr ? pClient->GetNodeImages() : nullptr);
}

// With a server the fields are asked for each time: an administrator may
// have added one since the form was opened.
void CFrame::GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField,
                       VCM::CArray<VCM::CString>& astrNames, wxArrayInt& anIds, int& nSelected)
{
  // A given field source takes precedence and the server is then not asked.
  if (m_pFieldSource != nullptr)
  {
    m_pFieldSource->GetFields(eKind, strCurrentField, astrNames, anIds, nSelected);
    return;
  }
  VCM::CArray<VRO::TIssueField> atFields;
  // The tests run from left to right, so an unreachable server is not asked for fields. On this
  // return the caller's arrays and nSelected are unchanged.
  if (m_pServer == nullptr || !m_pServer->IsOnline() || !m_pServer->GetTypeFields(m_nTypeID, atFields))
    return;
  CFieldListSource(atFields).GetFields(eKind, strCurrentField, astrNames, anIds, nSelected);
}

bool CFrame::GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType)
{
  // The namespace is needed: the bare name would find this member again and recurse without end.
  return VWE::GetFieldTypeForCtrl(eKind, eType);
}

bool CFrame::LoadFromXrc(const VCM::CString& strXrc, bool bKeepModified)
{
  const bool bLoaded = m_pDisplayPanel->LoadFromXrc(strXrc, bKeepModified);
  Layout();
  return bLoaded;
}

bool CFrame::SetXRCText(const VCM::CString& strXrc)
{
  const bool bLoaded = LoadFromXrc(strXrc, true);
  Layout();
  Fit();
  return bLoaded;
}

VCM::CString CFrame::GetXRCText()
{
  return m_pDisplayPanel->GenerateXRC();
}

bool CFrame::IsDirty() const
{
  return m_pDisplayPanel->m_tHistory.m_bModified;
}

VCM::CString CFrame::GetPanelName() const
{
  // A type named "Bug" gives "ID_DIALOG_BUG". A frame made over a field source has an empty type
  // name and gives the bare prefix.
  return VCM::CString(L"ID_DIALOG_" + static_cast<const wxString&>(m_strTypeName).Upper());
}

int CFrame::ShowMessage(const VCM::CString& strMessage, long nStyle)
{
  // The two branches may answer in different codes, as wxMessageBox returns wxYES and not
  // wxID_YES; a caller that asks a question has to accept both.
  if (m_pClient != nullptr)
    return m_pClient->ShowMessage(this, strMessage, VCM::CString(), VCM::CString(), nStyle);
  return wxMessageBox(strMessage, wxEmptyString, nStyle, this);
}

bool CFrame::Save()
{
  try
  {
    // An exception from generating or sending the form leaves DoSave before the history is reset,
    // so the form still counts as modified. It is shown here and becomes false; exceptions of
    // other kinds pass through.
    return DoSave();
  }
  catch (const EBaseException& e)
  {
    ShowMessage(e.GetErrorMessage(), MESSAGE_STYLE);
  }
  return false;
}

// Nothing is sent to a server that cannot be reached, and a refused form
// stays modified: only what the server stored is the saved form.
bool CFrame::DoSave()
{
  if (m_pServer == nullptr || !m_pServer->IsOnline())
  {
    ShowMessage(VCM::CString(L"The form was not saved: the server is not connected."), MESSAGE_STYLE);
    return false;
  }
  const VCM::CString strXrc = m_pDisplayPanel->GenerateXRC();
  const uint8_t nStatus = m_pServer->SetXRC(m_nTypeID, strXrc);
  if (nStatus != 0)
  {
    ShowMessage(VCM::CString(wxString::Format(L"Unable to save the issue form (%s).",
                                              static_cast<const wxString&>(RefusalReason(nStatus)))),
                MESSAGE_STYLE);
    return false;
  }
  // The history restarts from the very text that was sent, so later changes are measured against
  // what the server holds. Recording is then switched on, as at the end of Build.
  m_pDisplayPanel->ResetHistory(strXrc);
  m_pDisplayPanel->m_tHistory.m_nActiveState = CHistory::stateRecording;
  return true;
}

void CFrame::OnNavigateAway()
{
  if (!IsDirty())
    return;
  // The answer and the outcome of Save are not returned, so the caller cannot tell a refused save
  // from a stored one; Save itself shows the reason.
  const int nAnswer =
    m_pClient != nullptr
      ? m_pClient->ShowMessage(this, VCM::CString(L"Do you want to save your changes?"), VCM::CString(), VCM::CString(),
                               wxYES_NO | wxICON_QUESTION)
      : wxMessageBox(L"Do you want to save your changes?", wxEmptyString, wxYES_NO | wxICON_QUESTION, this);
  // The toolkit's box answers with button identifiers.
  if (nAnswer == wxID_YES || nAnswer == wxYES)
    Save();
}

void CFrame::Test()
{
  // The text comes from the canvas, so the test shows unsaved changes too. Without a client
  // nothing opens.
  const VCM::CString strXrc = m_pDisplayPanel->GenerateXRC();
  if (m_pClient != nullptr)
    m_pClient->TestForm(*this, strXrc, GetPanelName());
}

void CFrame::OnSave(wxCommandEvent&)
{
  Save();
}

void CFrame::OnTest(wxCommandEvent&)
{
  try
  {
    Test();
  }
  catch (const EBaseException& e)
  {
    ShowMessage(e.GetErrorMessage(), MESSAGE_STYLE);
  }
}

void CFrame::OnDelete(wxCommandEvent&)
{
  try
  {
    // The root holds the whole form and cannot be deleted; with the root or nothing selected the
    // command does nothing.
    if (m_pDisplayPanel->GetSelectedCtrl() != nullptr &&
        m_pDisplayPanel->GetSelectedCtrl() != m_pDisplayPanel->m_pRootCtrl)
      m_pDisplayPanel->DeleteSelectedCtrl();
  }
  catch (const EBaseException& e)
  {
    ShowMessage(e.GetErrorMessage(), MESSAGE_STYLE);
  }
}

void CFrame::OnUndo(wxCommandEvent&)
{
  m_pDisplayPanel->m_tHistory.Undo();
}

void CFrame::OnRedo(wxCommandEvent&)
{
  m_pDisplayPanel->m_tHistory.Redo();
}

void CFrame::OnUpdateSave(wxUpdateUIEvent& event)
{
  // The same flag decides whether OnNavigateAway asks, so a form that can be saved is also one
  // that is asked about.
  event.Enable(IsDirty());
}

void CFrame::OnUpdateUndo(wxUpdateUIEvent& event)
{
  event.Enable(m_pDisplayPanel->m_tHistory.CanUndo());
}

void CFrame::OnUpdateRedo(wxUpdateUIEvent& event)
{
  event.Enable(m_pDisplayPanel->m_tHistory.CanRedo());
}

void CFrame::OnUpdateAlways(wxUpdateUIEvent& event)
{
  // Delete stays enabled even with nothing to delete, as OnDelete checks the selection itself.
  event.Enable(true);
}

} // namespace VWE
} // namespace KOLVEX
