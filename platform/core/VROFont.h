#pragma once
// A font as the client options keep it: the toolkit's style, weight, face
// name and point size values. Only its readers give them meaning.

#include "VCMString.h"

namespace KOLVEX {
namespace VRO {

class CFont
{
public:
  // The toolkit's normal style and weight (90 for both) at 10 points.
  static const int NORMAL = 90;
  static const int DEFAULT_POINT_SIZE = 10;

  CFont() : m_nStyle(NORMAL), m_nWeight(NORMAL), m_nPointSize(DEFAULT_POINT_SIZE) {}
  CFont(int nStyle, int nWeight, const VCM::CString& strFace, int nPointSize)
    : m_nStyle(nStyle), m_nWeight(nWeight), m_strFace(strFace), m_nPointSize(nPointSize)
  {
  }

  int GetStyle() const { return m_nStyle; }
  int GetWeight() const { return m_nWeight; }
  const VCM::CString& GetFaceName() const { return m_strFace; }
  int GetPointSize() const { return m_nPointSize; }
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  void SetWeight(int nWeight) { m_nWeight = nWeight; }
  void SetFaceName(const VCM::CString& strFace) { m_strFace = strFace; }
  void SetPointSize(int nPointSize) { m_nPointSize = nPointSize; }

private:
  int m_nStyle;
  int m_nWeight;
  VCM::CString m_strFace;
  int m_nPointSize;
};

} // namespace VRO
} // namespace KOLVEX
