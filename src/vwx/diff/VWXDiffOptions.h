#pragma once
// The "Diff & Merge Options" sheet of one file type, opened from a diff
// window: its diff options, its font scheme and fonts, and the find
// options. On OK it stores the file type's values.

#include "VROMIMEAppFilter.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetDiffFontsPg;
class CMIMEAppsPropSheetDiffOptionsPg;
class COptionsPropSheetFindPg;

class CDiffOptions : public CTreeBookPropertySheet
{
public:
  CDiffOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter);
  // The same pages under settings of another name, for a sheet that adds
  // pages of its own.
  CDiffOptions(wxWindow* pParent, const VRO::TMIMEAppFilter& filter, const VCM::CString& strSettings);
  const VRO::TMIMEAppFilter& GetFilter() const { return m_filter; }

  // Stores the seven options up to the first refused, then the scheme and,
  // for the custom scheme, the fonts; false keeps the sheet open and
  // leaves what was stored.
  bool OnOk() override;

private:
  CMIMEAppsPropSheetDiffOptionsPg* m_pOptionsPg;
  CMIMEAppsPropSheetDiffFontsPg* m_pFontsPg;
  COptionsPropSheetFindPg* m_pFindPg;
  VRO::TMIMEAppFilter m_filter;
};

} // namespace VWX
} // namespace KOLVEX
