/*
 * Holds what the two panes of a text comparison share: fonts, colours, options, selection tests
 * and the drawing of modified lines. InitialiseOptions and InitialiseFonts find their settings
 * through the file type and file name, so both must be set beforehand; the destructor writes
 * changed options back. For painting, SetGDIColors picks a whole row's style, RowNeedsCustomDraw
 * hands out the edit script of a modified row, and CustomDrawLine cuts such a script into segments
 * and draws them. The functions at the end apply one scroll position, search or selection to the
 * panes and the status bar.
 */
#include "VWXDiffTextCtrlParent.h"

#include "VRODiffFonts.h"
#include "VROMIMEAppConfig.h"
#include "VWXDiffData.h"
#include "VWXDiffStatusbar.h"

#include <wx/dc.h>

#include <algorithm>
#include <cstdio>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t FONT_SIZE_KEY[] = L"font size";
const wchar_t VIEW_HEADERS_KEY[] = L"view headers";
const wchar_t VIEW_SUMMARY_KEY[] = L"view summary";
const int DEFAULT_INTRA_LINE_PERCENT = 70;
// A count in a script never needs more; longer digit runs are damage.
const size_t MAX_SCRIPT_COUNT = 1u << 30;

// The style entry of each text colour and font.
const int TEXT_ENTRIES[CDiffTextCtrlParent::TEXT_STYLE_COUNT] = {
  VRO::TDiffFonts::STYLE_MATCHING,       VRO::TDiffFonts::STYLE_MODIFIED,      VRO::TDiffFonts::STYLE_MODIFIED_MERGE,
  VRO::TDiffFonts::STYLE_INSERTED,       VRO::TDiffFonts::STYLE_DELETED,       VRO::TDiffFonts::STYLE_CONFLICT,
  VRO::TDiffFonts::STYLE_INTRA_MATCHING, VRO::TDiffFonts::STYLE_INTRA_MODIFIED};
// The style entry of each brush.
const int BRUSH_ENTRIES[CDiffTextCtrlParent::BRUSH_COUNT] = {
  VRO::TDiffFonts::STYLE_MATCHING,       VRO::TDiffFonts::STYLE_INSERTED,      VRO::TDiffFonts::STYLE_MODIFIED,
  VRO::TDiffFonts::STYLE_MODIFIED_MERGE, VRO::TDiffFonts::STYLE_DELETED,       VRO::TDiffFonts::STYLE_CONFLICT,
  VRO::TDiffFonts::STYLE_MISSING,        VRO::TDiffFonts::STYLE_INTRA_MATCHING};

// The scheme's colours carry no transparency here; each one becomes fully opaque.
wxColour ToColour(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_OPAQUE);
}

// The stored brush style is cast, not translated, so it has to be a wxBrushStyle value. The same
// holds for the style and weight numbers of the fonts below.
wxBrush MakeBrush(const VRO::CFontsInfo& info)
{
  return wxBrush(ToColour(info.GetBackgroundColour()), static_cast<wxBrushStyle>(info.GetBrushStyle()));
}

// Every diff font is fixed pitch whatever face the style names, so the
// panes' columns line up.
void MakeFontFromSchemeDef(wxFont& font, const VRO::CFontsInfo& info, int nSize)
{
  font =
    wxFont(nSize, wxFONTFAMILY_TELETYPE, static_cast<wxFontStyle>(info.GetStyle()),
           static_cast<wxFontWeight>(info.GetWeight()), info.IsUnderlined(), wxEmptyString, wxFONTENCODING_DEFAULT);
}

} // namespace

CDiffTextCtrlParent::CDiffTextCtrlParent()
  : m_nIntraLinePercent(DEFAULT_INTRA_LINE_PERCENT),
    m_bViewHeaders(true),
    m_bViewSummary(true),
    m_bOptionsRead(false),
    m_tReadOptions()
{
  // The last argument is the default, so with nothing stored both views are shown.
  m_tConfig.Read(VIEW_HEADERS_KEY, &m_bViewHeaders, true);
  m_tConfig.Read(VIEW_SUMMARY_KEY, &m_bViewSummary, true);
}

