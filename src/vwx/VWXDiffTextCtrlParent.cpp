/*
 * Holds what the panes of a text comparison share: colours, fonts, block edges, the drawing of
 * modified lines and the options stored per file type. InitialiseFonts and InitialiseOptions look
 * up the filter for the current file type and name and fill the members that the drawing methods
 * use. A line's status picks its text style and brush, and an edit script splits a modified line
 * into segments. SaveOptions writes back just the options that differ from those last read, and
 * the destructor calls it.
 */
#include "VWXDiffTextCtrlParent.h"

#include "VRODiffFonts.h"
#include "VROMIMEAppConfig.h"

#include <wx/dc.h>

#include <cstdio>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t FONT_SIZE_KEY[] = L"font size";
const wchar_t VIEW_HEADERS_KEY[] = L"view headers";
const wchar_t VIEW_SUMMARY_KEY[] = L"view summary";
// Holds until InitialiseOptions finds a filter for the file.
const int DEFAULT_INTRA_LINE_PERCENT = 70;
// A count in a script never needs more; longer digit runs are damage.
const size_t MAX_SCRIPT_COUNT = 1u << 30;

// The style entry of each text colour and font.
const int TEXT_ENTRIES[CDiffTextCtrlParent::TEXT_STYLE_COUNT] = {
  VRO::TDiffFonts::STYLE_MATCHING,      VRO::TDiffFonts::STYLE_MODIFIED, VRO::TDiffFonts::STYLE_MODIFIED_MERGE,
  VRO::TDiffFonts::STYLE_INSERTED,      VRO::TDiffFonts::STYLE_DELETED,  VRO::TDiffFonts::STYLE_CONFLICT,
  VRO::TDiffFonts::STYLE_INTRA_MATCHING, VRO::TDiffFonts::STYLE_INTRA_MODIFIED};
// The style entry of each brush.
const int BRUSH_ENTRIES[CDiffTextCtrlParent::BRUSH_COUNT] = {
  VRO::TDiffFonts::STYLE_MATCHING, VRO::TDiffFonts::STYLE_INSERTED,       VRO::TDiffFonts::STYLE_MODIFIED,
  VRO::TDiffFonts::STYLE_MODIFIED_MERGE, VRO::TDiffFonts::STYLE_DELETED, VRO::TDiffFonts::STYLE_CONFLICT,
  VRO::TDiffFonts::STYLE_MISSING,  VRO::TDiffFonts::STYLE_INTRA_MATCHING};

wxColour ToColour(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_OPAQUE);
}

wxBrush MakeBrush(const VRO::CFontsInfo& info)
{
  return wxBrush(ToColour(info.GetBackgroundColour()), static_cast<wxBrushStyle>(info.GetBrushStyle()));
}

// Every diff font is fixed pitch whatever face the style names, so the
// panes' columns line up.
void MakeFontFromSchemeDef(wxFont& font, const VRO::CFontsInfo& info, int nSize)
{
  font = wxFont(nSize, wxFONTFAMILY_TELETYPE, static_cast<wxFontStyle>(info.GetStyle()),
                static_cast<wxFontWeight>(info.GetWeight()), info.IsUnderlined(), wxEmptyString,
                wxFONTENCODING_DEFAULT);
}

// Any number without a case of its own, 0 and 1 included, gives the default scheme.
VRO::TDiffFonts SchemeFonts(int nScheme)
{
  switch (nScheme)
  {
  case 2:
    return VRO::CMIMEAppConfig::GetDiffClassicFontsScheme();
  case 3:
    return VRO::CMIMEAppConfig::GetDiffGrayFontsScheme();
  case 4:
    return VRO::CMIMEAppConfig::GetDiffDarkFontsScheme();
  default:
    return VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  }
}

} // namespace

CDiffTextCtrlParent::CDiffTextCtrlParent()
  : m_nIntraLinePercent(DEFAULT_INTRA_LINE_PERCENT), m_bViewHeaders(true), m_bViewSummary(true),
    m_bOptionsRead(false), m_tReadOptions()
{
  m_tConfig.Read(VIEW_HEADERS_KEY, &m_bViewHeaders, true);
  m_tConfig.Read(VIEW_SUMMARY_KEY, &m_bViewSummary, true);
}

CDiffTextCtrlParent::~CDiffTextCtrlParent()
{
  // Options go to the file type's filter, while the font size and the two view flags are written
  // to m_tConfig and so are shared by all file types.
  SaveOptions();
  m_tConfig.Write(FONT_SIZE_KEY, static_cast<long>(m_nFontSize));
  m_tConfig.Write(VIEW_HEADERS_KEY, m_bViewHeaders);
  m_tConfig.Write(VIEW_SUMMARY_KEY, m_bViewSummary);
}

