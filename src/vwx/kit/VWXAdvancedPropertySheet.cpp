/*
 * Keeps the pages in one list but shows the first directly in the dialog and the later ones in a
 * notebook. AddPage creates the notebook when the first page arrives, and GetPageParent tells
 * which window the next page belongs in. CreateDisplay stacks both parts from what has been added
 * by then.
 */
#include "VWXAdvancedPropertySheet.h"

#include "VWXKitHost.h"
#include "VWXPropertySheetPageBase.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 6;

} // namespace

// Either kind of notebook the frame makes reports its page changes to its
// parent as this event.
wxBEGIN_EVENT_TABLE(CAdvancedPropertySheet, CPropertySheetBase)
  EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, CAdvancedPropertySheet::OnNotebookPageChanged)
wxEND_EVENT_TABLE()

CAdvancedPropertySheet::CAdvancedPropertySheet(wxWindow* pParent, const wchar_t* pszTitle,
                                               const wchar_t* pszHelpLocation, const VCM::CString& strConfigName,
                                               EImageId nIcon, CDlgConfig::TSize nSize)
  : CPropertySheetBase(pParent, pszTitle, pszHelpLocation, strConfigName, nIcon, nSize)
{
}

CAdvancedPropertySheet::~CAdvancedPropertySheet() {}

void CAdvancedPropertySheet::CreateNotebook()
{
  if (m_pBookCtrl != nullptr)
    return;
  m_pBookCtrl = CKitHost::CreateNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, true);
}

// The answer depends on how many pages are already added, so ask for it anew before making each
// page, after the previous one went through AddPage.
wxWindow* CAdvancedPropertySheet::GetPageParent()
{
  if (m_aPages.GetCount() == 0 || m_pBookCtrl == nullptr)
    return this;
  return m_pBookCtrl;
}

bool CAdvancedPropertySheet::AddPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect)
{
  pPage->DoLayout();
  bool bResult = true;
  if (m_aPages.GetCount() > 0 && m_pBookCtrl != nullptr)
    bResult = m_pBookCtrl->AddPage(pPage, strText, bSelect);
  else
    CreateNotebook();
  m_aPages.Add(pPage);
  return bResult;
}

// With three pages in the list, positions 0 and 1 give list entries 1 and 2, and position 2 gives
// null.
CPropertySheetPageBase* CAdvancedPropertySheet::GetNotebookPg(int nPos)
{
  if (nPos < 0 || nPos >= m_aPages.GetCount() - 1)
    return nullptr;
  return m_aPages[nPos + 1];
}

// The fixed page has no tab, so index 0 maps to position 0, just as index 1 does.
int CAdvancedPropertySheet::GetNotebookPosForPg(int nIndex)
{
  return nIndex > 0 ? nIndex - 1 : 0;
}

wxSizer* CAdvancedPropertySheet::CreateDisplay()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  // Proportion 0 keeps the fixed page at its own height, while the notebook's 1 takes the
  // remaining space.
  if (m_aPages.GetCount() > 0)
    pSizer->Add(m_aPages[0], 0, wxEXPAND | wxBOTTOM, BORDER);
  if (m_pBookCtrl != nullptr)
    pSizer->Add(m_pBookCtrl, 1, wxEXPAND | wxBOTTOM, BORDER);
  return pSizer;
}

void CAdvancedPropertySheet::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
  OnPageChanged(event.GetSelection());
}

} // namespace VWX
} // namespace KOLVEX
