#pragma once
// The repository-import providers the core offers. No provider is built
// yet, so the list is empty.

#include "MCEProviderInfo.h"
#include "VCMArray.h"

namespace KOLVEX {
namespace MCE {

class CProviderList
{
public:
  CProviderList() {}
  CProviderList(const CProviderList&) = delete;
  CProviderList& operator=(const CProviderList&) = delete;

  int GetCount() const { return m_aProviders.GetCount(); }
  const TProviderInfo& GetAt(int nIndex) const { return m_aProviders[nIndex]; }

private:
  VCM::CArray<TProviderInfo> m_aProviders;
};

} // namespace MCE
} // namespace KOLVEX
