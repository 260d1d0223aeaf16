#include "KitFixture.h"

#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/utils.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

const int START_TRIES = 5;
const unsigned long RETRY_WAIT_MS = 200;

} // namespace

// With many test processes connecting to one display at once the toolkit
// now and then fails to open it; the start is tried again a few times.
void CKitFixture::SetUp()
{
  int nResult = KVXUI_EnsureInitialised();
  for (int nTry = 1; nResult != kvxuiSuccess && nTry < START_TRIES; ++nTry)
  {
    wxMilliSleep(RETRY_WAIT_MS);
    nResult = KVXUI_EnsureInitialised();
  }
  ASSERT_EQ(nResult, kvxuiSuccess);
  // The start yields, which shows the busy cursor until the first idle
  // pass; the test starts as a user finds the client, after it.
  SettleBusyCursor();
  m_pLog = std::make_unique<CLogRecorder>();
  m_pDriver = std::make_unique<CModalDriver>();
}

void CKitFixture::TearDown()
{
  if (m_pDriver)
  {
    EXPECT_TRUE(m_pDriver->AllUsed()) << "a queued answer found no dialog";
    EXPECT_EQ(m_pDriver->GetOpen(), 0);
  }
  m_pDriver.reset();
  m_pLog.reset();
  // The hosted client goes with its test: the next test's starts under that
  // test's HOME, with its options and theme, and finds no window, busy
  // cursor or state this one left.
  kvxui_probe_end_hosted();
}

std::string CKitFixture::SettingsText() const
{
  std::ifstream tIn(SettingsPath());
  std::ostringstream tText;
  tText << tIn.rdbuf();
  return tText.str();
}

bool CKitFixture::SettingsExist() const
{
  struct stat tInfo;
  return ::stat(SettingsPath().c_str(), &tInfo) == 0;
}

void CKitFixture::WriteSettings(const std::string& strText) const
{
  std::ofstream(SettingsPath()) << strText;
}

void WriteGuiTheme(const std::string& strHome, int nTheme)
{
  ::mkdir((strHome + "/.kolvex").c_str(), 0750);
  std::ofstream(strHome + "/.kolvex/options.conf") << "[Client]\nGUITheme=" << nTheme << "\n";
}

bool HasLine(const std::string& strText, const std::string& strLine)
{
  std::istringstream tIn(strText);
  std::string strRead;
  while (std::getline(tIn, strRead))
    if (strRead == strLine)
      return true;
  return false;
}

} // namespace TEST
} // namespace KOLVEX
