#pragma once
// The merge view's look of one file type on a property sheet page: the
// scheme (Custom, the file type's own colours, or Default) and a colour
// button for each state a result line can have. The page holds them; the
// sheet that owns it stores them on OK.

#include "VROMIMEAppFilter.h"
#include "VROMergeFonts.h"
#include "VWXPropertySheetPageBase.h"

class wxColourPickerCtrl;

namespace KOLVEX {
namespace VWX {

class CMIMEAppsPropSheetMergeFontsPg : public CPropertySheetPageBase
{
public:
  CMIMEAppsPropSheetMergeFontsPg(CPropertySheetBase* pSheet, const VRO::TMIMEAppFilter& filter);

  void OnCreateControls(wxSizer* pSizer) override;
  // Takes the colours the buttons show.
  bool OnOk() override;

  // 0 custom, 1 default.
  int GetScheme() const { return m_nScheme; }
  const VRO::TMergeFonts& GetFonts() const { return m_tFonts; }

private:
  VRO::TMIMEAppFilter m_filter;
  int m_nScheme;
  VRO::TMergeFonts m_tFonts;
  wxColourPickerCtrl* m_apPickers[VRO::TMergeFonts::COLOUR_COUNT];
};

} // namespace VWX
} // namespace KOLVEX
