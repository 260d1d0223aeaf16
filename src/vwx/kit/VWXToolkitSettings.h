#pragma once
// Settings of the toolkit's GTK underneath wxWidgets that wxWidgets has no
// call for. Each is made before the first window is.

#include <wx/gdicmn.h>

class wxMenu;
class wxMenuItem;
class wxTopLevelWindow;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CToolkitSettings
{
public:
  // The resource name of every window (the first half of its WM_CLASS),
  // which GTK otherwise takes from the program's first argument.
  static void SetProgramName(const char* pszName);
  // Windows lay out left to right whatever language the environment
  // names: GTK chose the direction from it before the client chose its
  // own language.
  static void SetLeftToRight();
  // GTK binds the key a menu item's text names; an item whose key another
  // item of the bar owns keeps showing it, but only the other one answers.
  static void ShowKeyUnbound(wxMenu* pMenu, wxMenuItem* pItem);
  // Called just before a top-level window is first shown, so that GTK's
  // first layout of it, which runs before the window's sizers have placed
  // anything, meets real sizes:
  // - A control stands at the size it was made with until its sizer places
  //   it, and wxWidgets makes some (a list box, a tree, an HTML window, a
  //   spin button) smaller than the GTK widget under them can be: their
  //   scroll bars are then laid out below their least length, and their
  //   entries measured below their least height. Each child is grown to
  //   its least size, which becomes its least size for its sizer too (a
  //   scrolled window's with room for its bars), and a dialog to what its
  //   sizer then needs; the sizers then place them as ever.
  // - Under a window manager wxWidgets holds the first show back until it
  //   has heard the frame's extents, and realises the window meanwhile with
  //   a stand-in allocation of a pixel or two; GTK's show then lays the
  //   window's own bars out in that stand-in, below the menu bar's and the
  //   tool bar's least size. The window takes its own size as allocation
  //   first; the window manager's size follows as ever.
  // A window already realised or shown is left as it is.
  static void PrepareFirstShow(wxTopLevelWindow* pWindow);
  // The least width GTK can lay the window out at (a notebook's tab row, a
  // list's scroll bar), whatever size wxWidgets asked of it; 0 for a window
  // not made yet.
  static int LeastWidth(const wxWindow& window);
  // The least size a scrolled window's bars need to be laid out in, each
  // its least length beside the other, shown now or later; 0 by 0 for a
  // window that is not a scrolled one.
  static wxSize ScrollBarsLeastSize(const wxWindow& window);

private:
  static wxSize ScrolledLeastSize(GtkWidget* pScrolled, const wxSize& tLeast);
  static void GrowToLeastSizes(wxWindow* pParent);
  static void GrowToSizer(wxTopLevelWindow* pWindow);
  static void AllocateOwnSize(wxTopLevelWindow* pWindow);
};

} // namespace VWX
} // namespace KOLVEX
