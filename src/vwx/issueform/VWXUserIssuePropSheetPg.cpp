/*
 * Builds one page of the issue sheet from a stored form. The constructor reads the state of an
 * existing issue, and OnCreateControls later walks the form's control records, passing each to
 * CreateCtrl. There the geometry is converted to pixels, the field and its stored value are looked
 * up, and the window is made, filled, styled and, when bound to a field, recorded in m_mapControls
 * under the field's ID. The state read at construction decides through IsModifiable which of those
 * bound controls the user may change.
 */
#include "VWXUserIssuePropSheetPg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueField.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueFormCtrlEnum.h"
#include "VROIssueStateEnum.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssuePropSheet.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

// These values are compared with the kind stored in the control record, so they must not be
// renumbered. A kind with no name here, such as 3, gets no window.
enum TKind : uint32_t
{
  KIND_LABEL = 1,
  KIND_TEXT = 2,
  KIND_CHECK = 4,
  KIND_CHOICE = 5,
  KIND_LIST = 6,
  KIND_DATE = 7
};

const wchar_t DATE_FORMAT[] = L"%Y-%m-%d";
// Keeps the single column a little narrower than its list: a list 120 pixels wide gets a column of
// 116.
const int LIST_COLUMN_MARGIN = 4;

// A form control takes only the style bits its kind understands: others,
// such as a virtual or sorted list, would keep it from being filled.
long AllowedStyle(uint32_t nKind)
{
  long nAllowed = wxBORDER_MASK | wxVSCROLL | wxHSCROLL;
  if (nKind == KIND_TEXT)
    nAllowed |= wxTE_MULTILINE | wxTE_READONLY | wxTE_PASSWORD | wxTE_PROCESS_ENTER;
  else if (nKind == KIND_LIST)
    nAllowed |= wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER;
  return nAllowed;
}

wxColour ColourOf(const VRO::TIssueFormCtrl::TColour& colour)
{
  return wxColour(colour.nRed, colour.nGreen, colour.nBlue, wxALPHA_OPAQUE);
}

// A pair is dialog units when either value has bit 15.
void ConvertPair(wxWindow* pWnd, int& nFirst, int& nSecond, bool bTenths)
{
  // The mark is a flag inside the number, so it is masked off both values before conversion;
  // otherwise it would count as 32768 units. A pair without the mark is already in pixels and
  // stays as it is, whatever bTenths says.
  const int nMark = VRO::TIssueFormCtrl::DIALOG_UNITS;
  if ((nFirst & nMark) == 0 && (nSecond & nMark) == 0)
    return;
  const wxPoint converted = pWnd->ConvertDialogToPixels(wxPoint(nFirst & ~nMark, nSecond & ~nMark));
  // Tenths are divided after the conversion to lose less to rounding. At 1.5 pixels per unit, 407
  // tenths become about 610 and then 61 pixels, while dividing first would give 40 units and 60
  // pixels.
  nFirst = bTenths ? converted.x / 10 : converted.x;
  nSecond = bTenths ? converted.y / 10 : converted.y;
}

// The whole text has to match: a date followed by a time of day parses but leaves end short of the
// text's end, so it is refused.
bool ReadDate(const wxString& strText, wxDateTime& date)
{
  wxString::const_iterator end;
  return !strText.empty() && date.ParseFormat(strText, DATE_FORMAT, &end) && end == strText.end();
}

// Changes strValue to the text of the item to select, or empties it when nothing fits, in which
// case Fill falls back to the field's default.
void FillChoice(wxChoice* pChoice, const VRO::TIssueField& field, wxString& strValue)
{
  pChoice->Append(wxString());
  bool bFound = false;
  VCM::CString strItem;
  int nPosition = 0;
  for (bool bMore = field.GetFirstEnumValue(strItem, nPosition); bMore;
       bMore = field.GetNextEnumValue(strItem, nPosition))
  {
    pChoice->Append(strItem);
    bFound = bFound || strItem == strValue;
  }
  // A stored number that names no item counts the values from 0.
  if (!strValue.empty() && !bFound)
  {
    // The blank item at position 0 shifts the values by one. With A, B and C the list holds four
    // items, so a stored 2 selects position 3, which is C, and a stored 3 fails the range test. A
    // value equal to an item's text has already matched above and is not read as a number.
    long nIndex = 0;
    const bool bIndex = VCM::CString(strValue).IsNumber(false) && strValue.ToLong(&nIndex) && nIndex >= 0 &&
                        nIndex + 1 < static_cast<long>(pChoice->GetCount());
    strValue = bIndex ? pChoice->GetString(static_cast<unsigned int>(nIndex + 1)) : wxString();
  }
}

