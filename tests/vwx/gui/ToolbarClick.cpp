#include "ToolbarClick.h"

#include "GuiHarness.h"
#include "WaitFor.h"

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

// The toolkit's item of the tool, or null when the toolbar has none.
GtkToolItem* ToolItem(wxToolBar* pToolbar, int nId)
{
  GtkWidget* pBar = FindGtkToolbar(static_cast<GtkWidget*>(pToolbar->GetHandle()));
  if (pBar == nullptr || pToolbar->GetToolPos(nId) == wxNOT_FOUND)
    return nullptr;
  return gtk_toolbar_get_nth_item(GTK_TOOLBAR(pBar), pToolbar->GetToolPos(nId));
}

void OnClicked(GtkToolButton*, gpointer pHeard)
{
  *static_cast<bool*>(pHeard) = true;
}

// What a click on a disabled tool should not bring would have come by then.
void Settle()
{
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// Has the X server answer every request made so far, then handles what it
// sent: a raise, a pointer move or a click is then in the widgets' hands.
void Drain()
{
  gdk_display_sync(gdk_display_get_default());
  for (int i = 0; i < 100 && (gtk_events_pending() || wxTheApp->HasPendingEvents()); ++i)
    wxTheApp->Yield(true);
}

// The pointer is where the simulator put it once the X server says so.
bool PointerAt(const wxPoint& tAt)
{
  Drain();
  return wxGetMousePosition() == tAt;
}

// Where the tool is once its toolbar's window is shown and laid out: a
// widget not yet given its size has its middle at its corner.
wxPoint LaidOutCentre(wxToolBar* pToolbar, int nId)
{
  wxPoint tCentre = wxDefaultPosition;
  WaitFor([&] {
    Drain();
    tCentre = ToolCentre(pToolbar, nId);
    return pToolbar->IsShownOnScreen() && tCentre.x > 1 && tCentre.y > 1;
  });
  return tCentre;
}

} // namespace

wxPoint ToolCentre(wxToolBar* pToolbar, int nId)
{
  GtkToolItem* pItem = ToolItem(pToolbar, nId);
  GtkWidget* pBar = pItem != nullptr ? gtk_widget_get_parent(GTK_WIDGET(pItem)) : nullptr;
  int nX = 0;
  int nY = 0;
  if (pBar == nullptr || !gtk_widget_translate_coordinates(GTK_WIDGET(pItem), pBar, 0, 0, &nX, &nY))
    return wxDefaultPosition;
  return wxPoint(nX + gtk_widget_get_allocated_width(GTK_WIDGET(pItem)) / 2,
                 nY + gtk_widget_get_allocated_height(GTK_WIDGET(pItem)) / 2);
}

bool MovePointerTo(const wxPoint& tAt)
{
  Input().MouseMove(tAt);
  return WaitFor([&] { return PointerAt(tAt); });
}

bool ClickTool(wxToolBar* pToolbar, int nId)
{
  if (wxTopLevelWindow* pTop = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(pToolbar)))
    pTop->Raise();
  // The click goes through a simulator of its own, not the kept one: a
  // click sent through the kept one now and then never reached the tool
  // (seen right after a selection refilled the toolbar), and the
  // constructor's pause is small against a toolbar click.
  wxUIActionSimulator tInput;
  // A toolbar laid out again meanwhile (a tool added, the filter box put
  // back after the perspective's tools) moves the tool from under the
  // pointer, and the click would land on its neighbour: the pointer follows
  // the tool until the tool has stayed where the pointer is for a moment.
  wxPoint tCentre = wxDefaultPosition;
  for (int nTry = 0; nTry < 10; ++nTry)
  {
    tCentre = LaidOutCentre(pToolbar, nId);
    if (tCentre == wxDefaultPosition)
      return false;
    MovePointerTo(pToolbar->ClientToScreen(tCentre));
    for (int i = 0; i < 5; ++i)
    {
      wxTheApp->Yield(true);
      wxMilliSleep(10);
    }
    Drain();
    if (ToolCentre(pToolbar, nId) == tCentre)
      break;
  }
  // An enabled tool's button tells of the click, whatever handler of the
  // window then takes its command; the wait ends as soon as it did. A
  // disabled tool tells nothing: the toolkit gets the time in which a
  // command would have come, and so does a radio tool already on.
  const wxToolBarToolBase* pTool = pToolbar->FindById(nId);
  GtkToolItem* pItem = ToolItem(pToolbar, nId);
  const bool bTells = pTool != nullptr && pTool->IsEnabled() &&
                      !(pTool->GetKind() == wxITEM_RADIO && pTool->IsToggled()) && GTK_IS_TOOL_BUTTON(pItem);
  bool bHeard = false;
  gulong nHandler = 0;
  if (bTells)
  {
    // A command may take the tool away with it.
    g_object_add_weak_pointer(G_OBJECT(pItem), reinterpret_cast<gpointer*>(&pItem));
    nHandler = g_signal_connect(pItem, "clicked", G_CALLBACK(OnClicked), &bHeard);
  }
  tInput.MouseClick();
  if (bTells)
    WaitFor([&] { return bHeard; });
  else
    Settle();
  if (bTells && pItem != nullptr)
  {
    g_signal_handler_disconnect(pItem, nHandler);
    g_object_remove_weak_pointer(G_OBJECT(pItem), reinterpret_cast<gpointer*>(&pItem));
  }
  Drain();
  return true;
}

} // namespace TEST
} // namespace KOLVEX
