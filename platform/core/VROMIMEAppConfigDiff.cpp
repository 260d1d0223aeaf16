// The file types' diff options and diff fonts: the part of the file-type
// settings the text diff and merge views read.

#include "VROMIMEAppConfig.h"

#include "VROOptionsConfig.h"

#include <wx/fileconf.h>
#include <wx/log.h>

namespace KOLVEX {
namespace VRO {

namespace {

const wchar_t SHOW_LINE_NO_KEY[] = L"ShowLineNo";
const wchar_t SHOW_WHITESPACE_KEY[] = L"ShowWhitespace";
const wchar_t IGNORE_WHITESPACE_KEY[] = L"IgnoreWhitespace";
const wchar_t IGNORE_CASE_KEY[] = L"IgnoreCase";
const wchar_t INSERT_TAB_SPACES_KEY[] = L"InsertTabSpaces";
const wchar_t TAB_SIZE_KEY[] = L"TabSize";
const wchar_t INTRA_LINE_PERCENT_KEY[] = L"IntraLinePercent";
const wchar_t FONTS_SCHEME_KEY[] = L"DiffFontsScheme";
const wchar_t FONTS_GROUP[] = L"DiffFonts";
const wchar_t MERGE_SCHEME_KEY[] = L"MergeFontsScheme";
const wchar_t MERGE_GROUP[] = L"MergeFonts";
const long DEFAULT_MERGE_SCHEME = 1;
const wchar_t MERGE_FONT_KEY[] = L"Font";
const wchar_t* const MERGE_COLOUR_KEYS[TMergeFonts::COLOUR_COUNT] = {L"Base", L"File1", L"File2", L"File12",
                                                                     L"Conflict"};
const wchar_t SELECTED_KEY[] = L"Selected";
const wchar_t OUTLINE_KEY[] = L"Outline";
const wchar_t SELECTED_STYLE_KEY[] = L"UseSelectedStyle";
const wchar_t OUTLINE_SELECTION_KEY[] = L"OutlineSelection";
const wchar_t* const STYLE_KEYS[TDiffFonts::STYLE_COUNT] = {L"Matching", L"Modified",      L"ModifiedMerge",
                                                            L"Inserted", L"Deleted",       L"Conflict",
                                                            L"Missing",  L"IntraMatching", L"IntraModified"};

const bool DEFAULT_SHOW_LINE_NO = false;
const bool DEFAULT_SHOW_WHITESPACE = false;
const bool DEFAULT_IGNORE_WHITESPACE = true;
const bool DEFAULT_IGNORE_CASE = false;
const bool DEFAULT_INSERT_TAB_SPACES = true;
const long DEFAULT_TAB_SIZE = 4;
const long DEFAULT_INTRA_LINE_PERCENT = 70;
const long DEFAULT_FONTS_SCHEME = 1;
const int MAX_TAB_SIZE = 64;
const int MAX_PERCENT = 100;
// Style, weight, underline, text colour, background colour, brush style;
// the face follows and may hold commas itself.
const size_t STYLE_NUMBERS = 6;

const int BOLD = 92;
const int NORMAL = CFontsInfo::NORMAL;
const int HATCH = 113;

wxString ColourText(const CColour& colour)
{
  return wxString::Format("#%02X%02X%02X", colour.Red(), colour.Green(), colour.Blue());
}

bool ParseColour(const wxString& strText, CColour& colour)
{
  unsigned long nValue = 0;
  if (strText.length() != 7 || strText[0] != '#' || !strText.Mid(1).ToULong(&nValue, 16))
    return false;
  colour = CColour(static_cast<uint8_t>(nValue >> 16), static_cast<uint8_t>(nValue >> 8), static_cast<uint8_t>(nValue));
  return true;
}

wxString StyleText(const CFontsInfo& style)
{
  return wxString::Format("%d,%d,%d,", style.GetStyle(), style.GetWeight(), style.IsUnderlined() ? 1 : 0) +
         ColourText(style.GetTextColour()) + "," + ColourText(style.GetBackgroundColour()) +
         wxString::Format(",%d,", style.GetBrushStyle()) + wxString(style.GetFace());
}

bool ParseNumber(const wxString& strText, long& nValue)
{
  return strText.ToLong(&nValue);
}

bool ParseStyle(const wxString& strText, CFontsInfo& style)
{
  wxString strRest = strText;
  wxString aParts[STYLE_NUMBERS];
  for (wxString& strPart : aParts)
  {
    if (strRest.Find(',') == wxNOT_FOUND)
      return false;
    strPart = strRest.BeforeFirst(',');
    strRest = strRest.AfterFirst(',');
  }
  long nStyle = 0;
  long nWeight = 0;
  long nUnderlined = 0;
  long nBrush = 0;
  CColour text;
  CColour background;
  if (!ParseNumber(aParts[0], nStyle) || !ParseNumber(aParts[1], nWeight) || !ParseNumber(aParts[2], nUnderlined) ||
      !ParseColour(aParts[3], text) || !ParseColour(aParts[4], background) || !ParseNumber(aParts[5], nBrush))
    return false;
  style = CFontsInfo(static_cast<int>(nStyle), static_cast<int>(nWeight), nUnderlined != 0, VCM::CString(strRest), text,
                     background, static_cast<int>(nBrush));
  return true;
}

CFontsInfo Style(const CColour& text, const CColour& background, int nWeight = NORMAL, int nBrush = CFontsInfo::SOLID)
{
  return CFontsInfo(NORMAL, nWeight, false, VCM::CString(), text, background, nBrush);
}

// One scheme from its colours, entry by entry in the style order; the
// conflict is bold. The segments of a changed line share one font, so
// only their backgrounds tell changed from unchanged.
struct TSchemeColours
{
  CColour aText[TDiffFonts::STYLE_COUNT];
  CColour aBackground[TDiffFonts::STYLE_COUNT];
  int nMissingBrush;
  CColour tSelectedText;
  CColour tSelectedBackground;
  CColour tOutline;
};

TDiffFonts MakeScheme(const TSchemeColours& colours)
{
  TDiffFonts fonts;
  for (int i = 0; i < TDiffFonts::STYLE_COUNT; ++i)
  {
    const bool bBold = i == TDiffFonts::STYLE_CONFLICT;
    const int nBrush = i == TDiffFonts::STYLE_MISSING ? colours.nMissingBrush : CFontsInfo::SOLID;
    fonts.aStyles[i] = Style(colours.aText[i], colours.aBackground[i], bBold ? BOLD : NORMAL, nBrush);
  }
  fonts.tSelected = Style(colours.tSelectedText, colours.tSelectedBackground);
  fonts.tOutline = colours.tOutline;
  fonts.bSelectedStyle = true;
  fonts.bOutline = false;
  return fonts;
}

const CColour BLACK(0, 0, 0);
const CColour WHITE(255, 255, 255);

} // namespace

// --- options -----------------------------------------------------------------

bool CMIMEAppConfig::ReadOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, bool bDefault) const
{
  const wxString strGroup = FindGroup(filter);
  bool bValue = bDefault;
  if (!strGroup.empty())
    m_pConfig->Read(strGroup + "/" + pszKey, &bValue, bDefault);
  return bValue;
}

long CMIMEAppConfig::ReadOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, long nDefault) const
{
  const wxString strGroup = FindGroup(filter);
  long nValue = nDefault;
  if (!strGroup.empty())
    m_pConfig->Read(strGroup + "/" + pszKey, &nValue, nDefault);
  return nValue;
}

