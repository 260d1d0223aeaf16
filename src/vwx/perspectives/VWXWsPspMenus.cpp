// The workspace perspective's tools and its "Workspace" menu, built afresh
// from the repository's features and the internal-operations option each
// time the frame asks for them.

#include "VWXWsPsp.h"

#include "VROOptionsConfig.h"
#include "VWXToolkitSettings.h"
#include "VWXWorkspaceCommands.h"
#include "VWXWsPspCtrler.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

using namespace WORKSPACE;

namespace {

// Lets the tools below name their images by plain number; the cast checks no range.
ETBImageId ToolImage(int nImage)
{
  return static_cast<ETBImageId>(nImage);
}

} // namespace

void CWsPsp::PopulateToolbar(wxToolBarBase* pToolBar)
{
  // The base class adds its tools first, and is called before the null test, so it is handed a
  // null bar too.
  CNotebookPsp::PopulateToolbar(pToolBar);
  if (pToolBar == nullptr)
    return;
  pToolBar->AddSeparator();
  AddTBTool(pToolBar, ID_UPDATE, ToolImage(28), L"Update To Latest (Ctrl+U)", L"Download data from server and integrate");
  AddTBTool(pToolBar, ID_CONSISTENCY, ToolImage(48), L"Check Consistency (Ctrl+K)", L"Check for edited/missing files");
  AddTBTool(pToolBar, ID_SUBMIT, ToolImage(27), L"Submit (Ctrl+B)", L"Submit the selected changeset");
  pToolBar->AddSeparator();
  // The separator is added together with the tool: without projects the bar would otherwise show
  // two separators in a row.
  if (HasReposFeature(REPOS_FLAG_PROJECTS))
  {
    AddTBTool(pToolBar, ID_WORK_ON_TASK, ToolImage(74), L"Work On Task (Ctrl+K)", L"Start working on a selected task");
    pToolBar->AddSeparator();
  }
  AddTBTool(pToolBar, ID_ADD, ToolImage(0), L"Add (Ctrl+D)", L"Add the selected file(s)/folder");
  AddTBTool(pToolBar, ID_CHECK_OUT, ToolImage(5), L"Checkout (Ctrl+E)", L"Checkout the selected file(s)");
  AddTBTool(pToolBar, ID_REVERT, ToolImage(18), L"Revert (Ctrl+R)", L"Revert the selected file(s)/folder");
  AddTBTool(pToolBar, ID_DELETE, ToolImage(4), L"Delete", L"Delete the selected item(s)");
}

// Check Consistency owns Ctrl+K: Work On Task shows the same key but is
// reached through the menu or its tool only.
void CWsPsp::PopulateWindowsMenu(wxMenu* pMenu, VCM::CString& strTitle)
{
  // Set before the null test, so a caller that passes no menu still gets the title.
  strTitle = L"Workspace";
  if (pMenu == nullptr)
    return;
  // wxWidgets takes the text after the tab character as the item's shortcut, so changing that text
  // changes the key and not just the label.
  pMenu->Append(ID_UPDATE, L"Update To Latest\tCtrl+U",
                L"Download the latest files from the server and update your workspace");
  pMenu->Append(ID_CONSISTENCY, L"Check Consistency\tCtrl+K", L"Check for edited/missing files");
  pMenu->Append(ID_SUBMIT, L"Submit\tCtrl+B", L"Submit your workspace changes");
  pMenu->AppendSeparator();
  if (HasReposFeature(REPOS_FLAG_PROJECTS))
  {
    wxMenuItem* pTask = pMenu->Append(ID_WORK_ON_TASK, L"Work On Task\tCtrl+K", L"Start working on a selected task");
    // Needs the item that Append returns, so it can only follow it.
    CToolkitSettings::ShowKeyUnbound(pMenu, pTask);
    pMenu->AppendSeparator();
  }
  pMenu->Append(ID_ADD, L"Add\tCtrl+D", L"Add the selected file(s)/folder");
  pMenu->Append(ID_CHECK_OUT, L"Checkout\tCtrl+E", L"Checkout the selected file(s)");
  pMenu->Append(ID_REVERT, L"Revert\tCtrl+T", L"Revert the selected file(s)");
  pMenu->Append(ID_DELETE, L"Delete", L"Delete the selected file(s)");
  pMenu->AppendSeparator();
  pMenu->Append(CWsPspCtrler::ID_SHOW_CHANGES, L"Show &Changesets Tab", L"Show/Hide the Changesets Tab");
  // This is the feature flag that the controller's Populate tests before it adds the Issues page,
  // so menu and notebook agree on where issues exist. The item also needs a workspace node.
  if (GetWorkspaceNode().operator->() != nullptr && HasReposFeature(REPOS_FLAG_ISSUES))
    pMenu->Append(CWsPspCtrler::ID_SHOW_ISSUES, L"Show &Issues Tab", L"Show/Hide the Issues Tab");
  pMenu->Append(CWsPspCtrler::ID_SHOW_STREAM, L"Show &Server Files Tab",
                L"Show the stream folders and files on the server");
  // The option is asked of a fresh object at each build. The return ends the menu for ordinary
  // use: an item meant for everyone has to be appended above it, and the separator below comes
  // only with the internal items.
  if (!VRO::COptionsConfig().ShowInternalOperations())
    return;
  pMenu->AppendSeparator();
  pMenu->Append(ID_SAVE_STATISTICS, L"Save DB Statistics", wxEmptyString);
  pMenu->Append(ID_CLEAR_STATISTICS, L"Clear DB Statistics", wxEmptyString);
}

} // namespace VWX
} // namespace KOLVEX
