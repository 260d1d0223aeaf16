#pragma once
// The Issues perspective as a user reaches it: its tool on the main
// window's perspectives toolbar, its tree's top level, the list it shows
// and a double click on a row of it.

#include "DemoReposFixture.h"

#include <wx/string.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CIssuesPsp;
class CListView;
class CTreeView;
} // namespace VWX
namespace TEST {

// Pressed on the main window's perspectives toolbar for the demo
// repository; the perspective once it is the active one and its tree is on
// the screen, null when it does not come.
VWX::CIssuesPsp* PressIssuesTool(TDemoRepos& t);
// The tree's top level, with "*" after a bold item.
std::vector<std::string> TopLevel(VWX::CTreeView* pTree);
// The list the perspective shows; null while it shows another window.
VWX::CListView* ShownList(VWX::CIssuesPsp* pPsp);
// A double click of the mouse on the row whose first cell is strRow, once
// it is listed; false when it never is.
bool DoubleClickRow(VWX::CListView* pList, const wxString& strRow);

} // namespace TEST
} // namespace KOLVEX
