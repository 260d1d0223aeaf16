/*
 * Takes a sheet page from construction through layout and selection to OK. The constructors
 * prepare only fonts and the panel; controls come in DoLayout, which the sheet calls on adding the
 * page, when the derived class's OnCreateControls can be reached. Pages built in code fill a sizer
 * there, while resource pages already have their controls.
 */
#include "VWXPropertySheetPageBase.h"

#include "VWXPropertySheetBase.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Only a starting size: Fit in DoLayout replaces it.
const int PAGE_SIZE = 100;
const int PAGE_BORDER = 10;

} // namespace

CPropertySheetPageBase::CPropertySheetPageBase(CPropertySheetBase* pSheet)
  : CPageBase(pSheet->GetPageParent(), wxSize(PAGE_SIZE, PAGE_SIZE)), m_bLaidOut(false), m_bUseSizer(true),
    m_bSelectedOnce(false)
{
  PrepareFonts();
}

CPropertySheetPageBase::CPropertySheetPageBase(CPropertySheetBase* pSheet, const VCM::CString& strResourceName)
  : CPageBase(strResourceName), m_bLaidOut(false), m_bUseSizer(false), m_bSelectedOnce(false)
{
  PrepareFonts();
  // The result is not needed here, since a failure stays readable through IsResourceMissing, which
  // the sheet checks before showing.
  CreateFromResource(pSheet->GetPageParent());
}

CPropertySheetPageBase::~CPropertySheetPageBase() {}

void CPropertySheetPageBase::PrepareFonts()
{
  m_tNormalFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_tBoldFont = m_tNormalFont;
  m_tBoldFont.SetWeight(wxFONTWEIGHT_BOLD);
}

bool CPropertySheetPageBase::OnOk()
{
  return true;
}

void CPropertySheetPageBase::DoOk() {}

void CPropertySheetPageBase::OnSelectPage()
{
  // Later visits leave the focus alone; only the first selection moves it.
  if (m_bSelectedOnce)
    return;
  SelectFirstCtrl();
  m_bSelectedOnce = true;
}

void CPropertySheetPageBase::OnInitialPageSelection() {}

bool CPropertySheetPageBase::GetHelpLocation(VCM::CString& /*strLocation*/)
{
  return false;
}

void CPropertySheetPageBase::OnCreateControls(wxSizer* /*pSizer*/) {}

void CPropertySheetPageBase::OnCreateControls() {}

bool CPropertySheetPageBase::UseSizer() const
{
  return m_bUseSizer;
}

// What the validators answer is not asked here: a page reports bad values
// when it is left or at OK time.
void CPropertySheetPageBase::DoLayout()
{
  if (m_bLaidOut)
    return;
  if (UseSizer())
  {
    wxBoxSizer* pOuter = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* pInner = new wxBoxSizer(wxVERTICAL);
    OnCreateControls(pInner);
    // Needs the controls to exist, and precedes Fit so that the page is measured with its values
    // filled in.
    TransferDataToWindow();
    pOuter->Add(pInner, 1, wxEXPAND | wxALL, PAGE_BORDER);
    SetSizer(pOuter);
    Layout();
    Fit();
  }
  else
  {
    OnCreateControls();
    TransferDataToWindow();
  }
  m_bLaidOut = true;
}

} // namespace VWX
} // namespace KOLVEX
