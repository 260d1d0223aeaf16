#pragma once
// A repository's whole stream listing fetched on a thread of its own, over
// a clone of the repository's connection: the server takes long to build a
// large listing, and the GUI thread would wait for it. Made on the GUI
// thread; it keeps only the plain records, which the Streams node then
// hands to the listing its own connection holds.

#include "VCMArray.h"
#include "VRMIConnectionProxyBase.h"
#include "VROStream.h"
#include "VRWObjectInvokeRef.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CStreamListingFetch
{
public:
  explicit CStreamListingFetch(VRO::CReposViewProxy* pView);
  // The clone goes offline.
  ~CStreamListingFetch();
  CStreamListingFetch(const CStreamListingFetch&) = delete;
  CStreamListingFetch& operator=(const CStreamListingFetch&) = delete;

  // On the worker, once.
  void Run();

  // On the GUI thread after Run: true when the whole listing came.
  bool IsListed() const { return m_bListed; }
  VCM::CArray<VRO::TStream>& GetRecords() { return m_aRecords; }

private:
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> m_tClone;
  VRO::CReposViewProxy* m_pCloneView = nullptr;
  VCM::CArray<VRO::TStream> m_aRecords;
  bool m_bListed = false;
};

} // namespace VWX
} // namespace KOLVEX
