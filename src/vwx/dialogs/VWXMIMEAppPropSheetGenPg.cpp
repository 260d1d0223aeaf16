/*
 * Builds the form for one application record and links each control to a page member through a
 * validator. Values are copied from the sheet when the page is constructed, move between members
 * and controls by the wxWidgets data transfer, and are read from the members by the sheet's OnOk.
 * The browse button runs that transfer itself in both directions around a file dialog.
 */
#include "VWXMIMEAppPropSheetGenPg.h"

#include "VWXMIMEAppPropSheet.h"
#include "VWXSavePathAsker.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int ROW_GAP = 10;
const int COLUMN_GAP = 20;
const int BOTTOM_BORDER = 15;
const int BROWSE_MARGIN = 10;
const wxSize NAME_SIZE(200, 21);
const wxSize PARAMS_SIZE(150, 21);
const wxSize BROWSE_SIZE(23, 23);
// Programs here have no ".exe" and GTK's "*.*" hides names without a dot,
// so the second entry, where the dialog opens, lists every file.
const int FIND_FILTER_INDEX = 1;

// The validator keeps the pointer, so pValue must live as long as the control; the callers pass
// members of the page. An empty text passes this filter, and it is the sheet's OnOk that refuses
// an empty name or path.
wxTextCtrl* AsciiField(wxWindow* pParent, VCM::CString* pValue, const wxSize& tSize)
{
  return new wxTextCtrl(pParent, wxID_ANY, wxEmptyString, wxDefaultPosition, tSize, 0,
                        wxTextValidator(wxFILTER_ASCII, pValue));
}

// A check box labelled by its row: its own label is one blank.
wxCheckBox* RowCheckBox(wxWindow* pParent, bool* pValue)
{
  return new wxCheckBox(pParent, wxID_ANY, L" ", wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(pValue));
}

} // namespace

const wchar_t CMIMEAppPropSheetGenPg::PSZ_FIND_MESSAGE[] = L"Select an application";
// Each entry is a description and a pattern, and the dialog counts entries from 0.
// FIND_FILTER_INDEX has to follow if they are reordered.
const wchar_t CMIMEAppPropSheetGenPg::PSZ_FIND_WILDCARD[] =
  L"Execuable Files (*.exe)|*.exe|All Files (*.*)|*";

wxBEGIN_EVENT_TABLE(CMIMEAppPropSheetGenPg, CPropertySheetPageBase)
  EVT_BUTTON(wxID_FIND, CMIMEAppPropSheetGenPg::OnFind)
wxEND_EVENT_TABLE()

CMIMEAppPropSheetGenPg::CMIMEAppPropSheetGenPg(CMIMEAppPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet), m_pSheet(pSheet), m_strName(pSheet->m_app.strName),
    m_strPath(pSheet->m_app.strPath), m_strParams(pSheet->m_app.strParams), m_bDefault(pSheet->m_bDefault),
    m_bQuotes(pSheet->m_app.bNeedQuotes)
{
}

CMIMEAppPropSheetGenPg::~CMIMEAppPropSheetGenPg() = default;

// The grid has two columns and fills from left to right, so each row is added as a label followed
// by its control. Read-only mode disables the controls but keeps their validators, so the values
// still pass through unchanged.
void CMIMEAppPropSheetGenPg::OnCreateControls(wxSizer* pSizer)
{
  const bool bEditable = !m_pSheet->m_bReadOnly;
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, ROW_GAP, COLUMN_GAP);
  pGrid->AddGrowableCol(1, 1);

  wxTextCtrl* pName = AsciiField(this, &m_strName, NAME_SIZE);
  pName->Enable(bEditable);
  pGrid->Add(new wxStaticText(this, wxID_ANY, L"Name:"), 0, wxALIGN_CENTER_VERTICAL);
  pGrid->Add(pName, 0, wxEXPAND);

  // The path field and its button share one grid cell; added separately, they would shift each
  // later label and control by one column.
  wxBoxSizer* pPathRow = new wxBoxSizer(wxHORIZONTAL);
  wxTextCtrl* pPath = AsciiField(this, &m_strPath, NAME_SIZE);
  pPath->Enable(bEditable);
  wxButton* pFind = new wxButton(this, wxID_FIND, L"...", wxDefaultPosition, BROWSE_SIZE);
  pFind->Enable(bEditable);
  pPathRow->Add(pPath, 1, wxALIGN_CENTER_VERTICAL);
  pPathRow->Add(pFind, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, BROWSE_MARGIN);
  pGrid->Add(new wxStaticText(this, wxID_ANY, L"Path:"), 0, wxALIGN_CENTER_VERTICAL);
  pGrid->Add(pPathRow, 0, wxEXPAND);

  wxTextCtrl* pParams = AsciiField(this, &m_strParams, PARAMS_SIZE);
  pParams->Enable(bEditable);
  pGrid->Add(new wxStaticText(this, wxID_ANY, L"Params:"), 0, wxALIGN_CENTER_VERTICAL);
  pGrid->Add(pParams, 0, wxEXPAND);

  // Whether a read-only entry is the default is still the user's choice.
  if (!m_pSheet->m_bHideDefault)
  {
    // Label and box are left out together, which keeps the remaining pairs aligned. Without the
    // box m_bDefault keeps the value the sheet passed in, and OnOk hands the same value back.
    pGrid->Add(new wxStaticText(this, wxID_ANY, L"Default:"), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(RowCheckBox(this, &m_bDefault));
  }

  wxCheckBox* pQuotes = RowCheckBox(this, &m_bQuotes);
  pQuotes->SetToolTip(L"Paramaters are expanded with quotes around them");
  pQuotes->Enable(bEditable);
  pGrid->Add(new wxStaticText(this, wxID_ANY, L"Quotes:"), 0, wxALIGN_CENTER_VERTICAL);
  pGrid->Add(pQuotes);

  pSizer->Add(pGrid, 1, wxEXPAND | wxBOTTOM, BOTTOM_BORDER);
}

void CMIMEAppPropSheetGenPg::OnFind(wxCommandEvent& /*event*/)
{
  // Takes over what has been typed so far. Without this the transfer back at the end would
  // overwrite unsaved edits in the other fields with their old values, and the dialog would start
  // from an outdated path.
  TransferDataFromWindow();
  // The field holds the program's path: the dialog opens in its folder
  // with its name chosen.
  const wxFileName current(m_strPath);
  // For /opt/tools/view the dialog opens in /opt/tools with the name view.
  CFileAsk dialog(this, PSZ_FIND_MESSAGE, current.GetPath(), current.GetFullName(), PSZ_FIND_WILDCARD, wxFD_OPEN);
  dialog.SetFilterIndex(FIND_FILTER_INDEX);
  wxString strChosen;
  // On cancel the path member keeps the text as typed and the controls are left alone.
  if (!CSavePathAsker::Ask(dialog, strChosen))
    return;
  m_strPath = VCM::CString(strChosen);
  TransferDataToWindow();
}

} // namespace VWX
} // namespace KOLVEX
