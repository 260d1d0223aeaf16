#pragma once
// What the changeset window's tests read off it: the toolbar's tools, the
// General page's rows, the items list and its selection, and the text of
// the item window shown (a diff's sides and headers, an editor's text).

#include <string>
#include <utility>
#include <vector>

class wxListCtrl;
class wxToolBar;
class wxWindow;

namespace KOLVEX {
namespace VRO {
struct TChange;
} // namespace VRO
namespace VWX {
class CChangesetDlg;
class CChangesetDlgGenPg;
class CDiff;
class CListView;
class CNotebook;
class CStreamsPsp;
class CTextEditorCtrl;
} // namespace VWX
namespace TEST {

struct TDemoRepos;

// The identifiers of the toolbar's buttons, in order.
std::vector<int> ToolIds(wxToolBar& tBar);
// The General page's rows: label then value.
std::vector<std::pair<std::string, std::string>> GeneralRows(VWX::CChangesetDlgGenPg& tPage);
// The value of the row of that label; "<no row>" without one.
std::string ValueOf(VWX::CChangesetDlgGenPg& tPage, const std::string& strLabel);
// One side of a text diff, its lines joined with a line break after each.
std::string DiffSide(VWX::CDiff& tDiff, bool bRight);
// The title bar over the whole comparison; "<no title>" without one.
std::string DiffTitle(VWX::CDiff& tDiff);
std::string DiffHeader(VWX::CDiff& tDiff, bool bRight);
VWX::CTextEditorCtrl* EditorCtrl(wxWindow* pWnd);
std::string EditorText(wxWindow* pWnd);
// A report list's column texts, row by row, and its column headers.
std::vector<std::string> ListColumn(wxListCtrl& tList, int nColumn);
std::vector<std::string> ListHeaders(wxListCtrl& tList);
// The row activated as the list reports a double click on it.
void DoubleClickRow(wxListCtrl& tList, long nRow);
// The changeset window a perspective's notebook shows once it is on the
// screen; null when none comes.
VWX::CChangesetDlg* ShownChangesetDlg(VWX::CNotebook& tNotebook);
// The changeset's window, opened from its row as its stream's history
// opens it; null when none came.
VWX::CChangesetDlg* OpenFromHistoryRow(TDemoRepos& t, VWX::CStreamsPsp& tPsp, const VRO::TChange& change);
// The items list once its rows are in.
VWX::CListView& Items(VWX::CChangesetDlg& tDlg);
void ClickTool(VWX::CChangesetDlg& tDlg, int nTool);
// The row selected alone; the bottom window once it shows that row's item.
wxWindow* Select(VWX::CChangesetDlg& tDlg, const std::string& strRow);

} // namespace TEST
} // namespace KOLVEX