// The value is a row number counted from 0 without the blank first row, so 0 selects row 1 and -1
// the blank row. Text that is no number, or a row outside the list, leaves the selection alone.
void SelectListRow(wxListCtrl* pList, const wxString& strValue)
{
  long nRow = 0;
  if (!strValue.ToLong(&nRow))
    return;
  ++nRow;
  if (nRow < 0 || nRow >= pList->GetItemCount())
    return;
  pList->SetItemState(nRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

} // namespace

CUserIssuePropSheetPg::CUserIssuePropSheetPg(CUserIssuePropSheet* pSheet, CReposNodeFactory* pFactory,
                                             const VRO::TIssueForm& form, const VRO::TIssue& issue, bool bReadOnly)
  : CPropertySheetPageBase(pSheet), m_pFactory(pFactory), m_tForm(form), m_tIssue(issue), m_bReadOnly(bReadOnly)
{
  TConnection connection = Connection();
  if (!connection.IsOk())
    return;
  if (m_tForm.nBackgroundSet != 0)
    SetBackgroundColour(wxColour(m_tForm.nRed, m_tForm.nGreen, m_tForm.nBlue, wxALPHA_OPAQUE));
  // A new issue has no state to read, so m_tState keeps its initial value and IsModifiable sees no
  // restriction from it.
  VRO::CIssueStateEnum* pStates = m_tIssue.nId != 0 ? connection->GetIssueStateEnum() : nullptr;
  if (pStates != nullptr)
    pStates->GetByID(m_tIssue.nStateId, m_tState);
}

CUserIssuePropSheetPg::~CUserIssuePropSheetPg() = default;

CUserIssuePropSheetPg::TConnection CUserIssuePropSheetPg::Connection() const
{
  CConnectionNodeFactory* pConnections = m_pFactory != nullptr ? m_pFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnections != nullptr ? pConnections->GetConnection() : nullptr;
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : TConnection();
}

void CUserIssuePropSheetPg::ConvertControlPositionToPixels(wxWindow* pWnd, wxPoint& point, bool bTenths)
{
  ConvertPair(pWnd, point.x, point.y, bTenths);
}

void CUserIssuePropSheetPg::ConvertControlSizeToPixels(wxWindow* pWnd, wxSize& size, bool bTenths)
{
  ConvertPair(pWnd, size.x, size.y, bTenths);
}

void CUserIssuePropSheetPg::OnCreateControls()
{
  // Old entries are dropped first so that the map does not mix earlier controls with the ones made
  // below.
  m_mapControls.RemoveAll(false);
  TConnection connection = Connection();
  VRO::CIssueFormCtrlEnum* pCtrls = connection.IsOk() ? connection->GetIssueFormCtrlEnum() : nullptr;
  if (pCtrls != nullptr)
  {
    VRO::TIssueFormCtrl ctrl;
    unsigned int nPosition = 0;
    // Controls are created in the order the server lists them, which is also the order in which
    // wxWidgets tabs through them.
    for (bool bMore = pCtrls->GetFirst(m_tForm.nID, ctrl, nPosition); bMore;
         bMore = pCtrls->GetNext(m_tForm.nID, ctrl, nPosition))
      CreateCtrl(ctrl);
  }
  // With flags of 0, the two -1 values leave the page's position unchanged.
  SetSize(-1, -1, m_tForm.nWidth, m_tForm.nHeight, 0);
  // The book sizes its pages to itself: the form's size is what the sheet
  // must leave the page at least.
  SetMinSize(wxSize(m_tForm.nWidth, m_tForm.nHeight));
}

// Once OnCreateControls has set the minimum size, the form's own size is the answer, not one
// worked out from the children. Before that the base class decides.
wxSize CUserIssuePropSheetPg::DoGetBestSize() const
{
  const wxSize tForm = GetMinSize();
  return tForm.IsFullySpecified() ? tForm : CPropertySheetPageBase::DoGetBestSize();
}

// Returns null when there is no connection or the kind is unknown; OnCreateControls ignores this
// and goes on with the next control.
wxWindow* CUserIssuePropSheetPg::CreateCtrl(const VRO::TIssueFormCtrl& ctrl)
{
  TConnection connection = Connection();
  if (!connection.IsOk())
    return nullptr;
  wxPoint point(ctrl.nX, ctrl.nY);
  wxSize size(ctrl.nWidth, ctrl.nHeight);
  ConvertControlPositionToPixels(this, point, ctrl.bTenths);
  ConvertControlSizeToPixels(this, size, ctrl.bTenths);
  VRO::TIssueField field;
  VRO::CIssueFieldEnum* pFields = ctrl.nFieldID != 0 ? connection->GetIssueFieldEnum() : nullptr;
  // The field is reset after a failed lookup so that nID 0 reliably means "no field" in the steps
  // below and in Fill.
  if (pFields == nullptr || !pFields->GetByID(ctrl.nFieldID, field))
    field = VRO::TIssueField();
  VCM::CString strValue;
  if (field.nID != 0 && m_tIssue.nId != 0)
    m_tIssue.GetFieldValue(field.nID, strValue, true);
  const long nStyle = static_cast<long>(ctrl.nWindowStyle) & AllowedStyle(ctrl.nKind);
  if (nStyle != static_cast<long>(ctrl.nWindowStyle))
    wxLogVerbose(L"Form control %u: style bits %#lx dropped", ctrl.nID,
                 static_cast<long>(ctrl.nWindowStyle) & ~AllowedStyle(ctrl.nKind));
  wxWindow* pCtrl = MakeCtrl(ctrl, point, size, nStyle);
  if (pCtrl == nullptr)
    return nullptr;
  Fill(ctrl.nKind, pCtrl, ctrl, field, strValue);
  Style(pCtrl, ctrl);
  // A control without a field stays out of the map and is not disabled, even on a read-only page.
  // For the others, read-only mode outranks what the state permits.
  if (field.nID != 0)
  {
    TCtrlData data;
    data.nKind = ctrl.nKind;
    data.pCtrl = pCtrl;
    data.strFieldName = field.strName;
    m_mapControls.SetAt(field.nID, data);
    pCtrl->Enable(!m_bReadOnly && IsModifiable(field.nID));
  }
  return pCtrl;
}

// The page is the parent of every window made here, so wxWidgets destroys them with it and the
// pointers in m_mapControls own nothing.
wxWindow* CUserIssuePropSheetPg::MakeCtrl(const VRO::TIssueFormCtrl& ctrl, const wxPoint& point, const wxSize& size,
                                          long nStyle)
{
  switch (ctrl.nKind)
  {
  case KIND_LABEL:
    return new wxStaticText(this, wxID_ANY, ctrl.strLabel, point, size, nStyle);
  case KIND_TEXT:
    return new wxTextCtrl(this, wxID_ANY, wxString(), point, size, nStyle);
  case KIND_CHECK:
    return new wxCheckBox(this, wxID_ANY, ctrl.strLabel, point, size, nStyle);
  case KIND_CHOICE:
    return new wxChoice(this, wxID_ANY, point, size, 0, nullptr, nStyle);
  case KIND_LIST:
  {
    wxListCtrl* pList = new wxListCtrl(this, wxID_ANY, point, size, nStyle);
    // In report mode rows are shown under columns, so one must exist before Fill inserts the
    // values.
    if ((nStyle & wxLC_REPORT) != 0)
      pList->InsertColumn(0, L"Values", wxLIST_FORMAT_LEFT, size.x - LIST_COLUMN_MARGIN);
    return pList;
  }
  case KIND_DATE:
  {
    // The stored value may be no date at all. On this toolkit the picker
    // is the generic one, which starts at today even when it may hold
    // none: it is emptied until a value is read.
    wxDatePickerCtrl* pDate =
      new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, point, size, nStyle | wxDP_DEFAULT | wxDP_ALLOWNONE,
                           wxDefaultValidator, L"datectrl");
    // The picker accepts an invalid date only because wxDP_ALLOWNONE is among its styles.
    pDate->SetValue(wxInvalidDateTime);
    return pDate;
  }
  default:
    return nullptr;
  }
}

