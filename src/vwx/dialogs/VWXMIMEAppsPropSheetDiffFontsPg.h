#pragma once
// The diff view's text styles of one file type on a property sheet page:
// the scheme (Custom, Default, Classic, Gray or Dark) and nine styles, each
// with a preview line and a button that opens the style dialog. Editing a
// style makes the scheme Custom; choosing a built-in scheme replaces every
// style. The page holds scheme and styles; the sheet that owns it stores
// them on OK.

#include "VRODiffFonts.h"
#include "VROMIMEAppFilter.h"
#include "VWXPropertySheetPageBase.h"

class wxChoice;

namespace KOLVEX {

namespace VRO {
class CMIMEAppConfig;
} // namespace VRO

namespace VWX {

class CTextPreviewCtrl;

class CMIMEAppsPropSheetDiffFontsPg : public CPropertySheetPageBase
{
public:
  // The nine styles the page shows, in the order of its rows.
  enum TRow
  {
    ROW_MATCHING,
    ROW_MODIFIED,
    ROW_ADDED,
    ROW_DELETED,
    ROW_MISSING,
    ROW_CONFLICT,
    ROW_INTRA_MATCHING,
    ROW_INTRA_MODIFIED,
    ROW_SELECTED,
    ROW_COUNT
  };
  // Every preview and every style dialog shows its text at this size.
  static const int PREVIEW_POINT_SIZE = 10;

  CMIMEAppsPropSheetDiffFontsPg(CPropertySheetBase* pSheet, const VRO::TMIMEAppFilter& filter);

  // Reads the store, puts the previews into the placeholders and fills the
  // scheme choice.
  void OnCreateControls() override;

  // 0 custom, 1 default, 2 classic, 3 gray, 4 dark.
  int GetScheme() const { return m_nScheme; }
  const VRO::TDiffFonts& GetFonts() const { return m_tFonts; }
  // Null before the controls are made.
  CTextPreviewCtrl* GetPreview(TRow nRow) const { return m_apPreviews[nRow]; }

  // The key Store writes under, once the owning sheet created or renamed
  // the file type the page was loaded for.
  void SetFilter(const VRO::TMIMEAppFilter& filter) { m_filter = filter; }
  // The scheme's number, and for the custom scheme the styles, into the
  // store for the page's file type; false at the first refusal.
  bool Store(VRO::CMIMEAppConfig& config) const;

  void OnSelectScheme(wxCommandEvent& event);
  void OnSelectMatchingFonts(wxCommandEvent& event);
  void OnSelectModifiedFonts(wxCommandEvent& event);
  void OnSelectAddedFonts(wxCommandEvent& event);
  void OnSelectDeletedFonts(wxCommandEvent& event);
  void OnSelectMissingFonts(wxCommandEvent& event);
  void OnSelectConflictFonts(wxCommandEvent& event);
  void OnSelectIntraMatchingFonts(wxCommandEvent& event);
  void OnSelectIntraModifiedFonts(wxCommandEvent& event);
  void OnSelectSelectedFonts(wxCommandEvent& event);

private:
  void InitialiseResources();
  void BindControls();
  VRO::CFontsInfo& Style(TRow nRow);
  // The style dialog for one row; on OK the row's style, its preview and
  // the Custom scheme.
  void SelectStyle(TRow nRow);
  void UpdatePreviews();

  VRO::TMIMEAppFilter m_filter;
  CTextPreviewCtrl* m_apPreviews[ROW_COUNT];
  wxChoice* m_pSchemes;
  int m_nScheme;
  VRO::TDiffFonts m_tFonts;
};

} // namespace VWX
} // namespace KOLVEX
