#pragma once

#include <wx/arrstr.h>

class wxControlWithItems;

typedef struct _GtkTreeModel GtkTreeModel;
typedef struct _GtkWidget GtkWidget;

namespace KOLVEX {
namespace VWX {

// Fills a drop-down list (a choice, a combo box, a bitmap combo box) with
// many entries in time that grows with their count alone.
//
// The toolkit's drop-down keeps a menu item for every entry and follows each
// row put into or taken out of the list one by one, finding its place among
// all the items it already has: thousands of rows took seconds. While one of
// these lives, the drop-down's menu lets go of the list, so whatever goes in
// or out (entries, their data and pictures, a clear) costs no more than the
// list itself; when it goes, the menu is made again once, from every entry.
// The control stays the same control throughout: its entries, their order
// and data, its sorting and its selection are its own, and nothing here
// sends a selection event. The menu also stops looking up one of its items
// for each row the control measures (to grey out rows no entry of ours
// greys out), which made each showing of a long list and each change of
// its selection cost as much as the fill did.
class CChoiceFill
{
public:
  explicit CChoiceFill(wxControlWithItems& control);
  ~CChoiceFill();
  CChoiceFill(const CChoiceFill&) = delete;
  CChoiceFill& operator=(const CChoiceFill&) = delete;

  // The names after the entries the control holds (in a sorted control,
  // each at its place), each with its client data where apData is given
  // (one a name).
  void Append(const wxArrayString& aNames, void** apData = nullptr);

private:
  wxControlWithItems& m_rControl;
  // The menu that let go of the list, and the list it holds on to meanwhile;
  // null where the drop-down has no such menu (then every row costs what
  // the toolkit takes, and the entries are the same).
  GtkWidget* m_pMenu = nullptr;
  GtkTreeModel* m_pModel = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
