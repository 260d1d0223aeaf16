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
      fnBody(*s_pDriver);
      EXPECT_EQ(s_pDriver->GetOpen(), 0);
      s_pDriver.reset();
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

std::string DialogSettingsText()
{
  std::ifstream tFile(wxGetHomeDir().utf8_string() + "/.kolvexrc");
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

std::string DialogSetting(const std::string& strGroup, const std::string& strKey)
{
  wxFileConfig tFile(wxEmptyString, wxEmptyString, wxGetHomeDir() + "/.kolvexrc", wxEmptyString,
                     wxCONFIG_USE_LOCAL_FILE);
  wxString strValue;
  if (!tFile.Read(wxString::FromUTF8("/" + strGroup + "/" + strKey), &strValue))
    return "<none>";
  return strValue.utf8_string();
}

} // namespace TEST
} // namespace KOLVEX
