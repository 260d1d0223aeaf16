#pragma once
// An annotate model read from two test files instead of built from a
// server or a workspace, for trying the annotate views by hand and in
// tests. Records are text lines of "$"-separated fields, taken by their
// position from the end: lines "…$text$change index" (one pair of double
// quotes stripped from each field), changes "…$name$client$time$extra$
// description$stream" (time an XML date-time, change ID always 0). Empty
// lines are skipped; a file that cannot be opened gives no records.

#include "VCMString.h"
#include "VWAFileData.h"

#include <memory>
#include <vector>

class wxFileInputStream;
class wxTextInputStream;

namespace KOLVEX {
namespace VWA {

class CFileTestData : public CFileData
{
public:
  // Reads both files to their ends. A line whose change index names no
  // change (the index is only read as a number) gets -1, with one log
  // line naming the record: the views index changes by it.
  CFileTestData(const VCM::CString& strLinesPath, const VCM::CString& strChangesPath);
  ~CFileTestData();

  // The next non-empty record, false at the end with a default record.
  bool GetLineFromTestFile(TLine& line);
  bool GetChangeFromTestFile(TChange& change);

private:
  struct TReader
  {
    std::unique_ptr<wxFileInputStream> pFile;
    std::unique_ptr<wxTextInputStream> pText;
  };

  static void Open(TReader& reader, const VCM::CString& strPath);
  // The fields of the next non-empty text line, false at the end or a
  // read error.
  static bool NextFields(TReader& reader, std::vector<wxString>& aFields);
  void BoundChangeIndices();

  TReader m_lines;
  TReader m_changes;
};

} // namespace VWA
} // namespace KOLVEX
