#include "VWXImageDiffCtrl.h"

#include "VWXDiffHeaderCtrl.h"
#include "VWXDiffHeaders.h"
#include "VWXImageEditorCtrl.h"

#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 5;
const int MIN_PANE = 100;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CImageDiffCtrl, wxPanel)
  EVT_SIZE(CImageDiffCtrl::OnSize)
  EVT_CLOSE(CImageDiffCtrl::OnCloseEvt)
  EVT_MENU(CImageEditorCtrl::ID_ZOOM_IN, CImageDiffCtrl::OnZoomIn)
  EVT_MENU(CImageEditorCtrl::ID_ZOOM_OUT, CImageDiffCtrl::OnZoomOut)
  EVT_UPDATE_UI(CImageEditorCtrl::ID_ZOOM_IN, CImageDiffCtrl::OnUpdateZoomIn)
  EVT_UPDATE_UI(CImageEditorCtrl::ID_ZOOM_OUT, CImageDiffCtrl::OnUpdateZoomOut)
wxEND_EVENT_TABLE()
// clang-format on

CImageDiffCtrl::CImageDiffCtrl(wxWindow* pOwner)
  : wxPanel(pOwner, wxID_ANY), m_pOwner(pOwner), m_pImageCtrl1(nullptr), m_pImageCtrl2(nullptr),
    m_pHeaderCtrl1(nullptr), m_pHeaderCtrl2(nullptr), m_pPanel1(nullptr), m_pPanel2(nullptr), m_pTopSizer(nullptr),
    m_pSizer1(nullptr), m_pSizer2(nullptr), m_pSplitter(nullptr), m_nLastWidth(0), m_nLastHeight(0),
    m_bInitialised(false)
{
  CreateControls();
  wxBoxSizer* pTopSizer = new wxBoxSizer(wxHORIZONTAL);
  pTopSizer->Add(m_pSplitter, 1, wxEXPAND, 0);
  SetSizer(pTopSizer);
  m_pTopSizer = pTopSizer;
  // Laid out by the size handler: the sash goes back to the middle first.
  SetAutoLayout(false);
}

void CImageDiffCtrl::CreateControls()
{
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_LIVE_UPDATE | wxCLIP_CHILDREN, L"splitter");
  m_pPanel1 = new wxPanel(m_pSplitter, wxID_ANY);
  m_pPanel2 = new wxPanel(m_pSplitter, wxID_ANY);
  m_pSizer1 = new wxBoxSizer(wxVERTICAL);
  m_pSizer2 = new wxBoxSizer(wxVERTICAL);
  m_pImageCtrl1 = new CImageEditorCtrl(m_pPanel1);
  m_pImageCtrl2 = new CImageEditorCtrl(m_pPanel2);
  m_pSizer1->Add(m_pImageCtrl1, 1, wxEXPAND | wxLEFT | wxBOTTOM, BORDER);
  m_pSizer2->Add(m_pImageCtrl2, 1, wxEXPAND | wxRIGHT | wxBOTTOM, BORDER);
  m_pPanel1->SetSizer(m_pSizer1);
  m_pPanel2->SetSizer(m_pSizer2);
  m_pSplitter->SplitVertically(m_pPanel1, m_pPanel2, 0);
  m_pSplitter->SetMinimumPaneSize(MIN_PANE);
}

// At the first layout, so that they carry whatever texts the control has
// been given by then.
void CImageDiffCtrl::CreateHeaders()
{
  m_pHeaderCtrl1 = new CDiffHeaderCtrl(m_pPanel1, m_strHeader1);
  m_pHeaderCtrl2 = new CDiffHeaderCtrl(m_pPanel2, m_strHeader2);
}

void CImageDiffCtrl::LayoutControls()
{
  if (m_pTopSizer == nullptr)
    return;
  if (m_pHeaderCtrl1 == nullptr)
    CreateHeaders();
  else if (m_pHeaderCtrl1->IsShown())
  {
    Layout();
    return;
  }
  m_pHeaderCtrl1->Show();
  m_pHeaderCtrl2->Show();
  m_pSizer1->Insert(0, m_pHeaderCtrl1, 0, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, BORDER);
  m_pSizer2->Insert(0, m_pHeaderCtrl2, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, BORDER);
  Layout();
}

void CImageDiffCtrl::CentreSash(bool bRedraw)
{
  m_pSplitter->SetSashPosition(GetClientSize().GetWidth() / 2, bRedraw);
}

void CImageDiffCtrl::OnSize(wxSizeEvent& event)
{
  const wxSize tSize = event.GetSize();
  if (tSize.GetWidth() == m_nLastWidth && tSize.GetHeight() == m_nLastHeight)
    return;
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  CentreSash(false);
  LayoutControls();
  // Once more now that the splitter has its new width: the splitter keeps a
  // sash inside its old width.
  CentreSash(false);
}

void CImageDiffCtrl::Initialize()
{
  CentreSash(false);
  LayoutControls();
  Layout();
  const wxSize tSize = GetSize();
  m_nLastWidth = tSize.GetWidth();
  m_nLastHeight = tSize.GetHeight();
  CentreSash(false);
  LayoutControls();
}

void CImageDiffCtrl::Populate(wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers)
{
  wxBusyCursor tBusy;
  m_strHeader1 = headers.GetHeader1();
  m_strHeader2 = headers.GetHeader2();
  if (m_pHeaderCtrl1 != nullptr)
  {
    m_pHeaderCtrl1->SetLabel(m_strHeader1);
    m_pHeaderCtrl2->SetLabel(m_strHeader2);
  }
  m_pImageCtrl1->Populate(pImage1);
  m_pImageCtrl2->Populate(pImage2);
  CentreSash(true);
  LayoutControls();
}

bool CImageDiffCtrl::Show(bool bShow)
{
  const bool bResult = wxWindow::Show(bShow);
  if (bShow && !m_bInitialised)
  {
    Initialize();
    m_bInitialised = true;
  }
  return bResult;
}

void CImageDiffCtrl::OnCloseEvt(wxCloseEvent& event)
{
  if (m_pOwner != nullptr)
    m_pOwner->Close(false);
  event.Skip();
}

void CImageDiffCtrl::OnZoomIn(wxCommandEvent& event)
{
  m_pImageCtrl1->OnZoomIn(event);
  m_pImageCtrl2->OnZoomIn(event);
}

void CImageDiffCtrl::OnZoomOut(wxCommandEvent& event)
{
  m_pImageCtrl1->OnZoomOut(event);
  m_pImageCtrl2->OnZoomOut(event);
}

// A view at its cap stops both: zooming one side alone would leave the two
// at different scales without the user asking for it.
void CImageDiffCtrl::OnUpdateZoomIn(wxUpdateUIEvent& event)
{
  if (m_pImageCtrl1 == nullptr || m_pImageCtrl2 == nullptr)
    return;
  event.Enable(m_pImageCtrl1->CanZoomIn() && m_pImageCtrl2->CanZoomIn());
}

void CImageDiffCtrl::OnUpdateZoomOut(wxUpdateUIEvent& event)
{
  if (m_pImageCtrl1 == nullptr || m_pImageCtrl2 == nullptr)
    return;
  event.Enable(m_pImageCtrl1->CanZoomOut() && m_pImageCtrl2->CanZoomOut());
}

void CImageDiffCtrl::AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons)
{
  // The view's tools are the comparison's: the same commands, sent here.
  m_pImageCtrl1->AppendToolbarTools(pToolbar, bLargeIcons);
}

} // namespace VWX
} // namespace KOLVEX
