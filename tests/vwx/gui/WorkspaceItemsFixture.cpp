/*
 * Changes a workspace through its change proxy and reads back what the window shows: child nodes,
 * log pane rows, running command workers and message boxes. The add and delete helpers both go
 * through ChangeWorkspace, which commits their work. The lookups work on a node's current
 * children, and only ListedChild refreshes them first.
 */
#include "WorkspaceItemsFixture.h"

#include "DemoReposFixture.h"
#include "LocalServer.h"
#include "VWXApplication.h"

#include <wx/dialog.h>
#include <wx/stattext.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

bool ChangeWorkspace(VRW::CWorkspace& ws, const std::function<bool(VRW::CChangeProxy&)>& fnChange)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  // The order matters: a change that fails is never committed. Commit returning false counts as
  // success here, hence the negation.
  return proxy.IsOk() && fnChange(*proxy.GetObject()) && !proxy->Commit(false);
}

bool AddWorkspaceFile(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  return ChangeWorkspace(ws, [&](VRW::CChangeProxy& proxy) {
    VCM::CFilePath path(pszPath);
    return proxy.AddFile(path, false, nullptr, false, VCM::CString(), VCM::CString()) == VRW::frSuccess;
  });
}

bool DeleteWorkspaceFile(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  return ChangeWorkspace(ws, [&](VRW::CChangeProxy& proxy) {
    VCM::CFilePath path(pszPath);
    return proxy.DeleteFile(path, nullptr, VCM::CString(), true) == VRW::frSuccess;
  });
}

// Both type and name must match; null when no child does.
VWX::CNode* ListedChild(VWX::CNode* pParent, const wchar_t* pszName, VWX::TNodeType nType)
{
  pParent->Refresh(0, true, false);
  const VCM::CArray<VWX::CNodePtr>& aChildren = pParent->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    if (aChildren[i].GetType() == nType && aChildren[i]->GetName() == VCM::CString(pszName))
      return aChildren[i];
  }
  return nullptr;
}

// Looks at the children as last listed, without a refresh, so a test can check whether the window
// has updated by itself.
bool ListsName(VWX::CNode* pParent, const wchar_t* pszName)
{
  const VCM::CArray<VWX::CNodePtr>& aChildren = pParent->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    if (aChildren[i]->GetName() == VCM::CString(pszName))
      return true;
  }
  return false;
}

bool LogPaneHasRow(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strText) != aRows.end();
}

bool WorkersDone()
{
  return IdleUntil([] { return ::wxGetApp().GetCommandWorkerCount() == 0; });
}

// The step keeps a reference to tBox, which must therefore outlive the driver's use of it.
CModalDriver::TStep RecordBox(TShownBox& tBox)
{
  return [&tBox](wxDialog& dialog) {
    tBox.strTitle = dialog.GetTitle().utf8_string();
    // Null when the dialog has no static text of that window name; the message is then recorded as
    // empty.
    wxStaticText* pMessage = wxDynamicCast(dialog.FindWindow("stcMessage"), wxStaticText);
    tBox.strMessage = pMessage != nullptr ? pMessage->GetLabel().utf8_string() : std::string();
  };
}

} // namespace TEST
} // namespace KOLVEX
