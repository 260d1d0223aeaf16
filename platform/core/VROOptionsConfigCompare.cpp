// The stream comparer's options in the options file: group Compare with
// AutoLoad, ListOptions and FontsScheme, and the custom styles in
// Compare/Fonts/Matching, Changed, Added and Missing (keys Style, Weight,
// Underline, Face, Text and Background as "red,green,blue", Brush). The
// custom styles count as stored once all four faces are.
#include "VROCompareSchemes.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>
#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VRO {

namespace {

// Turns four text styles into configuration keys and back, and chooses between them and three
// built-in schemes. Scheme 0 stands for the stored styles and 1 to 3 for the built-in ones, so
// GetCompareFonts asks for the scheme first. The order of these groups matches the pointer arrays
// in Styles and Style, so one index names the same style in all three. The setters change
// m_pConfig and return what Store reports.
const wchar_t* const STYLE_GROUPS[] = {L"/Compare/Fonts/Matching/", L"/Compare/Fonts/Changed/",
                                       L"/Compare/Fonts/Added/", L"/Compare/Fonts/Missing/"};
const int DEFAULT_LIST_OPTIONS = 15;
const int DEFAULT_SCHEME = 1;
// Has to match the number of entries in the scheme table of GetCompareFonts.
const int LAST_SCHEME = 3;

// The pointer leads into the caller's fonts, so writing through it changes them; n must be 0 to 3.
CFontsInfo* Styles(TCompareFonts& fonts, int n)
{
  CFontsInfo* apStyles[] = {&fonts.Matching, &fonts.Changed, &fonts.Added, &fonts.Missing};
  return apStyles[n];
}

const CFontsInfo& Style(const TCompareFonts& fonts, int n)
{
  const CFontsInfo* apStyles[] = {&fonts.Matching, &fonts.Changed, &fonts.Added, &fonts.Missing};
  return *apStyles[n];
}

wxString ColourText(const CColour& colour)
{
  return wxString::Format(L"%u,%u,%u", colour.Red(), colour.Green(), colour.Blue());
}

// "red,green,blue" with each part 0 to 255; anything else is no colour.
bool ParseColour(const wxString& strText, CColour& colour)
{
  wxStringTokenizer tokens(strText, L",");
  unsigned long anParts[3];
  for (unsigned long& nPart : anParts)
    if (!tokens.HasMoreTokens() || !tokens.GetNextToken().Strip(wxString::both).ToULong(&nPart) || nPart > 255)
      return false;
  if (tokens.HasMoreTokens())
    return false;
  // Reached only with three good parts, so a failed parse leaves colour as it was: "255,128,0"
  // gets here, "256,0,0" stops at its first part and "1,2,3,4" at the test for a fourth.
  colour = CColour(static_cast<uint8_t>(anParts[0]), static_cast<uint8_t>(anParts[1]), static_cast<uint8_t>(anParts[2]));
  return true;
}

// Without a face and two valid colours the result is false and style stays untouched.
bool ReadStyle(const wxFileConfig& config, const wxString& strGroup, CFontsInfo& style)
{
  wxString strFace, strText, strBackground;
  if (!config.Read(strGroup + L"Face", &strFace) || !config.Read(strGroup + L"Text", &strText) ||
      !config.Read(strGroup + L"Background", &strBackground))
    return false;
  CColour text, background;
  if (!ParseColour(strText, text) || !ParseColour(strBackground, background))
    return false;
  // These values stand when their keys are missing, as each Read below takes the variable's own
  // value as its default.
  long nStyle = CFontsInfo::NORMAL, nWeight = CFontsInfo::NORMAL, nBrush = CFontsInfo::SOLID;
  bool bUnderline = false;
  config.Read(strGroup + L"Style", &nStyle, nStyle);
  config.Read(strGroup + L"Weight", &nWeight, nWeight);
  config.Read(strGroup + L"Brush", &nBrush, nBrush);
  config.Read(strGroup + L"Underline", &bUnderline, bUnderline);
  style = CFontsInfo(static_cast<int>(nStyle), static_cast<int>(nWeight), bUnderline, VCM::CString(strFace), text,
                     background, static_cast<int>(nBrush));
  return true;
}

} // namespace

