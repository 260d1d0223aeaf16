// What a repository view answers about shared folders.

#include "VROReposView.h"

#include "VROComponentEnum.h"

namespace KOLVEX {
namespace VRO {

// The server keeps no shared folders yet: the enumeration is ours, with no
// handle of the server's, and its walk lists none.
VRW::TObjectInvokeRef<CComponentEnum> CReposView::GetComponentEnum(uint32_t nStreamID)
{
  VRW::TObjectInvokeRef<CComponentEnum> components(new CComponentEnum(nullptr, 0));
  components->SetStreamID(nStreamID);
  return components;
}

} // namespace VRO
} // namespace KOLVEX