bool CMIMEAppConfig::WriteOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, bool bValue)
{
  return WriteOption(filter, pszKey, static_cast<long>(bValue ? 1 : 0));
}

bool CMIMEAppConfig::WriteOption(const TMIMEAppFilter& filter, const wchar_t* pszKey, long nValue)
{
  const wxString strGroup = FindGroup(filter);
  if (strGroup.empty() || !m_pConfig->Write(strGroup + "/" + pszKey, nValue))
    return false;
  // The answer reports a file that cannot be written; no log window.
  const wxLogNull tQuiet;
  return COptionsConfig::SaveFile(*m_pConfig);
}

bool CMIMEAppConfig::ShowMIMELineNo(const TMIMEAppFilter& filter) const
{
  return ReadOption(filter, SHOW_LINE_NO_KEY, DEFAULT_SHOW_LINE_NO);
}

bool CMIMEAppConfig::ShowMIMEWhitespace(const TMIMEAppFilter& filter) const
{
  return ReadOption(filter, SHOW_WHITESPACE_KEY, DEFAULT_SHOW_WHITESPACE);
}

bool CMIMEAppConfig::IgnoreMIMEWhitespace(const TMIMEAppFilter& filter) const
{
  return ReadOption(filter, IGNORE_WHITESPACE_KEY, DEFAULT_IGNORE_WHITESPACE);
}

