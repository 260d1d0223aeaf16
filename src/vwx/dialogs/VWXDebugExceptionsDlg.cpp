#include "VWXDebugExceptionsDlg.h"

#include "TDBThrowExcept.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <climits>
#include <cstdlib>

namespace KOLVEX {
namespace VWX {

namespace {

const int OUTER_BORDER = 10;
const int HEADING_GAP = 20;
const int GRID_ROW_GAP = 10;
const int GRID_COLUMN_GAP = 30;
const int ROW_GAP = 10;
const int LABEL_GAP = 5;
const int PERCENT_GAP = 7;
const int LINE_GAP = 10;
const int BUTTON_GAP = 6;
const int NUMBER_FIELD_WIDTH = 30;

wxStaticText* Heading(wxWindow* pParent, const wchar_t* pszText)
{
  wxStaticText* pText = new wxStaticText(pParent, wxID_ANY, pszText);
  pText->SetFont(pText->GetFont().Bold());
  return pText;
}

wxTextCtrl* NumberField(wxWindow* pParent, VCM::CString* pValue)
{
  return new wxTextCtrl(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(NUMBER_FIELD_WIDTH, -1), 0,
                        wxTextValidator(wxFILTER_NUMERIC, pValue));
}

} // namespace

wxBEGIN_EVENT_TABLE(CDebugExceptionsDlg, CDialog)
  EVT_BUTTON(wxID_OK, CDebugExceptionsDlg::OnOk)
wxEND_EVENT_TABLE()

CDebugExceptionsDlg::CDebugExceptionsDlg(wxWindow* pParent)
  : CDialog(pParent, wxID_ANY, VCM::CString(L"Test Exceptons Setup"), wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, VCM::CString(L"dialogBox")),
    m_bOnDBRead(TDB::ThrowExceptOnDBRead()), m_bOnDBAdd(TDB::ThrowExceptOnDBAdd()),
    m_bOnDBDelete(TDB::ThrowExceptOnDBDelete()), m_bOnDBUpdate(TDB::ThrowExceptOnDBUpdate()),
    m_bOnServerDisconnected(TDB::ThrowExceptOnServerDisconnected()), m_bOnCount(TDB::ThrowExceptOnCount()),
    m_bAtRandom(!TDB::ThrowExceptOnCount()), m_strCount(wxString::Format(L"%d", TDB::ThrowExceptCount())),
    m_strRndPercent(wxString::Format(L"%d", TDB::ThrowExceptRndPercent()))
{
  BuildLayout();
}

CDebugExceptionsDlg::~CDebugExceptionsDlg() {}

void CDebugExceptionsDlg::BuildLayout()
{
  wxBoxSizer* pColumn = new wxBoxSizer(wxVERTICAL);
  pColumn->Add(Heading(this, L"When should the exceptions be thrown?"), 0, wxEXPAND | wxBOTTOM, HEADING_GAP);

  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, GRID_ROW_GAP, GRID_COLUMN_GAP);
  pGrid->Add(new wxCheckBox(this, wxID_ANY, L"Database read", wxDefaultPosition, wxDefaultSize, 0,
                            wxGenericValidator(&m_bOnDBRead)));
  pGrid->Add(new wxCheckBox(this, wxID_ANY, L"Database add", wxDefaultPosition, wxDefaultSize, 0,
                            wxGenericValidator(&m_bOnDBAdd)));
  pGrid->Add(new wxCheckBox(this, wxID_ANY, L"Database delete", wxDefaultPosition, wxDefaultSize, 0,
                            wxGenericValidator(&m_bOnDBDelete)));
  pGrid->Add(new wxCheckBox(this, wxID_ANY, L"Database update", wxDefaultPosition, wxDefaultSize, 0,
                            wxGenericValidator(&m_bOnDBUpdate)));
  pGrid->Add(new wxCheckBox(this, wxID_ANY, L"Server disconnected", wxDefaultPosition, wxDefaultSize, 0,
                            wxGenericValidator(&m_bOnServerDisconnected)));
  pColumn->Add(pGrid);

  pColumn->Add(Heading(this, L"Under what conditions should the exceptions be thrown?"), 0, wxEXPAND | wxTOP,
               HEADING_GAP);

  wxBoxSizer* pCountRow = new wxBoxSizer(wxHORIZONTAL);
  pCountRow->Add(new wxRadioButton(this, wxID_ANY, L"Throw an exception when the hit count reaches",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxGenericValidator(&m_bOnCount)),
                 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, LABEL_GAP);
  pCountRow->Add(NumberField(this, &m_strCount));
  pColumn->Add(pCountRow, 0, wxTOP, HEADING_GAP);

  wxBoxSizer* pRandomRow = new wxBoxSizer(wxHORIZONTAL);
  pRandomRow->Add(new wxRadioButton(this, wxID_ANY, L"Throw an exception at random intervals with a",
                                    wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bAtRandom)),
                  0, wxALIGN_CENTER_VERTICAL | wxRIGHT, LABEL_GAP);
  pRandomRow->Add(NumberField(this, &m_strRndPercent));
  pRandomRow->Add(new wxStaticText(this, wxID_ANY, L"% rate of success"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                  PERCENT_GAP);
  pColumn->Add(pRandomRow, 0, wxTOP, ROW_GAP);

  pColumn->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxEXPAND | wxTOP | wxBOTTOM, LINE_GAP);

  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"OK"), 0, wxRIGHT, BUTTON_GAP);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"Cancel"));
  pColumn->Add(pButtons, 0, wxALIGN_RIGHT);

  wxBoxSizer* pOuter = new wxBoxSizer(wxVERTICAL);
  pOuter->Add(pColumn, 1, wxEXPAND | wxALL, OUTER_BORDER);
  SetSizerAndFit(pOuter);
}

// A number past the range of an int is held to its end instead of wrapping
// round to some other count.
int CDebugExceptionsDlg::ParseNumber(const wxString& strText)
{
  const wxCharBuffer tBytes = strText.mb_str(wxConvLibc);
  if (tBytes.data() == nullptr || tBytes.length() == 0)
    return 0;
  const long nValue = std::strtol(tBytes.data(), nullptr, 10);
  if (nValue > INT_MAX)
    return INT_MAX;
  if (nValue < INT_MIN)
    return INT_MIN;
  return static_cast<int>(nValue);
}

void CDebugExceptionsDlg::OnOk(wxCommandEvent&)
{
  if (!TransferDataFromWindow())
    return;
  TDB::SetThrowExceptOnDBRead(m_bOnDBRead);
  TDB::SetThrowExceptOnDBAdd(m_bOnDBAdd);
  TDB::SetThrowExceptOnDBDelete(m_bOnDBDelete);
  TDB::SetThrowExceptOnDBUpdate(m_bOnDBUpdate);
  TDB::SetThrowExceptOnServerDisconnected(m_bOnServerDisconnected);
  TDB::SetThrowExceptOnCount(m_bOnCount);
  TDB::SetThrowExceptCount(ParseNumber(m_strCount));
  TDB::SetThrowExceptRndPercent(ParseNumber(m_strRndPercent));
  EndModal(wxID_OK);
}

} // namespace VWX
} // namespace KOLVEX
