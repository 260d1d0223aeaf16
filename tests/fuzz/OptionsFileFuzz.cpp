// Writes arbitrary bytes as the options file and reads every option from
// it: the client's own values, the installation identity and the file-type
// applications with the argument vectors made from them. Whatever the file
// holds, the values read stay within what docs/options.md allows, and an
// application's values never add or join arguments.

#include "FuzzFault.h"
#include "FuzzScratch.h"
#include "TempHome.h"
#include "VRMAppCommand.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

using namespace KOLVEX;
using VRO::CMIMEAppConfig;
using VRO::COptionsConfig;
using VRO::TMIMEApp;
using VRO::TMIMEAppFilter;

struct THarness
{
  THarness()
  {
    FUZZ::AbortOnToolkitAssert();
    if (COptionsConfig::GetDataDir().empty())
      FUZZ::Fault("no application data directory");
    strPath = COptionsConfig::GetOptionsPath().ToUTF8String();
  }

  wxInitializer tToolkit;
  // A file the toolkit cannot parse is logged; the log would be all the
  // output there is.
  wxLogNull tQuiet;
  TEST::CTempHome tHome{FUZZ::ScratchBase()};
  std::string strPath;
};

void ReadClientOptions()
{
  const COptionsConfig options;
  options.NoMethodCallTimeout();
  options.IgnoreProxyReferrals();
  options.ShowGroupsInMyIssues();
  options.NoBackgroundSync();
  options.GetTraceMask();
  const int nTheme = options.GetGUITheme();
  if (nTheme < 0 || nTheme > 2)
    FUZZ::Fault("a GUI theme outside 0 to 2");
  for (const VCM::CString& strColour :
       {options.GetBeingChangedColour(false), options.GetBeingChangedByOthersColour(false),
        options.GetLockedByOthersColour(false), options.GetConflictColour(false), options.GetOutOfDateColour(false)})
    strColour.ToUTF8String();
  // A missing or unreadable identity is made afresh; none reads as unset.
  if (COptionsConfig::GetInstallationIdentity().IsNone())
    FUZZ::Fault("an installation identity that reads as unset");
}

// Placeholders, quotes and blanks in the values stay inside their argument.
void CheckCommand(const TMIMEApp& app)
{
  static const std::vector<VCM::CString> s_aValues = {L"a b", L"\"%2\"", L"%1", L"'", L"\\", L"", L"%%9"};
  const VRM::CAppCommand command(app, s_aValues);
  if (command.GetArguments().empty())
    return;
  if (command.GetArguments().size() != 1 + VRM::CAppCommand::SplitTemplate(app.strParams).size())
    FUZZ::Fault("a value put into the template changed the number of arguments");
}

void ReadApps(CMIMEAppConfig& config, const TMIMEAppFilter& filter)
{
  TMIMEApp app;
  config.GetDefaultDiffApp(filter, app);
  config.GetDefaultMergeApp(filter, app);
  config.GetDefaultEditorApp(filter, app);
  for (bool bMore = config.GetFirstMIMEDiffApp(filter, app); bMore; bMore = config.GetNextMIMEApp(app))
    CheckCommand(app);
  for (bool bMore = config.GetFirstMIMEMergeApp(filter, app); bMore; bMore = config.GetNextMIMEApp(app))
    CheckCommand(app);
  for (bool bMore = config.GetFirstMIMEEditorApp(filter, app); bMore; bMore = config.GetNextMIMEApp(app))
    CheckCommand(app);
}

void ReadFileTypes()
{
  CMIMEAppConfig config;
  static const wchar_t* const s_apszLookups[][2] = {
    {L"text/plain", L"/src/notes.TXT"}, {L"image/png", L"x;y z.c"}, {L"", L""}, {L"application/", L"/a/.h"}};
  for (const auto& lookup : s_apszLookups)
  {
    TMIMEAppFilter filter;
    if (config.GetMIMEFilterFromType(lookup[0], lookup[1], filter))
      ReadApps(config, filter);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness s_harness;
  {
    std::ofstream file(s_harness.strPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  ReadClientOptions();
  ReadFileTypes();
  return 0;
}
