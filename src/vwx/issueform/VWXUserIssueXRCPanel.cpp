#include "VWXUserIssueXRCPanel.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VROIssueEnum.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXIssueDlgFunctor.h"
#include "VWXReposNodeFactory.h"
#include "VWXRichTextCtrl.h"
#include "VWXSafeFormLoader.h"
#include "VWXUserIssueHistoryCtrl.h"
#include "VWXUserIssueFilesCtrl.h"
#include "VWXWindow.h"

#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/dateevt.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cwctype>

namespace KOLVEX {
namespace VWX {

const wchar_t CUserIssueXRCPanel::UNBOUND_BUTTON_NAME[] = L"A_unique_name_please";

namespace {

const wchar_t FILES_PLACEHOLDER[] = L"ID_FOREIGN_FILES";
const int FILES_WIDTH = 360;
const int FILES_HEIGHT = 120;

// The same in every locale: ASCII letters as the C locale has them (so a
// Turkish "i" stays "I"), the others by the character's own upper case.
wxString UpperCaseName(const wxString& strName)
{
  wxString strUpper;
  for (wxUniChar c : strName)
  {
    const wxUniChar::value_type n = c.GetValue();
    if (n >= L'a' && n <= L'z')
      strUpper += wxUniChar(n - L'a' + L'A');
    else if (n < 0x80)
      strUpper += c;
    else
      strUpper += wxUniChar(static_cast<wxUniChar::value_type>(std::towupper(static_cast<wint_t>(n))));
  }
  return strUpper;
}

// A control's field name: its window name after the first ':'.
std::wstring FieldNameOf(const wxString& strWindowName)
{
  const int nColon = strWindowName.Find(L':');
  return (nColon == wxNOT_FOUND ? strWindowName : strWindowName.Mid(static_cast<size_t>(nColon) + 1)).ToStdWstring();
}

} // namespace

wxBEGIN_EVENT_TABLE(CUserIssueXRCPanel, wxPanel)
  EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, CUserIssueXRCPanel::OnPageChanged)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CUserIssueXRCPanel::OnListItemSelected)
  EVT_LIST_ITEM_DESELECTED(wxID_ANY, CUserIssueXRCPanel::OnListItemSelected)
  EVT_HYPERLINK(wxID_ANY, CUserIssueXRCPanel::OnHyperlink)
  EVT_TEXT(wxID_ANY, CUserIssueXRCPanel::OnText)
  EVT_COMBOBOX(wxID_ANY, CUserIssueXRCPanel::OnComboChanged)
  EVT_DATE_CHANGED(wxID_ANY, CUserIssueXRCPanel::OnDatePickerChanged)
  EVT_CALENDAR_SEL_CHANGED(wxID_ANY, CUserIssueXRCPanel::OnCalendarChanged)
  EVT_BUTTON(wxID_ANY, CUserIssueXRCPanel::OnButton)
wxEND_EVENT_TABLE()

CUserIssueXRCPanel::CUserIssueXRCPanel(wxWindow* pParent, CPerspectivePtr perspective, const wxString& strTitle,
                                       CReposNodeFactory* pFactory, unsigned int nIssueTypeID, unsigned int nUserID,
                                       unsigned int nIssueID, bool bReadOnly, unsigned int nParentIssueID,
                                       CIssueDlgFunctor* pFunctor)
  : m_tPerspective(perspective), m_pFactory(pFactory), m_nIssueTypeID(nIssueTypeID), m_nUserID(nUserID),
    m_nIssueID(nIssueID), m_nParentIssueID(nParentIssueID), m_bReadOnly(bReadOnly), m_pFilesCtrl(nullptr),
    m_nNotebookID(0), m_strTitle(strTitle), m_bPopulating(false), m_bSelectionGuard(false), m_pFunctor(pFunctor),
    m_bFormLoaded(false), m_bQuiet(false)
{
  m_tIssue.nTypeId = nIssueTypeID;
  VRM::CConnectionProxy* pProxy = GetConnectionProxy();
  TConnection connection = pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
  VRO::CReposViewProxy* pView = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    connection.IsOk() && pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (connection.IsOk() && view.IsOk())
  {
    m_bPopulating = true;
    GetIssueInformation(connection);
    PopulateMandatoryFields(connection);
    CreateIssueForms(connection, pParent);
    // The history and the attachments are asked of the server, and the
    // wait turns the event loop: hidden meanwhile, the form still being
    // made is not laid out with controls of no size yet.
    // A form that did not load made no window to hide.
    const bool bHide = GetHandle() != nullptr && IsShown();
    if (bHide)
      Hide();
    CreateHistoryPg();
    CreateFilesPg();
    if (bHide)
      Show();
    m_bPopulating = false;
  }
  CreateEmptyPanel(pParent);
  ApplyRememberedPage();
}

