#pragma once
// The full client logged in to a local server of the test's own as "ann",
// with the node, factory and view of the demo repository (streams "demo" 1,
// "demo_dev" 2 and "demo_test" 3), and what the client told the user: the
// rows of the log pane and the message boxes the probe answered.

#include "LocalServer.h"
#include "VROChange.h"
#include "VROStream.h"

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {
class CConnectionNode;
class CReposNode;
class CReposNodeFactory;
} // namespace VWX

namespace TEST {

struct TDemoRepos
{
  CLocalServer& tServer;
  VWX::CConnectionNode* pServer;
  VWX::CReposNode* pRepos;
  VWX::CReposNodeFactory* pFactory;
  VRO::CReposViewProxy* pView;
  // The test's fresh HOME.
  std::string strHome;
};

// The server starts with aExtra after the demo seed, its user strUser; the
// probe's message box answers and records are cleared before the test runs.
// strMorePasswords gives the passwords of users aExtra adds, one a line.
void RunOnDemoRepos(const std::vector<std::string>& aExtra, const std::function<void(TDemoRepos&)>& fnTest,
                    const std::string& strUser = "ann", const std::string& strMorePasswords = std::string());

// The log pane's rows, without their time.
std::vector<std::string> LogPaneRows();
// The settings file of the test's HOME.
std::string DialogSettingsText();
// The record of the demo's stream or stream folder of that name as the
// server lists it now (fetched again); an empty record when there is none.
VRO::TStream StreamNamed(TDemoRepos& t, const wchar_t* pszName);
// The stream's submitted changeset of that description as the server
// lists it now; an empty record when there is none.
VRO::TChange SubmittedChangeset(TDemoRepos& t, uint32_t nStreamID, const wchar_t* pszDescription);
// Sets the global file table so that everyone may read and nobody edit:
// nobody then submits to a stream that keeps no list of its own. False
// when the server refused it.
bool TakeAwayTheSubmitRight(TDemoRepos& t);

} // namespace TEST
} // namespace KOLVEX
