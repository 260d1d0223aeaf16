#include "VWXWndDetailStreams.h"

namespace KOLVEX {
namespace VWX {

namespace {

// What the owners of a picker pass; the control keeps it unapplied.
const long PICKER_STYLE = 5;

} // namespace

// The detail part is the second base: it goes first, so the window leaves
// its perspective's registry before the control is taken down.
CWndDetailStreams::CWndDetailStreams(wxWindow* pParent, CPerspectivePtr perspective, VRO::CReposViewProxy* pProxy)
  : CStreamTreeCtrl(pParent, pProxy, 0, MODE_STREAM, PICKER_STYLE), IWndDetail(perspective, WND_TYPE_STREAMS, false)
{
}

} // namespace VWX
} // namespace KOLVEX
