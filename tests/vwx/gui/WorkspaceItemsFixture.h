#pragma once
// What the window tests of check-in, revert and undo share beside the
// commands' own fixture: changes made straight in the workspace, the nodes
// of a folder as its listing gives them, the rows of the log pane and what
// a box of the client's own showed.

#include "PathExists.h"
#include "ModalDriver.h"
#include "WorkspaceCommandsFixture.h"
#include "VCMArray.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <functional>
#include <string>

namespace KOLVEX {
namespace TEST {

// One change proxy for one operation, committed: whether every step and
// the commit were done.
bool ChangeWorkspace(VRW::CWorkspace& ws, const std::function<bool(VRW::CChangeProxy&)>& fnChange);
bool AddWorkspaceFile(VRW::CWorkspace& ws, const wchar_t* pszPath);
// The local copy goes too.
bool DeleteWorkspaceFile(VRW::CWorkspace& ws, const wchar_t* pszPath);

// The child of that name and type, the parent listed afresh first; null
// when it lists none.
VWX::CNode* ListedChild(VWX::CNode* pParent, const wchar_t* pszName, VWX::TNodeType nType);
// Whether the children, as last listed, hold that name.
bool ListsName(VWX::CNode* pParent, const wchar_t* pszName);
bool LogPaneHasRow(const std::string& strText);
// Every worker task has ended, within the idle passes' patience.
bool WorkersDone();

struct TShownBox
{
  std::string strTitle;
  std::string strMessage;
};
// A step that notes the box's title and message.
CModalDriver::TStep RecordBox(TShownBox& tBox);

} // namespace TEST
} // namespace KOLVEX
