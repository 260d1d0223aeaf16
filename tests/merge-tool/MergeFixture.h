#pragma once
// The merge model's test texts: three files written to a fresh directory,
// read back through file streams with automatic detection as the merge tool
// reads them, and kvx-merge run on them.

#include "ChildProcess.h"
#include "TempDir.h"
#include "VFHFileReadStream.h"
#include "VWMMergeData.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CMergeFixture
{
public:
  CMergeFixture(const std::string& strBase, const std::string& strFile1, const std::string& strFile2);

  // The model over the three files, merged under the settings.
  void Load(VWM::CMergeData& model, bool bIgnoreWhitespace = false, bool bIgnoreCase = false);
  // kvx-merge's output with the arguments before the three paths, given as
  // "base", "f1" and "f2" relative to the directory.
  TChildResult RunTool(const std::vector<std::string>& aArgs) const;
  std::string Path(const std::string& strName) const { return m_dir.GetPath() + "/" + strName; }
  void Write(const std::string& strName, const std::string& strBytes) const;
  const std::string& GetDir() const { return m_dir.GetPath(); }

private:
  CTempDir m_dir;
  VFH::CFileReadStream m_aStreams[3];
};

// The system's three-way merge, as the oracle: its output and exit status.
// `diff3 -m` brackets changes both files made alike as well and counts them
// in its exit status; with bOverlapsOnly (-E) only conflicts are counted.
TChildResult RunDiff3(const std::string& strDir, const std::string& strFile1, const std::string& strBase,
                      const std::string& strFile2, bool bOverlapsOnly);

} // namespace TEST
} // namespace KOLVEX
