#include "VROColour.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VRO {

namespace {

struct TNamedColour
{
  const wchar_t* pszName;
  uint8_t nRed;
  uint8_t nGreen;
  uint8_t nBlue;
};

// The colour names an options file may hold, written without blanks, with
// the values the client's windows give them.
const TNamedColour NAMED_COLOURS[] = {
  {L"black", 0, 0, 0},       {L"white", 255, 255, 255},  {L"red", 255, 0, 0},           {L"green", 0, 255, 0},
  {L"blue", 0, 0, 255},      {L"yellow", 255, 255, 0},   {L"cyan", 0, 255, 255},        {L"magenta", 255, 0, 255},
  {L"grey", 128, 128, 128},  {L"gray", 128, 128, 128},   {L"lightgrey", 192, 192, 192}, {L"lightgray", 192, 192, 192},
  {L"darkgrey", 47, 47, 47}, {L"darkgray", 47, 47, 47},  {L"orange", 204, 50, 50},      {L"pink", 188, 143, 234},
  {L"purple", 176, 0, 255},  {L"brown", 165, 42, 42},    {L"navy", 35, 35, 142},        {L"maroon", 142, 35, 107},
  {L"gold", 204, 127, 50},   {L"darkgreen", 47, 79, 47}, {L"lightblue", 191, 216, 216},
};

int HexDigit(wchar_t c)
{
  if (c >= L'0' && c <= L'9')
    return c - L'0';
  if (c >= L'a' && c <= L'f')
    return c - L'a' + 10;
  if (c >= L'A' && c <= L'F')
    return c - L'A' + 10;
  return -1;
}

} // namespace

CColour CColour::CreateFromRGB(const VCM::CString& strText)
{
  wxString strValue = static_cast<const wxString&>(strText);
  strValue.Trim(true).Trim(false);
  if (strValue.length() == 7 && strValue[0] == L'#')
  {
    int anByte[3] = {};
    bool bHex = true;
    for (int n = 0; n < 3 && bHex; ++n)
    {
      const int nHigh = HexDigit(strValue[1 + 2 * n]);
      const int nLow = HexDigit(strValue[2 + 2 * n]);
      bHex = nHigh >= 0 && nLow >= 0;
      anByte[n] = nHigh * 16 + nLow;
    }
    if (bHex)
      return CColour(static_cast<uint8_t>(anByte[0]), static_cast<uint8_t>(anByte[1]), static_cast<uint8_t>(anByte[2]));
  }
  strValue.Replace(L" ", L"");
  strValue.MakeLower();
  for (const TNamedColour& tNamed : NAMED_COLOURS)
    if (strValue == tNamed.pszName)
      return CColour(tNamed.nRed, tNamed.nGreen, tNamed.nBlue);
  CColour tUnset;
  tUnset.m_bSet = false;
  return tUnset;
}

VCM::CString CColour::GetText() const
{
  return VCM::CString(wxString::Format(L"#%02X%02X%02X", m_nRed, m_nGreen, m_nBlue));
}

} // namespace VRO
} // namespace KOLVEX
