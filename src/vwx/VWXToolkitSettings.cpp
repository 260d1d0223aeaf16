#include "VWXToolkitSettings.h"

#include <glib.h>
#include <gtk/gtk.h>

namespace KOLVEX {
namespace VWX {

void CToolkitSettings::SetProgramName(const char* pszName)
{
  g_set_prgname(pszName);
}

void CToolkitSettings::SetLeftToRight()
{
  gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
}

} // namespace VWX
} // namespace KOLVEX