CDiffTextCtrlParent::~CDiffTextCtrlParent()
{
  // Options of the file type are written only where they changed; the three values after it are
  // written each time and do not depend on a file type.
  SaveOptions();
  m_tConfig.Write(FONT_SIZE_KEY, static_cast<long>(m_nFontSize));
  m_tConfig.Write(VIEW_HEADERS_KEY, m_bViewHeaders);
  m_tConfig.Write(VIEW_SUMMARY_KEY, m_bViewSummary);
}

// Whatever is not the right pane's name, null included, counts as the left pane.
bool CDiffTextCtrlParent::IsRightPane(const wchar_t* pszCtrlName)
{
  return pszCtrlName != nullptr && wxStrcmp(pszCtrlName, DIFFWND_RIGHT) == 0;
}

// ---- Colours --------------------------------------------------------------------------------

// A device context makes its drawing objects anew on every call, and a
// modified line asks for the same style several times: only a change is
// passed on. Objects are compared by their shared data: comparing two
// fonts by value measures text.
void CDiffTextCtrlParent::ApplyTextStyle(wxDC& dc, TTextStyle nStyle, const wxBrush& brush)
{
  if (dc.GetBrush().GetRefData() != brush.GetRefData())
    dc.SetBrush(brush);
  // Before ApplyFonts has run the fonts are not valid; the DC then keeps the font it has.
  if (m_aFonts[nStyle].IsOk() && dc.GetFont().GetRefData() != m_aFonts[nStyle].GetRefData())
    dc.SetFont(m_aFonts[nStyle]);
  if (dc.GetTextForeground() != m_aTextColours[nStyle])
    dc.SetTextForeground(m_aTextColours[nStyle]);
}

void CDiffTextCtrlParent::SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName)
{
  // A negative line stands for no row: it gets the matching style and GetLineStatus is not asked,
  // since the cast would turn -1 into a huge row number.
  const TLineStatus eStatus =
    nLine < 0 ? eLineSame : GetLineStatus(static_cast<unsigned int>(nLine), IsRightPane(pszCtrlName));
  switch (eStatus)
  {
  case eLineSame:
    ApplyTextStyle(dc, TEXT_MATCHING, m_aBrushes[BRUSH_MATCHING]);
    break;
  case eLineLeftOnly:
    ApplyTextStyle(dc, TEXT_DELETED, m_aBrushes[BRUSH_DELETED]);
    break;
  case eLineRightOnly:
    ApplyTextStyle(dc, TEXT_INSERTED, m_aBrushes[BRUSH_INSERTED]);
    break;
  case eLineModified:
    ApplyTextStyle(dc, TEXT_MODIFIED, m_aBrushes[BRUSH_MODIFIED]);
    break;
  case eLineConflict:
    ApplyTextStyle(dc, TEXT_CONFLICT, m_aBrushes[BRUSH_CONFLICT]);
    break;
  case eLineMissing:
    // The empty side: text drawn later keeps the style set before.
    dc.SetBrush(m_aBrushes[BRUSH_MISSING]);
    break;
  case eLineModifiedMerge:
    ApplyTextStyle(dc, TEXT_MODIFIED_MERGE, m_aBrushes[BRUSH_MODIFIED_MERGE]);
    break;
  default:
    break;
  }
}

// Unlike SetGDIColors this styles a piece of a line. A merge line has one style for changed and
// unchanged pieces alike. A status outside the three leaves the DC untouched. IntraTextStyle and
// IntraBrush give the text and brush halves of the same choice, so a change here belongs in them
// too.
void CDiffTextCtrlParent::SetIntraModColors(wxDC& dc, TLineStatus eStatus)
{
  if (eStatus == eLineModified)
    ApplyTextStyle(dc, TEXT_INTRA_MODIFIED, m_IntraModifiedBrush);
  else if (eStatus == eLineModifiedMerge)
    ApplyTextStyle(dc, TEXT_MODIFIED_MERGE, m_aBrushes[BRUSH_MODIFIED_MERGE]);
  else if (eStatus == eLineSame)
    ApplyTextStyle(dc, TEXT_INTRA_MATCHING, m_aBrushes[BRUSH_INTRA_MATCHING]);
}

// ---- Blocks and selection -------------------------------------------------------------------

