// Messages of the connection layer: four levels routed to the main frame's
// log, else to the message callback, else nowhere; outside text never read
// as a format.

#include "ProxyFixture.h"

#include <functional>

using namespace KOLVEX;
using KOLVEX::TEST::CProxyFixture;

namespace {

// Sends text through each display call of a proxy and checks where it arrives and whether it is
// unchanged. The calls sit in one table with the kinds expected at the frame and at the callback,
// so the routing and format tests can run over all of them. A fake frame keeps a log of its lines,
// and a callback log fills itself through the user pointer. A message goes to the frame if there
// is one, otherwise to the callback.
struct TCallbackLog
{
  std::vector<int> aTypes;
  std::vector<VCM::CString> aTexts;
  std::vector<void*> aUserData;
};

// The user pointer is the log itself. It is also recorded, so that a test can check that the proxy
// hands back exactly the pointer it was given.
void RecordMessage(TMsgType nType, const VCM::CString& strText, void* pvUserData)
{
  TCallbackLog* pLog = static_cast<TCallbackLog*>(pvUserData);
  pLog->aTypes.push_back(nType);
  pLog->aTexts.push_back(strText);
  pLog->aUserData.push_back(pvUserData);
}

// One signature hides the difference between wide formats, narrow formats and the call that takes
// a finished string.
typedef std::function<void(VRM::CConnectionProxyBase&, const wchar_t*)> TShow;

// Every display, each called the way outside text must be passed to it.
struct TDisplay
{
  const char* pszName;
  TShow fnShow;
  // The two numbers differ for notifications: the frame sees them as kind 3, but the callback gets
  // 0, the same as information.
  int nFrameKind;
  int nCallbackType;
};

const std::vector<TDisplay>& Displays()
{
  // Outside text is passed as an argument to "%s" and not as the format. The calls ending in A
  // take a narrow format, yet their text argument is still wide.
  static const std::vector<TDisplay> s_aDisplays = {
    {"DoDisplayErrorMsg", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayErrorMsg(L"%s", t); }, 2, 2},
    {"DoDisplayErrorMsgA", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayErrorMsgA("%s", t); }, 2,
     2},
    {"DisplayErrorMsg", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DisplayErrorMsg(wxString(t)); }, 2, 2},
    {"DoDisplayWarningMsg", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayWarningMsg(L"%s", t); },
     1, 1},
    {"DoDisplayWarningMsgA", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayWarningMsgA("%s", t); },
     1, 1},
    {"DoDisplayNtfMsg", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayNtfMsg(L"%s", t); }, 3, 0},
    {"DoDisplayNtfMsgA", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayNtfMsgA("%s", t); }, 3, 0},
    {"DoDisplayInfoMsg", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayInfoMsg(L"%s", t); }, 0, 0},
    {"DoDisplayInfoMsgA", [](VRM::CConnectionProxyBase& p, const wchar_t* t) { p.DoDisplayInfoMsgA("%s", t); }, 0, 0},
  };
  return s_aDisplays;
}

class MessagesTest : public CProxyFixture
{
protected:
  // The frame has to be removed first for this to work, since a frame that is set keeps messages
  // from the callback.
  void UseCallbackOnly()
  {
    Proxy().SetMessageFrame(nullptr);
    Proxy().SetMessageCallback(&RecordMessage, &m_callback);
  }

  TCallbackLog m_callback;
};

} // namespace

TEST_F(MessagesTest, EachLevelReachesTheFrameElseTheCallbackElseNothing)
{
  enum TRoute
  {
    FRAME_AND_CALLBACK,
    CALLBACK_ONLY,
    NEITHER
  };
  for (TRoute nRoute : {FRAME_AND_CALLBACK, CALLBACK_ONLY, NEITHER})
  {
    for (const TDisplay& display : Displays())
    {
      SCOPED_TRACE(std::string(display.pszName) + " route " + std::to_string(nRoute));
      // A new proxy for each case starts with no frame or callback left over from the case before.
      VRW::TObjectInvokeRef<TEST::CTestProxyBase> pProxy(new TEST::CTestProxyBase());
      TEST::CFakeFrame frame;
      TCallbackLog callback;
      // Both targets are set for the first route, which proves that the frame wins and the
      // callback is not called as well.
      if (nRoute != NEITHER)
        pProxy->SetMessageCallback(&RecordMessage, &callback);
      if (nRoute == FRAME_AND_CALLBACK)
        pProxy->SetMessageFrame(&frame);

      display.fnShow(*pProxy.GetObject(), L"Disk full");

      const std::vector<TEST::CFakeFrame::TLogLine> aLog = frame.GetLog();
      if (nRoute == FRAME_AND_CALLBACK)
      {
        // The size is asserted before the first line is read, so a lost message fails cleanly
        // instead of reading past the end.
        ASSERT_EQ(aLog.size(), 1u);
        EXPECT_EQ(aLog[0].nKind, display.nFrameKind);
        EXPECT_EQ(aLog[0].strText, L"Disk full");
        EXPECT_FALSE(aLog[0].bFlag);
        EXPECT_TRUE(callback.aTypes.empty());
      }
      else if (nRoute == CALLBACK_ONLY)
      {
        ASSERT_EQ(callback.aTypes.size(), 1u);
        EXPECT_EQ(callback.aTypes[0], display.nCallbackType);
        EXPECT_EQ(callback.aTexts[0], L"Disk full");
        EXPECT_EQ(callback.aUserData[0], &callback);
      }
      else
      {
        EXPECT_TRUE(callback.aTypes.empty());
      }
      if (nRoute != FRAME_AND_CALLBACK)
      {
        EXPECT_TRUE(aLog.empty());
      }
    }
  }
}

