#include "ToolbarClick.h"

#include <wx/app.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Last: the toolkit's own headers after those of wxWidgets.
#include <gtk/gtk.h>

namespace KOLVEX {
namespace TEST {

namespace {

// The toolkit wraps the toolbar widget in others of its own.
GtkWidget* FindGtkToolbar(GtkWidget* pWidget)
{
  if (pWidget == nullptr || GTK_IS_TOOLBAR(pWidget))
    return pWidget;
  if (!GTK_IS_CONTAINER(pWidget))
    return nullptr;
  GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
  GtkWidget* pFound = nullptr;
  for (GList* pChild = pChildren; pChild != nullptr && pFound == nullptr; pChild = pChild->next)
    pFound = FindGtkToolbar(static_cast<GtkWidget*>(pChild->data));
  g_list_free(pChildren);
  return pFound;
}

void Settle()
{
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

} // namespace

wxPoint ToolCentre(wxToolBar* pToolbar, int nId)
{
  GtkWidget* pBar = FindGtkToolbar(static_cast<GtkWidget*>(pToolbar->GetHandle()));
  if (pBar == nullptr || pToolbar->GetToolPos(nId) == wxNOT_FOUND)
    return wxDefaultPosition;
  GtkToolItem* pItem = gtk_toolbar_get_nth_item(GTK_TOOLBAR(pBar), pToolbar->GetToolPos(nId));
  int nX = 0;
  int nY = 0;
  if (pItem == nullptr || !gtk_widget_translate_coordinates(GTK_WIDGET(pItem), pBar, 0, 0, &nX, &nY))
    return wxDefaultPosition;
  return wxPoint(nX + gtk_widget_get_allocated_width(GTK_WIDGET(pItem)) / 2,
                 nY + gtk_widget_get_allocated_height(GTK_WIDGET(pItem)) / 2);
}

bool ClickTool(wxToolBar* pToolbar, int nId)
{
  Settle();
  const wxPoint tCentre = ToolCentre(pToolbar, nId);
  if (tCentre == wxDefaultPosition)
    return false;
  if (wxTopLevelWindow* pTop = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(pToolbar)))
    pTop->Raise();
  Settle();
  wxUIActionSimulator tInput;
  tInput.MouseMove(pToolbar->ClientToScreen(tCentre));
  Settle();
  tInput.MouseClick();
  Settle();
  return true;
}

} // namespace TEST
} // namespace KOLVEX