bool CDiffTextCtrlParent::IsTopOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bIncludeMatching,
                                       bool* pbDrawLine)
{
  // Set before the first return, so the caller gets a value even when the answer is false. Null
  // means the caller does not want it.
  if (pbDrawLine != nullptr)
    *pbDrawLine = true;
  // Row 0 has no row above to compare with and is a top whatever its status, even a matching one
  // with bIncludeMatching false.
  if (nLine == 0)
    return true;
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = GetLineStatus(nLine, bRight);
  if (!bIncludeMatching && eStatus == eLineSame)
    return false;
  // A block is a run of equal statuses in one pane. For same, modified, modified, same, row 1 is
  // the top of the modified block and row 2 its bottom.
  return eStatus != GetLineStatus(nLine - 1, bRight);
}

bool CDiffTextCtrlParent::IsBottomOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bIncludeMatching,
                                          bool* pbDrawLine)
{
  if (pbDrawLine != nullptr)
    *pbDrawLine = true;
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = GetLineStatus(nLine, bRight);
  if (!bIncludeMatching && eStatus == eLineSame)
    return false;
  // Widened to 64 bits so that adding 1 to the largest row number cannot wrap to 0. The last row
  // has no row below to ask about.
  if (static_cast<unsigned long long>(nLine) + 1 >= GetNumberOfLines())
    return true;
  return eStatus != GetLineStatus(nLine + 1, bRight);
}

bool CDiffTextCtrlParent::IsLineSelected(unsigned int nLine, const wchar_t* pszCtrlName)
{
  // The selection is shared by both panes but reported only for the focused one. Both names are
  // reduced to right or not right, so with no focused name the left pane shows it.
  if (IsRightPane(pszCtrlName) != IsRightPane(m_strFocusedCtrl.wc_str()))
    return false;
  return CTextCtrlParent::IsLineSelected(nLine, pszCtrlName);
}

// ---- Drawing a modified line ----------------------------------------------------------------

// The items of a script this pane draws, in order; a skipped item moves
// neither the position nor the drawing, so the drawn characters are the
// text's first ones, item after item.
void CDiffTextCtrlParent::ParseScript(const wchar_t* pszScript, bool bRight, TLineStatus eStatus,
                                      std::vector<TSegment>& aSegments)
{
  // Unchanged text in a merge line is drawn in the merge style too, so the whole line looks alike.
  const TLineStatus eSame = eStatus == eLineModifiedMerge ? eLineModifiedMerge : eLineSame;
  aSegments.clear();
  size_t nPos = 0;
  const wchar_t* pszAt = pszScript != nullptr ? pszScript : L"";
  // Each item is a code letter and a decimal count. "S3L2R4S5" gives the left pane S at 0 for 3, L
  // at 3 for 2 and S at 5 for 5; the right pane gets S at 0 for 3, R at 3 for 4 and S at 7 for 5.
  // A letter without digits counts 0.
  while (*pszAt != L'\0')
  {
    const wchar_t cCode = *pszAt++;
    size_t nCount = 0;
    while (*pszAt >= L'0' && *pszAt <= L'9')
    {
      // Past the limit digits are still read but no longer added, so the scan goes on at the next
      // letter and not within a number.
      if (nCount < MAX_SCRIPT_COUNT)
        nCount = nCount * 10 + static_cast<size_t>(*pszAt - L'0');
      ++pszAt;
    }
    // S keeps this style and the other known codes replace it. An unknown letter is dropped
    // together with its count.
    TLineStatus eStyle = eSame;
    if (cCode == L'L' || cCode == L'D')
    {
      if (bRight)
        continue;
      eStyle = eStatus;
    }
    else if (cCode == L'R')
    {
      if (!bRight)
        continue;
      eStyle = eStatus;
    }
    else if (cCode != L'S')
      continue;
    aSegments.push_back(TSegment{eStyle, nPos, nCount});
    nPos += nCount;
  }
}

// The text half of SetIntraModColors, for comparing styles without touching a DC.
CDiffTextCtrlParent::TTextStyle CDiffTextCtrlParent::IntraTextStyle(TLineStatus eStatus)
{
  if (eStatus == eLineModified)
    return TEXT_INTRA_MODIFIED;
  return eStatus == eLineModifiedMerge ? TEXT_MODIFIED_MERGE : TEXT_INTRA_MATCHING;
}