CUserIssueXRCPanel::~CUserIssueXRCPanel()
{
  delete m_pFunctor;
}

VRM::CConnectionProxy* CUserIssueXRCPanel::GetConnectionProxy() const
{
  CConnectionNodeFactory* pConnections = m_pFactory != nullptr ? m_pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

void CUserIssueXRCPanel::ReportError(const VCM::CString& strText) const
{
  if (m_bQuiet)
    return;
  if (VRM::CConnectionProxy* pProxy = GetConnectionProxy())
    pProxy->DoDisplayErrorMsg(L"%ls", strText.wc_str());
}

void CUserIssueXRCPanel::ShowReadMessage(const VCM::CString& strText) const
{
  if (m_bQuiet)
    return;
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(), VCM::CString());
}

void CUserIssueXRCPanel::GetIssueInformation(TConnection connection)
{
  if (m_nIssueID == 0)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pFactory->GetReposView()->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum(m_nIssueID) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (issues.IsOk())
  {
    issues->GetByID(m_nIssueID, m_tIssue);
    issues->Release();
  }
  if (VRO::CIssueStateEnum* pStates = connection->GetIssueStateEnum())
    pStates->GetByID(m_tIssue.nStateId, m_tIssueState);
}

void CUserIssueXRCPanel::AddMandatoryFields(TConnection connection, unsigned int nActionID)
{
  VRO::TIssueAction action;
  VRO::CIssueFieldEnum* pFields = connection->GetIssueFieldEnum();
  if (pFields == nullptr || !connection->GetIssueActionEnum()->GetByID(nActionID, action))
    return;
  for (int i = 0; i < action.anMandatoryFields.GetCount(); ++i)
  {
    VRO::TIssueField field;
    if (pFields->GetByID(action.anMandatoryFields[i], field) && !m_astrMandatory.Find(field.strName))
      m_astrMandatory.Add(field.strName);
  }
}

// An existing issue marks what any action of its state needs; a new one
// what its type's creation action needs.
void CUserIssueXRCPanel::PopulateMandatoryFields(TConnection connection)
{
  if (connection->GetIssueActionEnum() == nullptr)
    return;
  if (m_nIssueID != 0)
  {
    for (int i = 0; i < m_tIssueState.anValidActions.GetCount(); ++i)
      AddMandatoryFields(connection, m_tIssueState.anValidActions[i]);
    return;
  }
  VRO::TIssueType type;
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  if (pTypes != nullptr && pTypes->GetByID(m_nIssueTypeID, type))
    AddMandatoryFields(connection, type.nCreationAction);
}