// For an existing issue, text and date show the stored value even when it is empty, so a cleared
// field does not turn back into its default. Check boxes, choices and lists do use the default
// when nothing is stored. strValue is passed by value because FillChoice may rewrite it.
void CUserIssuePropSheetPg::Fill(uint32_t nKind, wxWindow* pCtrl, const VRO::TIssueFormCtrl& /*ctrl*/,
                                 const VRO::TIssueField& field, wxString strValue)
{
  const bool bIssue = m_tIssue.nId != 0;
  const bool bField = field.nID != 0;
  const wxString strDefault = field.strDefault;
  if (nKind == KIND_TEXT)
  {
    // ChangeValue, unlike SetValue, sends no text event, so filling the box does not look like
    // typing.
    if (bIssue || bField)
      static_cast<wxTextCtrl*>(pCtrl)->ChangeValue(bIssue ? strValue : strDefault);
  }
  else if (nKind == KIND_CHECK && bField)
  {
    const wxString& strShown = bIssue && !strValue.empty() ? strValue : strDefault;
    // Any text other than 0 ticks the box. With neither a value nor a default it stays as created.
    if (!strShown.empty())
      static_cast<wxCheckBox*>(pCtrl)->SetValue(strShown != L"0");
  }
  else if (nKind == KIND_CHOICE && bField)
  {
    wxChoice* pChoice = static_cast<wxChoice*>(pCtrl);
    // Has to run before strShown is chosen, since it may turn a stored number into item text or
    // empty it. The default is not translated and must be an item's text.
    FillChoice(pChoice, field, strValue);
    const wxString& strShown = bIssue && !strValue.empty() ? strValue : strDefault;
    if (!strShown.empty())
      pChoice->SetStringSelection(strShown);
  }
  else if (nKind == KIND_LIST && bField)
  {
    wxListCtrl* pList = static_cast<wxListCtrl*>(pCtrl);
    pList->InsertItem(0, wxString());
    VCM::CString strItem;
    int nPosition = 0;
    for (bool bMore = field.GetFirstEnumValue(strItem, nPosition); bMore;
         bMore = field.GetNextEnumValue(strItem, nPosition))
      pList->InsertItem(pList->GetItemCount(), strItem);
    // Here both the stored value and the default are row numbers, unlike those of a choice.
    const wxString& strShown = bIssue && !strValue.empty() ? strValue : strDefault;
    if (!strShown.empty())
      SelectListRow(pList, strShown);
  }
  else if (nKind == KIND_DATE && (bIssue || bField))
  {
    wxDateTime date;
    if (ReadDate(bIssue ? strValue : strDefault, date))
      static_cast<wxDatePickerCtrl*>(pCtrl)->SetValue(date);
  }
}