// The brush half, which lets DrawSegmentsAtOnce change the box colour and leave font and text
// colour alone.
const wxBrush& CDiffTextCtrlParent::IntraBrush(TLineStatus eStatus) const
{
  if (eStatus == eLineModified)
    return m_IntraModifiedBrush;
  return eStatus == eLineModifiedMerge ? m_aBrushes[BRUSH_MODIFIED_MERGE] : m_aBrushes[BRUSH_INTRA_MATCHING];
}

// Whether every segment's text looks the same: then the text is drawn in
// one piece over the segments' boxes, which puts each glyph where the
// segments would, at a fraction of the cost. A merge line draws every
// segment in one style; a modified one in two, known alike since the fonts
// were made.
bool CDiffTextCtrlParent::HasOneTextStyle(const std::vector<TSegment>& aSegments) const
{
  if (m_bIntraStylesAlike)
    return true;
  // front() is reached only inside the loop, so an empty list is no problem and gives true.
  for (const TSegment& tSegment : aSegments)
    if (IntraTextStyle(tSegment.eStyle) != IntraTextStyle(aSegments.front().eStyle))
      return false;
  return true;
}

void CDiffTextCtrlParent::CustomDrawLine(int nLine, const wchar_t* pszCtrlName, const wchar_t* pszScript,
                                         VCM::CString& strText, wxDC& dc, int nY, int nBoxTop, int nBoxShrink, int nX,
                                         int nRight)
{
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = nLine < 0 ? eLineSame : GetLineStatus(static_cast<unsigned int>(nLine), bRight);
  const TLineStatus eSame = eStatus == eLineModifiedMerge ? eLineModifiedMerge : eLineSame;
  // Text starts at nY, while the boxes have their own top and height: with nY 100, nBoxTop 1, a
  // line height of 16 and nBoxShrink 2, they cover 14 pixels from 101.
  const int nBoxY = nY + nBoxTop;
  const int nBoxHeight = m_nLineHeight - nBoxShrink;
  // The segment list is a member so that its memory is reused from line to line.
  ParseScript(pszScript, bRight, eStatus, m_aSegments);
  // DrawSegmentsAtOnce takes the first and last segment, so an empty list must not reach it. With
  // no segments the code below only fills the row's background.
  if (!m_aSegments.empty() && HasOneTextStyle(m_aSegments))
  {
    DrawSegmentsAtOnce(dc, strText, eSame, nX, nY, nBoxY, nBoxHeight, nRight);
    return;
  }
  for (const TSegment& tSegment : m_aSegments)
  {
    // The style goes first because the width measured next depends on the font it sets.
    SetIntraModColors(dc, tSegment.eStyle);
    // A script may count past the text: a segment starting beyond the end becomes empty, and Mid
    // cuts one that runs over it.
    const wxString strSegment =
      tSegment.nStart < strText.length() ? strText.Mid(tSegment.nStart, tSegment.nCount) : wxString();
    const int nWidth = strSegment.empty() ? 0 : dc.GetTextExtent(strSegment).GetWidth();
    dc.DrawRectangle(nX, nBoxY, nWidth, nBoxHeight);
    dc.DrawText(strSegment, nX, nY);
    nX += nWidth;
  }
  // From the end of the text to the right edge the row is filled like unchanged text. Text that
  // already reaches nRight leaves nothing to fill.
  SetIntraModColors(dc, eSame);
  if (nRight > nX)
    dc.DrawRectangle(nX, nBoxY, nRight - nX, nBoxHeight);
}