bool CDiffTextCtrlParent::IsRightPane(const wchar_t* pszCtrlName)
{
  // Every name other than the right pane's, null included, counts as the left pane.
  return pszCtrlName != nullptr && wxStrcmp(pszCtrlName, DIFFWND_RIGHT) == 0;
}

// ---- Colours --------------------------------------------------------------------------------

void CDiffTextCtrlParent::ApplyTextStyle(wxDC& dc, TTextStyle nStyle, const wxBrush& brush)
{
  dc.SetBrush(brush);
  // Fonts are invalid until ApplyFonts has made them; until then the device context keeps its own
  // font.
  if (m_aFonts[nStyle].IsOk())
    dc.SetFont(m_aFonts[nStyle]);
  dc.SetTextForeground(m_aTextColours[nStyle]);
}

void CDiffTextCtrlParent::SetGDIColors(wxDC& dc, int nLine, const wchar_t* pszCtrlName)
{
  // A negative line stands for no row and is drawn as matching, which also keeps it from being
  // cast to a huge unsigned number.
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

// Sets the style for one segment of a line. A merged modification uses the same style as its whole
// line, so its edits do not stand out. Any status not tested here leaves the device context as it
// was.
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
  if (pbDrawLine != nullptr)
    *pbDrawLine = true;
  // The first line is a top whatever its status, even a matching one when bIncludeMatching is
  // false. The return also keeps nLine - 1 below from wrapping.
  if (nLine == 0)
    return true;
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = GetLineStatus(nLine, bRight);
  if (!bIncludeMatching && eStatus == eLineSame)
    return false;
  return eStatus != GetLineStatus(nLine - 1, bRight);
}

bool CDiffTextCtrlParent::IsBottomOfBlock(unsigned int nLine, const wchar_t* pszCtrlName, bool bIncludeMatching,
                                          bool* pbDrawLine)
{
  if (pbDrawLine != nullptr)
    *pbDrawLine = true;
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = GetLineStatus(nLine, bRight);
  // This test comes before the one for the last line, so a matching last line is a bottom only
  // when matching lines are included.
  if (!bIncludeMatching && eStatus == eLineSame)
    return false;
  // The sum is widened so that the largest unsigned line number does not wrap to 0.
  if (static_cast<unsigned long long>(nLine) + 1 >= GetNumberOfLines())
    return true;
  return eStatus != GetLineStatus(nLine + 1, bRight);
}

bool CDiffTextCtrlParent::IsLineSelected(unsigned int nLine, const wchar_t* pszCtrlName)
{
  // The selection belongs to the pane that had the focus; the same line number in the other pane
  // is not selected.
  if (IsRightPane(pszCtrlName) != IsRightPane(m_strFocusedCtrl.wc_str()))
    return false;
  return CTextCtrlParent::IsLineSelected(nLine, pszCtrlName);
}

// ---- Drawing a modified line ----------------------------------------------------------------

void CDiffTextCtrlParent::CustomDrawLine(int nLine, const wchar_t* pszCtrlName, const wchar_t* pszScript,
                                         VCM::CString& strText, wxDC& dc, int nY, int nBoxTop, int nBoxShrink,
                                         int nX, int nRight)
{
  const bool bRight = IsRightPane(pszCtrlName);
  const TLineStatus eStatus = nLine < 0 ? eLineSame : GetLineStatus(static_cast<unsigned int>(nLine), bRight);
  // Unchanged parts of a merged line keep the merge style instead of the matching one.
  const TLineStatus eSame = eStatus == eLineModifiedMerge ? eLineModifiedMerge : eLineSame;
  const int nBoxY = nY + nBoxTop;
  const int nBoxHeight = m_nLineHeight - nBoxShrink;
  size_t nPos = 0;
  // The script is a run of code letters, each with a decimal count: S is text on both sides, L or
  // D text on the left only, R text on the right only. With "S3L2R4S1" the left pane draws
  // "abcXYd" as "abc", "XY" and "d" and passes over R4. The right pane draws 3, 4 and 1 characters
  // and passes over L2. A null script draws no text.
  const wchar_t* pszAt = pszScript != nullptr ? pszScript : L"";
  while (*pszAt != L'\0')
  {
    const wchar_t cCode = *pszAt++;
    size_t nCount = 0;
    while (*pszAt >= L'0' && *pszAt <= L'9')
    {
      // Once the limit is reached, further digits are still consumed but no longer added, so they
      // are not taken for codes.
      if (nCount < MAX_SCRIPT_COUNT)
        nCount = nCount * 10 + static_cast<size_t>(*pszAt - L'0');
      ++pszAt;
    }
    if (cCode == L'L' || cCode == L'D')
    {
      // An edit of the other pane has no characters in this text, so neither nPos nor nX may move.
      if (bRight)
        continue;
      SetIntraModColors(dc, eStatus);
    }
    else if (cCode == L'R')
    {
      if (!bRight)
        continue;
      SetIntraModColors(dc, eStatus);
    }
    else if (cCode == L'S')
      SetIntraModColors(dc, eSame);
    else
      continue;
    // A script that runs past the end of the text draws empty segments of no width, and Mid cuts a
    // count that is too long.
    const wxString strSegment = nPos < strText.length() ? strText.Mid(nPos, nCount) : wxString();
    const int nWidth = strSegment.empty() ? 0 : dc.GetTextExtent(strSegment).GetWidth();
    // The background box goes first, since it would otherwise cover the text.
    dc.DrawRectangle(nX, nBoxY, nWidth, nBoxHeight);
    dc.DrawText(strSegment, nX, nY);
    nX += nWidth;
    nPos += nCount;
  }
  // The rest of the row, up to nRight, is filled in the style of unchanged text, even if the last
  // segment was an edit.
  SetIntraModColors(dc, eSame);
  if (nRight > nX)
    dc.DrawRectangle(nX, nBoxY, nRight - nX, nBoxHeight);
}

