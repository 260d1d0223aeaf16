/*
 * Turns one of three kinds of input into the text of a filter row. The selected radio button
 * decides which field counts: EnableDisableFields opens that field, OnOk checks it, and GetFilter
 * builds the pattern from it. Nothing is cached, so GetFilter reflects the controls as they are
 * when it is called. Controls are looked up by resource name, and one that is not found is
 * skipped.
 */
#include "VWXConsistencyFilterAddGenPg.h"

#include "VWXApplication.h"
#include "VWXConsistencyFilterAddDlg.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SEPARATOR = L'/';

// Returns false so that OnOk can warn and refuse in one statement; without an application instance
// it still refuses, but silently.
bool Refuse(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

} // namespace

CConsistencyFilterAddGenPg::CConsistencyFilterAddGenPg(CConsistencyFilterAddDlg* pSheet, bool bInclude)
  : CPropertySheetPageBase(pSheet, L"FilterAddDlg"), m_bInclude(bInclude), m_pExtension(nullptr),
    m_pFolder(nullptr), m_pExpression(nullptr)
{
  m_pExtension = wxDynamicCast(FindWindow(XRCID("btnExtension")), wxRadioButton);
  m_pFolder = wxDynamicCast(FindWindow(XRCID("btnFolder")), wxRadioButton);
  m_pExpression = wxDynamicCast(FindWindow(XRCID("btnExpression")), wxRadioButton);
  // Include or exclude changes only the labels; GetFilter builds the same text for both, so the
  // caller has to remember which kind it asked for.
  const wxString strVerb = m_bInclude ? L"Include" : L"Exclude";
  if (m_pExtension != nullptr)
    m_pExtension->SetLabel(strVerb + L" files with this extension:");
  if (m_pFolder != nullptr)
    m_pFolder->SetLabel(strVerb + L" files within this folder:");
  if (m_pExpression != nullptr)
    m_pExpression->SetLabel(strVerb + L" files matching this regular expression:");
  // Bound here rather than in a table made at start-up, as the filters
  // control does.
  for (const char* pszName : {"btnExtension", "btnFolder", "btnExpression"})
    Bind(wxEVT_RADIOBUTTON, &CConsistencyFilterAddGenPg::OnRadioBtn, this, wxXmlResource::GetXRCID(pszName));
}

wxTextCtrl* CConsistencyFilterAddGenPg::GetField(const char* pszName) const
{
  // Gives null when the name is not found or belongs to something other than a text control, so
  // callers test the result.
  return wxDynamicCast(FindWindow(wxXmlResource::GetXRCID(pszName)), wxTextCtrl);
}

bool CConsistencyFilterAddGenPg::IsChosen(const wxRadioButton* pButton)
{
  // A button that was not found counts as not selected.
  return pButton != nullptr && pButton->GetValue();
}

void CConsistencyFilterAddGenPg::OnRadioBtn(wxCommandEvent& /*event*/)
{
  EnableDisableFields();
}

void CConsistencyFilterAddGenPg::EnableDisableFields()
{
  // Selecting a radio button from code sends no event in wxWidgets, so such a caller has to call
  // this method itself to bring the fields into line.
  const std::pair<wxRadioButton*, const char*> aPairs[] = {
    {m_pExtension, "edtExtension"}, {m_pFolder, "edtFolder"}, {m_pExpression, "edtExpression"}};
  for (const auto& tPair : aPairs)
  {
    wxTextCtrl* pField = GetField(tPair.second);
    if (tPair.first != nullptr && pField != nullptr)
      pField->Enable(tPair.first->GetValue());
  }
}

bool CConsistencyFilterAddGenPg::OnOk()
{
  wxTextCtrl* pExtension = GetField("edtExtension");
  // IsWord accepts letters only, so "txt" passes while "tar.gz" is refused for its dot. An empty
  // field passes too, and GetFilter then returns an empty string.
  if (IsChosen(m_pExtension) && pExtension != nullptr && !pExtension->GetValue().IsWord())
    return Refuse(L"An extension must only contains characters (e.g. 'txt', 'doc' or 'c').");
  // The rows are split at these: "a,b" would become "**/a" (every file
  // named a) and "b/**".
  wxTextCtrl* pFolder = GetField("edtFolder");
  if (IsChosen(m_pFolder) && pFolder != nullptr && pFolder->GetValue().find_first_of(L",;") != wxString::npos)
    return Refuse(L"A folder name must not contain ',' or ';'.");
  // The text of the expression field is accepted without a check.
  return true;
}

VCM::CString CConsistencyFilterAddGenPg::GetFilter() const
{
  // An empty extension or folder adds no row: "**/*." matches nothing
  // meant and "**/**" every path.
  VCM::CString strFilter;
  wxTextCtrl* pExtension = GetField("edtExtension");
  wxTextCtrl* pFolder = GetField("edtFolder");
  wxTextCtrl* pExpression = GetField("edtExpression");
  if (IsChosen(m_pExtension) && pExtension != nullptr)
  {
    const std::wstring strText = pExtension->GetValue().ToStdWstring();
    if (!strText.empty())
      strFilter.DoFormatUnicode(L"**%c*.%s", SEPARATOR, strText.c_str());
  }
  else if (IsChosen(m_pFolder) && pFolder != nullptr)
  {
    const std::wstring strText = pFolder->GetValue().ToStdWstring();
    if (!strText.empty())
      strFilter.DoFormatUnicode(L"**%c%s%c**", SEPARATOR, strText.c_str(), SEPARATOR);
  }
  else if (IsChosen(m_pExpression) && pExpression != nullptr)
    strFilter = pExpression->GetValue();
  return strFilter;
}

} // namespace VWX
} // namespace KOLVEX