void CUserIssueXRCPanel::CreateIssueForms(TConnection connection, wxWindow* pParent)
{
  VRO::CIssueTypeEnum* pTypes = connection->GetIssueTypeEnum();
  VRO::TIssueType type;
  if (pTypes == nullptr || !pTypes->GetByID(m_nIssueTypeID, type))
  {
    ReportError(L"Unable to enumerate issue types.");
    return;
  }
  VCM::CString strForm;
  if (pTypes->GetXRC(m_nIssueTypeID, 0, 0, strForm) != 0)
    return;
  // Every opening loads the text the server gives now: nothing of an
  // earlier form is kept anywhere.
  VCM::CString strReason;
  const wxString strPanel = L"ID_DIALOG_" + UpperCaseName(type.strName);
  if (!CSafeFormLoader::LoadPanel(this, pParent, strForm, strPanel, strReason))
  {
    VCM::CString strError;
    strError.DoFormatUnicode(L"The form of the issue type '%ls' cannot be shown: %ls", type.strName.wc_str(),
                             strReason.wc_str());
    ReportError(strError);
    return;
  }
  m_bFormLoaded = true;
  CreateRichTextCtrls(this);
  BuildFieldMap();
  PopulateIssueFields(connection);
  m_propFilled = m_tIssue.propFields;
  InitConditions(connection);
}

// A form that did not load leaves the panel a window all the same, so the
// issue window still shows its buttons.
void CUserIssueXRCPanel::CreateEmptyPanel(wxWindow* pParent)
{
  if (GetHandle() == nullptr)
    Create(pParent, wxID_ANY);
}

void CUserIssueXRCPanel::CreateRichTextCtrls(wxWindow* pWindow)
{
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    wxRichTextCtrl* pPlain = dynamic_cast<wxRichTextCtrl*>(pChild);
    if (pPlain == nullptr || dynamic_cast<CRichTextCtrl*>(pChild) != nullptr)
    {
      CreateRichTextCtrls(pChild);
      continue;
    }
    wxSizer* pSizer = pPlain->GetContainingSizer();
    if (pSizer == nullptr)
    {
      ReportError(L"Failed to get sizer for rich text ctrl.");
      continue;
    }
    CRichTextCtrl* pRich = new CRichTextCtrl(pWindow, pPlain->GetId(), VCM::CString(), wxDefaultPosition,
                                             wxDefaultSize, wxRE_MULTILINE | wxWANTS_CHARS);
    pRich->SetName(pPlain->GetName());
    pSizer->Replace(pPlain, pRich, false);
    pPlain->Destroy();
    // The child list changed: walk the window again from its start.
    CreateRichTextCtrls(pWindow);
    return;
  }
}

// A new issue has no history yet: its list is shown, disabled.
void CUserIssueXRCPanel::CreateHistoryPg()
{
  if (FindWindow(L"ID_FOREIGN_HISTORY_container") == nullptr)
    return;
  CUserIssueHistoryCtrl* pHistory = new CUserIssueHistoryCtrl(this, m_tPerspective, m_pFactory, m_tIssue);
  CWindow::AttachCtrl(L"ID_FOREIGN_HISTORY", pHistory);
  if (m_tIssue.nId == 0)
    pHistory->DisableFields();
}

// The form's placeholder gets the attachments of the issue (none yet for
// a new one, whose attachments the save commits under its new ID).
void CUserIssueXRCPanel::CreateFilesPg()
{
  m_pFilesCtrl = nullptr;
  if (!m_bFormLoaded)
    return;
  // The resource loader names the placeholder's container after it.
  wxWindow* pPlaceholder = wxWindow::FindWindowByName(wxString(FILES_PLACEHOLDER) + L"_container", this);
  if (pPlaceholder == nullptr || pPlaceholder->GetParent() == nullptr)
    return;
  m_pFilesCtrl =
    new CUserIssueFilesCtrl(pPlaceholder->GetParent(), m_pFactory, m_nIssueID, m_bReadOnly, m_tIssue.strRef);
  m_pFilesCtrl->SetMinSize(wxSize(FILES_WIDTH, FILES_HEIGHT));
  CWindow::AttachCtrl(FILES_PLACEHOLDER, m_pFilesCtrl);
  if (wxWindow* pContainer = m_pFilesCtrl->GetParent())
    pContainer->SetMinSize(wxSize(FILES_WIDTH, FILES_HEIGHT));
  Layout();
}

