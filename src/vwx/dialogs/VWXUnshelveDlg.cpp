#include "VWXUnshelveDlg.h"

#include "VWXNotAvailableBox.h"

namespace KOLVEX {
namespace VWX {

CUnshelveDlg::CUnshelveDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pParent(pParent), m_pFactory(pFactory) {}

bool CUnshelveDlg::RunDialog()
{
  return CNotAvailableBox(m_pParent, m_pFactory, L"Get Shelved Changeset",
                          L"Downloading a shelved changeset into the workspace '%s' is not available in this client"
                          L": this step changes nothing.")
    .Show();
}

} // namespace VWX
} // namespace KOLVEX
