// Server notifications to the main frame, the repaint of the message frame
// and the process-wide editor callback.

#include "ProxyFixture.h"

using namespace KOLVEX;
using KOLVEX::TEST::CProxyFixture;
using KOLVEX::TEST::CTestProxyBase;

namespace {

// Checks what a proxy passes on to the user interface: notifications go to the application's main
// frame, repaints go to the message frame, and the editor callback is shared by all proxies. Each
// test removes the target or callback again to see that nothing more arrives.
class NotificationTest : public CProxyFixture
{
};

// Does nothing, as only its address is compared.
void Editor(void*, const char*) {}

} // namespace

TEST_F(NotificationTest, ANotificationReachesTheMainFrameOnceInOrder)
{
  // A separate message frame tells the two targets apart; with one frame for both, a wrong route
  // would go unnoticed.
  TEST::CFakeFrame messageFrame;
  Proxy().SetMessageFrame(&messageFrame);
  Proxy().OnNotification(3, 0x4, 9);

  const std::vector<TEST::CFakeFrame::TNotification> aSeen = m_frame.GetNotifications();
  ASSERT_EQ(aSeen.size(), 1u);
  EXPECT_EQ(aSeen[0].pProxy, &Proxy());
  EXPECT_EQ(aSeen[0].nFirstKey, 3u);
  EXPECT_EQ(aSeen[0].nBits, 0x4u);
  EXPECT_EQ(aSeen[0].nSecondKey, 9u);
  EXPECT_TRUE(messageFrame.GetNotifications().empty()) << "notifications go to the application's main frame";

  // Without a main frame the notification is dropped, so the count stays at 1.
  m_app.SetFrame(nullptr);
  Proxy().OnNotification(3, 0x4, 9);
  EXPECT_EQ(m_frame.GetNotifications().size(), 1u);
}

TEST_F(NotificationTest, AChangeOfUserRepositoriesRepaintsTheMessageFrame)
{
  Proxy().OnUserReposChange();
  EXPECT_EQ(m_frame.GetRefreshes(), 1);
  Proxy().SetMessageFrame(nullptr);
  Proxy().OnUserReposChange();
  EXPECT_EQ(m_frame.GetRefreshes(), 1);
}

TEST_F(NotificationTest, TheEditorCallbackIsOneForTheProcess)
{
  VRW::TObjectInvokeRef<CTestProxyBase> pOther(new CTestProxyBase());
  int nUserData = 0;
  Proxy().SetEditorCallback(&Editor, &nUserData);

  void* pvUserData = nullptr;
  EXPECT_EQ(pOther->GetEditorCallback(&pvUserData), &Editor);
  EXPECT_EQ(pvUserData, &nUserData);

  // Clearing through the other proxy also resets the shared user pointer, and leaves no callback
  // behind for later tests.
  pOther->SetEditorCallback(nullptr, nullptr);
  EXPECT_EQ(Proxy().GetEditorCallback(&pvUserData), nullptr);
  EXPECT_EQ(pvUserData, nullptr);
}
