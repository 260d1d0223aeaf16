#pragma once
// The base of the HTML pages a perspective shows as its home page: pages
// built from templates of the resource archive, with the hand over links
// and a check that the page's server is up before a link needs it.

#include "VCMString.h"
#include "VWXReposNodePtr.h"
#include "VWXWndDetail.h"

#include <wx/cursor.h>
#include <wx/html/htmlwin.h>

namespace KOLVEX {
namespace VWX {

class CHTMLWindow : public wxHtmlWindow, public IWndDetail
{
public:
  CHTMLWindow(wxWindow* pParent, CPerspectivePtr perspective);
  ~CHTMLWindow() override;

  // Each page decides what its links do.
  void OnLinkClicked(const wxHtmlLinkInfo& link) override = 0;
  // Builds and shows the page.
  void Populate() override = 0;
  // Brings the page up to date when a node it shows changes.
  using wxHtmlWindow::Refresh;
  void Refresh(CNodePtr node, bool bDeep) override = 0;
  void OnCellMouseHover(wxHtmlCell* pCell, wxCoord x, wxCoord y) override;
  // The repository whose server the page works with.
  virtual CReposNodePtr GetReposNode() = 0;
  wxWindow* GetWxWnd() override { return this; }

  // The template of that name in the resource archive, its lines joined
  // end to end; empty when there is none. A template therefore keeps its
  // words apart at line ends itself (the build checks it does).
  VCM::CString GetTextFromFile(const wchar_t* pszName);
  // True when the page's server is connected, or connects by itself now;
  // else tells the user and answers false.
  bool EnsureConnected();

  const wxCursor& GetLinkCursor() const { return m_tLinkCursor; }

private:
  wxCursor m_tLinkCursor;
};

} // namespace VWX
} // namespace KOLVEX