// The unchanged segments' boxes and the fill to the right edge are one
// brush: one box under the whole row, the changed segments' boxes over it,
// then the text once. The pixels are those of box after box.
void CDiffTextCtrlParent::DrawSegmentsAtOnce(wxDC& dc, const VCM::CString& strText, TLineStatus eSame, int nX, int nY,
                                             int nBoxY, int nBoxHeight, int nRight)
{
  const TSegment& tLast = m_aSegments.back();
  // Segments follow each other without gaps, so the end of the last one is the number of
  // characters drawn, capped by the text. A script covering 10 of 12 characters draws 10.
  const size_t nDrawn = std::min(strText.length(), tLast.nStart + tLast.nCount);
  const wxString strDrawn = strText.Left(nDrawn);
  // Any segment's style would do for measuring, as the caller has checked that their text looks
  // the same. The brush it sets is replaced below.
  SetIntraModColors(dc, m_aSegments.front().eStyle);
  MeasureEnds(dc, strDrawn, m_aEnds);
  // Entry i of m_aEnds is the x after character i + 1, so endOf(3) reads entry 2. Zero characters
  // end at 0, the left edge of the text.
  const auto endOf = [&](size_t nChars) { return nChars == 0 ? 0 : m_aEnds[std::min(nChars, nDrawn) - 1]; };
  dc.SetBrush(IntraBrush(eSame));
  // The box goes to whichever is further right, nRight or the end of the text, so text running
  // past the edge still has its background.
  dc.DrawRectangle(nX, nBoxY, std::max(nRight, nX + endOf(nDrawn)) - nX, nBoxHeight);
  bool bBrushSet = false;
  for (const TSegment& tSegment : m_aSegments)
  {
    // These already lie on the box drawn under the whole row.
    if (tSegment.eStyle == eSame)
      continue;
    // Setting the brush once is enough: ParseScript gives a segment either eSame or the line's own
    // status, so the changed ones share a brush.
    if (!bBrushSet)
      dc.SetBrush(IntraBrush(tSegment.eStyle));
    bBrushSet = true;
    const int nFrom = endOf(tSegment.nStart);
    // With cells 8 pixels wide, a segment of 2 characters from position 3 runs from 24 to 40, a
    // box 16 wide.
    dc.DrawRectangle(nX + nFrom, nBoxY, endOf(tSegment.nStart + tSegment.nCount) - nFrom, nBoxHeight);
  }
  // The text comes after the boxes, which would otherwise paint over it.
  dc.DrawText(strDrawn, nX, nY);
  // The brush of the row's rest, as box after box would leave it.
  dc.SetBrush(IntraBrush(eSame));
}

// The x after each character in the DC's font. In a fixed-pitch font whose
// cells are whole pixels, printable ASCII ends at multiples of the cell,
// which is what measuring gives, without asking the toolkit per line.
void CDiffTextCtrlParent::MeasureEnds(wxDC& dc, const wxString& strText, wxArrayInt& aEnds)
{
  aEnds.clear();
  if (strText.empty())
    return;
  const wxFont& tFont = dc.GetFont();
  // The cell width is measured again only when the DC's font has other shared data. The copy in
  // m_tCellFont keeps that data alive, so its address cannot come back as a different font's while
  // it is compared here.
  if (tFont.GetRefData() != m_tCellFont.GetRefData())
  {
    m_tCellFont = tFont;
    const int nOne = dc.GetTextExtent(L"X").GetWidth();
    // Ten characters reveal a fractional cell that one hides: a cell of 7.2 pixels may measure 7
    // for one but 72 for ten, not 70. The width is then 0 and the toolkit measures each text.
    const int nTen = dc.GetTextExtent(wxString(L'X', 10)).GetWidth();
    m_nCellWidth = tFont.IsFixedWidth() && nTen == 10 * nOne ? nOne : 0;
  }
  bool bCells = m_nCellWidth > 0;
  // One character outside the printable ASCII range, such as a tab or an accented letter, sends
  // the whole text to the toolkit, since its width may not be one cell.
  for (size_t i = 0; bCells && i < strText.length(); ++i)
    bCells = strText[i] >= L' ' && strText[i] <= L'~';
  if (!bCells)
  {
    dc.GetPartialTextExtents(strText, aEnds);
    return;
  }
  aEnds.reserve(strText.length());
  // Counts from 1 because each entry is the end of its character: three characters in cells of 8
  // give 8, 16 and 24.
  for (size_t i = 1; i <= strText.length(); ++i)
    aEnds.push_back(static_cast<int>(i) * m_nCellWidth);
}

// ---- Fonts ----------------------------------------------------------------------------------

void CDiffTextCtrlParent::OnFontSizeChanged()
{
  // Fonts not made yet are skipped, as wxFont cannot be resized while invalid; ApplyFonts gives
  // them the current size when it makes them.
  for (wxFont& font : m_aFonts)
    if (font.IsOk())
      font.SetPointSize(m_nFontSize);
  if (m_fontSel.IsOk())
    m_fontSel.SetPointSize(m_nFontSize);
}