bool CMIMEAppConfig::IgnoreMIMECase(const TMIMEAppFilter& filter) const
{
  return ReadOption(filter, IGNORE_CASE_KEY, DEFAULT_IGNORE_CASE);
}

bool CMIMEAppConfig::InsertTabSpaces(const TMIMEAppFilter& filter) const
{
  return ReadOption(filter, INSERT_TAB_SPACES_KEY, DEFAULT_INSERT_TAB_SPACES);
}

int CMIMEAppConfig::GetMIMETabSize(const TMIMEAppFilter& filter) const
{
  return static_cast<int>(ReadOption(filter, TAB_SIZE_KEY, DEFAULT_TAB_SIZE));
}

int CMIMEAppConfig::GetMIMEIntraLinePercent(const TMIMEAppFilter& filter) const
{
  return static_cast<int>(ReadOption(filter, INTRA_LINE_PERCENT_KEY, DEFAULT_INTRA_LINE_PERCENT));
}

bool CMIMEAppConfig::SetShowMIMELineNo(const TMIMEAppFilter& filter, bool bShow)
{
  if (TakeFault(L"SetShowMIMELineNo"))
    return false;
  return WriteOption(filter, SHOW_LINE_NO_KEY, bShow);
}

bool CMIMEAppConfig::SetShowMIMEWhitespace(const TMIMEAppFilter& filter, bool bShow)
{
  if (TakeFault(L"SetShowMIMEWhitespace"))
    return false;
  return WriteOption(filter, SHOW_WHITESPACE_KEY, bShow);
}

bool CMIMEAppConfig::SetIgnoreMIMEWhitespace(const TMIMEAppFilter& filter, bool bIgnore)
{
  if (TakeFault(L"SetIgnoreMIMEWhitespace"))
    return false;
  return WriteOption(filter, IGNORE_WHITESPACE_KEY, bIgnore);
}

bool CMIMEAppConfig::SetIgnoreMIMECase(const TMIMEAppFilter& filter, bool bIgnore)
{
  if (TakeFault(L"SetIgnoreMIMECase"))
    return false;
  return WriteOption(filter, IGNORE_CASE_KEY, bIgnore);
}

bool CMIMEAppConfig::SetInsertTabSpaces(const TMIMEAppFilter& filter, bool bInsert)
{
  if (TakeFault(L"SetInsertTabSpaces"))
    return false;
  return WriteOption(filter, INSERT_TAB_SPACES_KEY, bInsert);
}

// The diff engine expands tabs to this many columns per line: a size out
// of range would blow one tab up into a line of its own.
bool CMIMEAppConfig::SetMIMETabSize(const TMIMEAppFilter& filter, int nSize)
{
  if (TakeFault(L"SetMIMETabSize"))
    return false;
  if (nSize < 0 || nSize > MAX_TAB_SIZE)
    return false;
  return WriteOption(filter, TAB_SIZE_KEY, static_cast<long>(nSize));
}

bool CMIMEAppConfig::SetMIMEIntraLinePercent(const TMIMEAppFilter& filter, int nPercent)
{
  if (TakeFault(L"SetMIMEIntraLinePercent"))
    return false;
  if (nPercent < 0 || nPercent > MAX_PERCENT)
    return false;
  return WriteOption(filter, INTRA_LINE_PERCENT_KEY, static_cast<long>(nPercent));
}

// --- fonts -------------------------------------------------------------------

int CMIMEAppConfig::GetMIMEDiffFontsScheme(const TMIMEAppFilter& filter) const
{
  return static_cast<int>(ReadOption(filter, FONTS_SCHEME_KEY, DEFAULT_FONTS_SCHEME));
}

bool CMIMEAppConfig::SetMIMEDiffFontsScheme(const TMIMEAppFilter& filter, int nScheme)
{
  if (TakeFault(L"SetMIMEDiffFontsScheme"))
    return false;
  return WriteOption(filter, FONTS_SCHEME_KEY, static_cast<long>(nScheme));
}

