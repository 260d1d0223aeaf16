/*
 * Keeps the auto-load switch and four list filters as booleans, read from the store when the page
 * is made and again when its controls are. Validators carry them to and from the check boxes, and
 * GetListOptions packs the filters into one number.
 */
#include "VWCOptionsGenPg.h"

#include "VROOptionsConfig.h"

#include <wx/valgen.h>

namespace KOLVEX {
namespace VWC {

namespace {

// Bits of the stored list options. CCompareWnd filters files and CCompareTree prunes folders by
// the same values, so a change here must be made there too.
const int SHOW_MATCHING = 1;
const int SHOW_MODIFIED = 2;
const int SHOW_NEW_LEFT = 4;
const int SHOW_NEW_RIGHT = 8;

} // namespace

COptionsGenPg::COptionsGenPg(VWX::CPropertySheetBase* pSheet)
  : VWX::CPropertySheetPageBase(pSheet, L"CompareOptionsPg"), m_bAutoLoad(true), m_bShowMatching(true),
    m_bShowModified(true), m_bShowNewLeft(true), m_bShowNewRight(true)
{
  // A page never shown still stores its values at OK: the stored ones, not
  // the defaults.
  InitialiseResources();
}

void COptionsGenPg::InitialiseResources()
{
  const VRO::COptionsConfig options;
  const int nOptions = options.GetCompareListOptions();
  m_bShowMatching = (nOptions & SHOW_MATCHING) != 0;
  m_bShowModified = (nOptions & SHOW_MODIFIED) != 0;
  m_bShowNewLeft = (nOptions & SHOW_NEW_LEFT) != 0;
  m_bShowNewRight = (nOptions & SHOW_NEW_RIGHT) != 0;
  m_bAutoLoad = options.GetCompareAutoLoad();
}

// A box the resource lacks keeps its loaded value, stored unchanged.
void COptionsGenPg::OnCreateControls()
{
  InitialiseResources();
  const struct
  {
    const wchar_t* pszName;
    bool* pbValue;
  } aBoxes[] = {{L"chkAutoLoad", &m_bAutoLoad},
                {L"chkShowMatching", &m_bShowMatching},
                {L"chkShowModified", &m_bShowModified},
                {L"chkShowNewLeft", &m_bShowNewLeft},
                {L"chkShowNewRight", &m_bShowNewRight}};
  for (const auto& tBox : aBoxes)
    if (wxWindow* pBox = FindWindow(tBox.pszName))
      pBox->SetValidator(wxGenericValidator(tBox.pbValue));
}

// Matching and new on the left alone give 1 + 4 = 5; with the four filters off the result is 0,
// which lists no files.
int COptionsGenPg::GetListOptions() const
{
  return (m_bShowMatching ? SHOW_MATCHING : 0) | (m_bShowModified ? SHOW_MODIFIED : 0) |
         (m_bShowNewLeft ? SHOW_NEW_LEFT : 0) | (m_bShowNewRight ? SHOW_NEW_RIGHT : 0);
}

} // namespace VWC
} // namespace KOLVEX
