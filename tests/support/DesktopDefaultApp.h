#pragma once
// A desktop MIME database of the test's own under a root folder: files with
// the extension are of a test type whose default application is the
// recorder, run as "recorder --open PATH". The toolkit reads it again at
// once. The variables it needs go through the caller's setter, which is to
// restore them afterwards.

#include <functional>
#include <string>

namespace KOLVEX {
namespace TEST {

typedef std::function<void(const std::string& strName, const std::string& strValue)> TSetEnv;

void InstallRecorderAsDefaultApp(const std::string& strRoot, const std::string& strExtension,
                                 const std::string& strRecorder, const TSetEnv& fnSetEnv);

} // namespace TEST
} // namespace KOLVEX
