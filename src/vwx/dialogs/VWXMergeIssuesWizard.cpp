#include "VWXMergeIssuesWizard.h"

#include "VWXNotAvailableBox.h"

namespace KOLVEX {
namespace VWX {

CMergeIssuesWizard::CMergeIssuesWizard(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pParent(pParent), m_pFactory(pFactory) {}

bool CMergeIssuesWizard::Run()
{
  return CNotAvailableBox(m_pParent, m_pFactory, L"Merge Issues",
                          L"Merging the changes of issues into the workspace '%s' is not available in this client"
                          L": this step changes nothing.")
    .Show();
}

} // namespace VWX
} // namespace KOLVEX
