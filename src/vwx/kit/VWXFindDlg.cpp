/*
 * Builds the dialog, turns Find Next into an event and carries the settings between the controls
 * and the stored options. The array m_strHistory with its count m_nHistoryCount is the shared
 * state: the constructor loads it, DoOK reorders it and refills the combo box from it, and DoClose
 * writes it back. Direction and case are written at each search, the history at each close.
 * DoClose does not hide the window, so its callers call Show(false) after it.
 */
#include "VWXFindDlg.h"

#include "VROOptionsConfig.h"
#include "VWXHelpDefsHelper.h"
#include "VWXKitHost.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fdrepdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The constructor reads under these two keys what DoOK writes under them; after a renaming, the
// values already stored would no longer be found.
const wchar_t DIRECTION_KEY[] = L"direction";
const wchar_t CASE_KEY[] = L"casesensitive";
const int HELP_CHAPTER = 6;
const int HELP_SECTION = 2;

} // namespace

const wchar_t CFindDlg::PSZ_CONFIG_NAME[] = L"Diff Wnd\\Find";

wxBEGIN_EVENT_TABLE(CFindDlg, CDialog)
  EVT_BUTTON(wxID_OK, CFindDlg::OnOK)
  EVT_BUTTON(wxID_CANCEL, CFindDlg::OnCancel)
  EVT_CLOSE(CFindDlg::OnClose)
  EVT_HELP(wxID_ANY, CFindDlg::OnHelp)
wxEND_EVENT_TABLE()