TEST_F(MessagesTest, OutsideTextWithFormatCharactersArrivesUnchanged)
{
  // Read as formats, these would fetch arguments that were not passed, and %n would even write
  // through one. A lone % and a huge width cover incomplete and oversized codes.
  const std::vector<const wchar_t*> aTexts = {L"50%s %n done", L"%s%s%s%s%s%s%s%s", L"100%", L"%", L"%n%n%n%n",
                                              L"%99999999999d %ls %c"};
  for (const wchar_t* pszText : aTexts)
  {
    for (const TDisplay& display : Displays())
    {
      SCOPED_TRACE(std::string(display.pszName) + " " + wxString(pszText).utf8_string());
      // A fresh frame for each call lets the log be checked for exactly one line.
      TEST::CFakeFrame frame;
      Proxy().SetMessageFrame(&frame);
      display.fnShow(Proxy(), pszText);
      const std::vector<TEST::CFakeFrame::TLogLine> aLog = frame.GetLog();
      ASSERT_EQ(aLog.size(), 1u);
      EXPECT_EQ(aLog[0].strText, pszText);
    }
  }
}

TEST_F(MessagesTest, OutsideTextInAFormatOfOursArrivesUnchanged)
{
  const wxString strReason(L"50%s %n done");
  // The format is expanded once: the codes inside the reason stay as text, while the %d after it
  // still gets 111.
  Proxy().DisplayErrorMsg(L"Connection refused: %s (%d)", strReason, 111);
  Proxy().DoDisplayWarningMsgA("%d files in %s", 3, strReason.wc_str());
  // From here on messages go to the callback, so the frame's log stays at two lines and the third
  // message is looked for in m_callback.
  UseCallbackOnly();
  Proxy().DisplayErrorMsg(L"Connection refused: %s (%d)", strReason, 111);

  const std::vector<TEST::CFakeFrame::TLogLine> aLog = m_frame.GetLog();
  ASSERT_EQ(aLog.size(), 2u);
  EXPECT_EQ(aLog[0].strText, L"Connection refused: 50%s %n done (111)");
  EXPECT_EQ(aLog[1].strText, L"3 files in 50%s %n done");
  ASSERT_EQ(m_callback.aTexts.size(), 1u);
  EXPECT_EQ(m_callback.aTexts[0], L"Connection refused: 50%s %n done (111)");
}

TEST_F(MessagesTest, DisabledInformationReachesNeitherFrameNorCallback)
{
  Proxy().SetMessageCallback(&RecordMessage, &m_callback);
  Proxy().EnableInfoMessages(false);
  Proxy().DoDisplayInfoMsg(L"%s", L"Fetched 3 streams");
  Proxy().DoDisplayInfoMsgA("%s", L"Fetched 3 streams");
  Proxy().DoDisplayNtfMsg(L"%s", L"Stream changed");
  // Without a frame the callback would be next in line, so this shows that the switch blocks
  // information on both routes.
  Proxy().SetMessageFrame(nullptr);
  Proxy().DoDisplayInfoMsg(L"%s", L"Fetched 3 streams");
  Proxy().DoDisplayInfoMsgA("%s", L"Fetched 3 streams");

  // Notifications are not information: they still show.
  const std::vector<TEST::CFakeFrame::TLogLine> aLog = m_frame.GetLog();
  ASSERT_EQ(aLog.size(), 1u);
  EXPECT_EQ(aLog[0].nKind, 3);
  EXPECT_TRUE(m_callback.aTypes.empty());

  // The frame is still unset, so the message that is allowed again arrives at the callback, with
  // type 0.
  Proxy().EnableInfoMessages(true);
  Proxy().DoDisplayInfoMsg(L"%s", L"Fetched 3 streams");
  EXPECT_EQ(m_callback.aTypes, std::vector<int>({0}));
}

TEST_F(MessagesTest, DebugMessagesAreDropped)
{
  Proxy().SetMessageCallback(&RecordMessage, &m_callback);
  // Debug output is switched on and the proxy is interactive, so the messages are not held back by
  // a setting; they are dropped on both routes all the same.
  Proxy().EnableDebugMessages(true);
  Proxy().SetInteractive(true);
  Proxy().DoDisplayDebugMsg(L"%s", L"trace");
  Proxy().DoDisplayDebugMsgA(L"%s", L"trace");
  UseCallbackOnly();
  Proxy().DoDisplayDebugMsg(L"%s", L"trace");

  EXPECT_TRUE(m_frame.GetLog().empty());
  EXPECT_TRUE(m_callback.aTypes.empty());
}

TEST_F(MessagesTest, ANullFormatShowsTheEmptyText)
{
  // A null format does not suppress the message: an empty line still arrives at its own level, 2
  // for an error and 1 for a warning.
  Proxy().DoDisplayErrorMsg(nullptr);
  Proxy().DoDisplayWarningMsgA(nullptr);
  const std::vector<TEST::CFakeFrame::TLogLine> aLog = m_frame.GetLog();
  ASSERT_EQ(aLog.size(), 2u);
  EXPECT_EQ(aLog[0].nKind, 2);
  EXPECT_EQ(aLog[0].strText, L"");
  EXPECT_EQ(aLog[1].nKind, 1);
  EXPECT_EQ(aLog[1].strText, L"");
}
