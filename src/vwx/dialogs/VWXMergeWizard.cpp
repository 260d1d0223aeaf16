#include "VWXMergeWizard.h"

#include "VWXNotAvailableBox.h"

namespace KOLVEX {
namespace VWX {

CMergeWizard::CMergeWizard(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pParent(pParent), m_pFactory(pFactory) {}

bool CMergeWizard::Run()
{
  return CNotAvailableBox(m_pParent, m_pFactory, L"Merge Changes",
                          L"Merging changes from another stream into the workspace '%s' is not available in this client"
                          L": this step changes nothing.")
    .Show();
}

} // namespace VWX
} // namespace KOLVEX
