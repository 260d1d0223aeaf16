/*
 * Makes the brushes the chunks are painted with. InitialiseBrushes adds either the whole palette
 * or the recent gradient followed by the older one, so in the gradients a brush's position is its
 * chunk's index. A derived interpreter sets the chunk and recent counts beforehand; left at -1,
 * they fall back to the caller's count and to no recent chunks.
 */
#include "VWADataInterpreter.h"

#include <wx/gdicmn.h>

#include <algorithm>

namespace KOLVEX {
namespace VWA {

namespace {

const wchar_t* const PALETTE[] = {L"TURQUOISE", L"ORANGE", L"PINK",       L"GREEN YELLOW", L"LIGHT GREY", L"SKY BLUE",
                                  L"TAN",       L"YELLOW", L"LIME GREEN", L"THISTLE",      L"NAVY",       L"VIOLET RED",
                                  L"WHEAT",     L"VIOLET", L"BROWN",      L"WHITE"};

// Keeps the low eight bits: 256 becomes 0 and -1 becomes 255.
unsigned char Channel(int nValue)
{
  return static_cast<unsigned char>(nValue & 0xFF);
}

} // namespace

CDataInterpreter::CDataInterpreter(const VCM::CString& strName, TChunkColourType nColourType)
  : m_strDisplayName(strName),
    m_nColourType(nColourType),
    m_nChunkCount(-1),
    m_nRecentCount(-1),
    m_colRecentStart(226, 54, 12),
    m_colRecentEnd(252, 198, 184),
    m_colOlderStart(NamedColour(L"LIME GREEN")),
    m_colOlderEnd(NamedColour(L"WHITE"))
{
}

CDataInterpreter::~CDataInterpreter() = default;

VCM::CString CDataInterpreter::GetDisplayName() const
{
  return m_strDisplayName;
}

// The application's database when there is one; a program without the
// toolkit's start-up (a test, the dump tool) reads the same built-in table.
wxColour CDataInterpreter::NamedColour(const wxString& strName)
{
  if (wxTheColourDatabase != nullptr)
    return wxTheColourDatabase->Find(strName);
  // Built by the first call that finds no application database, and kept for later ones.
  static wxColourDatabase database;
  return database.Find(strName);
}

void CDataInterpreter::InitialiseBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nCount)
{
  aBrushes.RemoveAll(false);
  if (m_nChunkCount >= 0)
    nCount = static_cast<unsigned int>(m_nChunkCount);
  if (m_nColourType == CHUNK_COLOUR_PALETTE)
  {
    for (const wchar_t* pszName : PALETTE)
      aBrushes.Add(wxBrush(NamedColour(pszName), wxBRUSHSTYLE_SOLID));
    return;
  }
  if (m_nColourType != CHUNK_COLOUR_GRADIENTS)
    return;
  // Must come before the unsigned cast below, which would turn -1 into more than four thousand
  // million brushes.
  if (m_nRecentCount < 0)
    m_nRecentCount = 0;
  const unsigned int nRecent = static_cast<unsigned int>(m_nRecentCount);
  AddRecentBrushes(aBrushes, nRecent);
  AddOlderBrushes(aBrushes, nRecent, nCount);
}

void CDataInterpreter::AddRecentBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nRecent) const
{
  if (nRecent == 0)
    return;
  // One step fewer than brushes, so the last brush reaches the end colour when the division is
  // even: three brushes give steps of 13, 72 and 86, from (226, 54, 12) over (239, 126, 98) to
  // (252, 198, 184). A single brush takes the start colour, and the minimum of 1 avoids a division
  // by zero.
  const unsigned int nSteps = std::max(nRecent - 1, 1u);
  const wxColour& from = m_colRecentStart;
  const wxColour& to = m_colRecentEnd;
  const unsigned int nRed = static_cast<unsigned int>(Channel(to.Red() - from.Red())) / nSteps;
  const unsigned int nGreen = static_cast<unsigned int>(Channel(to.Green() - from.Green())) / nSteps;
  const unsigned int nBlue = static_cast<unsigned int>(Channel(to.Blue() - from.Blue())) / nSteps;
  for (unsigned int j = 0; j < nRecent; ++j)
    aBrushes.Add(wxBrush(wxColour(Channel(from.Red() + static_cast<int>(j * nRed)),
                                  Channel(from.Green() + static_cast<int>(j * nGreen)),
                                  Channel(from.Blue() + static_cast<int>(j * nBlue))),
                         wxBRUSHSTYLE_SOLID));
}

void CDataInterpreter::AddOlderBrushes(VCM::CArray<wxBrush>& aBrushes, unsigned int nRecent, unsigned int nCount) const
{
  if (nCount <= nRecent)
    return;
  int nSteps = static_cast<int>((nCount - nRecent - 1) % 65536);
  // Zero comes from a single older brush, or from 65537 of them through the remainder; 1 keeps the
  // divisions below defined.
  if (nSteps == 0)
    nSteps = 1;
  const wxColour& from = m_colOlderStart;
  const wxColour& to = m_colOlderEnd;
  // Signed, so a channel may also fall from start to end.
  const int nRed = (to.Red() - from.Red()) / nSteps;
  const int nGreen = (to.Green() - from.Green()) / nSteps;
  const int nBlue = (to.Blue() - from.Blue()) / nSteps;
  for (unsigned int j = 0; j < nCount - nRecent; ++j)
  {
    const int k = static_cast<int>(j);
    aBrushes.Add(wxBrush(
      wxColour(Channel(from.Red() + k * nRed), Channel(from.Green() + k * nGreen), Channel(from.Blue() + k * nBlue)),
      wxBRUSHSTYLE_SOLID));
  }
}

} // namespace VWA
} // namespace KOLVEX
