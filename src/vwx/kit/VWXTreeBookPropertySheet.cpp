/*
 * Keeps two numberings of a property sheet's pages in step: the order of m_aPages and the
 * positions of a tree book, where categories take a position too. The tree book is made once in
 * m_pBookCtrl; StartCategory and AddSubPage then fill it in order, as a sub-page hangs below the
 * last top-level entry. The lookups in both directions go through GetTreebook and fall back to the
 * base class when it gives null.
 */
#include "VWXTreeBookPropertySheet.h"

#include "VWXPropertySheetPageBase.h"

#include <wx/treebook.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CTreeBookPropertySheet, CPropertySheetBase)
  EVT_TREEBOOK_PAGE_CHANGED(wxID_ANY, CTreeBookPropertySheet::OnTreebookPageChanged)
wxEND_EVENT_TABLE()

CTreeBookPropertySheet::CTreeBookPropertySheet(wxWindow* pParent, const wchar_t* pszTitle,
                                               const wchar_t* pszHelpLocation, const VCM::CString& strConfigName,
                                               EImageId nIcon, CDlgConfig::TSize nSize)
  : CPropertySheetBase(pParent, pszTitle, pszHelpLocation, strConfigName, nIcon, nSize), m_bUseTreeBook(true)
{
}

CTreeBookPropertySheet::~CTreeBookPropertySheet() {}

wxTreebook* CTreeBookPropertySheet::GetTreebook() const
{
  // Null both before the book is made and when m_pBookCtrl is another kind of book, so callers
  // must test it.
  return dynamic_cast<wxTreebook*>(m_pBookCtrl);
}

void CTreeBookPropertySheet::CreateNotebook()
{
  if (!m_bUseTreeBook || m_pBookCtrl != nullptr)
    return;
  m_pBookCtrl = new wxTreebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBK_DEFAULT, wxEmptyString);
}

// A category shows its first (grand)child that has a page, which is the
// entry right after it as long as the chain of first children goes on.
CPropertySheetPageBase* CTreeBookPropertySheet::GetNotebookPg(int nPos)
{
  wxTreebook* pBook = GetTreebook();
  if (pBook == nullptr)
    return CPropertySheetBase::GetNotebookPg(nPos);
  const int nCount = static_cast<int>(pBook->GetPageCount());
  if (nPos < 0 || nPos >= nCount)
    return nullptr;
  wxWindow* pShown = pBook->GetPage(nPos);
  // With category 0, category 1 below it and a page at 2, position 0 steps to 1, then to 2. An
  // empty category followed by a top-level entry stops at once, since that entry's parent is not
  // 0, and the answer is null.
  while (pShown == nullptr && nPos + 1 < nCount && pBook->GetPageParent(nPos + 1) == nPos)
    pShown = pBook->GetPage(++nPos);
  for (int i = 0; pShown != nullptr && i < m_aPages.GetCount(); ++i)
    if (m_aPages[i] == pShown)
      return m_aPages[i];
  return nullptr;
}

int CTreeBookPropertySheet::GetNotebookPosForPg(int nIndex)
{
  wxTreebook* pBook = GetTreebook();
  if (pBook == nullptr)
    return CPropertySheetBase::GetNotebookPosForPg(nIndex);
  if (nIndex < 0 || nIndex >= m_aPages.GetCount())
    return wxNOT_FOUND;
  // The book is searched for the window itself, so a page that is listed but was never put into
  // the tree gives wxNOT_FOUND.
  return pBook->FindPage(m_aPages[nIndex]);
}

bool CTreeBookPropertySheet::StartCategory(const VCM::CString& strTitle)
{
  wxTreebook* pBook = GetTreebook();
  return pBook != nullptr && pBook->AddPage(nullptr, strTitle, false);
}

bool CTreeBookPropertySheet::AddSubPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect)
{
  pPage->DoLayout();
  m_aPages.Add(pPage);
  wxTreebook* pBook = GetTreebook();
  // The tree book asserts when there is no entry to hang the page below.
  return pBook != nullptr && pBook->GetPageCount() > 0 && pBook->AddSubPage(pPage, strText, bSelect);
}

void CTreeBookPropertySheet::OnTreebookPageChanged(wxBookCtrlEvent& event)
{
  // The selection is a tree position with categories counted, the numbering GetNotebookPg takes,
  // not an index into m_aPages.
  OnPageChanged(event.GetSelection());
}

} // namespace VWX
} // namespace KOLVEX
