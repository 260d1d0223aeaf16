#pragma once
// The About box of the Help menu: a page of the resource archive followed
// by the product's version and notice lines, and a Close button; 300 pixels
// wide and as high as the page needs, at least 300.

#include "VWXDialog.h"

#include <memory>

class wxHtmlWindow;

namespace KOLVEX {
namespace VWX {

class CResourceFile;

class CAboutDlg : public CDialog
{
public:
  static const wchar_t PSZ_RES_ID[];
  // The product's texts under the page.
  static const wchar_t VERSION_TEXT[];
  static const wchar_t NOTICE_LINE[];

  explicit CAboutDlg(wxWindow* pParent);
  ~CAboutDlg() override;

  // False when the dialog resource did not load: the box has no window and
  // is not to be shown.
  bool IsOk() const { return m_bCreated; }
  wxHtmlWindow* GetHtmlWindow() const { return m_pHtmlWindow; }

  void OnCancel(wxCommandEvent& event);

private:
  void FitHeightToPage();
  void OnPaneSize(wxSizeEvent& event);
  void GrowToPage();

  std::unique_ptr<CResourceFile> m_pResource;
  wxHtmlWindow* m_pHtmlWindow;
  bool m_bCreated;
};

} // namespace VWX
} // namespace KOLVEX
