/*
 * Turns the stored compare styles into the toolkit's fonts and colours and finds them again by row
 * type. Construct fills the slots of m_aStyles, KindOf maps a row type to a slot, and Of returns
 * what is in it.
 */
#include "VWCFonts.h"

#include <wx/settings.h>

namespace KOLVEX {
namespace VWC {

namespace {

wxColour ColourOf(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue(), wxALPHA_OPAQUE);
}

} // namespace

void TFonts::Construct(const VRO::TCompareFonts& fonts, int nPointSize)
{
  // In TKind's order, since the loop index is also the slot in m_aStyles.
  const VRO::CFontsInfo* apStyles[kindCount] = {&fonts.Matching, &fonts.Changed, &fonts.Added, &fonts.Missing};
  for (int n = 0; n < kindCount; ++n)
  {
    const VRO::CFontsInfo& style = *apStyles[n];
    TCompareRowStyle& tStyle = m_aStyles[n];
    tStyle.m_font = wxFont(nPointSize, wxFONTFAMILY_DEFAULT, static_cast<wxFontStyle>(style.GetStyle()),
                           static_cast<wxFontWeight>(style.GetWeight()), style.IsUnderlined(),
                           static_cast<const wxString&>(style.GetFace()));
    tStyle.m_background = ColourOf(style.GetBackgroundColour());
    tStyle.m_text = ColourOf(style.GetTextColour());
    tStyle.m_hilight =
      n == kindMissing ? tStyle.m_background : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  }
}

TFonts::TKind TFonts::KindOf(CCompareTreeData::TType eType)
{
  switch (eType)
  {
  case CCompareTreeData::typeChanged: return kindChanged;
  case CCompareTreeData::typeAdded: return kindAdded;
  case CCompareTreeData::typeMissing: return kindMissing;
  default: return kindMatching;
  }
}

// The reference lasts as long as this object, but what it refers to changes with the next
// Construct.
const TCompareRowStyle& TFonts::Of(CCompareTreeData::TType eType) const
{
  return m_aStyles[KindOf(eType)];
}

} // namespace VWC
} // namespace KOLVEX
