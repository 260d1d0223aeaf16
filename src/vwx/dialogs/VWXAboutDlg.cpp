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
  FitHeightToPage();
  // The box has no Cancel button for Escape to press; Escape presses Close.
  SetEscapeId(XRCID("btnClose"));
}

CAboutDlg::~CAboutDlg() {}

// The box keeps its width and grows to the page's height: at that width the
// page's lines wrap, and the notice line at its end was cut off. The frame
// a window manager puts round the box is known only once it is shown, and
// takes its height from the pane: the pane's size events grow the box
// again then.
void CAboutDlg::FitHeightToPage()
{
  SetSize(wxSize(BOX_SIZE, BOX_SIZE));
  Layout();
  GrowToPage();
  m_pHtmlWindow->Bind(wxEVT_SIZE, &CAboutDlg::OnPaneSize, this);
}

// After the pane's own handler has laid the page out at its new width.
void CAboutDlg::OnPaneSize(wxSizeEvent& event)
{
  event.Skip();
  CallAfter(&CAboutDlg::GrowToPage);
}

void CAboutDlg::GrowToPage()
{
  wxHtmlContainerCell* pPage = m_pHtmlWindow->GetInternalRepresentation();
  if (pPage == nullptr)
    return;
  const wxSize tClient = m_pHtmlWindow->GetClientSize();
  pPage->Layout(tClient.x);
  const int nMissing = pPage->GetHeight() - tClient.y;
  if (nMissing > 0)
    SetSize(wxSize(GetSize().x, GetSize().y + nMissing));
}

void CAboutDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
