#pragma once
// A property sheet whose pages sit in a tree book: titles on the left, the
// page on the right, with categories grouping sub-pages. The tree book
// counts categories as positions, so positions are mapped to pages by what
// the book shows there rather than by list index.

#include "VWXPropertySheetBase.h"

class wxBookCtrlEvent;
class wxTreebook;

namespace KOLVEX {
namespace VWX {

class CTreeBookPropertySheet : public CPropertySheetBase
{
public:
  CTreeBookPropertySheet(wxWindow* pParent, const wchar_t* pszTitle, const wchar_t* pszHelpLocation,
                         const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize);
  ~CTreeBookPropertySheet() override;

  // Makes the tree book while the use-tree-book flag is set.
  void CreateNotebook() override;
  // The page the tree book shows at a position: for a category the first
  // page below it; null out of range.
  CPropertySheetPageBase* GetNotebookPg(int nPos) override;
  // The tree position of the page at a list index.
  int GetNotebookPosForPg(int nIndex) override;

  // A top-level entry without a page; false without a tree book.
  bool StartCategory(const VCM::CString& strTitle);
  // A page below the last top-level entry. The page joins the list even
  // when there is no tree book or no entry yet, and the answer is then
  // false.
  bool AddSubPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect);

protected:
  void OnTreebookPageChanged(wxBookCtrlEvent& event);
  wxTreebook* GetTreebook() const;

  // A derived sheet clears it in its constructor, before its first page,
  // to be a plain one-page sheet.
  bool m_bUseTreeBook;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