// ---- Fonts ----------------------------------------------------------------------------------

void CDiffTextCtrlParent::OnFontSizeChanged()
{
  // Fonts not made yet are passed over; ApplyFonts makes them later with the size then current.
  for (wxFont& font : m_aFonts)
    if (font.IsOk())
      font.SetPointSize(m_nFontSize);
  if (m_fontSel.IsOk())
    m_fontSel.SetPointSize(m_nFontSize);
}

void CDiffTextCtrlParent::InitialiseFonts()
{
  // These stay in use when no filter matches the file.
  VRO::TDiffFonts fonts = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  VRO::TMIMEAppFilter filter;
  const VRO::CMIMEAppConfig config;
  if (config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
  {
    const int nScheme = config.GetMIMEDiffFontsScheme(filter);
    // Scheme 0 means the file type has fonts of its own, and they are read only then. Scheme 3
    // goes straight to the gray fonts. If a type's own fonts cannot be read, SchemeFonts(0) gives
    // the default ones.
    if (nScheme != 0 || !config.GetMIMEDiffFonts(filter, fonts))
      fonts = SchemeFonts(nScheme);
  }
  ApplyFonts(fonts);
  std::printf("MatchingFont: '%s'\n", static_cast<const char*>(
                                         m_aFonts[TEXT_MATCHING].GetNativeFontInfoDesc().utf8_str()));
  std::fflush(stdout);
  m_bPopulated = true;
}

void CDiffTextCtrlParent::ApplyFonts(const VRO::TDiffFonts& fonts)
{
  // TEXT_ENTRIES is indexed by text style, so its order has to follow the TEXT_ constants.
  // BRUSH_ENTRIES follows the BRUSH_ constants in the same way.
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
  // This brush has no place in BRUSH_ENTRIES and is made on its own.
  m_IntraModifiedBrush = MakeBrush(fonts.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED]);
  m_brushSel = MakeBrush(fonts.tSelected);
  m_bFillSelection = fonts.bSelectedStyle;
  m_bOutlineSelection = fonts.bOutline;
}

// ---- Options --------------------------------------------------------------------------------

CDiffTextCtrlParent::TOptions CDiffTextCtrlParent::CurrentOptions() const
{
  // An option added here also needs its line in InitialiseOptions and SaveOptions, or it is not
  // read or not stored.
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
  // With no filter the members keep their values and no options count as newly read.
  if (!config.GetMIMEFilterFromType(m_tFileType.Type, VCM::CString(m_strFileName), filter))
    return;
  m_bShowLineNumbers = config.ShowMIMELineNo(filter);
  m_bShowWhitespace = config.ShowMIMEWhitespace(filter);
  m_bIgnoreWhitespace = config.IgnoreMIMEWhitespace(filter);
  m_bIgnoreCase = config.IgnoreMIMECase(filter);
  m_bInsertTabSpaces = config.InsertTabSpaces(filter);
  m_nTabSize = config.GetMIMETabSize(filter);
  m_nIntraLinePercent = config.GetMIMEIntraLinePercent(filter);
  // The copy is taken after the last read, because SaveOptions compares against it.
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
  const TOptions tNow = CurrentOptions();
  const TOptions& tRead = m_tReadOptions;
  // Each option is written only if it changed: with a tab size read as 4 and now 8, and nothing
  // else changed, SetMIMETabSize is the only setter called. Values stored by others for the
  // remaining options are not overwritten.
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
  // What was just written becomes the new base, so a second save without changes, such as the
  // destructor's, calls no setter.
  m_tReadOptions = tNow;
  m_bOptionsRead = true;
}

} // namespace VWX
} // namespace KOLVEX
