// The context menu that every workspace item and every item of a local
// changeset shows, and whether a command is enabled for several selected
// items. The menu always holds every item; the update-UI answers decide
// which the user sees.

#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"

#include <iterator>

namespace KOLVEX {
namespace VWX {

namespace {

// Marks a row as a separator. Such rows have null texts, so the ID must be tested before the label
// is used.
const int SEPARATOR = -1;
// Has to differ from 0, since 0 is a real image index here: the Add row uses it.
const int NO_IMAGE = -1;
const int ID_ADVANCED = 20210;
const int ID_DIFFERENCES = 0;

struct TMenuRow
{
  int nID;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
  int nImage;
};

// The rows appear in this order, and the last separator divides them from the Advanced entry that
// follows. Command 20183 is here and again in DIFFERENCE_ROWS, so both entries send the same
// command.
const TMenuRow TOP_ROWS[] = {
  {20115, L"&Submit Changes", L"Submit changes to Server", 27},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20104, L"&Add", L"Add the selected file(s)", 0},
  {20169, L"Check&out", L"Checkout the selected file(s)", 5},
  {20174, L"Re&vert", L"Revert all edits for the selected file(s)", 18},
  {20195, L"E&xclude", L"Exclude from source control", 4},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20183, L"Show Differences", L"Show the changes made to the file", 72},
  {20110, L"Show History", L"List the revisions of the file", 46},
  {20111, L"Show Annotated History", L"Show the line-by-line history of the file", 47},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
};

// Before the Differences sub-menu, then after it.
const TMenuRow ADVANCED_OPEN_ROWS[] = {
  {20159, L"Open With Kolvex Editor  Shift+Double Click", L"Open with the Kolvex editor", NO_IMAGE},
  {20130, L"Open With Default Editor  Ctrl+Double Click", L"Open with the editor associated with this type of file",
   NO_IMAGE},
  {20129, L"Open Using", L"Open the file with a selected editor", NO_IMAGE},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
};

// Opens with a separator because the Differences entry is placed right before it. Two rows read
// Unlock but carry different commands, 20190 and 20191, so code that handles one does not thereby
// handle the other.
const TMenuRow ADVANCED_CHANGE_ROWS[] = {
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20170, L"&Create Local Revision", L"Checkin the selected file(s)", NO_IMAGE},
  {20172, L"&Undo Local Revision", L"Undo all edits since the selected file(s) were checked out", NO_IMAGE},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20165, L"&Rename", L"Rename the selected file", NO_IMAGE},
  {20208, L"&Move", L"Move the selected file", NO_IMAGE},
  {20192, L"Reinstate", L"Reinstate the selected file(s)", NO_IMAGE},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20101, L"S&ynchronise", L"Synchronize the selected file(s)", NO_IMAGE},
  {20134, L"&Check Consistency", L"Check for edited/missing files", 48},
  {20141, L"View Outstanding Changes", L"Show none integrated changes for this folder", NO_IMAGE},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20189, L"Loc&k", L"Lock the selected file(s)", 54},
  {20190, L"&Unlock", L"Unlock the selected file(s)", 55},
  {20191, L"&Unlock", L"Unlock the selected file(s)", 55},
};

const TMenuRow DIFFERENCE_ROWS[] = {
  {20183, L"Local Changes", L"Diff the local file against the last downloaded server head revision", 72},
  {20181, L"Local Changes Since Checkin", L"Diff the local file against the local head revision", 72},
  {20184, L"Server Version", L"Diff the local file against the latest version on the server", 72},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {20186, L"Local Changes Using", L"Diff the local file against the server head revision using a selected editor", 72},
  {20182, L"Local Changes Since Checkin Using",
   L"Diff the local file against the local head revision using a selected editor", 72},
  {20185, L"Server Version Using",
   L"Diff the local file against the latest version on the server using a selected editor", 72},
};

// Commands that a selection of several items never offers: each names one
// item (an editor, a history, a rename, a difference, ...).
bool IsSingleItemCommand(unsigned int nCommand)
{
  static const unsigned int SINGLE[] = {20110, 20111, 20115, 20118, 20126, 20138, 20150, 20158,
                                        20159, 20165, 20193, 20201, 20202, 20300};
  // Both ranges include their ends. Command 20183 falls in the second and is refused for several
  // items, while 20104, Add, is in neither range nor in the list and passes.
  if ((nCommand >= 20129 && nCommand <= 20134) || (nCommand >= 20177 && nCommand <= 20186))
    return true;
  for (unsigned int nSingle : SINGLE)
  {
    if (nSingle == nCommand)
      return true;
  }
  return false;
}

// A null sub-menu appends to the context menu itself.
template <size_t N>
void AppendRows(CCommonMenu& menu, wxMenu* pSubMenu, const TMenuRow (&aRows)[N])
{
  // The row count N is deduced from the array, so a table can grow without a change here.
  for (const TMenuRow& row : aRows)
  {
    wxMenu* pTarget = pSubMenu != nullptr ? pSubMenu : &menu;
    // This test must come first: separator rows also have NO_IMAGE, and the next branch would
    // append them as entries with a null label.
    if (row.nID == SEPARATOR)
      pTarget->AppendSeparator();
    else if (row.nImage == NO_IMAGE)
      pTarget->Append(row.nID, row.pszLabel, row.pszHelp);
    else if (pSubMenu != nullptr)
      menu.AppendBitmap(pSubMenu, row.nID, row.pszLabel, row.pszHelp, static_cast<ETBImageId>(row.nImage));
    else
      menu.AppendBitmap(row.nID, row.pszLabel, row.pszHelp, static_cast<ETBImageId>(row.nImage));
  }
}

} // namespace

// Builds the Advanced menu in three steps, since the Differences sub-menu has to land between its
// two groups of rows. Appending in another order would change what the user sees.
void CMappingNodeFactory::PopulateMappingItemMenu(CCommonMenu& menu)
{
  AppendRows(menu, nullptr, TOP_ROWS);
  // A wxMenu that is appended as a sub-menu belongs to its parent and is deleted with it. Both
  // menus made here are attached below, so nothing here deletes them.
  wxMenu* pAdvanced = new wxMenu;
  AppendRows(menu, pAdvanced, ADVANCED_OPEN_ROWS);
  wxMenu* pDifferences = new wxMenu;
  AppendRows(menu, pDifferences, DIFFERENCE_ROWS);
  pAdvanced->Append(ID_DIFFERENCES, L"Differences", pDifferences);
  AppendRows(menu, pAdvanced, ADVANCED_CHANGE_ROWS);
  menu.Append(ID_ADVANCED, L"Advanced", pAdvanced, VCM::CString());
  menu.AppendSeparator();
}

// One refusal is enough: with three items selected, if the second declines the command the answer
// is false and the third is not asked. An empty selection gives true for a command that is not
// limited to a single item.
bool CMappingNodeFactory::OnMappingItemMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  // Tested before the nodes are looked at, so a single-item command gets false even if the array
  // holds one node.
  if (IsSingleItemCommand(nCommand))
    return false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    // A null entry counts as a refusal, and the test for it must come before the call through the
    // pointer.
    if (!aNodes[i] || !aNodes[i]->OnTreeUpdateUI(nCommand))
      return false;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
