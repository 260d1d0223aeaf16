#pragma once
// The trees the stream benchmarks import into the local server: folders
// d0, d1 ... of files f0.txt, f1.txt ... whose text names them; on the
// changed side every n-th file (counted across the folders) has the
// changed text appended; the two sides of a comparison written side by
// side. And the check that an imported stream took the path the benchmark
// names it by.

#include "VCMString.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace KOLVEX {
namespace BENCH {

inline bool WriteImportTree(const std::string& strRoot, int nFolders, int nFiles, int nChangedEvery,
                            const char* pszChanged)
{
  std::error_code error;
  for (int nFolder = 0; nFolder < nFolders; ++nFolder)
  {
    const std::string strFolder = strRoot + "/d" + std::to_string(nFolder);
    if (!std::filesystem::create_directories(strFolder, error) && error)
      return false;
    for (int nFile = 0; nFile < nFiles; ++nFile)
    {
      const bool bChanged = pszChanged != nullptr && (nFolder * nFiles + nFile) % nChangedEvery == 0;
      std::ofstream out(strFolder + "/f" + std::to_string(nFile) + ".txt");
      out << "file " << nFolder << "/" << nFile << (bChanged ? pszChanged : "\n");
      if (!out)
        return false;
    }
  }
  return true;
}

// The plain side and the changed one, each a tree of its own: written at
// once, since creating a hundred thousand files waits mostly on the file
// system, which takes two folders' files as fast as one's.
inline bool WriteImportTrees(const std::string& strPlain, const std::string& strChanged, int nFolders, int nFiles,
                             int nChangedEvery, const char* pszChanged)
{
  std::future<bool> tChanged = std::async(std::launch::async, [&] {
    return WriteImportTree(strChanged, nFolders, nFiles, nChangedEvery, pszChanged);
  });
  const bool bPlain = WriteImportTree(strPlain, nFolders, nFiles, nChangedEvery, nullptr);
  return tChanged.get() && bPlain;
}

inline bool StreamHasPath(VRO::CReposViewProxy* pView, unsigned int nID, const wchar_t* pszPath)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  return pStreams != nullptr && pStreams->GetPathFromID(nID, false) == VCM::CString(pszPath);
}

} // namespace BENCH
} // namespace KOLVEX
