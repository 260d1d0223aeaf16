/*
 * Assembles the client options sheet by creating its pages and adding them to the tree book in
 * display order. The constructor does all the work; loading and storing the settings is left to
 * the pages themselves.
 */
#include "VWXOptionsPropSheet.h"

#include "VWXHelpDefsHelper.h"
#include "VWXOptionsPropSheetAddingFilesPg.h"
#include "VWXOptionsPropSheetChangeColourPg.h"
#include "VWXOptionsPropSheetFetchCountPg.h"
#include "VWXOptionsPropSheetFindPg.h"
#include "VWXOptionsPropSheetGenPg.h"
#include "VWXOptionsPropSheetIntegrationPg.h"
#include "VWXOptionsPropSheetMIMEPg.h"
#include "VWXOptionsPropSheetSCCPg.h"
#include "VWXOptionsPropSheetSubmitPg.h"
#include "VWXOptionsPropSheetWindowsPg.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's chapter on client options.
const int HELP_CHAPTER = 4;
const EImageId IMG_OPTIONS = static_cast<EImageId>(46);

} // namespace

// The base gets the help location of the chapter's first section and the name "OptionsPropSheet"
// for the sheet.
COptionsPropSheet::COptionsPropSheet(wxWindow* pParent)
  : CTreeBookPropertySheet(pParent, L"Kolvex Options",
                           CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, 1,
                                                                VCM::CString())
                             .wc_str(),
                           VCM::CString(L"OptionsPropSheet"), IMG_OPTIONS, CDlgConfig::eSizeMedium),
    m_pMIMEPg(nullptr)
{
  // The order of these calls is the order of the pages in the tree, so moving a line moves its
  // page.
  AddPage(new COptionsPropSheetGenPg(this), L"Workspace", true);
  AddPage(new COptionsPropSheetSubmitPg(this), L"Submit", false);
  AddPage(new COptionsPropSheetIntegrationPg(this), L"Update", false);
  AddPage(new COptionsPropSheetAddingFilesPg(this), L"Adding Files", false);
  AddPage(new COptionsPropSheetSCCPg(this), L"SCC", false);
  AddPage(new COptionsPropSheetFetchCountPg(this), L"Fetch Counts", false);
  // Must come before the AddSubPage calls, which place their pages under this category; the
  // AddPage calls after them return to the top level.
  StartCategory(L"File");
  // Kept in a member so that GetMIMEPage can give callers this page.
  m_pMIMEPg = new COptionsPropSheetMIMEPg(this);
  AddSubPage(m_pMIMEPg, L"Preferences", false);
  AddSubPage(new COptionsPropSheetChangeColourPg(this), L"Colours", false);
  AddPage(new COptionsPropSheetFindPg(this), L"Find", false);
  AddPage(new COptionsPropSheetWindowsPg(this), L"Window", false);
}

} // namespace VWX
} // namespace KOLVEX