// Colours and font are applied only where the record marks them as set, so the other controls keep
// the toolkit's look.
void CUserIssuePropSheetPg::Style(wxWindow* pCtrl, const VRO::TIssueFormCtrl& ctrl) const
{
  if (ctrl.text.nSet != 0)
    pCtrl->SetForegroundColour(ColourOf(ctrl.text));
  if (ctrl.background.nSet != 0)
    pCtrl->SetBackgroundColour(ColourOf(ctrl.background));
  if (ctrl.nFontSet != 0)
  {
    wxFont font(ctrl.nPointSize, wxFONTFAMILY_DEFAULT, static_cast<wxFontStyle>(ctrl.nFontStyle),
                static_cast<wxFontWeight>(ctrl.nFontWeight), false, ctrl.strFaceName, wxFONTENCODING_DEFAULT);
    if (font.IsOk())
      pCtrl->SetFont(font);
  }
}

// Known state: only the fields it lets change are enabled.
bool CUserIssuePropSheetPg::IsModifiable(unsigned int nFieldID) const
{
  // Covers both a new issue and a state that could not be read. A known state with an empty list,
  // by contrast, disables every bound control.
  if (m_tState.nId == 0)
    return true;
  for (int i = 0; i < m_tState.anModifiableFields.GetCount(); ++i)
  {
    if (m_tState.anModifiableFields[i] == nFieldID)
      return true;
  }
  return false;
}

} // namespace VWX
} // namespace KOLVEX
