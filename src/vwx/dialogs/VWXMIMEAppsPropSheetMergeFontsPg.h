#pragma once
// The merge view's look of one file type on a property sheet page: the
// scheme (Custom or Default), the one font of all merged text and the
// backgrounds of its lines by their chunk's state, each shown in a preview
// line. Changing the font or a colour makes the scheme Custom. The page
// holds scheme and styles; the sheet that owns it stores them on OK.

#include "VROMIMEAppFilter.h"
#include "VROMergeFonts.h"
#include "VWXPropertySheetPageBase.h"

class wxChoice;

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
} // namespace VRO

namespace VWX {

class CTextPreviewCtrl;

class CMIMEAppsPropSheetMergeFontsPg : public CPropertySheetPageBase
{
public:
  static const int PREVIEW_POINT_SIZE = 10;

  CMIMEAppsPropSheetMergeFontsPg(CPropertySheetBase* pSheet, const VRO::TMIMEAppFilter& filter);

  // Reads the store, puts the previews into the placeholders and fills the
  // scheme choice.
  void OnCreateControls() override;
  // Each preview: the merge font over its background.
  void UpdatePreviewCtrls();

  // 0 custom, 1 default.
  int GetScheme() const { return m_nScheme; }
  const VRO::TMergeFonts& GetFonts() const { return m_tFonts; }
  // By the record's colour index; null before the controls are made.
  CTextPreviewCtrl* GetPreview(int nColour) const { return m_apPreviews[nColour]; }

  // The key Store writes under, once the owning sheet created or renamed
  // the file type the page was loaded for.
  void SetFilter(const VRO::TMIMEAppFilter& filter) { m_filter = filter; }
  // The scheme's number, and for the custom scheme the styles, into the
  // store for the page's file type; false at the first refusal.
  bool Store(VRO::CMIMEAppConfig& config) const;

  void OnSelectScheme(wxCommandEvent& event);
  void OnSelectFont(wxCommandEvent& event);
  void OnSelectBaseFonts(wxCommandEvent& event);
  void OnSelectFile1Fonts(wxCommandEvent& event);
  void OnSelectFile2Fonts(wxCommandEvent& event);
  void OnSelectFile12Fonts(wxCommandEvent& event);
  void OnSelectConflictFonts(wxCommandEvent& event);

private:
  void InitialiseResources();
  void BindControls();
  void UpdatePreview(int nColour);
  // The toolkit's colour dialog for one background.
  void SelectColour(int nColour);
  void ChooseCustom();

  VRO::TMIMEAppFilter m_filter;
  CTextPreviewCtrl* m_apPreviews[VRO::TMergeFonts::COLOUR_COUNT];
  wxChoice* m_pSchemes;
  int m_nScheme;
  VRO::TMergeFonts m_tFonts;
};

} // namespace VWX
} // namespace KOLVEX