// One walk, depth first in child order, so finding a field's controls
// costs a look-up however large the form.
void CUserIssueXRCPanel::BuildFieldMap()
{
  m_mapFieldWindows.clear();
  // Children go on the stack last first, so the first comes off first.
  std::vector<wxWindow*> aStack(GetChildren().begin(), GetChildren().end());
  std::reverse(aStack.begin(), aStack.end());
  while (!aStack.empty())
  {
    wxWindow* pWindow = aStack.back();
    aStack.pop_back();
    m_mapFieldWindows[FieldNameOf(pWindow->GetName())].push_back(pWindow);
    const size_t nEnd = aStack.size();
    aStack.insert(aStack.end(), pWindow->GetChildren().begin(), pWindow->GetChildren().end());
    std::reverse(aStack.begin() + static_cast<std::ptrdiff_t>(nEnd), aStack.end());
  }
}

void CUserIssueXRCPanel::UnbindWindow(wxWindow* pWindow)
{
  auto it = m_mapFieldWindows.find(FieldNameOf(pWindow->GetName()));
  if (it != m_mapFieldWindows.end())
    it->second.erase(std::remove(it->second.begin(), it->second.end(), pWindow), it->second.end());
  pWindow->SetName(UNBOUND_BUTTON_NAME);
}

void CUserIssueXRCPanel::GetWindowsForField(wxWindow* pParent, const VCM::CString& strFieldName,
                                            VCM::CArray<wxWindow*>& aWindows)
{
  auto it = m_mapFieldWindows.find(strFieldName.ToStdWstring());
  if (it == m_mapFieldWindows.end())
    return;
  for (wxWindow* pWindow : it->second)
  {
    if (pParent == this)
    {
      aWindows.Add(pWindow);
      continue;
    }
    for (wxWindow* pUp = pWindow->GetParent(); pUp != nullptr; pUp = pUp->GetParent())
      if (pUp == pParent)
      {
        aWindows.Add(pWindow);
        break;
      }
  }
}

wxWindow* CUserIssueXRCPanel::GetPrevChild(wxWindow* pWindow)
{
  wxWindow* pParent = pWindow != nullptr ? pWindow->GetParent() : nullptr;
  if (pParent == nullptr)
    return nullptr;
  wxWindow* pPrevious = nullptr;
  for (wxWindow* pChild : pParent->GetChildren())
  {
    if (pChild == pWindow)
      return pPrevious;
    pPrevious = pChild;
  }
  return nullptr;
}