CFindDlg::CFindDlg(wxWindow* pParent)
  : CDialog(pParent, wxID_ANY, VCM::CString(L"Find"), wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, VCM::CString(L"dialogBox")),
    m_nHistoryCount(0), m_pTopSizer(nullptr), m_pLeftSizer(nullptr), m_pFindSizer(nullptr),
    m_pButtonSizer(nullptr), m_pFindLabel(nullptr), m_pFindCombo(nullptr), m_pDirectionRadio(nullptr),
    m_pCaseCheck(nullptr), m_pFindNextButton(nullptr), m_pCancelButton(nullptr),
    m_dlgConfig(VCM::CString(PSZ_CONFIG_NAME), 0, 0), m_bHideOnFind(false)
{
  // The find events go on to the view.
  SetExtraStyle(GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
  // Must come before CreateControls, which fills the combo box from the history.
  ReadHistory();
  CreateControls();
  // Without a stored value the direction is Down. Only 0 selects Up, so an odd value such as 7
  // still gives a valid selection.
  const long nDirection = m_dlgConfig.Read(VCM::CString(DIRECTION_KEY), 1L);
  m_pDirectionRadio->SetSelection(nDirection == 0 ? 0 : 1);
  m_pCaseCheck->SetValue(m_dlgConfig.Read(VCM::CString(CASE_KEY), 0L) == 1);
  LayOut();
  SetMinSize(wxSize(300, 200));
  SetExtraStyle(GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
  // Finalise in DoClose is the counterpart of this call.
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeShort);
}

// Stores nothing: texts searched since the last close go with the view.
CFindDlg::~CFindDlg() {}

// Appends at m_nHistoryCount, which the constructor has set to 0. A stored list longer than
// HISTORY_SIZE is cut there, so the array cannot overflow.
void CFindDlg::ReadHistory()
{
  VCM::CArray<VCM::CString> arrStored;
  VRO::COptionsConfig().GetFindHistory(arrStored);
  for (int i = 0; i < arrStored.GetCount() && m_nHistoryCount < HISTORY_SIZE; ++i)
    m_strHistory[m_nHistoryCount++] = arrStored[i];
}

void CFindDlg::CreateControls()
{
  m_pTopSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pLeftSizer = new wxBoxSizer(wxVERTICAL);
  m_pFindSizer = new wxBoxSizer(wxHORIZONTAL);
  m_pButtonSizer = new wxBoxSizer(wxVERTICAL);
  m_pFindLabel = new wxStaticText(this, wxID_ANY, L"Find what:");
  wxArrayString arrTexts;
  for (int i = 0; i < m_nHistoryCount; ++i)
    arrTexts.Add(m_strHistory[i]);
  m_pFindCombo = new wxComboBox(this, wxID_ANY, m_nHistoryCount > 0 ? wxString(m_strHistory[0]) : wxString(),
                                wxDefaultPosition, wxDefaultSize, arrTexts, wxCB_DROPDOWN);
  // The order matters: the index is what DoOK stores and what IsNext compares with 1.
  const wxString aDirections[] = {L"Up", L"Down"};
  m_pDirectionRadio = new wxRadioBox(this, wxID_ANY, L"Direction", wxDefaultPosition, wxDefaultSize,
                                     WXSIZEOF(aDirections), aDirections, 0, wxRA_SPECIFY_COLS);
  m_pCaseCheck = new wxCheckBox(this, wxID_ANY, L"Case Sensitive");
  // The two standard ids are what the event table uses to route the buttons to OnOK and OnCancel.
  m_pFindNextButton = new wxButton(this, wxID_OK, L"&Find Next");
  m_pCancelButton = new wxButton(this, wxID_CANCEL, L"&Cancel");
}

void CFindDlg::LayOut()
{
  m_pFindNextButton->SetDefault();
  m_pFindSizer->Add(m_pFindLabel, 0, wxALL, 5);
  m_pFindSizer->Add(m_pFindCombo, 1, wxALL, 5);
  m_pLeftSizer->Add(m_pFindSizer, 0, wxEXPAND | wxALL, 0);
  m_pLeftSizer->Add(m_pDirectionRadio, 1, wxEXPAND | wxALL, 5);
  m_pLeftSizer->Add(m_pCaseCheck, 1, wxEXPAND | wxALL, 5);
  m_pButtonSizer->Add(m_pFindNextButton, 0, wxALL, 5);
  m_pButtonSizer->Add(m_pCancelButton, 0, wxALL, 5);
  m_pTopSizer->Add(m_pLeftSizer, 1, wxEXPAND | wxALL, 15);
  m_pTopSizer->Add(m_pButtonSizer, 0, wxALL, 15);
  SetSizer(m_pTopSizer, true);
  m_pTopSizer->Fit(this);
}

// The options are asked at each showing. The answer about hiding stays in m_bHideOnFind until the
// next one, and DoOK goes by it.
bool CFindDlg::ShowFindDlg(const wxString& strText)
{
  Enable();
  const VRO::COptionsConfig tOptions;
  m_bHideOnFind = tOptions.HideOnFind();
  if (tOptions.FindSelected() && !strText.empty())
    m_pFindCombo->SetValue(strText);
  else
    m_pFindCombo->SetValue(m_nHistoryCount > 0 ? wxString(m_strHistory[0]) : wxString());
  m_pFindCombo->SetFocus();
  return Show();
}

VCM::CString CFindDlg::GetSrchTxt() const
{
  return VCM::CString(m_pFindCombo->GetValue());
}

bool CFindDlg::IsNext() const
{
  return m_pDirectionRadio->GetSelection() == 1;
}

bool CFindDlg::IsCaseSensitive() const
{
  return m_pCaseCheck->GetValue();
}

void CFindDlg::FireFindEvent(const VCM::CString& strText, bool bNext, bool bMatchCase)
{
  wxFindDialogEvent event(wxEVT_FIND, 0);
  event.SetEventObject(this);
  // An upward search has no flag of its own: it is the absence of wxFR_DOWN.
  event.SetFlags((bNext ? wxFR_DOWN : 0) | (bMatchCase ? wxFR_MATCHCASE : 0));
  event.SetFindString(strText);
  // The handler runs before this call returns, so in DoOK the search is over before the dialog
  // hides.
  GetEventHandler()->ProcessEvent(event);
}

// Moves a known text to the front or inserts a new one, without making a duplicate. With a, b, c
// held, putting c finds nFrom = 2, shifts b and a down one place and gives c, a, b. The argument
// must not refer to an entry of m_strHistory, since the shift would change it before the last line
// copies it.
void CFindDlg::PutFirst(const VCM::CString& strText)
{
  int nFrom = 0;
  while (nFrom < m_nHistoryCount && m_strHistory[nFrom] != strText)
    ++nFrom;
  if (nFrom == m_nHistoryCount)
  {
    // A new text: the oldest goes when the history is full.
    if (m_nHistoryCount < HISTORY_SIZE)
      ++m_nHistoryCount;
    // The last slot is either the one just added or, with 20 entries held, index 19, whose text
    // the shift overwrites.
    nFrom = m_nHistoryCount - 1;
  }
  for (int i = nFrom; i > 0; --i)
    m_strHistory[i] = m_strHistory[i - 1];
  m_strHistory[0] = strText;
}

void CFindDlg::FillCombo()
{
  m_pFindCombo->Clear();
  for (int i = 0; i < m_nHistoryCount; ++i)
    m_pFindCombo->Append(m_strHistory[i]);
  // Rebuilding the list must not lose the text in the box; after PutFirst the first entry is the
  // text being searched.
  m_pFindCombo->SetValue(m_nHistoryCount > 0 ? wxString(m_strHistory[0]) : wxString());
}

void CFindDlg::DoOK()
{
  m_dlgConfig.Write(VCM::CString(DIRECTION_KEY), static_cast<long>(m_pDirectionRadio->GetSelection()));
  m_dlgConfig.Write(VCM::CString(CASE_KEY), m_pCaseCheck->GetValue() ? 1L : 0L);
  const VCM::CString strText = GetSrchTxt();
  // An empty text kept at the front would end the stored history there.
  if (!strText.empty())
  {
    PutFirst(strText);
    FillCombo();
  }
  // Sent after the history is updated and before a possible DoClose, so the view gets the find
  // event ahead of the close event.
  FireFindEvent(GetSrchTxt(), IsNext(), IsCaseSensitive());
  if (m_bHideOnFind)
  {
    DoClose();
    Show(false);
  }
}

void CFindDlg::DoClose()
{
  m_dlgConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
  VCM::CArray<VCM::CString> arrHistory;
  // Stops at the first empty entry: a, empty, b would store a alone.
  for (int i = 0; i < m_nHistoryCount && !m_strHistory[i].empty(); ++i)
    arrHistory.Add(m_strHistory[i]);
  VRO::COptionsConfig().SetFindHistory(arrHistory);
  wxFindDialogEvent event(wxEVT_FIND_CLOSE, 0);
  GetEventHandler()->ProcessEvent(event);
}

void CFindDlg::OnOK(wxCommandEvent& /*event*/)
{
  DoOK();
}

// Cancelling does not undo anything: texts searched since the dialog was shown are still stored by
// DoClose.
void CFindDlg::OnCancel(wxCommandEvent& /*event*/)
{
  DoClose();
  Show(false);
}

// The toolkit's own close handling would press Cancel as well and close a
// second time: the title-bar close hides the dialog here, once.
void CFindDlg::OnClose(wxCloseEvent& /*event*/)
{
  DoClose();
  Show(false);
}

void CFindDlg::OnHelp(wxHelpEvent& /*event*/)
{
  CKitHost::LaunchHelp(
    CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, L"#find"));
}

} // namespace VWX
} // namespace KOLVEX
