#include "VWXReposImportWizard.h"

#include "VROReposViewProxy.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

std::vector<std::string>& Runs()
{
  static std::vector<std::string> s_aRuns;
  return s_aRuns;
}

} // namespace

CReposImportWizard::CReposImportWizard(wxWindow* /*pParent*/, CReposNodeFactory* pFactory) : m_pFactory(pFactory)
{
}

bool CReposImportWizard::Run()
{
  const VRO::CReposViewProxy* pView = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  Runs().push_back(pView != nullptr ? pView->GetReposName().ToUTF8String() : std::string());
  return false;
}

const std::vector<std::string>& CReposImportWizard::GetRuns()
{
  return Runs();
}

} // namespace VWX
} // namespace KOLVEX
