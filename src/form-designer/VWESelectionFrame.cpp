#include "VWESelectionFrame.h"

#include "VWEClientServices.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"
#include "VWXXRCEditWnd.h"

#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

namespace {

const size_t XRC_PAGE = 1;

// The notebook and the toolbars are made at the size they will have: the
// toolkit complains of any laid out at none.
wxSize InitialSize(wxWindow* pParent)
{
  const wxSize tSize = pParent != nullptr ? pParent->GetClientSize() : wxSize();
  return tSize.GetWidth() > 100 && tSize.GetHeight() > 100 ? tSize : wxSize(600, 400);
}

} // namespace

CSelectionFrame::CSelectionFrame(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nTypeID,
                                 VWX::CConnectionNodeFactory* pFactory, const VCM::CString& strTypeName,
                                 IFormServer* pServer)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, InitialSize(pParent), wxTAB_TRAVERSAL | wxNO_BORDER, wxPanelNameStr),
    IWndDetail(perspective, WND_TYPE_FORM_EDITOR, false),
    m_pNotebook(nullptr),
    m_pFrame(nullptr),
    m_pXRCView(nullptr),
    m_bPopulated(false)
{
  if (pServer == nullptr)
  {
    m_pOwnServer = std::make_unique<CConnectionFormServer>(pFactory);
    pServer = m_pOwnServer.get();
  }
  CClientServices& tClient = CClientServices::Get();
  m_pNotebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, GetClientSize());
  m_pFrame = new CFrame(m_pNotebook, nTypeID, pServer, strTypeName, &tClient);
  m_pXRCView = new VWX::CXRCEditWnd(m_pNotebook, perspective, tClient.HasLargeToolbars());
  m_pXRCView->SetSaveAction([this](const VCM::CString& strXrc) { return SaveText(strXrc); });
  m_pNotebook->AddPage(m_pFrame, L"Form Editor", true);
  m_pNotebook->AddPage(m_pXRCView, L"XRC", false);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pNotebook, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CSelectionFrame::OnSelectionChanged, this);
}

CSelectionFrame::~CSelectionFrame()
{
  m_pNotebook->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CSelectionFrame::OnSelectionChanged, this);
}

void CSelectionFrame::Populate()
{
  if (m_bPopulated)
    return;
  m_bPopulated = true;
  Layout();
  m_pFrame->Initialise();
  m_pXRCView->Populate(m_pFrame->GetXRCText());
}

// Text typed in the "XRC" tab goes through the designer first, so what is
// stored is what the designer holds; the tab is then the stored text.
bool CSelectionFrame::SaveText(const VCM::CString& strXrc)
{
  if (!m_pFrame->LoadFromXrc(strXrc, true))
  {
    CClientServices::Get().ShowMessage(this, m_pFrame->m_pDisplayPanel->GetLastXrcError(), VCM::CString(),
                                       VCM::CString(), wxOK | wxICON_EXCLAMATION);
    return false;
  }
  if (!m_pFrame->Save())
    return false;
  m_pXRCView->Populate(m_pFrame->GetXRCText());
  return true;
}

bool CSelectionFrame::TakeText()
{
  if (m_pFrame->LoadFromXrc(m_pXRCView->GetXRC(), true))
    return true;
  CClientServices::Get().ShowMessage(this, m_pFrame->m_pDisplayPanel->GetLastXrcError(), VCM::CString(), VCM::CString(),
                                     wxOK | wxICON_EXCLAMATION);
  return false;
}

// Leaving the text for the designer rebuilds the designer from it; a text
// it cannot read brings the text back, so nothing typed there is lost. The
// check is made once the page has changed: the toolkit does not always
// honour a veto of a change chosen in code.
void CSelectionFrame::OnSelectionChanged(wxBookCtrlEvent& event)
{
  const int nNew = event.GetSelection();
  if (event.GetOldSelection() == static_cast<int>(XRC_PAGE) && nNew != static_cast<int>(XRC_PAGE) && !TakeText())
  {
    m_pNotebook->ChangeSelection(XRC_PAGE);
    return;
  }
  if (nNew == static_cast<int>(XRC_PAGE))
    m_pXRCView->Populate(m_pFrame->GetXRCText());
  Layout();
}

// On the "XRC" tab the text is what may be unsaved: the designer has not
// read it yet.
void CSelectionFrame::OnNavigateAway(bool bClosing)
{
  if (m_pNotebook->GetSelection() == static_cast<int>(XRC_PAGE) && m_pXRCView->IsModified())
    m_pXRCView->OnNavigateAway(bClosing);
  else
    m_pFrame->OnNavigateAway();
}

} // namespace VWE
} // namespace KOLVEX
