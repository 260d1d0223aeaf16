/*
 * Gathers the settings pages for one file type and writes their values to one configuration object
 * when OK is pressed. The key is stored first, since everything after it is filed under that key,
 * and a refused key ends the attempt. After that a refusal is reported and remembered, but the
 * remaining settings are still stored. m_initialFilter records the key currently in the
 * configuration, which lets OK be pressed again after a partial failure.
 */
#include "VWXMIMEAppsPropSheet.h"

#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMIMEAppsPropSheetDiffFontsPg.h"
#include "VWXMIMEAppsPropSheetDiffOptionsPg.h"
#include "VWXMIMEAppsPropSheetDiffPg.h"
#include "VWXMIMEAppsPropSheetEditorPg.h"
#include "VWXMIMEAppsPropSheetGenPg.h"
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"
#include "VWXMIMEAppsPropSheetMergePg.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 4;
const int HELP_SECTION = 5;
const wchar_t HELP_ANCHOR[] = L"#file-type-sheet";
const wchar_t SETTINGS[] = L"MimeAppsPropSheet";
const EImageId IMG_FILE_TYPE = static_cast<EImageId>(46);

const wchar_t CREATE_REFUSED[] =
  L"Unable to create file type filter.\nCheck that a filter with this type and subtype does not already exist.";
const wchar_t RENAME_REFUSED[] =
  L"Unable to update file type filter.\nCheck that a filter with this type and subtype does not already exist.";
const wchar_t GENERAL_REFUSED[] = L"Unable to set general options for file type.";
const wchar_t OPTIONS_REFUSED[] = L"Unable to set diff options for file type.";
const wchar_t DIFF_FONTS_REFUSED[] = L"Unable to set diff fonts and colours for file type.";
const wchar_t MERGE_FONTS_REFUSED[] = L"Unable to set merge fonts and colours for file type.";

// The messages of the three lists, when created and when updated.
struct TListMessages
{
  const wchar_t* pszCreate;
  const wchar_t* pszUpdate;
};
const TListMessages EDITORS_REFUSED = {L"Unable to set editors for file type.",
                                       L"Unable to update editors for file type."};
const TListMessages DIFF_APPS_REFUSED = {L"Unable to set diff applications for file type.",
                                         L"Unable to update diff applications for file type."};
const TListMessages MERGE_APPS_REFUSED = {L"Unable to set merge applications for MIME type.",
                                          L"Unable to update merge applications for file type."};

// Type text, subtype plain and extension txt give 'text/plain *.txt' Options.
wxString Title(const VRO::TMIMEAppFilter& filter)
{
  return wxString::Format(L"'%s/%s *.%s' Options", wxString(filter.strType), wxString(filter.strSubType),
                          wxString(filter.strExtension));
}

// Each refusal is told on its own: one OK can show several.
bool Told(bool bStored, const wchar_t* pszRefused)
{
  // The result is passed through unchanged, so a store call can be wrapped in a condition. Without
  // an application object the message is dropped but the refusal still counts.
  if (!bStored)
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DisplayMessage(pszRefused, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return bStored;
}

} // namespace

VCM::CString CMIMEAppsPropSheet::HelpLocation()
{
  return CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, HELP_ANCHOR);
}

CMIMEAppsPropSheet::CMIMEAppsPropSheet(wxWindow* pParent, const VRO::TMIMEAppFilter& filter)
  : CTreeBookPropertySheet(pParent, Title(filter).wc_str(), HelpLocation().wc_str(), VCM::CString(SETTINGS),
                           IMG_FILE_TYPE, CDlgConfig::eSizeMedium),
    m_pGenPg(nullptr), m_pEditorPg(nullptr), m_pDiffPg(nullptr), m_pMergePg(nullptr), m_pDiffOptionsPg(nullptr),
    m_pDiffFontsPg(nullptr), m_pMergeFontsPg(nullptr), m_initialFilter(filter)
{
  // The application pages load their lists through GetInitialFilter and three other pages are
  // handed the key directly, so m_initialFilter must be set before any page is created.
  m_pGenPg = new CMIMEAppsPropSheetGenPg(this);
  m_pEditorPg = new CMIMEAppsPropSheetEditorPg(this);
  m_pDiffPg = new CMIMEAppsPropSheetDiffPg(this);
  m_pMergePg = new CMIMEAppsPropSheetMergePg(this);
  m_pDiffOptionsPg = new CMIMEAppsPropSheetDiffOptionsPg(this, m_initialFilter);
  m_pDiffFontsPg = new CMIMEAppsPropSheetDiffFontsPg(this, m_initialFilter);
  m_pMergeFontsPg = new CMIMEAppsPropSheetMergeFontsPg(this, m_initialFilter);
  AddPage(m_pGenPg, L"General", true);
  AddPage(m_pEditorPg, L"Editors", false);
  StartCategory(L"Diff");
  AddSubPage(m_pDiffOptionsPg, L"Options", false);
  AddSubPage(m_pDiffPg, L"Apps", false);
  AddSubPage(m_pDiffFontsPg, L"Fonts", false);
  StartCategory(L"Merge");
  AddSubPage(m_pMergePg, L"Apps", false);
  AddSubPage(m_pMergeFontsPg, L"Fonts", false);
}

