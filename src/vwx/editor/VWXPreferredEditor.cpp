#include "VWXPreferredEditor.h"

#include "VROMIMEAppConfig.h"

#include <wx/filename.h>

#include <vector>

namespace KOLVEX {
namespace VWX {

void CPreferredEditor::MakeFirst(VRO::CMIMEAppConfig& config, VRO::TMIMEAppFilter filter,
                                 const VCM::CString& strFileName, const TWanted& fnWanted,
                                 const VRO::TMIMEApp& fallback)
{
  std::vector<VRO::TMIMEApp> aWanted;
  std::vector<VRO::TMIMEApp> aOthers;
  VRO::TMIMEApp app;
  for (bool b = config.GetFirstMIMEEditorApp(filter, app); b; b = config.GetNextMIMEApp(app))
    (fnWanted(app) ? aWanted : aOthers).push_back(app);
  if (aWanted.empty())
    aWanted.push_back(fallback);
  aWanted.insert(aWanted.end(), aOthers.begin(), aOthers.end());

  const wxString strExtension = wxFileName(strFileName).GetExt();
  if ((filter.strExtension.empty() || filter.strExtension == L"*") && !strExtension.empty())
  {
    filter.strExtension = VCM::CString(L"*." + strExtension);
    config.AddMIMEFilter(filter);
  }
  config.SetEditorApps(filter, aWanted);
}

VRO::TMIMEApp CPreferredEditor::OwnEditor()
{
  VRO::TMIMEApp app;
  app.strName = L"Kolvex Editor";
  app.strPath = VRO::TMIMEApp::KOLVEX_TOOL_PATH;
  return app;
}

VRO::TMIMEApp CPreferredEditor::DefaultApp()
{
  VRO::TMIMEApp app;
  app.strName = L"Default Editor";
  app.strPath = VRO::TMIMEApp::DEFAULT_APP_PATH;
  return app;
}

} // namespace VWX
} // namespace KOLVEX
