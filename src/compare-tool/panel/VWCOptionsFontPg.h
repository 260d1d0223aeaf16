#pragma once
// The comparer options' "Fonts" page: a built-in scheme ("Default",
// "Classic", "Gray", shown in the system's GUI font) or the custom styles
// of matching, changed, added and missing items, each previewed. A style
// chosen by hand makes the scheme "Custom".

#include "VROCompareFonts.h"
#include "VWXPropertySheetPageBase.h"

class wxChoice;
class wxCommandEvent;

namespace KOLVEX {
namespace VWX {
class CTextPreviewCtrl;
}
namespace VWC {

class COptionsFontPg : public VWX::CPropertySheetPageBase
{
public:
  enum TStyle
  {
    styleMatching = 0,
    styleChanged = 1,
    styleAdded = 2,
    styleMissing = 3,
    styleCount = 4
  };

  explicit COptionsFontPg(VWX::CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  // The stored scheme and styles; a store that cannot give the custom
  // styles falls back on "Default", stored at once.
  void InitialiseResources();

  // 0 custom, 1 default, 2 classic, 3 gray.
  int GetScheme() const { return m_nScheme; }
  VRO::TCompareFonts GetFonts() const;
  const VRO::CFontsInfo& GetStyle(TStyle eStyle) const { return m_aStyles[eStyle]; }
  VWX::CTextPreviewCtrl* GetPreview(TStyle eStyle) const { return m_apPreviews[eStyle]; }
  wxChoice* GetSchemeChoice() const { return m_pSchemes; }

  // The four buttons' dialog titles and samples.
  static const wchar_t* DialogTitle(TStyle eStyle);
  static const wchar_t* DialogSample(TStyle eStyle);

private:
  void OnSelectScheme(wxCommandEvent& event);
  void OnSelectMatchingFonts(wxCommandEvent& event);
  void OnSelectModifiedFonts(wxCommandEvent& event);
  void OnSelectAddedFonts(wxCommandEvent& event);
  void OnSelectDeletedFonts(wxCommandEvent& event);
  void SelectStyle(TStyle eStyle);
  void ShowStyles();
  void SetStyles(const VRO::TCompareFonts& fonts);

  VWX::CTextPreviewCtrl* m_apPreviews[styleCount];
  wxChoice* m_pSchemes;
  int m_nScheme;
  VRO::CFontsInfo m_aStyles[styleCount];
};

} // namespace VWC
} // namespace KOLVEX
