// The transport reaches the client only through the installed client side:
// the fake installed for the test hears every connection event the
// transport raises, in order; without any client side a connection is made,
// polled and destroyed all the same.

#include "TransportFixture.h"

#include "FakeClientSide.h"
#include "FakeConnection.h"
#include "VRMClientSide.h"
#include "VRMConnectionEvent.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

class ClientSideTest : public CSocketPairTest
{
protected:
  std::vector<int> HandedOnKinds() const
  {
    std::vector<int> aKinds;
    for (const CFakeClientSide::THandedOn& event : m_tApp.GetHandedOn())
    {
      EXPECT_EQ(event.pConnection, m_tConnection.GetObject());
      aKinds.push_back(event.nEvent);
    }
    return aKinds;
  }
};

// A poll flushes first, which ends with the outgoing buffer empty, and then
// reads what has come; a frame read is dispatched, and the dispatch flushes
// what its handling wrote, before the read is told as data received.
TEST_F(ClientSideTest, APollHandsOnTheTransportsEventsInTheOrderItRaisesThem)
{
  struct TCase
  {
    const char* pszName;
    bool bPeerSends;
    std::vector<int> aKinds;
  };
  const TCase aCases[] = {
    {"nothing has come", false, {VRM::CONNECTION_EVENT_DATA_SENT}},
    {"a frame has come",
     true,
     {VRM::CONNECTION_EVENT_DATA_SENT, VRM::CONNECTION_EVENT_DATA_SENT, VRM::CONNECTION_EVENT_DATA_RECEIVED}},
  };
  ASSERT_EQ(&VRM::ClientSide(), &m_tApp);
  size_t nSeen = 0;
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    if (tCase.bPeerSends)
      PeerSend(UserAccessMessage(7, 1, 2));
    Poll();
    const std::vector<int> aAll = HandedOnKinds();
    ASSERT_GE(aAll.size(), nSeen);
    EXPECT_EQ(std::vector<int>(aAll.begin() + static_cast<long>(nSeen), aAll.end()), tCase.aKinds);
    nSeen = aAll.size();
  }
}

TEST_F(ClientSideTest, TheConnectionIsPolledByTheInstalledSideFromMadeToDestroyed)
{
  EXPECT_EQ(m_tApp.GetConnections(), std::vector<VRM::CConnection*>{m_tConnection.GetObject()});
  m_tConnection = TConnectionRef();
  EXPECT_TRUE(m_tApp.GetConnections().empty());
}

// A program that runs no client, or a connection that outlives it, meets a
// side that has nothing and cancels every question.
TEST(NoClientSide, AConnectionLivesWithoutOneAndEveryQuestionIsAnsweredNo)
{
  VRM::IClientSide& none = VRM::ClientSide();
  ASSERT_EQ(dynamic_cast<CFakeClientSide*>(&none), nullptr);
  {
    CFakeClientSide other;
    EXPECT_EQ(&VRM::ClientSide(), &other);
    VRM::RemoveClientSide(&none);
    EXPECT_EQ(&VRM::ClientSide(), &other) << "only the installed side removes itself";
  }
  EXPECT_EQ(&VRM::ClientSide(), &none);
  VRW::TObjectInvokeRef<CFakeConnection> pConnection(new CFakeConnection());
  EXPECT_EQ(none.GetMainFrame(), nullptr);
  EXPECT_EQ(none.DisplayMessage(L"Do you want to save the merged file?", wxYES_NO, nullptr, L"", L""), wxID_CANCEL);
  EXPECT_FALSE(none.GetProgressDoCancel(true));
  EXPECT_FALSE(none.IsMainFrameModal());
  pConnection = VRW::TObjectInvokeRef<CFakeConnection>();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
