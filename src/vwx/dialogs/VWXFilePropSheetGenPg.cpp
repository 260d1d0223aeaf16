#include "VWXFilePropSheetGenPg.h"

#include "TDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXFilePropSheet.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int ROW_GAP = 10;
const int COLUMN_GAP = 20;
const int BOTTOM_BORDER = 15;
const int TYPE_WIDTH = 200;

} // namespace

CFilePropSheetGenPg::CFilePropSheetGenPg(CFilePropSheet* pSheet)
  : CPropertySheetPageBase(pSheet), m_pSheet(pSheet), m_pType(nullptr)
{
  switch (pSheet->GetKind())
  {
  case CFilePropSheet::kWorkspaceFile:
  case CFilePropSheet::kStreamFile: m_strType = pSheet->GetFile().strMIMEType; break;
  case CFilePropSheet::kWorkspaceSelection: m_strType = pSheet->GetSelectionType(); break;
  case CFilePropSheet::kStreamFolder: break;
  }
}

void CFilePropSheetGenPg::OnCreateControls(wxSizer* pSizer)
{
  const CFilePropSheet::TKind nKind = m_pSheet->GetKind();
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, ROW_GAP, COLUMN_GAP);
  const auto row = [this, pGrid](const wchar_t* pszLabel, const wxString& strValue) {
    pGrid->Add(new wxStaticText(this, wxID_ANY, pszLabel), 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(new wxStaticText(this, wxID_ANY, strValue), 0, wxALIGN_CENTER_VERTICAL);
  };
  row(L"Path:", nKind == CFilePropSheet::kWorkspaceSelection ? wxString(m_pSheet->GetSelectionPathText())
                                                             : wxString(m_pSheet->GetPath().GeneratePath()));
  if (nKind == CFilePropSheet::kWorkspaceFile || nKind == CFilePropSheet::kStreamFile)
  {
    wxString strRevision;
    strRevision.Printf(L"%d/%d", static_cast<int>(m_pSheet->GetFile().nRevision),
                       static_cast<int>(m_pSheet->GetFile().nHeadRevision));
    row(L"Revision:", strRevision);
  }
  if (nKind != CFilePropSheet::kStreamFolder)
  {
    pGrid->Add(new wxStaticText(this, wxID_ANY, L"File Type:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pType = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(TYPE_WIDTH, -1));
    pGrid->Add(m_pType, 0, wxALIGN_CENTER_VERTICAL);
    FillTypes();
    m_pType->SetValidator(wxGenericValidator(&m_strType));
  }
  pSizer->Add(pGrid, 0, wxBOTTOM, BOTTOM_BORDER);
}

void CFilePropSheetGenPg::FillTypes()
{
  const bool bFixed = m_pSheet->GetKind() == CFilePropSheet::kStreamFile || m_pSheet->IsReadOnly();
  VRW::TObjectRef<VRW::CWorkspace> workspace = m_pSheet->GetWorkspace();
  bool bListed = false;
  if (!bFixed && workspace.IsOk())
  {
    try
    {
      VDB::CIterator<VDB::TMIMERecord> it(workspace.GetObject()->GetDB()->GetMIMETable(), 0, nullptr);
      VDB::TMIMERecord record;
      for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
        m_pType->Append(record.Type);
      bListed = true;
    }
    catch (const TDB::EDatabaseError&)
    {
      // An unreadable table leaves the type as it is, shown alone.
      m_pType->Clear();
    }
  }
  // The current type stays choosable even when the table lacks it: a choice
  // without a selection would hand OK an empty type.
  if ((!bListed || !m_strType.empty()) && m_pType->FindString(m_strType, true) == wxNOT_FOUND)
    m_pType->Append(m_strType);
  m_pType->SetStringSelection(m_strType);
  m_pType->Enable(bListed);
}

} // namespace VWX
} // namespace KOLVEX
