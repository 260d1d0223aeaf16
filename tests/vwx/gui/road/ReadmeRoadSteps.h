#pragma once
// The README's first tour as a user walks it in the full client: the
// steps from the connected main window to the annotated history, each done
// with the pointer and the keys. The window test checks each step's
// outcome and takes its pictures; the road benchmark times the same steps.
// A step reports what did not hold as plain texts, so that both can read
// them: the test turns them into its failures, the benchmark into an error.

#include "../DemoReposFixture.h"

#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxUIActionSimulator;
class wxToolBar;
class wxWindow;

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VWX {
class CListView;
class CNotebookPsp;
class CSplitPerspective;
class CWsPsp;
} // namespace VWX
namespace TEST {

class CLocalServer;
class CModalDriver;

namespace ROAD {

// tools/run.sh's repository features and connection rights.
extern const char RUN_SCRIPT_FLAGS[];
extern const char RUN_SCRIPT_ACCESS[];
extern const char ROAD_LINE[];
extern const char ROAD_DESCRIPTION[];

// What the steps of the road share: the server, the HOME, the workspace's
// folder and, once made, its perspective, list and core workspace, and the
// changeset the road submitted; what did not hold, and whether a step had
// to stop there.
struct TRoad
{
  TRoad(CLocalServer& tServerIn, std::string strHomeIn, CModalDriver& tDriverIn, std::string strFolderIn = {});

  CLocalServer& tServer;
  std::string strHome;
  CModalDriver& tDriver;
  std::string strFolder;
  VWX::CWsPsp* pPsp = nullptr;
  VWX::CListView* pList = nullptr;
  VRW::CWorkspace* pWs = nullptr;
  std::string strNew;
  // The step's picture of the main window (null) or of a dialog; none is
  // taken when no one asked for them.
  std::function<void(const char*, wxWindow*)> fnShot;

  std::vector<std::string> aFailures;
  bool bStopped = false;

  // A check the step goes on after; false when it did not hold.
  bool Check(bool bHolds, const std::string& strWhat);
  // A check the step cannot go on without: once one fails, bStopped.
  bool Need(bool bHolds, const std::string& strWhat);
  // Two values that must be the same, both shown when they are not.
  bool Same(const std::string& strGot, const std::string& strWant, const std::string& strWhat);
  bool Same(long long nGot, long long nWant, const std::string& strWhat);
  void Shot(const char* pszStep, wxWindow* pWindow = nullptr);
};

using TStep = void (*)(TRoad&);

// The event loop's turns, the display's input among them, until the
// condition holds or the time is up.
bool Until(const std::function<bool()>& fnDone, int nMilliseconds = 10000);
void Pause(int nMilliseconds);
bool Writable(const std::string& strPath);
VWX::CWsPsp* ActiveWsPsp();
// The perspective's list once it lists the file; null when it does not.
VWX::CListView* ListShowing(VWX::CWsPsp& tPsp, const wchar_t* pszFile);
// The tool of that ID on whichever of the perspective's toolbars holds it.
bool ClickPerspectiveTool(VWX::CSplitPerspective& tPsp, int nId);
// What the server's store holds, as a query's rows.
std::string ServerRows(CLocalServer& tServer, const std::string& strSql);
// The item of that text among the tree's shown items.
wxTreeItemId TreeItemNamed(wxTreeCtrl& tTree, const wxString& strText);
std::vector<std::string> TabTexts(VWX::CNotebookPsp& tPsp);
// The log pane's rows that tell of a failure or an error.
std::vector<std::string> ErrorRows();
// The texts joined for a message.
std::string Joined(const std::vector<std::string>& aTexts);
// The main window's repository, as the Streams perspective's driver
// takes it.
TDemoRepos DemoOf(TRoad& t);

template <typename T>
T* FindBelow(wxWindow* pWindow)
{
  if (pWindow == nullptr)
    return nullptr;
  if (auto* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = FindBelow<T>(pChild))
      return pFound;
  return nullptr;
}

// Before the client starts: it chooses the repository itself, as it does
// after run.sh.
void StartChoosing();

// 1. Connected to demo, the Workspaces perspective active.
void TheClientOpensConnected(TRoad& t);
// 2. Create Workspace on demo_dev.
void CreateTheWorkspace(TRoad& t);
// 3. Checkout from a.txt's context menu.
void CheckOut(TRoad& t);
// Open With Kolvex Editor, the keys typed into it, Ctrl+S: the file then
// holds strText.
void TypeInTheEditor(TRoad& t, const std::function<void(wxUIActionSimulator&)>& fnType, const std::string& strText);
// 4. The road's line typed at the end.
void EditInTheEditor(TRoad& t);
// 5. Show Differences on the current changeset's a.txt.
void DiffTheCurrentItem(TRoad& t);
// Submit from the perspective's toolbar, the description typed, the issues
// wizard answered; t.strNew the new changeset's number.
void SubmitTheCurrentChangeset(TRoad& t, const char* pszDescription);
// 6. The road's change submitted.
void Submit(TRoad& t);
// 7. a.txt's history and its annotated history in the Streams perspective.
void HistoryAndAnnotate(TRoad& t);

} // namespace ROAD
} // namespace TEST
} // namespace KOLVEX