bool CMIMEAppConfig::GetMIMEDiffFonts(const TMIMEAppFilter& filter, TDiffFonts& fonts) const
{
  const wxString strTypeGroup = FindGroup(filter);
  if (strTypeGroup.empty())
    return false;
  const wxString strGroup = strTypeGroup + "/" + FONTS_GROUP + "/";
  TDiffFonts read;
  wxString strText;
  for (int i = 0; i < TDiffFonts::STYLE_COUNT; ++i)
    if (!m_pConfig->Read(strGroup + STYLE_KEYS[i], &strText) || !ParseStyle(strText, read.aStyles[i]))
      return false;
  if (!m_pConfig->Read(strGroup + SELECTED_KEY, &strText) || !ParseStyle(strText, read.tSelected))
    return false;
  if (!m_pConfig->Read(strGroup + OUTLINE_KEY, &strText) || !ParseColour(strText, read.tOutline))
    return false;
  if (!m_pConfig->Read(strGroup + SELECTED_STYLE_KEY, &read.bSelectedStyle) ||
      !m_pConfig->Read(strGroup + OUTLINE_SELECTION_KEY, &read.bOutline))
    return false;
  fonts = read;
  return true;
}

bool CMIMEAppConfig::SetMIMEDiffFonts(const TMIMEAppFilter& filter, const TDiffFonts& fonts)
{
  if (TakeFault(L"SetMIMEDiffFonts"))
    return false;
  const wxString strTypeGroup = FindGroup(filter);
  if (strTypeGroup.empty())
    return false;
  const wxString strGroup = strTypeGroup + "/" + FONTS_GROUP + "/";
  bool bWritten = true;
  for (int i = 0; i < TDiffFonts::STYLE_COUNT; ++i)
    bWritten = m_pConfig->Write(strGroup + STYLE_KEYS[i], StyleText(fonts.aStyles[i])) && bWritten;
  bWritten = m_pConfig->Write(strGroup + SELECTED_KEY, StyleText(fonts.tSelected)) && bWritten;
  bWritten = m_pConfig->Write(strGroup + OUTLINE_KEY, ColourText(fonts.tOutline)) && bWritten;
  bWritten = m_pConfig->Write(strGroup + SELECTED_STYLE_KEY, fonts.bSelectedStyle) && bWritten;
  bWritten = m_pConfig->Write(strGroup + OUTLINE_SELECTION_KEY, fonts.bOutline) && bWritten;
  const wxLogNull tQuiet;
  return COptionsConfig::SaveFile(*m_pConfig) && bWritten;
}

// --- the built-in schemes ----------------------------------------------------

// Entries: matching, modified, modified in a merge chunk, inserted, deleted,
// conflict, missing, intra-line matching, intra-line modified.
TDiffFonts CMIMEAppConfig::GetDiffBuiltInFontsScheme(int nScheme)
{
  switch (nScheme)
  {
  case 2:
    return GetDiffClassicFontsScheme();
  case 3:
    return GetDiffGrayFontsScheme();
  case 4:
    return GetDiffDarkFontsScheme();
  default:
    return GetDiffDefaultFontsScheme();
  }
}

TDiffFonts CMIMEAppConfig::GetDiffDefaultFontsScheme()
{
  const TSchemeColours colours = {
    {BLACK, BLACK, BLACK, BLACK, BLACK, CColour(128, 0, 0), CColour(128, 128, 128), BLACK, BLACK},
    {WHITE, CColour(255, 248, 200), CColour(255, 226, 170), CColour(214, 245, 214), CColour(250, 214, 214),
     CColour(255, 180, 180), CColour(236, 236, 236), CColour(255, 252, 228), CColour(255, 200, 110)},
    CFontsInfo::SOLID,
    WHITE,
    CColour(51, 102, 204),
    CColour(0, 0, 128)};
  return MakeScheme(colours);
}

TDiffFonts CMIMEAppConfig::GetDiffClassicFontsScheme()
{
  const TSchemeColours colours = {{BLACK, BLACK, BLACK, BLACK, BLACK, WHITE, BLACK, BLACK, BLACK},
                                  {WHITE, CColour(255, 255, 160), CColour(255, 200, 120), CColour(160, 255, 160),
                                   CColour(255, 160, 160), CColour(220, 0, 0), CColour(192, 192, 192),
                                   CColour(255, 255, 160), CColour(255, 170, 0)},
                                  HATCH,
                                  WHITE,
                                  CColour(0, 0, 160),
                                  BLACK};
  return MakeScheme(colours);
}