void CDiffTextCtrlParent::InitialiseFonts()
{
  // Stands as it is when no file type matches the file.
  VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  VRO::TMIMEAppFilter filter;
  const VRO::CMIMEAppConfig config;
  if (config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
  {
    const int nScheme = config.GetMIMEDiffFontsScheme(filter);
    // Scheme 0 takes the fonts stored for the file type, and they are read only in that case.
    // Another scheme number, or a failed read, takes the built-in scheme of that number, which
    // also replaces anything a failed read left in fonts.
    if (nScheme != 0 || !config.GetMIMEDiffFonts(filter, fonts))
      fonts = VRO::CMIMEAppConfig::GetDiffBuiltInFontsScheme(nScheme);
  }
  ApplyFonts(fonts);
  m_bPopulated = true;
}

// Turns a scheme into the colours, fonts and brushes used for drawing. The entry tables are
// indexed by the text style and brush enumerators, so their order has to follow those
// enumerations.
void CDiffTextCtrlParent::ApplyFonts(const VRO::TDiffFonts& fonts)
{
  for (int i = 0; i < TEXT_STYLE_COUNT; ++i)
    m_aTextColours[i] = ToColour(fonts.aStyles[TEXT_ENTRIES[i]].GetTextColour());
  m_colSelText = ToColour(fonts.tSelected.GetTextColour());
  m_colSelBorder = ToColour(fonts.tOutline);
  for (int i = 0; i < TEXT_STYLE_COUNT; ++i)
    MakeFontFromSchemeDef(m_aFonts[i], fonts.aStyles[TEXT_ENTRIES[i]], m_nFontSize);
  m_fontSel = wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
  m_fontSel.SetStyle(static_cast<wxFontStyle>(fonts.tSelected.GetStyle()));
  m_fontSel.SetWeight(static_cast<wxFontWeight>(fonts.tSelected.GetWeight()));
  m_fontSel.SetUnderlined(fonts.tSelected.IsUnderlined());
  m_fontSel.SetPointSize(m_nFontSize);
  for (int i = 0; i < BRUSH_COUNT; ++i)
    m_aBrushes[i] = MakeBrush(fonts.aStyles[BRUSH_ENTRIES[i]]);
  // Kept apart from m_aBrushes, so the loop above does not make it.
  m_IntraModifiedBrush = MakeBrush(fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED]);
  m_brushSel = MakeBrush(fonts.tSelected);
  m_bFillSelection = fonts.bSelectedStyle;
  m_bOutlineSelection = fonts.bOutline;
  const VRO::CFontsInfo& tMatching = fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MATCHING];
  const VRO::CFontsInfo& tModified = fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED];
  // Compares what affects the look of the text. Face and size are left out because
  // MakeFontFromSchemeDef gives all styles the same ones, and backgrounds because the boxes are
  // drawn separately from the text.
  m_bIntraStylesAlike =
    tMatching.GetTextColour() == tModified.GetTextColour() && tMatching.GetStyle() == tModified.GetStyle() &&
    tMatching.GetWeight() == tModified.GetWeight() && tMatching.IsUnderlined() == tModified.IsUnderlined();
}

// ---- Options --------------------------------------------------------------------------------

CDiffTextCtrlParent::TOptions CDiffTextCtrlParent::CurrentOptions() const
{
  // A snapshot for SaveOptions to compare with. A new option has to be added here, in
  // InitialiseOptions and in SaveOptions, or its changes are not stored.
  TOptions tOptions;
  tOptions.bShowLineNumbers = m_bShowLineNumbers;
  tOptions.bShowWhitespace = m_bShowWhitespace;
  tOptions.bIgnoreWhitespace = m_bIgnoreWhitespace;
  tOptions.bIgnoreCase = m_bIgnoreCase;
  tOptions.bInsertTabSpaces = m_bInsertTabSpaces;
  tOptions.nTabSize = m_nTabSize;
  tOptions.nIntraLinePercent = m_nIntraLinePercent;
  return tOptions;
}

