#pragma once
// The owner of the line panes when they show the two sides of a text
// comparison (or the sides of a merge): everything that depends on a row's
// diff status. The colours, fonts and brushes of each kind of line, the
// segment-by-segment drawing of a modified line from its intra-line edit
// script, block edges, the file type's diff options and the view settings
// the diff windows keep between runs. The concrete owners tell the line
// statuses per pane.

#include "VROFontsInfo.h"
#include "VROMIMEAppFilter.h"
#include "VWXLineStatus.h"
// The pane names DIFFWND_LEFT and DIFFWND_RIGHT; a name other than the
// right one is the left pane.
#include "VWXTextCtrl.h"
#include "VWXTextCtrlParent.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/font.h>

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {
struct TDiffFonts;
}
namespace VWX {

class CDiffData;
class CDiffStatusbar;

class CDiffTextCtrlParent : public CTextCtrlParent
{
public:
  // The commands both side-by-side views (the text diff and the merge view)
  // answer; each view adds its own.
  enum TViewCommand
  {
    ID_COPY = 20171,
    ID_FIND = 20303,
    ID_FIND_NEXT = 20305,
    ID_FIND_PREVIOUS = 20306,
    ID_SHOW_LINE_NUMBERS = 20321,
    ID_DECREASE_TEXT_SIZE = 20322,
    ID_INCREASE_TEXT_SIZE = 20323,
    ID_PREVIOUS_CHANGES = 20324,
    ID_NEXT_CHANGES = 20325,
    ID_GOTO_LINE = 20326,
    ID_RECOMPARE = 20327,
    ID_VIEW_HEADERS = 20329,
    ID_VIEW_SUMMARY = 20330,
    ID_OPTIONS = 20331
  };
  // Indices of the text colours and fonts: style entries 0-5, 7 and 8.
  enum TTextStyle
  {
    TEXT_MATCHING,
    TEXT_MODIFIED,
    TEXT_MODIFIED_MERGE,
    TEXT_INSERTED,
    TEXT_DELETED,
    TEXT_CONFLICT,
    TEXT_INTRA_MATCHING,
    TEXT_INTRA_MODIFIED,
    TEXT_STYLE_COUNT
  };
  // Indices of the background brushes; the intra-line modified brush is a
  // member of its own.
  enum TBrush
  {
    BRUSH_MATCHING,
    BRUSH_INSERTED,
    BRUSH_MODIFIED,
    BRUSH_MODIFIED_MERGE,
    BRUSH_DELETED,
    BRUSH_CONFLICT,
    BRUSH_MISSING,
    BRUSH_INTRA_MATCHING,
    BRUSH_COUNT
  };

  CDiffTextCtrlParent();
  // Keeps the options the user changed and the view settings.
  ~CDiffTextCtrlParent() override;

  void SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName) override;
  bool IsTopOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bIncludeMatching, bool* pbDrawLine) override;
  bool IsBottomOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bIncludeMatching,
                       bool* pbDrawLine) override;
  // All eight fonts and the selected-text font take the current size.
  void OnFontSizeChanged() override;
  void CustomDrawLine(int nLine, const wchar_t* pszCtrlName, const wchar_t* pszScript, VCM::CString& strText, wxDC& dc,
                      int nY, int nBoxTop, int nBoxShrink, int nX, int nRight) override;
  // In the pane that last had the focus only.
  bool IsLineSelected(unsigned int nLine, const wchar_t* pszCtrlName) override;
  // The status of a row as the right pane (true) or the left pane sees it.
  virtual TLineStatus GetLineStatus(unsigned int nLine, bool bRight) = 0;
  // A number that changes whenever any row's status may have changed, so
  // that the overview strip keeps its pixel rows between paints; false for
  // an owner that keeps no such number, whose strip asks every row at every
  // paint.
  virtual bool GetStatusesVersion(uint64_t& nVersion) const
  {
    (void)nVersion;
    return false;
  }

  // Brush, font and text colour of one intra-line segment: 4 the changed
  // segments, 7 a segment of a line modified in a merge chunk, 1 the
  // unchanged segments; other values set nothing.
  void SetIntraModColors(wxDC& dc, TLineStatus eStatus);
  // The file type's seven diff options, found from the shown file's MIME
  // type and name; without a file type nothing changes.
  void InitialiseOptions();
  void SaveOptions();
  // Colours, fonts and brushes of the file type's font scheme.
  void InitialiseFonts();

  const wxBrush& GetBrush(TBrush nBrush) const { return m_aBrushes[nBrush]; }
  const wxBrush& GetIntraModifiedBrush() const { return m_IntraModifiedBrush; }
  bool GetViewHeaders() const { return m_bViewHeaders; }
  bool GetViewSummary() const { return m_bViewSummary; }
  void SetViewHeaders(bool bView) { m_bViewHeaders = bView; }
  void SetViewSummary(bool bView) { m_bViewSummary = bView; }

