#include "VROChangesetTaskCalls.h"

#include "VCMBuffer.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VROStreamDataEnum.h"

namespace KOLVEX {
namespace VRO {

VRW::TObjectInvokeRef<CStreamDataEnum> CChangesetTaskCalls::List(uint32_t nRefNo)
{
  VCM::CBuffer arguments;
  arguments.Add(nRefNo);
  VRW::TObjectInvokeRef<CStreamDataEnum> items =
    CRemoteCall::Begin<CStreamDataEnum>(m_view, METHOD_GET_STREAM_DATA_ENUM_FOR_CHANGESET, arguments);
  // The items' streams are named through the view that listed them.
  if (items.IsOk())
    items->SetReposView(VRW::TObjectInvokeRef<CReposView>(&m_view));
  return items;
}

} // namespace VRO
} // namespace KOLVEX