void CUserIssueXRCPanel::UpdateControlLabel(wxWindow* pCtrl)
{
  wxStaticText* pLabel = dynamic_cast<wxStaticText*>(GetPrevChild(pCtrl));
  if (pLabel == nullptr)
    return;
  bool bEmpty = false;
  if (wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(pCtrl))
    bEmpty = pText->GetValue().empty();
  else if (wxComboBox* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
    bEmpty = pCombo->GetValue().empty();
  else if (wxListCtrl* pList = dynamic_cast<wxListCtrl*>(pCtrl))
    bEmpty = pList->GetSelectedItemCount() == 0;
  pLabel->SetForegroundColour(bEmpty ? wxColour(255, 0, 0) : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  Refresh();
}

void CUserIssueXRCPanel::SelectNotebookPage(int nNotebookID)
{
  wxNotebook* pNotebook = dynamic_cast<wxNotebook*>(FindWindow(nNotebookID));
  wxWindow* pPage = pNotebook != nullptr ? pNotebook->GetCurrentPage() : nullptr;
  if (pPage == nullptr)
    return;
  for (wxWindow* pChild : pPage->GetChildren())
  {
    if (!pChild->IsEnabled())
      continue;
    wxRadioButton* pRadio = dynamic_cast<wxRadioButton*>(pChild);
    if (dynamic_cast<wxTextCtrl*>(pChild) != nullptr || dynamic_cast<wxCheckBox*>(pChild) != nullptr ||
        dynamic_cast<wxChoice*>(pChild) != nullptr || dynamic_cast<wxComboBox*>(pChild) != nullptr ||
        (pRadio != nullptr && pRadio->GetValue()))
    {
      pChild->SetFocus();
      return;
    }
  }
}

// The toolkit does not tell of the first page when a notebook is built, so
// the form's notebook is the first one of the form when none reported.
void CUserIssueXRCPanel::ApplyRememberedPage()
{
  if (m_nNotebookID == 0)
  {
    std::vector<wxWindow*> aStack(GetChildren().begin(), GetChildren().end());
    while (!aStack.empty() && m_nNotebookID == 0)
    {
      wxWindow* pWindow = aStack.front();
      aStack.erase(aStack.begin());
      if (dynamic_cast<wxNotebook*>(pWindow) != nullptr)
        m_nNotebookID = pWindow->GetId();
      aStack.insert(aStack.end(), pWindow->GetChildren().begin(), pWindow->GetChildren().end());
    }
  }
  wxNotebook* pNotebook = m_nNotebookID != 0 ? dynamic_cast<wxNotebook*>(FindWindow(m_nNotebookID)) : nullptr;
  if (pNotebook == nullptr)
    return;
  const int nPage = m_pFactory != nullptr ? m_pFactory->GetIssueXRCInitPage(m_nIssueTypeID) : 0;
  if (nPage > 0 && static_cast<size_t>(nPage) < pNotebook->GetPageCount())
    pNotebook->ChangeSelection(static_cast<size_t>(nPage));
  // The window is still hidden here: the focus goes once it shows.
  CallAfter(&CUserIssueXRCPanel::SelectNotebookPage, m_nNotebookID);
}

bool CUserIssueXRCPanel::IsListLocked(int nWindowID) const
{
  bool bLocked = false;
  return m_mapLockedLists.GetAt(nWindowID, bLocked) && bLocked;
}

void CUserIssueXRCPanel::OnPageChanged(wxBookCtrlEvent& event)
{
  if (m_nNotebookID == 0)
    m_nNotebookID = event.GetId();
  if (m_bPopulating)
    return;
  SelectNotebookPage(m_nNotebookID);
  if (m_pFactory != nullptr && event.GetSelection() >= 0)
    m_pFactory->SetIssueXRCInitPage(m_nIssueTypeID, event.GetSelection());
}

// A locked list scrolls but keeps its selection: the change is undone;
// any other list's change counts as an edit.
void CUserIssueXRCPanel::OnListItemSelected(wxListEvent& event)
{
  if (m_bSelectionGuard)
    return;
  wxListCtrl* pList = dynamic_cast<wxListCtrl*>(FindWindow(event.GetId()));
  if (pList == nullptr || m_bPopulating)
    return;
  if (!IsListLocked(event.GetId()))
  {
    ApplyConditions();
    UpdateMandatoryLabels(event.GetId());
    return;
  }
  m_bSelectionGuard = true;
  const bool bSelected = event.GetEventType() == wxEVT_LIST_ITEM_SELECTED;
  pList->SetItemState(event.GetIndex(), bSelected ? 0 : wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_bSelectionGuard = false;
}

// Any user may have typed the address: only web and mail links open.
void CUserIssueXRCPanel::OnHyperlink(wxHyperlinkEvent& event)
{
  const wxString strURL = event.GetURL();
  const wxString strLower = strURL.Lower();
  if (strLower.StartsWith(L"http://") || strLower.StartsWith(L"https://") || strLower.StartsWith(L"mailto:"))
  {
    CApplication* pApp = CApplication::GetInstance();
    if (CFrame* pFrame = pApp != nullptr ? pApp->GetFrame() : nullptr)
      pFrame->OpenWebPage(strURL);
    return;
  }
  if (VRM::CConnectionProxy* pProxy = GetConnectionProxy())
    pProxy->DoDisplayWarningMsg(L"The link '%ls' was not opened: only web and mail links are opened.",
                                strURL.wc_str());
}

} // namespace VWX
} // namespace KOLVEX
