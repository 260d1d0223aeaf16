/*
 * Counts the method calls open on a proxy and answers with the installation's identity.
 */
#include "VRMIConnectionProxyBase.h"

#include "VROOptionsConfig.h"

namespace KOLVEX {
namespace VRM {

IConnectionProxyBase::IConnectionProxyBase() : m_aStrings(0), m_nOpenMethodCalls(0) {}

IConnectionProxyBase::~IConnectionProxyBase() {}

void IConnectionProxyBase::BeginMethodCall()
{
  ++m_nOpenMethodCalls;
}

void IConnectionProxyBase::EndMethodCall()
{
  unsigned int nOpen = m_nOpenMethodCalls.load();
  // A failed exchange reloads nOpen for the next try; an end without a begin leaves 0 instead of
  // wrapping round.
  while (nOpen > 0 && !m_nOpenMethodCalls.compare_exchange_weak(nOpen, nOpen - 1))
  {
  }
}

VCM::CIdentity IConnectionProxyBase::GetIdentity() const
{
  return VRO::COptionsConfig::GetInstallationIdentity();
}

} // namespace VRM
} // namespace KOLVEX
