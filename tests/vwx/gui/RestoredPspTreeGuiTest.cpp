// A client started again on the tree-and-notebook perspective it was left
// on: the frame reopens that perspective before the automatic connection
// brings the repository online, so its tree is first filled offline; once
// the repository is online the tree must show the repository's nodes.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ReposContextFixture.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXPspCtrler.h"
#include "VWXTreeNotebookPsp.h"
#include "VWXTreeView.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::MainFrame;
using TEST::WaitFor;

// One perspective to restore: the command opens it in the first start, and the type is checked in
// both starts and against the saved setting.
struct TRestoredCase
{
  const char* pszName;
  int nCommand;
  TPspType nType;
};

class RestoredPspTreeGuiTest : public ::testing::TestWithParam<TRestoredCase>
{
};

// Null when no perspective is active or the active one is of another class. The result is a bare
// pointer that holds no reference to the perspective.
CTreeNotebookPsp* ActiveTreePsp()
{
  CPerspectivePtr active = MainFrame().GetActivePerspective();
  return active ? dynamic_cast<CTreeNotebookPsp*>(active.operator->()) : nullptr;
}

// The texts of the tree's top level, as the user sees them.
std::vector<std::string> TopLevelTexts(CTreeNotebookPsp& tPsp)
{
  std::vector<std::string> aTexts;
  CPspCtrler* pCtrler = tPsp.GetCtrler();
  CTreeView* pTree = pCtrler != nullptr ? pCtrler->GetTreeView() : nullptr;
  // A missing controller, tree or root gives an empty list, the same as a tree without nodes, so
  // callers can poll this while the window is still being built.
  if (pTree == nullptr || !pTree->GetRootItem().IsOk())
    return aTexts;
  // The cookie carries the position from one call to the next; the walk stays among the root's
  // direct children and ends at the first invalid item.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = pTree->GetFirstChild(pTree->GetRootItem(), cookie); item.IsOk();
       item = pTree->GetNextChild(pTree->GetRootItem(), cookie))
    aTexts.push_back(pTree->GetItemText(item).utf8_string());
  return aTexts;
}

VRM::CConnectionProxy* ContextProxy()
{
  return CFrame::GetReposProxy(MainFrame().GetReposContext(), nullptr);
}

TEST_P(RestoredPspTreeGuiTest, TheRestoredPerspectivesTreeIsFilledOnceTheRepositoryIsOnline)
{
  // Declared before the server, so it is destroyed after it.
  TEST::CGuiHome tHome;
  CLocalServer tServer({}, "ann");
  ASSERT_NE(tServer.Port(), 0);
  VRM::CServerInfo info = TEST::LocalRegistration(tServer.Port(), L"ann");
  // Lets the second start connect by itself; that run sends no command and expects no dialog.
  info.SetAutoConnect(true);
  TEST::RegisterBeforeStart(info);
  std::vector<std::string> aChosenTexts;
  // The first start: the user opens the perspective and leaves the client.
  TEST::RunChoosingInFullClient([](CModalDriver&) {},
                                [&](CModalDriver&) {
                                  TEST::SendFrameCommand(GetParam().nCommand);
                                  CTreeNotebookPsp* pPsp = ActiveTreePsp();
                                  ASSERT_NE(pPsp, nullptr);
                                  ASSERT_EQ(pPsp->GetType(), GetParam().nType);
                                  // Polled because the tree may fill after the command returns.
                                  // The last reading is kept as the reference for the second
                                  // start.
                                  EXPECT_TRUE(WaitFor([&] {
                                    aChosenTexts = TopLevelTexts(*pPsp);
                                    return !aChosenTexts.empty();
                                  })) << "the perspective opened online shows its tree";
                                  TEST::SendFrameCommand(wxID_EXIT);
                                });
  // An ASSERT inside the lambda leaves only the lambda, so the test has to be stopped here. With
  // an empty reference, the second start would accept an unfilled tree as a match.
  ASSERT_FALSE(aChosenTexts.empty());
  // The setting holds the type's number as decimal text; it shows that the first start saved this
  // perspective on exit.
  EXPECT_EQ(TEST::DialogSetting("Dlgs/Main-1", "Active Psp"), std::to_string(static_cast<int>(GetParam().nType)))
    << TEST::DialogSettingsText();

  // The second start reopens it before it connects.
  TEST::RunChoosingInFullClient([](CModalDriver&) {},
                                [&](CModalDriver& tDriver) {
                                  EXPECT_TRUE(tDriver.GetEntered().empty()) << "no dialog";
                                  CTreeNotebookPsp* pPsp = ActiveTreePsp();
                                  ASSERT_NE(pPsp, nullptr);
                                  ASSERT_EQ(pPsp->GetType(), GetParam().nType);
                                  // The proxy is fetched anew at each poll, since it can be null
                                  // early in the start.
                                  ASSERT_TRUE(WaitFor([] { return ContextProxy() != nullptr && ContextProxy()->IsConnected(); }));
                                  std::vector<std::string> aTexts;
                                  // Waits for equality rather than for any text, because the
                                  // offline filling may already have put nodes there. Order and
                                  // duplicates count: "a", "b" does not match "b", "a". The list
                                  // lives outside the lambda so that the failure message can print
                                  // the last reading.
                                  EXPECT_TRUE(WaitFor([&] {
                                    aTexts = TopLevelTexts(*pPsp);
                                    return aTexts == aChosenTexts;
                                  })) << "the tree reads [" << ::testing::PrintToString(aTexts) << "]" << "\nSERVER LOG:\n" << tServer.Log();
                                  ContextProxy()->GoOffline();
                                });
}

INSTANTIATE_TEST_SUITE_P(Perspectives, RestoredPspTreeGuiTest,
                         ::testing::Values(TRestoredCase{"Repository", FrameDefs::ID_PSP_STREAMS, PSP_REPOSITORY},
                                           TRestoredCase{"Issues", FrameDefs::ID_PSP_ISSUES, PSP_ISSUES}),
                         [](const ::testing::TestParamInfo<TRestoredCase>& tInfo) {
                           // The name becomes the end of the test's full name, as in ".../Issues",
                           // so it must be unique and made of letters and digits.
                           return std::string(tInfo.param.pszName);
                         });

} // namespace
} // namespace KOLVEX
