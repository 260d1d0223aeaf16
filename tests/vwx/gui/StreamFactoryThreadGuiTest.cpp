// The stream node factory takes no lock, so it answers only on the GUI
// thread: in the full client a request from another thread reaches the
// assert handler, one from the GUI thread (a deferred deletion at idle
// among them) does not.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "VROStream.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <gtest/gtest.h>

#include <wx/debug.h>

#include <atomic>
#include <string>
#include <thread>

namespace KOLVEX {
namespace {

using namespace VWX;

std::atomic<int> s_nAsserts{0};

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString& strMessage)
{
  if (strMessage.Contains("off the GUI thread"))
    ++s_nAsserts;
}

// Counts the factory's reports while it lives; the harness's handler,
// which fails the test, is back afterwards.
class CAssertCount
{
public:
  CAssertCount() : m_pfnPrevious(wxSetAssertHandler(&CountAssert)) { s_nAsserts = 0; }
  ~CAssertCount() { wxSetAssertHandler(m_pfnPrevious); }
  CAssertCount(const CAssertCount&) = delete;
  CAssertCount& operator=(const CAssertCount&) = delete;

private:
  wxAssertHandler_t m_pfnPrevious;
};

TEST(StreamFactoryThreadGuiTest, OnlyTheGuiThreadMayAsk)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    VRO::TStream stream;
    stream.nID = 2;
    stream.strName = L"dev";
    CStreamNodeFactory factory(nullptr, stream);
    CAssertCount tCount;
    CNode* pList = static_cast<CNode*>(CNodePtr(factory.GetArchivedChangesetsNode()));
    factory.GetStreamNode();
    pList->Delete();
    TEST::Idle();
    EXPECT_EQ(s_nAsserts.load(), 0) << "requests and a removal at idle on the GUI thread";

    std::thread worker([&factory] { factory.GetStreamNode(); });
    worker.join();
    EXPECT_EQ(s_nAsserts.load(), 1);
  });
}

} // namespace
} // namespace KOLVEX
