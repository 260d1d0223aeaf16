#include "VWXUserIssueXRCPropSheet.h"

#include "VCMResourcePath.h"
#include "VWXIssueDlgFunctor.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXWindow.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/windowid.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CUserIssueXRCPropSheet::PSZ_RES_ID[] = L"XRCIssueDialog";

namespace {

const wchar_t PLACEHOLDER[] = L"fgnPanel";
const int SCROLL_STEP = 10;

} // namespace

CUserIssueXRCPropSheet::CUserIssueXRCPropSheet(wxWindow* pParent, CPerspectivePtr perspective,
                                               const wxString& strTitle, CReposNodeFactory* pFactory,
                                               unsigned int nIssueTypeID, unsigned int nUserID, unsigned int nIssueID,
                                               bool bReadOnly, unsigned int nParentIssueID,
                                               CIssueDlgFunctor* pFunctor)
  : IWndDetail(perspective, WND_TYPE_ISSUE, false), m_pPanel(nullptr), m_strTitle(strTitle), m_pFactory(pFactory),
    m_nIssueTypeID(nIssueTypeID), m_nUserID(nUserID), m_nIssueID(nIssueID), m_bReadOnly(bReadOnly),
    m_nParentIssueID(nParentIssueID), m_pFunctor(pFunctor), m_bResource(false)
{
  wxXmlResource* pResources = wxXmlResource::Get();
  m_bResource = pResources->Load(VCM::CResourcePath(PSZ_RES_ID)) && pResources->LoadPanel(this, pParent, PSZ_RES_ID);
  if (!m_bResource)
  {
    // Without its resource the window says so, and Escape still closes it.
    if (GetHandle() == nullptr)
      Create(pParent, wxID_ANY);
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, wxID_ANY, wxString::Format(L"Missing resource '%s'", PSZ_RES_ID)), 0,
                wxALL, 10);
    SetSizer(pSizer);
  }
  Hide();
  SetId(wxIdManager::ReserveId(1));
  const int nCancel = XRCID("btnCancel");
  wxAcceleratorEntry aEntries[1];
  aEntries[0].Set(wxACCEL_NORMAL, WXK_ESCAPE, nCancel);
  SetAcceleratorTable(wxAcceleratorTable(1, aEntries));
  Bind(wxEVT_BUTTON, &CUserIssueXRCPropSheet::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CUserIssueXRCPropSheet::OnCancel, this, nCancel);
  Bind(wxEVT_MENU, &CUserIssueXRCPropSheet::OnCancel, this, nCancel);
}

CUserIssueXRCPropSheet::~CUserIssueXRCPropSheet()
{
  wxIdManager::UnreserveId(GetId(), 1);
  // A window that never made its panel still owns the functor.
  if (m_pPanel == nullptr)
    delete m_pFunctor;
  // Each New made a node for this window alone; a saved issue is listed
  // under its own node, so the new one has no use once its window is gone.
  if (m_nIssueID == 0 && m_pFactory != nullptr)
    m_pFactory->ReleaseNewIssueNode(GetNode());
}

void CUserIssueXRCPropSheet::Populate()
{
  if (m_pPanel != nullptr)
    return;
  // A form taller or wider than the window scrolls within it, OK and
  // Cancel staying in view below.
  wxScrolledWindow* pScroll =
    new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL, L"fgnScroll");
  m_pPanel = new CUserIssueXRCPanel(pScroll, GetOwnerPerspective(), m_strTitle, m_pFactory, m_nIssueTypeID, m_nUserID,
                                    m_nIssueID, m_bReadOnly, m_nParentIssueID, m_pFunctor);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pPanel, 1, wxEXPAND);
  pScroll->SetSizer(pSizer);
  pScroll->SetScrollRate(SCROLL_STEP, SCROLL_STEP);
  CWindow::AttachCtrl(PLACEHOLDER, pScroll);
  Layout();
}

// A read-only window saves nothing, whatever a condition let the user
// edit; an editable one stays open after a refused save, with the entries.
void CUserIssueXRCPropSheet::OnOK(wxCommandEvent&)
{
  if (m_bReadOnly)
  {
    CloseThis();
    return;
  }
  if (m_pPanel == nullptr || m_bSaving)
    return;
  m_bSaving = true;
  const bool bSaved = m_pPanel->SaveIssue();
  m_bSaving = false;
  // Its perspective let the window go while it saved: nothing shows it.
  if (m_bDestroyAfterSave)
    Destroy();
  else if (bSaved)
    CloseThis();
}

bool CUserIssueXRCPropSheet::Destroy()
{
  if (!m_bSaving)
    return wxPanel::Destroy();
  m_bDestroyAfterSave = true;
  Hide();
  return true;
}

void CUserIssueXRCPropSheet::OnCancel(wxCommandEvent&)
{
  CloseThis();
}

void CUserIssueXRCPropSheet::CloseThis()
{
  CPerspectivePtr perspective = GetOwnerPerspective();
  if (perspective)
    perspective->CloseWindow(this);
}

} // namespace VWX
} // namespace KOLVEX
