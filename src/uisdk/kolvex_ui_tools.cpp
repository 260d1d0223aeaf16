// The tools made of the client's windows, installed for the library's whole
// life: the client reaches them only through the interfaces they install,
// so they are made when the library loads, before any host starts the
// application, and go when it unloads.

#include "VWAAnnotateTool.h"
#include "VWCCompareTool.h"
#include "VWEFormEditorTool.h"
#include "VWMMergeDialogTool.h"

namespace KOLVEX {
namespace VWX {
namespace {

VWM::CMergeDialogTool s_tMergeTool;
VWA::CAnnotateTool s_tAnnotateTool;
VWC::CCompareTool s_tCompareTool;
VWE::CFormEditorTool s_tFormEditorTool;

} // namespace
} // namespace VWX
} // namespace KOLVEX
