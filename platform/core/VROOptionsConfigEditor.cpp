// The text editor's fonts in the options file: groups Editor/TextFont and
// Editor/BinaryFont, keys Style, Weight, Face and PointSize. A font counts
// as stored once its face is.
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

namespace KOLVEX {
namespace VRO {

namespace {

wxString FontGroup(bool bBinary)
{
  return bBinary ? L"/Editor/BinaryFont/" : L"/Editor/TextFont/";
}

} // namespace

bool COptionsConfig::GetEditorFont(bool bBinary, CFont& font) const
{
  const wxString strGroup = FontGroup(bBinary);
  wxString strFace;
  if (!m_pConfig->Read(strGroup + L"Face", &strFace))
    return false;
  long nStyle = font.GetStyle();
  long nWeight = font.GetWeight();
  long nSize = font.GetPointSize();
  m_pConfig->Read(strGroup + L"Style", &nStyle, nStyle);
  m_pConfig->Read(strGroup + L"Weight", &nWeight, nWeight);
  m_pConfig->Read(strGroup + L"PointSize", &nSize, nSize);
  font = CFont(static_cast<int>(nStyle), static_cast<int>(nWeight), VCM::CString(strFace),
               nSize > 0 ? static_cast<int>(nSize) : CFont::DEFAULT_POINT_SIZE);
  return true;
}

void COptionsConfig::SetEditorFont(bool bBinary, const CFont& font)
{
  const wxString strGroup = FontGroup(bBinary);
  m_pConfig->Write(strGroup + L"Style", static_cast<long>(font.GetStyle()));
  m_pConfig->Write(strGroup + L"Weight", static_cast<long>(font.GetWeight()));
  m_pConfig->Write(strGroup + L"Face", wxString(font.GetFaceName()));
  m_pConfig->Write(strGroup + L"PointSize", static_cast<long>(font.GetPointSize()));
  Save();
}

} // namespace VRO
} // namespace KOLVEX
