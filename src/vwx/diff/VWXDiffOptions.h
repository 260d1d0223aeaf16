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
  const VRO::TMIMEAppFilter& GetFilter() const { return m_filter; }
  CMIMEAppsPropSheetDiffFontsPg* GetFontsPage() const { return m_pFontsPg; }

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
