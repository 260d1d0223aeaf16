/*
 * Runs a modal dialog over a list of pages that are accepted or refused together. Pages are laid
 * out and listed by AddPage, the display is built on the first RunPropertySheet, and DoOk asks the
 * pages in turn before it ends the modal loop. List indices and book positions are separate
 * numberings: GetNotebookPosForPg and GetNotebookPg translate between them, and a sheet whose book
 * is arranged differently must override both consistently. The navigation and "New on OK" flags
 * have to be set before the first run, because the button row is built once.
 */
#include "VWXPropertySheetBase.h"

#include "KVXBaseException.h"
#include "VWXKitHost.h"
#include "VWXPropertySheetPageBase.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int BORDER = 6;
const wchar_t KEY_REOPEN[] = L"Reopen";

// Lets callers pass null for the title or help location, which then count as empty.
const wchar_t* OrEmpty(const wchar_t* psz)
{
  return psz != nullptr ? psz : L"";
}

} // namespace

wxBEGIN_EVENT_TABLE(CPropertySheetBase, CDialog)
  EVT_BUTTON(wxID_OK, CPropertySheetBase::OnOkEvt)
  EVT_BUTTON(wxID_CANCEL, CPropertySheetBase::OnCancel)
  EVT_BUTTON(wxID_HELP, CPropertySheetBase::OnHelp)
  EVT_BUTTON(wxID_BACKWARD, CPropertySheetBase::OnNavigate)
  EVT_BUTTON(wxID_FORWARD, CPropertySheetBase::OnNavigate)
  EVT_INIT_DIALOG(CPropertySheetBase::OnInitDialog)
wxEND_EVENT_TABLE()

CPropertySheetBase::CPropertySheetBase(wxWindow* pParent, const wchar_t* pszTitle, const wchar_t* pszHelpLocation,
                                       const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize)
  : CDialog(pParent, wxID_ANY, VCM::CString(), wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, VCM::CString(L"dialogBox")),
    m_aPages(0), m_pBookCtrl(nullptr), m_bDisplayBuilt(false), m_nSize(nSize),
    m_strHelpLocation(OrEmpty(pszHelpLocation)), m_tSettings(strConfigName, 0, 0), m_bNavButtons(false),
    m_bNewOnOk(false), m_bInitialSelectionDone(false)
{
  SetTitle(OrEmpty(pszTitle));
  SetIcon(nIcon);
}

CPropertySheetBase::~CPropertySheetBase() {}

void CPropertySheetBase::SetIcon(EImageId nIcon)
{
  // Without a main window the dialog keeps the icon it has.
  if (CKitHost::GetMainWindow() != nullptr)
    SetIcons(CKitHost::GetIconFromID(nIcon));
}

bool CPropertySheetBase::AddPage(CPropertySheetPageBase* pPage, const wxString& strText, bool bSelect)
{
  if (m_aPages.GetCount() == 0)
    CreateNotebook();
  pPage->DoLayout();
  // Listed before the book takes it, so that a page change raised from inside the book's AddPage
  // can already find the page.
  m_aPages.Add(pPage);
  if (m_pBookCtrl != nullptr)
    return m_pBookCtrl->AddPage(pPage, strText, bSelect);
  return true;
}

bool CPropertySheetBase::RemovePage(int nIndex)
{
  if (nIndex < 0 || nIndex >= m_aPages.GetCount())
    return false;
  if (m_pBookCtrl != nullptr)
  {
    const int nPos = GetNotebookPosForPg(nIndex);
    if (!IsBookPageOf(nPos, nIndex) || !m_pBookCtrl->RemovePage(nPos))
      return false;
  }
  // Done last, so a refusal above leaves the list untouched. Later pages move down one index:
  // after removing index 1 of three, the former index 2 is index 1.
  m_aPages.RemoveAt(nIndex, 1);
  return true;
}

// A page outside the book (the fixed page above a notebook, say) is mapped
// to a position that shows another page, which must not go in its place.
bool CPropertySheetBase::IsBookPageOf(int nPos, int nIndex) const
{
  return nPos >= 0 && static_cast<size_t>(nPos) < m_pBookCtrl->GetPageCount() &&
         m_pBookCtrl->GetPage(nPos) == m_aPages[nIndex];
}

wxWindow* CPropertySheetBase::GetPageParent()
{
  // Runs for each page constructed on this parent, and AddPage calls it again for the first page,
  // so an override must keep a book that already exists rather than make another.
  CreateNotebook();
  if (m_pBookCtrl != nullptr)
    return m_pBookCtrl;
  return this;
}

bool CPropertySheetBase::HasMissingPage() const
{
  for (int i = 0; i < m_aPages.GetCount(); ++i)
    if (m_aPages[i]->IsResourceMissing())
      return true;
  return false;
}