protected:
  static bool IsRightPane(const wchar_t* pszCtrlName);
  // What the two panes show of the rows: a line's number (from 1) and text
  // on its side, and the intra-line script of a modified row.
  static void GetRowLineInfo(const CDiffData& data, unsigned int nLine, const wchar_t* pszCtrlName, int& nLineNo,
                             VCM::CString& strText);
  static wxString GetRowLineText(const CDiffData& data, unsigned int nLine, const wchar_t* pszCtrlName);
  bool RowNeedsCustomDraw(const CDiffData& data, int nLine, const wchar_t* pszCtrlName, const wchar_t*& pszScript);
  // The panes' height, the width the narrower leaves, and both panes moved
  // to the owner window's scroll positions.
  void GetPanesSize(CTextCtrl* pLeft, CTextCtrl* pRight, int& nHeight, int& nWidth) const;
  void ScrollPanes(CTextCtrl* pLeft, CTextCtrl* pRight);
  // Searches the pane that last had the focus, from the selection's first
  // row in the left one and its last row in the right one.
  bool FindInPanes(CTextCtrl* pLeft, CTextCtrl* pRight, const wxString& strText, bool bDown, bool bMatchCase);
  // The file type of the shown file, as every option look-up takes it.
  bool FindFileType(VRO::TMIMEAppFilter& filter) const;
  // The line-number choice, kept for the file type, on both panes.
  void ShowLineNumbersIn(CTextCtrl* pLeft, CTextCtrl* pRight, bool bShow);
  // The counters of the first selected row; bConflicts: its conflict's
  // number too. A bar that is null is left alone.
  void ShowSelectionIn(CDiffStatusbar* pBar, const CDiffData& data, bool bConflicts);

  int m_nIntraLinePercent;
  wxColour m_aTextColours[TEXT_STYLE_COUNT];
  wxFont m_aFonts[TEXT_STYLE_COUNT];
  wxBrush m_aBrushes[BRUSH_COUNT];
  wxBrush m_IntraModifiedBrush;
  bool m_bViewHeaders;
  bool m_bViewSummary;

private:
  // The options as InitialiseOptions last read them; SaveOptions writes
  // only what changed since, so a window open while the user edited the
  // options elsewhere does not put the old values back.
  struct TOptions
  {
    bool bShowLineNumbers;
    bool bShowWhitespace;
    bool bIgnoreWhitespace;
    bool bIgnoreCase;
    bool bInsertTabSpaces;
    int nTabSize;
    int nIntraLinePercent;
  };
  TOptions CurrentOptions() const;
  // One item of an edit script as this pane draws it.
  struct TSegment
  {
    TLineStatus eStyle;
    size_t nStart;
    size_t nCount;
  };
  static void ParseScript(const wchar_t* pszScript, bool bRight, TLineStatus eStatus, std::vector<TSegment>& aSegments);
  static TTextStyle IntraTextStyle(TLineStatus eStatus);
  const wxBrush& IntraBrush(TLineStatus eStatus) const;
  bool HasOneTextStyle(const std::vector<TSegment>& aSegments) const;
  void DrawSegmentsAtOnce(wxDC& dc, const VCM::CString& strText, TLineStatus eSame, int nX, int nY, int nBoxY,
                          int nBoxHeight, int nRight);
  void MeasureEnds(wxDC& dc, const wxString& strText, wxArrayInt& aEnds);
  void ApplyTextStyle(wxDC& dc, TTextStyle nStyle, const wxBrush& brush);
  void ApplyFonts(const VRO::TDiffFonts& fonts);

  bool m_bOptionsRead;
  TOptions m_tReadOptions;
  // The script handed to the pane that is drawing; it draws with it.
  VCM::CString m_strRowScript;
  // Scratch of the line being drawn.
  std::vector<TSegment> m_aSegments;
  wxArrayInt m_aEnds;
  // The cell width of the font last measured; 0 when its cells are not
  // whole pixels of one width.
  wxFont m_tCellFont;
  int m_nCellWidth = 0;
  // The intra-line matching and modified text look the same.
  bool m_bIntraStylesAlike = false;
};

} // namespace VWX
} // namespace KOLVEX
