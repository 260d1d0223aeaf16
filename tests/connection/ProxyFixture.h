#pragma once
// A proxy of the graphical client on a fresh home and the fake clock, with
// the fake client side, main frame and progress dialog.

#include "FakeClientSide.h"
#include "FakeClock.h"
#include "FakeFrame.h"
#include "FakeProgressDlg.h"
#include "TempHome.h"
#include "TestProxyBase.h"
#include "VRWObjectInvokeRef.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CProxyFixture : public ::testing::Test
{
protected:
  CProxyFixture() : m_pProxy(new CTestProxyBase())
  {
    m_app.SetFrame(&m_frame);
    m_pProxy->SetMessageFrame(&m_frame);
  }

  CTestProxyBase& Proxy() { return *m_pProxy.GetObject(); }
  TEST::CFakeProgressDlg& Dialog() { return *m_app.GetProgressWindow(); }
  // What the dialog was asked, in order; nothing when it was never made.
  std::vector<std::string> DialogCalls() const
  {
    TEST::CFakeProgressDlg* pDlg = m_app.GetProgressWindowRaw();
    return pDlg == nullptr ? std::vector<std::string>() : pDlg->GetCalls();
  }
  template <class TFunction>
  static void OnWorker(TFunction fnWork)
  {
    std::thread worker(fnWork);
    worker.join();
  }

  CTempHome m_home;
  CFakeClock m_clock;
  TEST::CFakeClientSide m_app;
  TEST::CFakeFrame m_frame;
  VRW::TObjectInvokeRef<CTestProxyBase> m_pProxy;
};

} // namespace TEST
} // namespace KOLVEX
