#pragma once
// The repository's online view for what a stream's nodes and windows ask
// of the server: empty while the connection is down and may not be
// brought up on demand, so that nothing waits on a server that is gone.

#include "VRWObjectInvokeRef.h"

namespace KOLVEX {
namespace VRO {
class CReposView;
}
namespace VWX {

class CStreamNodeFactory;

VRW::TObjectInvokeRef<VRO::CReposView> GetStreamOnlineView(const CStreamNodeFactory* pFactory);

} // namespace VWX
} // namespace KOLVEX