TDiffFonts CMIMEAppConfig::GetDiffGrayFontsScheme()
{
  const TSchemeColours colours = {{BLACK, BLACK, BLACK, BLACK, BLACK, WHITE, CColour(96, 96, 96), BLACK, BLACK},
                                  {WHITE, CColour(224, 224, 224), CColour(208, 208, 208), CColour(240, 240, 240),
                                   CColour(200, 200, 200), CColour(96, 96, 96), CColour(232, 232, 232),
                                   CColour(224, 224, 224), CColour(176, 176, 176)},
                                  HATCH,
                                  WHITE,
                                  CColour(64, 64, 64),
                                  BLACK};
  return MakeScheme(colours);
}

TDiffFonts CMIMEAppConfig::GetDiffDarkFontsScheme()
{
  const CColour light(220, 220, 220);
  const TSchemeColours colours = {{light, light, light, light, light, WHITE, CColour(128, 128, 128), light, WHITE},
                                  {CColour(30, 30, 30), CColour(70, 62, 20), CColour(90, 60, 20), CColour(24, 64, 32),
                                   CColour(80, 28, 28), CColour(140, 20, 20), CColour(45, 45, 45), CColour(70, 62, 20),
                                   CColour(140, 110, 20)},
                                  CFontsInfo::SOLID,
                                  WHITE,
                                  CColour(40, 80, 160),
                                  CColour(160, 160, 255)};
  return MakeScheme(colours);
}

// --- the merge view's fonts --------------------------------------------------

int CMIMEAppConfig::GetMIMEMergeFontsScheme(const TMIMEAppFilter& filter) const
{
  return static_cast<int>(ReadOption(filter, MERGE_SCHEME_KEY, DEFAULT_MERGE_SCHEME));
}

bool CMIMEAppConfig::SetMIMEMergeFontsScheme(const TMIMEAppFilter& filter, int nScheme)
{
  if (TakeFault(L"SetMIMEMergeFontsScheme"))
    return false;
  return WriteOption(filter, MERGE_SCHEME_KEY, static_cast<long>(nScheme));
}

bool CMIMEAppConfig::GetMIMEMergeFonts(const TMIMEAppFilter& filter, TMergeFonts& fonts) const
{
  const wxString strTypeGroup = FindGroup(filter);
  if (strTypeGroup.empty())
    return false;
  const wxString strGroup = strTypeGroup + "/" + MERGE_GROUP + "/";
  TMergeFonts read;
  wxString strText;
  if (!m_pConfig->Read(strGroup + MERGE_FONT_KEY, &strText) || !ParseStyle(strText, read.tFont))
    return false;
  for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
    if (!m_pConfig->Read(strGroup + MERGE_COLOUR_KEYS[i], &strText) || !ParseColour(strText, read.aColours[i]))
      return false;
  fonts = read;
  return true;
}

bool CMIMEAppConfig::SetMIMEMergeFonts(const TMIMEAppFilter& filter, const TMergeFonts& fonts)
{
  if (TakeFault(L"SetMIMEMergeFonts"))
    return false;
  const wxString strTypeGroup = FindGroup(filter);
  if (strTypeGroup.empty())
    return false;
  const wxString strGroup = strTypeGroup + "/" + MERGE_GROUP + "/";
  bool bWritten = m_pConfig->Write(strGroup + MERGE_FONT_KEY, StyleText(fonts.tFont));
  for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
    bWritten = m_pConfig->Write(strGroup + MERGE_COLOUR_KEYS[i], ColourText(fonts.aColours[i])) && bWritten;
  const wxLogNull tQuiet;
  return COptionsConfig::SaveFile(*m_pConfig) && bWritten;
}

TMergeFonts CMIMEAppConfig::GetMergeDefaultFontsScheme()
{
  TMergeFonts fonts;
  fonts.tFont = CFontsInfo(CFontsInfo::NORMAL, CFontsInfo::NORMAL, false, VCM::CString(), CColour(0, 0, 0),
                           CColour(255, 255, 255), CFontsInfo::SOLID);
  fonts.aColours[TMergeFonts::COLOUR_BASE] = CColour(224, 224, 224);
  fonts.aColours[TMergeFonts::COLOUR_FILE1] = CColour(176, 223, 186);
  fonts.aColours[TMergeFonts::COLOUR_FILE2] = CColour(129, 180, 235);
  fonts.aColours[TMergeFonts::COLOUR_FILE12] = CColour(255, 255, 160);
  fonts.aColours[TMergeFonts::COLOUR_CONFLICT] = CColour(255, 170, 170);
  return fonts;
}

} // namespace VRO
} // namespace KOLVEX
