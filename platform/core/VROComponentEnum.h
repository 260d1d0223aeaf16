#pragma once
// Remote object of type 44: shared folders. The repository view hands one
// out for a stream (CReposView::GetComponentEnum); GetFirst/GetNext walk
// the stream's shared folders. The local server stores none yet, so a walk
// answers what a test forced for the stream and nothing else.

#include "VROComponent.h"
#include "VRMMsgTarget.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CComponentEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CComponentEnum);

public:
  CComponentEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The stream whose shared folders the walk lists (0: every stream's).
  void SetStreamID(uint32_t nStreamID) { m_nStreamID = nStreamID; }
  uint32_t GetStreamID() const { return m_nStreamID; }

  // The first shared folder, reading the list afresh; false when there is
  // none. GetNext gives the one after, false past the last.
  bool GetFirst(TComponent& component);
  bool GetNext(TComponent& component);

  // Test seams: from ForceComponents on, every walk of that stream (and of
  // stream 0) lists these records, until ClearForcedComponents.
  static void ForceComponents(uint32_t nStreamID, const std::vector<TComponent>& aComponents);
  static void ClearForcedComponents();

private:
  uint32_t m_nStreamID = 0;
  std::vector<TComponent> m_aComponents;
  size_t m_nAt = 0;
};

} // namespace VRO
} // namespace KOLVEX
