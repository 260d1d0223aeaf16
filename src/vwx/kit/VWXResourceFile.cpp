#include "VWXResourceFile.h"

#include "VCMResourcePath.h"

#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

// The initialisers depend on the members' declaration order: the path is made from m_strName, and
// the load then uses m_strPath.
CResourceFile::CResourceFile(const wchar_t* pszName)
  : m_strName(pszName), m_strPath(VCM::CResourcePath(m_strName)), m_bLoaded(wxXmlResource::Get()->Load(m_strPath))
{
}

CResourceFile::~CResourceFile()
{
  // A file that did not load has nothing to unload.
  if (m_bLoaded)
    wxXmlResource::Get()->Unload(m_strPath);
}

bool CResourceFile::CreateDialog(wxDialog* pDialog, wxWindow* pParent) const
{
  return m_bLoaded && wxXmlResource::Get()->LoadDialog(pDialog, pParent, m_strName);
}

} // namespace VWX
} // namespace KOLVEX
