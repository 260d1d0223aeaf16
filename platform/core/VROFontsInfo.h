/*
 * Holds one text style as plain values that its setters store without checking ranges, so a caller
 * must pass style, weight and brush numbers the toolkit knows. The font part is changed as a
 * group, the colours and the brush one by one, and equality covers the whole style.
 */
#pragma once
// One text style of the client options: toolkit font style and weight
// values (90 is normal for both), underline, face, text and background
// colours, and the toolkit brush style the background is filled with (100
// solid, 111-116 the hatches).

#include "VCMString.h"
#include "VROColour.h"

namespace KOLVEX {
namespace VRO {

class CFontsInfo
{
public:
  static const int NORMAL = 90;
  static const int SOLID = 100;

  // The face starts empty and both colours start as CColour's default constructor makes them.
  CFontsInfo() : m_nStyle(NORMAL), m_nWeight(NORMAL), m_bUnderlined(false), m_nBrushStyle(SOLID) {}
  CFontsInfo(int nStyle, int nWeight, bool bUnderlined, const VCM::CString& strFace, const CColour& text,
             const CColour& background, int nBrushStyle)
    : m_nStyle(nStyle), m_nWeight(nWeight), m_bUnderlined(bUnderlined), m_strFace(strFace), m_text(text),
      m_background(background), m_nBrushStyle(nBrushStyle)
  {
  }

  int GetStyle() const { return m_nStyle; }
  int GetWeight() const { return m_nWeight; }
  bool IsUnderlined() const { return m_bUnderlined; }
  const VCM::CString& GetFace() const { return m_strFace; }
  const CColour& GetTextColour() const { return m_text; }
  const CColour& GetBackgroundColour() const { return m_background; }
  int GetBrushStyle() const { return m_nBrushStyle; }

  // Replaces the four font values together; the colours and the brush style keep what they had.
  void SetFont(int nStyle, int nWeight, bool bUnderlined, const VCM::CString& strFace)
  {
    m_nStyle = nStyle;
    m_nWeight = nWeight;
    m_bUnderlined = bUnderlined;
    m_strFace = strFace;
  }
  void SetTextColour(const CColour& text) { m_text = text; }
  void SetBackgroundColour(const CColour& background) { m_background = background; }
  void SetBrushStyle(int nBrushStyle) { m_nBrushStyle = nBrushStyle; }

  // Exact comparison of all seven members. A member added to the class must be added here too, or
  // two styles that differ only in it compare equal.
  bool operator==(const CFontsInfo& other) const
  {
    return m_nStyle == other.m_nStyle && m_nWeight == other.m_nWeight && m_bUnderlined == other.m_bUnderlined &&
           m_strFace == other.m_strFace && m_text == other.m_text && m_background == other.m_background &&
           m_nBrushStyle == other.m_nBrushStyle;
  }
  bool operator!=(const CFontsInfo& other) const { return !(*this == other); }

private:
  int m_nStyle;
  int m_nWeight;
  bool m_bUnderlined;
  VCM::CString m_strFace;
  CColour m_text;
  CColour m_background;
  int m_nBrushStyle;
};

} // namespace VRO
} // namespace KOLVEX
