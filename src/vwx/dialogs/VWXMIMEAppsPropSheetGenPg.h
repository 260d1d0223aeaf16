#pragma once
// The first page of the file-type sheet: the type's key (type, subtype,
// extension), the command that converts a version before it is shown,
// XML formatting, and whether the server's highlighting holds or one of
// the client's own choices. The page holds the values; the sheet stores
// them on OK, and the page stores the highlighting when asked.

#include "VCMString.h"
#include "VROMIMEAppFilter.h"
#include "VROSyntaxHighlighting.h"
#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
} // namespace VRO

namespace VWX {

class CMIMEAppsPropSheet;

class CMIMEAppsPropSheetGenPg : public CPropertySheetPageBase
{
public:
  explicit CMIMEAppsPropSheetGenPg(CMIMEAppsPropSheet* pSheet);

  void OnCreateControls() override;
  void OnServerHighlighting(wxCommandEvent& event);

  // Stores the page's choice for the filter: with the server's
  // highlighting ticked the filter's own value is removed, otherwise the
  // chosen row is stored. The value stored, or left, comes back in
  // eValue; the answer is the store's.
  bool GetSyntaxHighlighting(VRO::TSyntaxHighlighting& eValue, VRO::CMIMEAppConfig& config,
                             VRO::TMIMEAppFilter& filter);

  CMIMEAppsPropSheet* m_pSheet;
  VCM::CString m_strType;
  VCM::CString m_strSubtype;
  VCM::CString m_strExtension;
  VCM::CString m_strPreProcessCmd;
  bool m_bFormatXML;
  VRO::TSyntaxHighlighting m_eSyntaxHighlighting;
  bool m_bServerHighlighting;

private:
  void InitialiseResources();
  void EnableHighlightChoice();
};

} // namespace VWX
} // namespace KOLVEX
