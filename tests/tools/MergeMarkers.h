#pragma once
// The merged text with its changed places bracketed, in the form of
// `diff3 -m FILE1 BASE FILE2`: a conflict shows file 1's lines, the base's and
// file 2's between marker lines; a change both files made alike shows the
// base's lines and theirs; every other chunk its chosen lines. Lines are
// written as read (UTF-8) with the LF they had; a last line without one is
// written without it, as the marker after it then follows at once.

#include "VWMMergeData.h"

#include <string>

namespace KOLVEX {
namespace TEST {

class CMergeMarkers
{
public:
  static void Write(const VWM::CMergeData& model, const std::string& strBaseLabel, const std::string& strFile1Label,
                    const std::string& strFile2Label, std::string& strOut);

private:
  static void AppendLines(const VCM::CDiffFile& file, int nStart, int nCount, std::string& strOut);
};

} // namespace TEST
} // namespace KOLVEX
