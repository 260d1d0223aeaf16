/*
 * Logs a user in over a fresh connection, opens the demo view, and sends access lists whose status
 * byte goes back to the test. LogIn has to succeed before an access method is called, because
 * these use the view or the connection unchecked. Rows takes another path and queries the server's
 * SQLite file directly.
 */
#include "DemoViewTest.h"

#include "StoreRows.h"
#include "VROStreamEnum.h"

namespace KOLVEX {
namespace TEST {

namespace {

const int32_t UNIX_LOGIN = 3;
const uint16_t SET_STREAM_ACCESS = 172;

} // namespace

DemoViewTest::~DemoViewTest()
{
  // The proxy is a member of the base fixture and would outlive this class's members, so both
  // references are emptied here by hand, the view first.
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
  // The repository list comes in after authentication, so it is awaited before the view is opened.
  // A failed ASSERT leaves only LogIn, with m_tView still empty.
  ASSERT_TRUE(PollUntil([this] { return m_tConnection->GetUserRepos().GetCount() > 0; }));
  VRO::CReposView* pView = nullptr;
  ASSERT_TRUE(m_tConnection->CreateReposViewOnline(1, L"demo", pView));
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>(pView);
}

namespace {

// The entries as the access requests carry them: a count, then (user or
// group, permission) pairs.
void AddEntries(VCM::CBuffer& arguments, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries)
{
  // The entries {5, 1} and {6, 2} go out as 2, 5, 1, 6, 2; an empty list is the count 0 alone.
  arguments.Add(static_cast<uint32_t>(aEntries.size()));
  for (const auto& entry : aEntries)
  {
    arguments.Add(entry.first);
    arguments.Add(entry.second);
  }
}

uint8_t StatusOf(VCM::CBuffer reply)
{
  uint8_t nStatus = 0xFF;
  reply.Get(nStatus);
  return nStatus;
}

} // namespace

uint8_t DemoViewTest::SetStreamAccess(unsigned int nStream, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries)
{
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(nStream));
  AddEntries(arguments, aEntries);
  return StatusOf(m_tView->MethodCall(SET_STREAM_ACCESS, arguments, false));
}

uint8_t DemoViewTest::SetFileAccess(unsigned int nStream, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries)
{
  // The view takes two parallel arrays, so index i in both must describe the same entry.
  VCM::CArray<unsigned int> aIDs, aRights;
  for (const auto& entry : aEntries)
  {
    aIDs.Add(entry.first);
    aRights.Add(entry.second);
  }
  return m_tView->SetFilePermissions(nStream, aIDs, aRights);
}

uint8_t DemoViewTest::SetGlobalAccess(uint16_t nMethod, const std::vector<std::pair<uint32_t, uint32_t>>& aEntries)
{
  VCM::CBuffer table;
  AddEntries(table, aEntries);
  return StatusOf(m_tConnection->MethodCall(nMethod, table, false));
}

std::string DemoViewTest::Rows(const char* pszSql)
{
  return SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", pszSql);
}

unsigned int DemoViewTest::StreamID(const wchar_t* pszName)
{
  // An absent view gives 0, just as an unknown name does.
  VRO::CStreamEnum* pStreams = m_tView.IsOk() ? m_tView->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return 0;
  pStreams->Reset();
  VRO::TStream stream;
  unsigned int nAt = 0;
  for (bool bMore = pStreams->GetFirst(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream); bMore;
       bMore = pStreams->GetNext(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream))
    if (stream.strName == pszName)
      return stream.nID;
  return 0;
}

} // namespace TEST
} // namespace KOLVEX
