#pragma once
// One text style of the client options: toolkit font style and weight
// values (90 is normal for both), underline, face, text and background
// colours, and a size value that the windows showing the style replace by
// their own point size.

#include "VCMString.h"
#include "VROColour.h"

namespace KOLVEX {
namespace VRO {

class CFontsInfo
{
public:
  static const int NORMAL = 90;

  CFontsInfo() : m_nStyle(NORMAL), m_nWeight(NORMAL), m_bUnderlined(false), m_nValue(100) {}
  CFontsInfo(int nStyle, int nWeight, bool bUnderlined, const VCM::CString& strFace, const CColour& text,
             const CColour& background, int nValue)
    : m_nStyle(nStyle), m_nWeight(nWeight), m_bUnderlined(bUnderlined), m_strFace(strFace), m_text(text),
      m_background(background), m_nValue(nValue)
  {
  }

  int GetStyle() const { return m_nStyle; }
  int GetWeight() const { return m_nWeight; }
  bool IsUnderlined() const { return m_bUnderlined; }
  const VCM::CString& GetFace() const { return m_strFace; }
  const CColour& GetTextColour() const { return m_text; }
  const CColour& GetBackgroundColour() const { return m_background; }
  int GetValue() const { return m_nValue; }

private:
  int m_nStyle;
  int m_nWeight;
  bool m_bUnderlined;
  VCM::CString m_strFace;
  CColour m_text;
  CColour m_background;
  int m_nValue;
};

} // namespace VRO
} // namespace KOLVEX
