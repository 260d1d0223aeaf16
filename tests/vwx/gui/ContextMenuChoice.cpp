#include "ContextMenuChoice.h"

#include "GuiHarness.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXListView.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace KOLVEX {
namespace TEST {

namespace {

// Opens the menu the call shows and chooses the item of that text, or
// closes the menu unchosen when it has none; the menu's labels go to
// pLabels when asked.
int RunMenuOpenedBy(const std::function<void()>& fnShowMenu, const wxString& strItem, std::vector<std::string>* pLabels)
{
  int nChosen = wxNOT_FOUND;
  wxMenu* pOpen = nullptr;
  bool bChoosing = false;
  int nTicks = 0;
  wxTimer tCloser;
  // The entry is chosen once the menu is up and holds its grab. As a click
  // does, the menu gives the grab up before the command runs, so a dialog
  // the command opens is shown as usual. The command's server calls turn
  // the event loop: the closer keeps still until it has run. The timer can
  // also fire inside another step's wait on the server, where the frame
  // drops what the user does (as it would drop a click then): it waits for
  // the wait to end.
  tCloser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (bChoosing || VWX::CApplication::IsInstanceYielding())
      return;
    if (pOpen != nullptr && nChosen != wxNOT_FOUND)
    {
      bChoosing = true;
      gtk_menu_popdown(GTK_MENU(pOpen->m_menu));
      wxCommandEvent tChoice(wxEVT_MENU, nChosen);
      tChoice.SetEventObject(&MainFrame());
      MainFrame().ProcessEvent(tChoice);
    }
    else if (pOpen != nullptr || ++nTicks == 100)
      Input().Char(WXK_ESCAPE);
  });
  auto fnOpen = [&](wxMenuEvent& event) {
    event.Skip();
    if (pOpen != nullptr || event.GetMenu() == nullptr)
      return;
    nChosen = strItem.empty() ? wxNOT_FOUND : event.GetMenu()->FindItem(strItem);
    pOpen = event.GetMenu();
    if (pLabels != nullptr)
      for (wxMenuItem* pItem : pOpen->GetMenuItems())
        pLabels->push_back(pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string());
  };
  MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
  tCloser.Start(50);
  fnShowMenu();
  tCloser.Stop();
  MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
  return nChosen;
}

} // namespace

int ChooseFromMenuOpenedBy(const std::function<void()>& fnShowMenu, const wxString& strItem)
{
  return RunMenuOpenedBy(fnShowMenu, strItem, nullptr);
}

std::vector<std::string> MenuOpenedBy(const std::function<void()>& fnShowMenu)
{
  std::vector<std::string> aLabels;
  RunMenuOpenedBy(fnShowMenu, wxString(), &aLabels);
  return aLabels;
}

int ChooseFromContextMenu(VWX::CListView& list, long nRow, const wxString& strItem)
{
  // A point of the row as the list's own hit test finds it.
  wxPoint tInRows(30, -1);
  for (int y = 0; y < list.GetRowsWindow()->GetClientSize().y && tInRows.y < 0; ++y)
  {
    int nFlags = 0;
    if (list.HitTest(wxPoint(30, y), nFlags) == nRow)
      tInRows.y = y;
  }
  if (tInRows.y < 0)
    return wxNOT_FOUND;
  const wxPoint tAt = list.GetRowsWindow()->ClientToScreen(tInRows);
  return ChooseFromMenuOpenedBy(
    [&] {
      wxContextMenuEvent tMenu(wxEVT_CONTEXT_MENU, list.GetId(), tAt);
      tMenu.SetEventObject(&list);
      list.ProcessWindowEvent(tMenu);
    },
    strItem);
}

} // namespace TEST
} // namespace KOLVEX
