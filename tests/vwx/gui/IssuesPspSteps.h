#pragma once
// The Issues perspective as a user reaches it: its tree's top level, the
// list it shows and a double click on a row of it. Its tool on the main
// window's perspectives toolbar is pressed by the issue window steps'
// PressIssuesTool.

#include "DemoReposFixture.h"
#include "IssueFormSteps.h"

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

// The tree's top level, with "*" after a bold item.
std::vector<std::string> TopLevel(VWX::CTreeView* pTree);
// The list the perspective shows; null while it shows another window.
VWX::CListView* ShownList(VWX::CIssuesPsp* pPsp);
// A double click of the mouse on the row whose first cell is strRow, once
// it is listed; false when it never is.
bool DoubleClickRow(VWX::CListView* pList, const wxString& strRow);

} // namespace TEST
} // namespace KOLVEX
