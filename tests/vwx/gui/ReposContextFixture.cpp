#include "ReposContextFixture.h"

#include "GuiHarness.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VROOptionsConfig.h"

#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

std::unique_ptr<CModalDriver> s_pDriver;
std::function<void(CModalDriver&)> s_fnQueue;

void StartDriver()
{
  CProbe::Record().setSkips.clear();
  s_pDriver = std::make_unique<CModalDriver>();
  s_fnQueue(*s_pDriver);
}

} // namespace

uint32_t RegisterBeforeStart(VRM::CServerInfo info)
{
  VRM::CConnectDB db{VCM::CFilePath()};
  EXPECT_EQ(VRM::CConnectDB::GetDB(), &db) << db.GetOpenError().ToUTF8String();
  EXPECT_TRUE(info.Add());
  db.CloseDB();
  return info.GetConnectionID();
}

void WriteOption(const wchar_t* pszKey, const std::string& strValue)
{
  std::unique_ptr<wxFileConfig> pConfig = VRO::COptionsConfig::OpenFile();
  pConfig->Write(pszKey, wxString::FromUTF8(strValue));
  ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pConfig));
}

void RunChoosingInFullClient(const std::function<void(CModalDriver&)>& fnQueue,
                             const std::function<void(CModalDriver&)>& fnBody)
{
  s_fnQueue = fnQueue;
  RunInFullClient(
    [&] {
      ASSERT_NE(s_pDriver, nullptr);
      // Freed however the body ends, while the toolkit it belongs to still
      // runs: a driver left registered would take every later dialog of
      // the process for one nobody expected.
      const std::unique_ptr<CModalDriver> pDriver = std::move(s_pDriver);
      fnBody(*pDriver);
      EXPECT_EQ(pDriver->GetOpen(), 0);
    },
    &StartDriver);
  // A start that never reached the body leaves the driver to the end of
  // the process: the toolkit it belongs to is gone.
  static_cast<void>(s_pDriver.release());
}

CModalDriver::TStep EscapeKey()
{
  return [](wxDialog& tDialog) {
    wxKeyEvent tKey(wxEVT_CHAR_HOOK);
    tKey.m_keyCode = WXK_ESCAPE;
    tKey.SetEventObject(&tDialog);
    tDialog.GetEventHandler()->ProcessEvent(tKey);
  };
}

CModalDriver::TStep TitleInto(std::vector<std::string>& aTitles)
{
  return [&aTitles](wxDialog& tDialog) { aTitles.push_back(tDialog.GetTitle().utf8_string()); };
}

std::pair<unsigned int, unsigned int> StoredLastRepository()
{
  unsigned int nServer = 0;
  unsigned int nRepos = 0;
  VRO::COptionsConfig().GetPspLastRepository(nServer, nRepos);
  return {nServer, nRepos};
}

// Read as text, so that it also works while no application runs: the
// file keeps a key's blanks escaped with a backslash.
std::string DialogSetting(const std::string& strGroup, const std::string& strKey)
{
  std::istringstream tLines(DialogSettingsText());
  std::string strLine;
  bool bInGroup = false;
  while (std::getline(tLines, strLine))
  {
    if (!strLine.empty() && strLine[0] == '[')
    {
      bInGroup = strLine == "[" + strGroup + "]";
      continue;
    }
    const size_t nEquals = strLine.find('=');
    if (!bInGroup || nEquals == std::string::npos)
      continue;
    std::string strName;
    for (size_t i = 0; i < nEquals; ++i)
    {
      if (strLine[i] == '\\' && i + 1 < nEquals)
        ++i;
      strName += strLine[i];
    }
    if (strName == strKey)
      return strLine.substr(nEquals + 1);
  }
  return "<none>";
}

} // namespace TEST
} // namespace KOLVEX