void CDiffTextCtrlParent::InitialiseOptions()
{
  const VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  // With no matching file type the options keep their values and m_bOptionsRead is not set, so
  // SaveOptions does not write them as if they had been chosen.
  if (!config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
    return;
  m_bShowLineNumbers = config.ShowMIMELineNo(filter);
  m_bShowWhitespace = config.ShowMIMEWhitespace(filter);
  m_bIgnoreWhitespace = config.IgnoreMIMEWhitespace(filter);
  m_bIgnoreCase = config.IgnoreMIMECase(filter);
  m_bInsertTabSpaces = config.InsertTabSpaces(filter);
  m_nTabSize = config.GetMIMETabSize(filter);
  m_nIntraLinePercent = config.GetMIMEIntraLinePercent(filter);
  // Taken after the last option is read, so what differs from it later was changed in this window.
  m_tReadOptions = CurrentOptions();
  m_bOptionsRead = true;
}

void CDiffTextCtrlParent::SaveOptions()
{
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  if (!config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
    return;
  // Options never read from the store are the defaults, not a choice.
  if (!m_bOptionsRead)
    return;
  // Only differences from the values read are written, which spares changes made elsewhere in the
  // meantime: a tab size read as 4 and still 4 is not written, even if the store now holds 8.
  const TOptions tNow = CurrentOptions();
  const TOptions& tRead = m_tReadOptions;
  if (tNow.bShowLineNumbers != tRead.bShowLineNumbers)
    config.SetShowMIMELineNo(filter, tNow.bShowLineNumbers);
  if (tNow.bShowWhitespace != tRead.bShowWhitespace)
    config.SetShowMIMEWhitespace(filter, tNow.bShowWhitespace);
  if (tNow.bIgnoreWhitespace != tRead.bIgnoreWhitespace)
    config.SetIgnoreMIMEWhitespace(filter, tNow.bIgnoreWhitespace);
  if (tNow.bIgnoreCase != tRead.bIgnoreCase)
    config.SetIgnoreMIMECase(filter, tNow.bIgnoreCase);
  if (tNow.bInsertTabSpaces != tRead.bInsertTabSpaces)
    config.SetInsertTabSpaces(filter, tNow.bInsertTabSpaces);
  if (tNow.nTabSize != tRead.nTabSize)
    config.SetMIMETabSize(filter, tNow.nTabSize);
  if (tNow.nIntraLinePercent != tRead.nIntraLinePercent)
    config.SetMIMEIntraLinePercent(filter, tNow.nIntraLinePercent);
  // The saved values are the new baseline, so a second save without changes writes nothing.
  m_tReadOptions = tNow;
  m_bOptionsRead = true;
}

// ---- The rows in the two panes -------------------------------------------------------------

void CDiffTextCtrlParent::GetRowLineInfo(const CDiffData& data, unsigned int nLine, const wchar_t* pszCtrlName,
                                         int& nLineNo, VCM::CString& strText)
{
  if (IsRightPane(pszCtrlName))
    data.GetLineInfo2(nLine, nLineNo, strText);
  else
    data.GetLineInfo1(nLine, nLineNo, strText);
  ++nLineNo;
}

wxString CDiffTextCtrlParent::GetRowLineText(const CDiffData& data, unsigned int nLine, const wchar_t* pszCtrlName)
{
  int nLineNo = 0;
  VCM::CString strText;
  GetRowLineInfo(data, nLine, pszCtrlName, nLineNo, strText);
  return strText;
}

bool CDiffTextCtrlParent::RowNeedsCustomDraw(const CDiffData& data, int nLine, const wchar_t* pszCtrlName,
                                             const wchar_t*& pszScript)
{
  // Checked before the row's pair is read further down; rows outside the data have nothing to draw
  // specially.
  if (nLine < 0 || nLine >= data.m_arrLinePairs.GetCount())
    return false;
  const TLineStatus eStatus = GetLineStatus(static_cast<unsigned int>(nLine), IsRightPane(pszCtrlName));
  // Only these two statuses mix changed and unchanged pieces; other rows are drawn in a single
  // style.
  if (eStatus != eLineModified && eStatus != eLineModifiedMerge)
    return false;
  const VCM::CStringRef& refEdits = data.m_arrLinePairs[nLine].m_refEdits;
  if (refEdits.IsNull())
    return false;
  // Kept in a member because pszScript points into it after the return. The pointer holds only
  // until the next call that gets this far, so a caller uses it before asking about another row.
  // When the result is false pszScript is left as it was.
  m_strRowScript = refEdits.GetString();
  if (m_strRowScript.empty())
    return false;
  pszScript = m_strRowScript.wc_str();
  return true;
}

void CDiffTextCtrlParent::GetPanesSize(CTextCtrl* pLeft, CTextCtrl* pRight, int& nHeight, int& nWidth) const
{
  nHeight = pLeft->GetSize().GetHeight();
  // The narrower pane decides the width, so what fits it fits both; the height is taken from the
  // left pane alone.
  nWidth = std::min(pLeft->GetSize().GetWidth(), pRight->GetSize().GetWidth());
}

void CDiffTextCtrlParent::ScrollPanes(CTextCtrl* pLeft, CTextCtrl* pRight)
{
  wxWindow* pWnd = GetWnd();
  // Clamped before the cast, as a negative position would become a huge unsigned one.
  const unsigned int nTop = static_cast<unsigned int>(std::max(pWnd->GetScrollPos(wxVERTICAL), 0));
  const unsigned int nLeft = static_cast<unsigned int>(std::max(pWnd->GetScrollPos(wxHORIZONTAL), 0));
  // Both panes get the same position, which keeps the paired rows side by side.
  pLeft->ScrollToPosition(nTop, nLeft);
  pRight->ScrollToPosition(nTop, nLeft);
}

bool CDiffTextCtrlParent::FindInPanes(CTextCtrl* pLeft, CTextCtrl* pRight, const wxString& strText, bool bDown,
                                      bool bMatchCase)
{
  // The focused pane is searched, the right one from the last entry of the selection and the left
  // one from the first, whichever way the search goes. With nothing selected it starts at row 0.
  const int nSelected = m_arrSelection.GetCount();
  if (IsRightPane(m_strFocusedCtrl.wc_str()))
    return pRight->Find(strText, bDown, bMatchCase, nSelected > 0 ? m_arrSelection[nSelected - 1] : 0);
  return pLeft->Find(strText, bDown, bMatchCase, nSelected > 0 ? m_arrSelection[0] : 0);
}

bool CDiffTextCtrlParent::FindFileType(VRO::TMIMEAppFilter& filter) const
{
  return VRO::CMIMEAppConfig().GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter);
}

void CDiffTextCtrlParent::ShowLineNumbersIn(CTextCtrl* pLeft, CTextCtrl* pRight, bool bShow)
{
  VRO::TMIMEAppFilter filter;
  // The choice is stored at once when the file type is known; the panes change either way.
  if (FindFileType(filter))
    VRO::CMIMEAppConfig().SetShowMIMELineNo(filter, bShow);
  m_bShowLineNumbers = bShow;
  AdjustScrollbars();
  pLeft->Refresh(true);
  pRight->Refresh(true);
}

void CDiffTextCtrlParent::ShowSelectionIn(CDiffStatusbar* pBar, const CDiffData& data, bool bConflicts)
{
  if (pBar == nullptr)
    return;
  // Declared after the null test and alive until the function ends, so the changed fields are
  // painted together on the early returns as well.
  const CDiffStatusbar::CBatch tBatch(pBar);
  // The count is tested first, since entry 0 of an empty selection must not be read. A selected
  // row beyond the last line clears the counters just as no selection does.
  if (m_arrSelection.GetCount() == 0 || m_arrSelection[0] >= GetNumberOfLines())
  {
    pBar->Clear();
    return;
  }
  const unsigned int nRow = m_arrSelection[0];
  // The left pane's status speaks for the row: one that exists only on the right is missing on the
  // left, not the same, and so still counts as a difference.
  const TLineStatus eStatus = data.GetStatus1(nRow);
  pBar->SetLineCurrent(nRow + 1);
  if (eStatus != eLineSame)
    pBar->SetDiffCurrent(static_cast<unsigned int>(data.GetDiffCount(nRow)));
  else
    pBar->ClearDiffs();
  // Without conflicts to show, the conflict field is left as it is, not emptied.
  if (!bConflicts)
    return;
  if (eStatus == eLineConflict)
    pBar->SetConflictCurrent(static_cast<unsigned int>(data.GetConflictCount(nRow)));
  else
    pBar->ClearConflicts();
}

} // namespace VWX
} // namespace KOLVEX
