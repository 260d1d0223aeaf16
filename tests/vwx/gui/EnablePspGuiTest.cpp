// Which perspective kinds the main frame offers for its repository context:
// the chain from the repository node to its server's proxy, whether the
// server is connected, its version and the repository's flag word, asked
// directly and through the update-UI queries of the perspective commands.

#include "GuiHarness.h"
#include "ReposChain.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"
#include "VWXPspType.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/event.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;


using TEST::CReposChain;
using TEST::CVersionProxy;
using TEST::NO_CONTEXT;
using TEST::NO_FACTORY;
using TEST::NO_PROXY;
using TEST::NO_REPOS_VIEW;
using TEST::TChain;
using TEST::WHOLE;

const TPspType KINDS[] = {PSP_WORKSPACES, PSP_WORKSPACE,  PSP_ISSUES,   PSP_REPORTS,
                          PSP_REPOSITORY, PSP_ADMINISTRATION, PSP_MERGING, PSP_PROJECTS, PSP_MY_TASKS};

// A broken chain offers no kind, whatever the server and the flags say.
TEST(EnablePspGuiTest, BrokenChainOffersNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    for (TChain nChain : {NO_CONTEXT, NO_FACTORY, NO_REPOS_VIEW, NO_PROXY})
    {
      CReposChain tContext(nChain, 0xffffffffu);
      for (bool bConnected : {false, true})
      {
        tContext.Proxy().bConnected = bConnected;
        for (TPspType nKind : KINDS)
        {
          EXPECT_FALSE(MainFrame().EnablePsp(nKind, false)) << nChain << " " << nKind << " " << bConnected;
          EXPECT_FALSE(MainFrame().EnablePsp(nKind, true)) << nChain << " " << nKind << " " << bConnected;
        }
      }
      MainFrame().SetReposContext(CReposNodePtr(), false);
    }
  });
}

bool QueryEnabled(int nId)
{
  wxUpdateUIEvent tQuery(nId);
  tQuery.SetEventObject(&MainFrame());
  MainFrame().ProcessEvent(tQuery);
  return tQuery.GetEnabled();
}

// The perspective commands 20287 to 20294 in order, "1" for enabled.
std::string PerspectiveCommands()
{
  std::string strAnswers;
  for (int nId = 20287; nId <= 20294; ++nId)
    strAnswers += QueryEnabled(nId) ? "1" : "0";
  return strAnswers;
}

const uint32_t ALL_BITS = 1u << 1 | 1u << 19 | 1u << 20 | 1u << 22 | 1u << 26;

struct TAvailabilityCase
{
  const char* pszName;
  TChain nChain;
  bool bConnected;
  int nYear, nRevision;
  uint32_t nFlags;
  // Workspaces, My Tasks, Repository, Projects, Merging, Issues, Reports,
  // Administration (always: it needs no repository).
  const char* pszCommands;
  // Reports and Merging without a connected server required.
  const char* pszUnconnected;
};

class Availability : public ::testing::TestWithParam<TAvailabilityCase>
{
};

TEST_P(Availability, FollowsServerAndFlags)
{
  const TAvailabilityCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CReposChain tContext(tCase.nChain, tCase.nFlags);
    tContext.Proxy().bConnected = tCase.bConnected;
    tContext.Proxy().nYear = tCase.nYear;
    tContext.Proxy().nRevision = tCase.nRevision;
    EXPECT_EQ(tCase.pszCommands, PerspectiveCommands());
    std::string strUnconnected;
    for (TPspType nKind : {PSP_REPORTS, PSP_MERGING})
      strUnconnected += MainFrame().EnablePsp(nKind, false) ? "1" : "0";
    EXPECT_EQ(tCase.pszUnconnected, strUnconnected);
  });
}

INSTANTIATE_TEST_SUITE_P(
  Cases, Availability,
  ::testing::Values(
    TAvailabilityCase{"NoContext", NO_CONTEXT, true, 2009, 2, ALL_BITS, "00000001", "00"},
    TAvailabilityCase{"NoProxy", NO_PROXY, true, 2009, 2, ALL_BITS, "00000001", "00"},
    // Connected without a repository view: online, but no kind offered.
    TAvailabilityCase{"NoReposView", NO_REPOS_VIEW, true, 2009, 2, ALL_BITS, "00100001", "00"},
    // Not connected: the word kept counts as knowing the rights, so the
    // flags decide.
    TAvailabilityCase{"DisconnectedAllBits", WHOLE, false, 2005, 1, ALL_BITS, "11000001", "11"},
    TAvailabilityCase{"DisconnectedNoBits", WHOLE, false, 2005, 1, 0, "10000001", "00"},
    TAvailabilityCase{"RecentAllBits", WHOLE, true, 2009, 2, ALL_BITS, "11111111", "11"},
    TAvailabilityCase{"RecentNoBits", WHOLE, true, 2010, 1, 0, "10100001", "00"},
    // Before 2009.2 Merging and Reports are offered without their bits.
    TAvailabilityCase{"OlderNoBits", WHOLE, true, 2009, 1, 0, "10101011", "11"},
    TAvailabilityCase{"OlderOtherBitsStillCount", WHOLE, true, 2008, 4, 1u << 1 | 1u << 26, "11101111", "11"}),
  [](const ::testing::TestParamInfo<TAvailabilityCase>& tInfo) { return std::string(tInfo.param.pszName); });

// Whether a connection's access words carry the Reports and Merging
// rights, which every caller asks the one function.
TEST(EnablePspGuiTest, RightsAreKnownOfflineAndFrom2009Point2)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    EXPECT_FALSE(CPerspective::AreRightsKnown(nullptr)) << "no connection";
    VRW::TObjectInvokeRef<CVersionProxy> proxy(new CVersionProxy);
    proxy->bConnected = false;
    proxy->nYear = 2005;
    EXPECT_TRUE(CPerspective::AreRightsKnown(proxy.GetObject())) << "offline";
    proxy->bConnected = true;
    const struct
    {
      int nYear, nRevision;
      bool bKnown;
    } CASES[] = {{2009, 1, false}, {2009, 2, true}, {2008, 9, false}, {2010, 0, true}};
    for (const auto& tCase : CASES)
    {
      proxy->nYear = tCase.nYear;
      proxy->nRevision = tCase.nRevision;
      EXPECT_EQ(CPerspective::AreRightsKnown(proxy.GetObject()), tCase.bKnown) << tCase.nYear << "/" << tCase.nRevision;
    }
  });
}

TEST(EnablePspGuiTest, OnlineFollowsTheConnectionAndADeletedContextGoes)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CReposChain tContext(WHOLE, 0);
    for (bool bConnected : {true, false, true})
    {
      tContext.Proxy().bConnected = bConnected;
      EXPECT_EQ(bConnected, QueryEnabled(20289));
    }
    tContext.DeleteNode();
    EXPECT_EQ(nullptr, MainFrame().GetReposContext().operator->());
    EXPECT_FALSE(QueryEnabled(20289));
  });
}

} // namespace
} // namespace KOLVEX
