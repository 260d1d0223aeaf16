#include "VWXAboutDlg.h"

#include "VWXApplication.h"
#include "VWXHtmlPageFilter.h"
#include "VWXResourceFile.h"
#include "VWXWindow.h"

#include <wx/html/htmlwin.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t HEADER_PAGE[] = L"about_header.htm";
const int BOX_SIZE = 300;

} // namespace

const wchar_t CAboutDlg::PSZ_RES_ID[] = L"About";
const wchar_t CAboutDlg::VERSION_TEXT[] = KOLVEX_VERSION_TEXT;
const wchar_t CAboutDlg::NOTICE_LINE[] = KOLVEX_NOTICE_LINE;

CAboutDlg::CAboutDlg(wxWindow* pParent)
  : m_pResource(std::make_unique<CResourceFile>(PSZ_RES_ID)), m_pHtmlWindow(nullptr), m_bCreated(false)
{
  if (!m_pResource->CreateDialog(this, pParent))
    return;
  m_bCreated = true;
  // The resource's button is bound here, not in a static table: its id is
  // numbered afresh each time the application starts.
  Bind(wxEVT_BUTTON, &CAboutDlg::OnCancel, this, XRCID("btnClose"));
  m_pHtmlWindow = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                                   L"htmlWindow");
  CWindow::AttachCtrl(L"htmlInfo", m_pHtmlWindow);
  CHtmlPageFilter::Register();
  m_pHtmlWindow->LoadPage(wxGetApp().GetResourceArchivePath() + HEADER_PAGE);
  m_pHtmlWindow->AppendToPage(L"<br></br><hr></hr>" + wxString::Format(L"<p>Version %s</p>", VERSION_TEXT) +
                              wxString::Format(L"<p>%s</p>", NOTICE_LINE) + L"<p></p>");
  SetSize(wxSize(BOX_SIZE, BOX_SIZE));
  // The box has no Cancel button for Escape to press; Escape presses Close.
  SetEscapeId(XRCID("btnClose"));
}

CAboutDlg::~CAboutDlg() {}

void CAboutDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
