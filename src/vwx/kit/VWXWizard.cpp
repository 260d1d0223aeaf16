/*
 * Runs a modal wizard over pages that take turns in one slot of the dialog's sizer. The
 * constructor loads the resource and looks up its controls, pages are added with AddPage, and Run
 * enters the first page before the dialog is shown. Each button handler first asks the current
 * page to let go through LeaveCurrentPage, then moves on with NavigateToPage, which fills the new
 * page, swaps it in and resets the buttons. Finish closes the dialog only when OnFinished agrees;
 * Cancel closes it without asking the page.
 */
#include "VWXWizard.h"

#include "VWXKitHost.h"
#include "VWXWizardPage.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

const wchar_t CWizard::PSZ_RES_ID[] = L"WizardBase";

namespace {

// Items 0 and 1 of the resource's top sizer are the header and its line.
const size_t PAGE_INDEX = 2;
const int PAGE_BORDER = 10;

// Null when the name is not found or belongs to a control of another type, which is why users of
// the looked-up controls test them first.
template <class TControl>
TControl* FindControl(wxWindow* pParent, const char* pszName)
{
  return dynamic_cast<TControl*>(pParent->FindWindow(wxXmlResource::GetXRCID(pszName)));
}

} // namespace

// The resource's buttons are bound when the wizard is made, not in the
// static table: their ids are numbered afresh each time the application starts.
wxBEGIN_EVENT_TABLE(CWizard, CDialog)
  EVT_BUTTON(wxID_CANCEL, CWizard::OnCancel)
  EVT_INIT_DIALOG(CWizard::OnInitDialog)
wxEND_EVENT_TABLE()

CWizard::CWizard(wxWindow* pParent, const VCM::CString& strTitle, const wchar_t* pszHelpLocation,
                 const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize)
  : m_pTitle(nullptr), m_pQuestion(nullptr), m_pBack(nullptr), m_pNext(nullptr), m_pFinish(nullptr),
    m_pCancel(nullptr), m_pTopLine(nullptr), m_pBottomLine(nullptr), m_pCurrentPage(nullptr),
    m_strHelpLocation(pszHelpLocation != nullptr ? pszHelpLocation : L""), m_tSettings(strConfigName, 0, 0),
    m_nSize(nSize), m_tResource(PSZ_RES_ID), m_bCreated(false), m_bPageMissing(false)
{
  Bind(wxEVT_BUTTON, &CWizard::OnBtnForward, this, XRCID("btnNext"));
  Bind(wxEVT_BUTTON, &CWizard::OnBtnBackward, this, XRCID("btnBack"));
  Bind(wxEVT_BUTTON, &CWizard::OnBtnFinish, this, XRCID("btnFinish"));
  Bind(wxEVT_BUTTON, &CWizard::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_BUTTON, &CWizard::OnBtnHelp, this, XRCID("btnHelp"));
  m_bCreated = m_tResource.CreateDialog(this, pParent);
  if (!m_bCreated)
    wxDialog::Create(pParent, wxID_ANY, strTitle);
  CImageFactory* pImages = CKitHost::GetImageFactory();
  if (pImages != nullptr)
    SetIcons(CKitHost::GetIconFromID(nIcon));
  // Must follow the creation of the dialog, as the controls are looked up among its children. In
  // the plain fallback dialog the lookups find nothing and the pointers stay null.
  BindControls();
  if (wxStaticBitmap* pHeader = FindControl<wxStaticBitmap>(this, "bmpHeader"))
    if (pImages != nullptr)
      pHeader->SetBitmap(pImages->GetWizardLogoBitmap());
  if (m_pTitle != nullptr)
    m_pTitle->SetFont(m_pTitle->GetFont().Bold());
  SetTitle(strTitle);
  SetFocus();
  SetEscapeId(wxXmlResource::GetXRCID("btnCancel"));
  ApplyStayOnTopRule();
}

// The resource file goes with the member that loaded it.
CWizard::~CWizard() {}

void CWizard::BindControls()
{
  m_pTitle = FindControl<wxStaticText>(this, "lblTitle");
  m_pQuestion = FindControl<wxStaticText>(this, "lblQuestion");
  m_pBack = FindControl<wxButton>(this, "btnBack");
  m_pNext = FindControl<wxButton>(this, "btnNext");
  m_pFinish = FindControl<wxButton>(this, "btnFinish");
  m_pCancel = FindControl<wxButton>(this, "btnCancel");
  m_pTopLine = FindControl<wxStaticLine>(this, "slnTop");
  m_pBottomLine = FindControl<wxStaticLine>(this, "slnBottom");
}

bool CWizard::Run(CWizardPage* pFirst)
{
  if (!m_bCreated || m_bPageMissing || pFirst == nullptr)
    return false;
  if (!NavigateToPage(pFirst, DIR_FORWARD) || m_pCurrentPage == nullptr)
    return false;
  // A lone page needs no navigation: Back and Next go, and Finish reads OK. This comes before Fit
  // so that the hidden buttons take no room.
  if (m_pCurrentPage->GetNext() == nullptr && m_pCurrentPage->GetPrev() == nullptr)
  {
    if (m_pBack != nullptr)
      m_pBack->Hide();
    if (m_pNext != nullptr)
      m_pNext->Hide();
    if (m_pFinish != nullptr)
      m_pFinish->SetLabel(L"OK");
  }
  Layout();
  Fit();
  const wxSize tFitted = GetSize();
  m_tSettings.Initialise(static_cast<wxTopLevelWindow*>(this), m_nSize);
  const wxSize tRestored = GetSize();
  // The larger of both sizes in each direction, so settings never shrink the wizard below its
  // contents: fitted 500 by 400 and 450 by 600 after Initialise give 500 by 600.
  SetSize(std::max(tFitted.x, tRestored.x), std::max(tFitted.y, tRestored.y));
  CKitHost::EnableWindowsAfterYield(false);
  const int nResult = ShowModal();
  // Reached after Cancel as well as after Finish.
  m_tSettings.Finalise(static_cast<wxTopLevelWindow*>(this));
  return nResult == wxID_OK;
}

