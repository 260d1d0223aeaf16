#pragma once
// Steps the issue window tests share: the issue windows of the client,
// opening a node in the Issues perspective of the demo, reading an issue as
// the server holds it, a control of a form by name and closing every issue
// window.

#include "DemoReposFixture.h"
#include "VROIssue.h"
#include "VRWObjectRef.h"
#include "VWXNodePtr.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXWndLaunchMode.h"

#include <wx/window.h>

#include <cstdint>
#include <string>
#include <vector>

class wxComboBox;
class wxListCtrl;

namespace KOLVEX {
namespace VRO {
class CIssueTypeEnum;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWX {
class CActiveIssuesNode;
class CIssuesPsp;
class CMappingNodeFactory;
class CUserIssueXRCPropSheet;
} // namespace VWX
namespace TEST {

// The Issues tool pressed on the main window's perspectives toolbar; the
// perspective once it is the active one and its tree is on the screen.
VWX::CIssuesPsp* PressIssuesTool(TDemoRepos& t);
// The workspace's node factory, made with its root node, and its Active
// Issues; null when either is missing.
VWX::CMappingNodeFactory* MappingFactoryOf(TDemoRepos& t, const VRW::TObjectRef<VRW::CWorkspace>& workspace);
VWX::CActiveIssuesNode* ActiveIssuesOf(TDemoRepos& t, const VRW::TObjectRef<VRW::CWorkspace>& workspace);
// A list's rows, cells "|"-separated, one row a line; its headers.
std::string Rows(wxListCtrl* pList);
std::string Headers(wxListCtrl* pList);

// Every issue window of the client, in any frame.
std::vector<VWX::CUserIssueXRCPropSheet*> IssueWindows();
// The node opened in the Issues perspective of the demo; the new window.
VWX::CUserIssueXRCPropSheet* OpenIssueWindow(TDemoRepos& t, VWX::CNodePtr node,
                                             VWX::TWndLaunchMode nMode = VWX::WND_LAUNCH_DEFAULT);
VRO::TIssue ReadIssue(TDemoRepos& t, uint32_t nID);
VRO::CIssueTypeEnum* IssueTypes(TDemoRepos& t);
void CloseIssueWindows();
// Still among the client's issue windows after the pending events ran.
bool IsIssueWindowOpen(VWX::CUserIssueXRCPropSheet* pSheet);
// The window's OK pressed as a click would.
void PressIssueOK(VWX::CUserIssueXRCPropSheet* pSheet);
// A click on the list's row of that text: the toolkit selects the row,
// then tells the form. False when the list has no such row.
bool ClickListRow(wxListCtrl* pList, const wchar_t* pszRow);
// The value chosen in the combo box as the user would, told to the form.
void ChooseInCombo(wxComboBox* pCombo, const wchar_t* pszValue);

// The demo form with its Details text control replaced, or with more
// controls at its end; a control in a sizer item.
VCM::CString DemoFormWithDetails(const std::string& strCtrl);
VCM::CString DemoFormWith(const std::string& strExtra);
std::string InItem(const std::string& strObject);

template <class T>
T* FormCtrl(VWX::CUserIssueXRCPanel* pPanel, const wchar_t* pszName)
{
  return dynamic_cast<T*>(wxWindow::FindWindowByName(pszName, pPanel));
}

} // namespace TEST
} // namespace KOLVEX