int COptionsConfig::GetCompareListOptions() const
{
  return static_cast<int>(ReadNumber(L"/Compare/ListOptions", DEFAULT_LIST_OPTIONS));
}

bool COptionsConfig::SetCompareListOptions(int nOptions)
{
  m_pConfig->Write(L"/Compare/ListOptions", static_cast<long>(nOptions));
  return Store();
}

bool COptionsConfig::SetCompareAutoLoad(bool b)
{
  m_pConfig->Write(L"/Compare/AutoLoad", b);
  return Store();
}

int COptionsConfig::GetCompareFontsScheme() const
{
  const long nScheme = ReadNumber(L"/Compare/FontsScheme", DEFAULT_SCHEME);
  // A number outside 0 to 3, say 7 from an edited file, counts as scheme 1; the table index in
  // GetCompareFonts relies on this range.
  return nScheme >= 0 && nScheme <= LAST_SCHEME ? static_cast<int>(nScheme) : DEFAULT_SCHEME;
}

bool COptionsConfig::SetCompareFontsScheme(int nScheme)
{
  m_pConfig->Write(L"/Compare/FontsScheme", static_cast<long>(nScheme));
  return Store();
}

// The font arguments apply to the built-in schemes only; stored styles bring their own face,
// style, weight and underline.
bool COptionsConfig::GetCompareFonts(TCompareFonts& fonts, int nStyle, int nWeight, const VCM::CString& strFace,
                                     bool bUnderline) const
{
  const int nScheme = GetCompareFontsScheme();
  if (nScheme == 0)
  {
    // Filled apart from fonts, so that an unreadable third style returns false without leaving the
    // caller two new styles and two old ones.
    TCompareFonts stored = s_tCompDefaultFontsScheme;
    for (int n = 0; n < 4; ++n)
      if (!ReadStyle(*m_pConfig, STYLE_GROUPS[n], *Styles(stored, n)))
        return false;
    fonts = stored;
    return true;
  }
  const TCompareFonts* apSchemes[] = {&s_tCompDefaultFontsScheme, &s_tCompClassicFontsScheme,
                                      &s_tCompGrayFontsScheme};
  // Scheme 1 takes entry 0 and scheme 3 entry 2; scheme 0 has already returned.
  fonts = *apSchemes[nScheme - 1];
  for (int n = 0; n < 4; ++n)
    Styles(fonts, n)->SetFont(nStyle, nWeight, bUnderline, strFace);
  return true;
}

// Leaves the scheme number alone: what is written here comes back from GetCompareFonts only while
// FontsScheme is 0.
bool COptionsConfig::SetCompareFonts(const TCompareFonts& fonts)
{
  for (int n = 0; n < 4; ++n)
  {
    const wxString strGroup = STYLE_GROUPS[n];
    const CFontsInfo& style = Style(fonts, n);
    m_pConfig->Write(strGroup + L"Style", static_cast<long>(style.GetStyle()));
    m_pConfig->Write(strGroup + L"Weight", static_cast<long>(style.GetWeight()));
    m_pConfig->Write(strGroup + L"Underline", style.IsUnderlined());
    m_pConfig->Write(strGroup + L"Face", wxString(style.GetFace()));
    m_pConfig->Write(strGroup + L"Text", ColourText(style.GetTextColour()));
    m_pConfig->Write(strGroup + L"Background", ColourText(style.GetBackgroundColour()));
    m_pConfig->Write(strGroup + L"Brush", static_cast<long>(style.GetBrushStyle()));
  }
  return Store();
}

} // namespace VRO
} // namespace KOLVEX