VCM::CString CWizard::GetFarewellText()
{
  return VCM::CString(L"Press Finish to complete the wizard.");
}

bool CWizard::OnFinished()
{
  return true;
}

void CWizard::AddPage(CWizardPage* pPage)
{
  if (pPage->IsResourceMissing())
    m_bPageMissing = true;
  wxSizer* pSizer = GetSizer();
  if (pSizer == nullptr)
    return;
  // The index is capped because a sizer cannot insert past its end: with one item the page goes in
  // at 1. Later pages also go in at 2, ahead of earlier ones, which does not matter while only the
  // current page is shown.
  pSizer->Insert(std::min(PAGE_INDEX, pSizer->GetItemCount()), pPage, 1, wxEXPAND | wxALL, PAGE_BORDER);
}

bool CWizard::NavigateToPage(CWizardPage* pPage, TDirection nDirection)
{
  if (pPage != nullptr)
  {
    // The controls must exist before values are transferred into them.
    pPage->CreateControlsOnce();
    // Both checks come before anything is hidden, so a page that refuses leaves the current page,
    // its title and the buttons as they were.
    if (!pPage->TransferDataToWindow() || !pPage->OnEnter(nDirection))
      return false;
    if (m_pCurrentPage != nullptr)
      m_pCurrentPage->Hide();
    CKitHost::ProcessIdle();
    pPage->Show();
    m_pCurrentPage = pPage;
    if (m_pTitle != nullptr)
      m_pTitle->SetLabelText(pPage->GetPageTitle());
    if (m_pQuestion != nullptr)
      m_pQuestion->SetLabelText(pPage->GetQuestion());
    UpdateWizardButtons();
    Layout();
    pPage->SelectFirstCtrl();
  }
  if (wxWindow::FindFocus() == nullptr)
    SetButtonFocus();
  return true;
}

// Set to the opposite state first: the toolkit can miss a change of state
// made while the button is not yet drawn.
void CWizard::SetButtonState(wxButton* pButton, bool bEnable)
{
  if (pButton == nullptr)
    return;
  pButton->Enable(!bEnable);
  pButton->Enable(bEnable);
}

void CWizard::UpdateWizardButtons()
{
  if (m_pCurrentPage == nullptr)
    return;
  // Next and Finish are never enabled together: Finish opens up only on a page with nothing after
  // it, and the Enter key's default button follows the same choice.
  const bool bHasNext = m_pCurrentPage->HasNext();
  const bool bHasPrev = m_pCurrentPage->HasPrev();
  SetButtonState(m_pBack, bHasPrev);
  SetButtonState(m_pNext, bHasNext);
  SetButtonState(m_pFinish, !bHasNext);
  wxButton* pDefault = bHasNext ? m_pNext : m_pFinish;
  if (pDefault != nullptr)
    pDefault->SetDefault();
}

void CWizard::SetButtonFocus()
{
  // The first usable button wins. Finish can lead the list because it is disabled while a next
  // page exists, so the focus then falls to Next.
  for (wxButton* pButton : {m_pFinish, m_pNext, m_pBack})
  {
    if (pButton != nullptr && pButton->IsEnabled() && pButton->IsShown())
    {
      pButton->SetFocus();
      return;
    }
  }
}

void CWizard::GetHelp()
{
  CKitHost::LaunchHelp(m_strHelpLocation);
}

bool CWizard::LeaveCurrentPage(TDirection nDirection)
{
  // OnExit is not called when the transfer fails, so a page can rely on its values having been
  // taken over by then.
  return m_pCurrentPage->TransferDataFromWindow() && m_pCurrentPage->OnExit(nDirection);
}

void CWizard::OnBtnForward(wxCommandEvent& /*event*/)
{
  // The next page is asked for only after OnExit has run, so a page may still change what follows
  // it there. If the next page refuses entry, the current one stays although its OnExit has
  // already run.
  if (m_pCurrentPage != nullptr && LeaveCurrentPage(DIR_FORWARD))
    NavigateToPage(m_pCurrentPage->GetNext(), DIR_FORWARD);
}

void CWizard::OnBtnBackward(wxCommandEvent& /*event*/)
{
  if (m_pCurrentPage != nullptr && LeaveCurrentPage(DIR_BACKWARD))
    NavigateToPage(m_pCurrentPage->GetPrev(), DIR_BACKWARD);
}

void CWizard::OnBtnFinish(wxCommandEvent& /*event*/)
{
  if (m_pCurrentPage != nullptr && !LeaveCurrentPage(DIR_FINISH))
    return;
  NavigateToPage(nullptr, DIR_FINISH);
  // When OnFinished answers false the dialog stays open on the same page, and another press of
  // Finish runs the page's transfer and OnExit again.
  if (OnFinished())
    EndModal(wxID_OK);
}

void CWizard::OnCancel(wxCommandEvent& /*event*/)
{
  // The page's values are not transferred and its OnExit is not called, so no page can hold up a
  // cancel.
  EndModal(wxID_CANCEL);
}

void CWizard::OnBtnHelp(wxCommandEvent& /*event*/)
{
  if (m_pCurrentPage != nullptr)
    m_pCurrentPage->GetHelp();
  else
    GetHelp();
}

void CWizard::OnInitDialog(wxInitDialogEvent& /*event*/) {}

} // namespace VWX
} // namespace KOLVEX