int CPropertySheetBase::RunPropertySheet()
{
  if (HasMissingPage())
    return wxID_CANCEL;
  if (!m_bDisplayBuilt)
    BuildDisplay();
  if (m_bNavButtons)
    EnableNavButtons();
  CKitHost::EnableWindowsAfterYield(false);
  // Cleared before Show, because showing the dialog triggers OnInitDialog, which sets it. Cleared
  // any later, the first page's hooks would run again when ShowModal shows the dialog.
  m_bInitialSelectionDone = false;
  Show();
  // An empty book has no selection to repeat.
  if (m_pBookCtrl != nullptr && m_pBookCtrl->GetSelection() != wxNOT_FOUND)
    m_pBookCtrl->SetSelection(m_pBookCtrl->GetSelection());
  const int nResult = CDialog::ShowModal();
  // Reached after OK and Cancel alike, since both only end the modal loop and leave the window in
  // existence.
  m_tSettings.Finalise(static_cast<wxTopLevelWindow*>(this));
  return nResult;
}

void CPropertySheetBase::BuildDisplay()
{
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  wxBoxSizer* pContent = new wxBoxSizer(wxVERTICAL);
  // Created before the display but placed below it: the sizer order decides the position, the
  // creation order the default tab order.
  wxSizer* pRow = BuildButtonRow();
  pContent->Add(CreateDisplay(), 1, wxEXPAND, 0);
  pContent->Add(pRow, 0, wxEXPAND, 0);
  pTop->Add(pContent, 1, wxEXPAND | wxALL, BORDER);
  SetSizer(pTop);
  Layout();
  Fit();
  // Comes after Fit, so that Fit cannot undo a size set here.
  m_tSettings.Initialise(static_cast<wxTopLevelWindow*>(this), m_nSize);
  m_bDisplayBuilt = true;
}

