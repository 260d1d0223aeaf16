#include "VWXToolkitRestart.h"

#include <wx/defs.h>
#include <wx/renderer.h>

// The toolkit's own pointer to its generic renderer, which its clean-up
// deletes; the class behind it is not in the toolkit's headers, only the
// symbol is exported.
extern wxRendererNative* g_pToolkitGenericRenderer asm("_ZN17wxRendererGeneric18sm_rendererGenericE");

namespace KOLVEX {
namespace VWX {

namespace {

// The generic renderer the GTK renderer holds for the life of the process.
wxRendererNative* s_pHeldGeneric = nullptr;

} // namespace

void CToolkitRestart::Started()
{
  if (s_pHeldGeneric != nullptr)
    return;
  wxRendererNative::GetDefault();
  s_pHeldGeneric = &wxRendererNative::GetGeneric();
}

void CToolkitRestart::Stopping()
{
  if (s_pHeldGeneric != nullptr && g_pToolkitGenericRenderer == s_pHeldGeneric)
    g_pToolkitGenericRenderer = nullptr;
}

} // namespace VWX
} // namespace KOLVEX
