#pragma once
// The diff font scheme of one file type on a property sheet page: Custom
// (the file type's own fonts), Default, Classic, Gray or Dark. The page
// holds the scheme and the file type's font set; the sheet that owns it
// stores them on OK.

#include "VRODiffFonts.h"
#include "VROMIMEAppFilter.h"
#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetDiffFontsPg : public CPropertySheetPageBase
{
public:
  CMIMEAppsPropSheetDiffFontsPg(CPropertySheetBase* pSheet, const VRO::TMIMEAppFilter& filter);

  void OnCreateControls() override;

  // 0 custom, 1 default, 2 classic, 3 gray, 4 dark.
  int GetScheme() const { return m_nScheme; }
  const VRO::TDiffFonts& GetFonts() const { return m_tFonts; }

private:
  void InitialiseResources();

  VRO::TMIMEAppFilter m_filter;
  int m_nScheme;
  VRO::TDiffFonts m_tFonts;
};

} // namespace VWX
} // namespace KOLVEX
