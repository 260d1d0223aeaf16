#pragma once
// Steps for the dialogs of a workspace's sheet, driven from inside their
// modal loops (CModalDriver): the General page of the sheet shown, and a
// stream (and a folder in it) chosen in its picker as a click would.

#include "LocalServer.h"
#include "ModalDriver.h"
#include "kolvex/wire/WIREWorkspaceRecord.h"

#include <functional>
#include <string>
#include <vector>

class wxDialog;

namespace KOLVEX {
namespace VWX {
class CConnectionNode;
class CListView;
class CMappingFolderNode;
class CReposNode;
class CStreamAndStreamFolderTreeCtrl;
class CWorkspacePropSheetGenPg;
} // namespace VWX
namespace TEST {

// The full client on a fresh HOME, its user connected to a local server
// with the demo seed (and the flags given), and the node of "demo".
struct TDemoClient
{
  VWX::CConnectionNode* pServer;
  VWX::CReposNode* pRepos;
  CLocalServer& tServer;
  std::string strHome;
};
void RunOnDemoClient(const std::vector<std::string>& aExtra, const std::function<void(TDemoClient&)>& fnTest);
// The server's list of the user's workspaces in the repository.
std::vector<WIRE::TWorkspaceRecord> ServerWorkspaces(VWX::CReposNode& repos);

// "Create &Workspace" on the repository, the stream chosen, the name
// typed (none: the proposed one) and OK; the new workspace's ID (0: none).
uint32_t CreateThroughSheet(TDemoClient& t, const wchar_t* pszStream, const wchar_t* pszName = nullptr);
// The root folder node of the workspace of that ID.
VWX::CMappingFolderNode* RootOf(TDemoClient& t, uint32_t nID);
// A new workspace of the stream made through the sheet, its perspective
// open and its root folder shown in the perspective's list as a click on
// it in the tree does; the list once it lists the file (null when any step
// failed, with its failure reported), the root in pRoot.
VWX::CListView* OpenNewWorkspaceRoot(TDemoClient& t, const wchar_t* pszStream, const wchar_t* pszFile,
                                     VWX::CMappingFolderNode*& pRoot);
// The page's idle turn, where it proposes after a change of the picker.
void LetThePagePropose();

// Whether a message box said exactly that since the probe's record was
// last cleared.
bool Told(const std::string& strText);

// The first window of that class below the dialog; null when none.
VWX::CWorkspacePropSheetGenPg* GeneralPageOf(wxDialog& dialog);
VWX::CStreamAndStreamFolderTreeCtrl* StreamsPageOf(wxDialog& dialog);
// Selects the stream of that repository path and the folder inside it
// ("" the whole stream) in the page's Streams tree; the page hears of it
// as of the user's click and proposes at its next idle turn.
CModalDriver::TStep ChooseStream(const wchar_t* pszPath, const wchar_t* pszFolder = L"");
// Puts the text into the box as the user's typing does (a text event).
void TypeInto(wxWindow* pBox, const wxString& strText);

} // namespace TEST
} // namespace KOLVEX
