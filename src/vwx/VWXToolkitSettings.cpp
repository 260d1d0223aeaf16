#include "VWXToolkitSettings.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>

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

void CToolkitSettings::PrepareFirstShow(wxTopLevelWindow* pWindow)
{
  GtkWidget* pWidget = pWindow != nullptr ? pWindow->GetHandle() : nullptr;
  if (pWidget == nullptr || !GTK_IS_WINDOW(pWidget) || gtk_widget_get_realized(pWidget) ||
      gtk_widget_get_visible(pWidget))
    return;
  GrowToLeastSizes(pWindow);
  AllocateOwnSize(pWindow);
}

// Windows of their own (dialogs, frames) are prepared when they are shown.
// What GTK lays out is what GTK holds visible: a notebook's pages besides
// the current one are hidden to wxWidgets, not to GTK.
void CToolkitSettings::GrowToLeastSizes(wxWindow* pParent)
{
  for (wxWindow* pChild : pParent->GetChildren())
  {
    GtkWidget* pWidget = pChild->GetHandle();
    if (pChild->IsTopLevel() || pWidget == nullptr || !gtk_widget_get_visible(pWidget))
      continue;
    GtkRequisition tLeast;
    gtk_widget_get_preferred_size(pWidget, &tLeast, nullptr);
    const wxSize tSize = pChild->GetSize();
    if (tLeast.width > tSize.GetWidth() || tLeast.height > tSize.GetHeight())
      pChild->SetSize(std::max(tLeast.width, tSize.GetWidth()), std::max(tLeast.height, tSize.GetHeight()));
    GrowToLeastSizes(pChild);
  }
}

void CToolkitSettings::AllocateOwnSize(wxTopLevelWindow* pWindow)
{
  GtkWidget* pWidget = pWindow->GetHandle();
  // The size wxWidgets has asked of the window without its decorations, and
  // never less than what the window's contents need.
  int nWidth = 0;
  int nHeight = 0;
  gtk_window_get_size(GTK_WINDOW(pWidget), &nWidth, &nHeight);
  GtkRequisition tLeast;
  gtk_widget_get_preferred_size(pWidget, &tLeast, nullptr);
  GtkAllocation tAllocation;
  tAllocation.x = 0;
  tAllocation.y = 0;
  tAllocation.width = std::max({nWidth, tLeast.width, 1});
  tAllocation.height = std::max({nHeight, tLeast.height, 1});
  gtk_widget_set_allocation(pWidget, &tAllocation);
}

} // namespace VWX
} // namespace KOLVEX