CMIMEAppsPropSheet::~CMIMEAppsPropSheet() = default;

// The return value and bResult report different things: false is returned only when the key was
// refused and nothing more may be stored, while bResult turns false when a list was refused and
// the rest should go on.
bool CMIMEAppsPropSheet::StoreKeyAndLists(VRO::CMIMEAppConfig& config, const VRO::TMIMEAppFilter& newFilter,
                                          bool& bResult)
{
  // An empty type marks a file type that does not exist yet. This is read before m_initialFilter
  // is overwritten below, because the loop over the lists still needs to know.
  const bool bCreate = m_initialFilter.strType.empty();
  if (bCreate ? !Told(config.AddMIMEFilter(newFilter), CREATE_REFUSED)
              : (m_initialFilter != newFilter &&
                 !Told(config.UpdateMIMEFilter(m_initialFilter, newFilter), RENAME_REFUSED)))
    return false;
  // From here the file holds the new key: a further OK after a later
  // refusal updates it instead of creating it again or renaming a key
  // that is gone. A created type's lists are all still to be stored.
  m_initialFilter = newFilter;
  // These pages store later with only the configuration as argument, so they have to learn the new
  // key here.
  m_pDiffOptionsPg->SetFilter(newFilter);
  m_pDiffFontsPg->SetFilter(newFilter);
  m_pMergeFontsPg->SetFilter(newFilter);
  // Pairs each application page with the configuration method that stores its list and with its
  // two messages, so one loop serves all three.
  const struct
  {
    CMIMEAppsPropSheetAppPgBase* pPage;
    bool (VRO::CMIMEAppConfig::*pSet)(const VRO::TMIMEAppFilter&, const VCM::CArray<VRO::TMIMEApp>&);
    const TListMessages& messages;
  } aLists[] = {{m_pEditorPg, &VRO::CMIMEAppConfig::SetEditorApps, EDITORS_REFUSED},
                {m_pDiffPg, &VRO::CMIMEAppConfig::SetDiffApps, DIFF_APPS_REFUSED},
                {m_pMergePg, &VRO::CMIMEAppConfig::SetMergeApps, MERGE_APPS_REFUSED}};
  for (const auto& list : aLists)
  {
    // Marking each list as modified matters when one is refused. Suppose a new type is created but
    // its editors are refused: on the next OK the type is no longer empty and the key is
    // unchanged, so no key is written, yet the flag makes the editors be stored again.
    if (bCreate)
      list.pPage->m_bModified = true;
    else if (!list.pPage->m_bModified)
      continue;
    if (!Told((config.*list.pSet)(newFilter, list.pPage->m_aApps),
              bCreate ? list.messages.pszCreate : list.messages.pszUpdate))
      bResult = false;
  }
  return true;
}

bool CMIMEAppsPropSheet::StoreGeneral(VRO::CMIMEAppConfig& config, VRO::TMIMEAppFilter& newFilter)
{
  VRO::TSyntaxHighlighting eValue = m_pGenPg->m_eSyntaxHighlighting;
  // The calls stop at the first refusal, so a refused command leaves the XML and highlighting
  // settings unwritten. One message stands for all three.
  return Told(config.SetDiffPreProcessCmd(newFilter, m_pGenPg->m_strPreProcessCmd) &&
                config.SetFormatXML(newFilter, m_pGenPg->m_bFormatXML) &&
                m_pGenPg->GetSyntaxHighlighting(eValue, config, newFilter),
              GENERAL_REFUSED);
}

bool CMIMEAppsPropSheet::OnOk()
{
  VRO::TMIMEAppFilter newFilter;
  newFilter.strType = m_pGenPg->m_strType;
  newFilter.strSubType = m_pGenPg->m_strSubtype;
  newFilter.strExtension = m_pGenPg->m_strExtension;
  VRO::CMIMEAppConfig config;
  bool bResult = true;
  // bResult may already be false when this succeeds, as a refused list does not stop the stores
  // below.
  if (!StoreKeyAndLists(config, newFilter, bResult))
    return false;
  // The store call stands to the left of && so that it runs even after an earlier refusal; the
  // other way round, one failure would silently skip the rest.
  bResult = StoreGeneral(config, newFilter) && bResult;
  bResult = Told(m_pDiffOptionsPg->Store(config), OPTIONS_REFUSED) && bResult;
  bResult = Told(m_pDiffFontsPg->Store(config), DIFF_FONTS_REFUSED) && bResult;
  bResult = Told(m_pMergeFontsPg->Store(config), MERGE_FONTS_REFUSED) && bResult;
  // The base class is asked to finish only when everything was stored. Otherwise false is returned
  // and the user can correct the values.
  return bResult && CTreeBookPropertySheet::OnOk();
}

} // namespace VWX
} // namespace KOLVEX
