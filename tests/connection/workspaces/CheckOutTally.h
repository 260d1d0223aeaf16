#pragma once
// What the tests of check-outs in bulk count: the files the server marks
// as being changed (read from its own store, since its file status call
// answers one message's worth), the database's check-outs and the files'
// write modes.

#include "ServerStore.h"
#include "VCMString.h"
#include "VDBChangeItemRecord.h"
#include "VRWChangeItemProxy.h"
#include "VRWWorkspace.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

// File n of an import of many: a thousand to a folder below "big".
inline std::wstring BigFile(int n)
{
  return L"big/d" + std::to_wstring(n / 1000) + L"/f" + std::to_wstring(n) + L".txt";
}

// Files 0 to nCount - 1 of two bytes each, in a folder to import.
inline void WriteBigImport(const std::string& strImport, int nCount)
{
  mkdir((strImport + "/big").c_str(), 0755);
  for (int i = 0; i < nCount; ++i)
  {
    if (i % 1000 == 0)
      mkdir((strImport + "/big/d" + std::to_string(i / 1000)).c_str(), 0755);
    const std::string strPath = strImport + "/" + VCM::CString(BigFile(i)).ToUTF8String();
    const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(nFd, 0);
    ASSERT_EQ(write(nFd, "x\n", 2), 2);
    close(nFd);
  }
}

inline size_t ServerMarksOfDemoDev(const std::string& strServerData)
{
  const std::vector<std::string> aCounts = CServerStore(strServerData + "/server.sqlite")
                                             .Texts("SELECT count(DISTINCT file_id) FROM file_changing WHERE stream_id = 2");
  return aCounts.empty() ? 0 : static_cast<size_t>(std::stoul(aCounts[0]));
}

inline size_t DatabaseCheckOuts(VRW::CWorkspace& workspace)
{
  size_t nCheckedOut = 0;
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = workspace.GetChangeItemProxy();
  VDB::TChangeItemRecord item;
  for (bool b = items->GetFirstItem(0, item); b; b = items->GetNextItem(item))
    nCheckedOut += item.bCheckedOut ? 1 : 0;
  return nCheckedOut;
}

// How many of the files first to last, by their paths below the folder,
// have each write mode.
inline std::map<unsigned, size_t> WriteModes(const std::string& strFolder, int nFirst, int nLast,
                                             const std::function<std::wstring(int)>& fnRelative)
{
  std::map<unsigned, size_t> mapModes;
  for (int i = nFirst; i <= nLast; ++i)
  {
    struct stat info;
    const std::string strPath = strFolder + "/" + VCM::CString(fnRelative(i)).ToUTF8String();
    ++mapModes[lstat(strPath.c_str(), &info) == 0 ? (info.st_mode & 0222u) : 0xFFFFu];
  }
  return mapModes;
}

} // namespace TEST
} // namespace KOLVEX