wxSizer* CPropertySheetBase::BuildButtonRow()
{
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  if (m_bNavButtons)
  {
    pRow->Add(new wxButton(this, wxID_BACKWARD, L"<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxEXPAND | wxRIGHT, BORDER);
    pRow->Add(new wxButton(this, wxID_FORWARD, L">", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxEXPAND | wxLEFT, BORDER);
  }
  wxButton* pOk = new wxButton(this, wxID_OK, L"OK");
  wxButton* pCancel = new wxButton(this, wxID_CANCEL, L"Cancel");
  wxButton* pHelp = new wxButton(this, wxID_HELP, L"Help");
  if (m_bNewOnOk)
  {
    wxCheckBox* pNewOnOk = new wxCheckBox(this, ID_NEW_ON_OK, L"New on OK");
    bool bReopen = false;
    // The box starts with the state last stored by Reopen or OnCancel, and unticked when nothing
    // is stored.
    m_tSettings.Read(KEY_REOPEN, &bReopen, false);
    pNewOnOk->SetValue(bReopen);
    pRow->Add(pNewOnOk, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, BORDER);
  }
  // The stretch pushes OK, Cancel and Help to the right edge, away from the navigation buttons and
  // the box.
  pRow->AddStretchSpacer(1);
  pRow->Add(pOk, 0, wxEXPAND | wxRIGHT, BORDER);
  pRow->Add(pCancel, 0, wxEXPAND | wxRIGHT, BORDER);
  pRow->Add(pHelp, 0, wxEXPAND, 0);
  pOk->SetDefault();
  return pRow;
}

// Without a book only the first page is placed; a sheet with no pages gets an empty area.
wxSizer* CPropertySheetBase::CreateDisplay()
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  wxWindow* pArea = m_pBookCtrl;
  if (pArea == nullptr && m_aPages.GetCount() > 0)
    pArea = m_aPages[0];
  if (pArea != nullptr)
    pSizer->Add(pArea, 1, wxEXPAND | wxBOTTOM, BORDER);
  return pSizer;
}

// The second pass over the pages: DoOk calls this only after each page's OnOk has agreed, so no
// page's DoOk runs while another page still refuses. An override that does not call this one
// leaves out the pages' DoOk.
bool CPropertySheetBase::OnOk()
{
  for (int i = 0; i < m_aPages.GetCount(); ++i)
    m_aPages[i]->DoOk();
  return true;
}

VCM::CString CPropertySheetBase::GetHelpLocation()
{
  const int nPos = m_pBookCtrl != nullptr ? m_pBookCtrl->GetSelection() : 0;
  VCM::CString strLocation;
  // A position of wxNOT_FOUND, as in an empty book, gives no page here, and the sheet's own
  // location is returned.
  CPropertySheetPageBase* pPage = GetNotebookPg(nPos);
  if (pPage != nullptr && pPage->GetHelpLocation(strLocation))
    return strLocation;
  return m_strHelpLocation;
}

bool CPropertySheetBase::CanNavBackward()
{
  return false;
}

bool CPropertySheetBase::CanNavForward()
{
  return false;
}

void CPropertySheetBase::OnNavBackward() {}

void CPropertySheetBase::OnNavForward() {}

void CPropertySheetBase::CreateNotebook() {}

// Without a book, position 0 yields the page only if it is the sole one; with two pages the answer
// is null. With a book, position and list index are equal, and positions outside the list give
// null.
CPropertySheetPageBase* CPropertySheetBase::GetNotebookPg(int nPos)
{
  if (m_pBookCtrl == nullptr)
    return nPos == 0 && m_aPages.GetCount() == 1 ? m_aPages[0] : nullptr;
  if (nPos < 0 || nPos >= m_aPages.GetCount())
    return nullptr;
  return m_aPages[nPos];
}

// An override may return wxNOT_FOUND for a page the book does not hold; SelectBookPosOf and
// RemovePage both check for it.
int CPropertySheetBase::GetNotebookPosForPg(int nIndex)
{
  return nIndex;
}

void CPropertySheetBase::EnableNavButtons()
{
  wxWindow* pBack = FindWindow(wxID_BACKWARD);
  wxWindow* pForward = FindWindow(wxID_FORWARD);
  if (pBack == nullptr || pForward == nullptr)
    return;
  pBack->Enable(CanNavBackward());
  pForward->Enable(CanNavForward());
}

bool CPropertySheetBase::SetSelectedPage(CPropertySheetPageBase* pPage)
{
  if (pPage == nullptr)
    return false;
  const int nIndex = m_aPages.FindIdx(pPage);
  if (nIndex < 0)
    return false;
  // Without a book the sheet shows its first page only.
  if (m_pBookCtrl == nullptr)
    return nIndex == 0;
  return SelectBookPosOf(nIndex);
}

// A page the book did not take (a sub-page before any top-level page, say)
// has no position to select.
bool CPropertySheetBase::SelectBookPosOf(int nIndex)
{
  const int nPos = GetNotebookPosForPg(nIndex);
  if (nPos == wxNOT_FOUND)
    return false;
  m_pBookCtrl->SetSelection(nPos);
  return true;
}

bool CPropertySheetBase::Reopen()
{
  bool bReopen = false;
  try
  {
    if (wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(FindWindow(ID_NEW_ON_OK)))
      bReopen = pBox->GetValue();
  }
  catch (const EBaseException&)
  {
    bReopen = false;
  }
  // Written even when there is no box, in which case the stored value becomes false.
  m_tSettings.Write(KEY_REOPEN, bReopen);
  return bReopen;
}

// A book may report the selection of its first page while the sheet is
// being built: that is no selection the user sees, and the first page's
// hooks come with the dialog's start.
void CPropertySheetBase::OnPageChanged(int nPos)
{
  if (!IsShown())
    return;
  CPropertySheetPageBase* pPage = GetNotebookPg(nPos);
  if (pPage == nullptr)
    return;
  // Read before OnSelectPage, which marks the page as selected; asked afterwards, the initial hook
  // would never run.
  const bool bSelectedBefore = pPage->HasBeenSelected();
  pPage->OnSelectPage();
  if (!bSelectedBefore)
    pPage->OnInitialPageSelection();
}

// Suppose the second of three pages refuses: the first has already run its OnOk, the third is not
// asked, and no page's DoOk has run.
bool CPropertySheetBase::DoOk()
{
  for (int i = 0; i < m_aPages.GetCount(); ++i)
  {
    CPropertySheetPageBase* pPage = m_aPages[i];
    // The values leave the controls first, so that OnOk judges what the user has just entered. A
    // failed transfer skips OnOk.
    if (!pPage->TransferDataFromWindow() || !pPage->OnOk())
    {
      if (m_pBookCtrl != nullptr)
        SelectBookPosOf(i);
      return false;
    }
  }
  // A refusal by the sheet itself selects no page; the current one stays in view.
  if (!OnOk())
    return false;
  EndModal(wxID_OK);
  return true;
}

void CPropertySheetBase::OnOkEvt(wxCommandEvent& /*event*/)
{
  DoOk();
}

void CPropertySheetBase::OnCancel(wxCommandEvent& /*event*/)
{
  // Cancelling clears the stored tick, so the next sheet of this configuration starts without it.
  // The pages are not asked or told.
  if (FindWindow(ID_NEW_ON_OK) != nullptr)
    m_tSettings.Write(KEY_REOPEN, false);
  EndModal(wxID_CANCEL);
}

void CPropertySheetBase::OnHelp(wxCommandEvent& /*event*/)
{
  CKitHost::LaunchHelp(GetHelpLocation());
}

void CPropertySheetBase::OnNavigate(wxCommandEvent& event)
{
  if (event.GetId() == wxID_FORWARD)
    OnNavForward();
  else if (event.GetId() == wxID_BACKWARD)
    OnNavBackward();
}

// Not passed on: the pages filled their controls when they were laid out,
// and the toolkit's own initialisation would fill them again.
void CPropertySheetBase::OnInitDialog(wxInitDialogEvent& /*event*/)
{
  if (m_bInitialSelectionDone)
    return;
  m_bInitialSelectionDone = true;
  if (CPropertySheetPageBase* pPage = GetNotebookPg(0))
  {
    // Both hooks run without asking whether the page was selected before, so a second run of the
    // same sheet repeats the initial hook for this page.
    pPage->OnSelectPage();
    pPage->OnInitialPageSelection();
  }
}

} // namespace VWX
} // namespace KOLVEX
