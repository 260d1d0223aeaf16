#pragma once
// Remote object of type 27: a workspace update in progress, begun by
// CReposView::BeginUpdate for one workspace of the caller's. Start asks the
// server what changed since the changeset the workspace holds and lets the
// workspace learn the heads (state bit 128, IsOutOfDate); getting the
// files is the synchronisation's. Finalise tells the server the update is
// done.

#include "VRMMsgTarget.h"
#include "VRWObjectRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VRO {

class CUpdateState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CUpdateState);

public:
  enum : uint16_t
  {
    METHOD_START = 1,
    METHOD_FINALISE = 2
  };

  CUpdateState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CUpdateState() override;

  void SetWorkspace(const VRW::TObjectRef<VRW::CWorkspace>& workspace);
  // False when the server refuses, the answer does not decode, or there is
  // no workspace.
  bool Start();
  // False when the server refuses (also before a Start).
  bool Finalise();
  // Tells the server the client is done with the update.
  void Release();
  // After Start: the stream's head, and how many files changed since the
  // workspace's changeset.
  uint32_t GetHead() const { return m_nHead; }
  uint32_t GetChangedCount() const { return m_nChanged; }

private:
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  uint32_t m_nHead = 0;
  uint32_t m_nChanged = 0;
};

} // namespace VRO
} // namespace KOLVEX
