#include "DesktopDefaultApp.h"

#include <wx/mimetype.h>

#include <fstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

void Write(const std::string& strPath, const std::string& strText)
{
  std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strText;
}

} // namespace

void InstallRecorderAsDefaultApp(const std::string& strRoot, const std::string& strExtension,
                                 const std::string& strRecorder, const TSetEnv& fnSetEnv)
{
  const std::string strType = "application/x-kolvex-test";
  const std::string strData = strRoot + "/data";
  for (const std::string& strDir : {strRoot, strData, strData + "/mime", strData + "/applications",
                                    strRoot + "/config"})
    ::mkdir(strDir.c_str(), 0700);
  Write(strData + "/mime/globs", strType + ":*." + strExtension + "\n");
  Write(strData + "/mime/globs2", "50:" + strType + ":*." + strExtension + "\n");
  Write(strData + "/applications/kvx-recorder.desktop",
        "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + strRecorder + " --open %f\nMimeType=" + strType +
          ";\n");
  const std::string strDefaults = "[Default Applications]\n" + strType + "=kvx-recorder.desktop\n";
  Write(strData + "/applications/defaults.list", strDefaults);
  Write(strRoot + "/config/mimeapps.list", strDefaults);
  fnSetEnv("XDG_DATA_HOME", strData);
  fnSetEnv("XDG_CONFIG_HOME", strRoot + "/config");
  fnSetEnv("XDG_DATA_DIRS", strData);
  // The database is read once per process: read it again from here. The
  // toolkit takes extension globs from the system's database only, so the
  // glob is also handed to it; it reads the desktop entry from these
  // directories, for types it knows when it reads them.
  wxTheMimeTypesManager->ClearData();
  wxFileTypeInfo info(strType);
  info.AddExtension(strExtension);
  delete wxTheMimeTypesManager->Associate(info);
  wxTheMimeTypesManager->Initialize(wxMAILCAP_ALL);
}

} // namespace TEST
} // namespace KOLVEX
