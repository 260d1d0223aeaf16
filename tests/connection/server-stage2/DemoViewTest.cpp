#include "DemoViewTest.h"

namespace KOLVEX {
namespace TEST {

namespace {

const int32_t UNIX_LOGIN = 3;

} // namespace

DemoViewTest::~DemoViewTest()
{
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
}

void DemoViewTest::LogIn(const wchar_t* pszUser)
{
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  MakeConnection();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  // The repositories stay in memory, not in a connection database.
  m_tConnection->SetRegistered(false);
  Register(m_pServer->Port(), UNIX_LOGIN, pszUser);
  m_tProxy.m_tInfo.SetPassword(L"pw");
  ASSERT_TRUE(m_tConnection->Connect(true) && m_tConnection->Authenticate(L"workstation", pszUser, L"pw"));
  ASSERT_TRUE(PollUntil([this] { return m_tConnection->GetUserRepos().GetCount() > 0; }));
  VRO::CReposView* pView = nullptr;
  ASSERT_TRUE(m_tConnection->CreateReposViewOnline(1, L"demo", pView));
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>(pView);
}

} // namespace TEST
} // namespace KOLVEX
