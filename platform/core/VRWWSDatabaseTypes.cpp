// The workspace database's file types and ignore patterns.

#include "VRWWSDatabase.h"

#include "VCMFilePath.h"
#include "VCMMatchWild.h"
#include "VDBIterator.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

const wchar_t* const TYPE_TEXT = L"text/plain";
const wchar_t* const TYPE_BINARY = L"application/octet-stream";
// How much of a file the detection reads unless asked to read it all.
const size_t SNIFF_SIZE = 8192;

// The two types every workspace knows, also before its table holds any.
VDB::TMIMERecord BuiltIn(const VCM::CString& strType)
{
  VDB::TMIMERecord record;
  record.Type = strType;
  if (strType == TYPE_TEXT)
  {
    record.Description = L"Text";
    record.Filters = L"*.txt";
  }
  else if (strType == TYPE_BINARY)
  {
    record.Description = L"Binary";
    record.Flags = L"b";
  }
  return record;
}

bool MatchesName(const VCM::CString& strPattern, const VCM::CFilePath& path)
{
  if (strPattern.empty() || path.GetSegmentCount() == 0)
    return false;
  VCM::CFilePath pattern;
  const bool bWholePath = strPattern.Find(L'/') != wxNOT_FOUND;
  const VCM::CString strFull = bWholePath ? strPattern : VCM::CString(VCM::CString(L"**/") + strPattern);
  if (!pattern.Parse(strFull, -1, false))
    return false;
  pattern.InitPatternForMatchWild(false);
  VCM::CFilePath file(bWholePath ? path.GeneratePath(L'/', false) : path.GetLastItem());
  file.InitFileForMatchWild(false);
  return VCM::MatchWild(pattern, file, false);
}

bool MatchesFilters(const VDB::TMIMERecord& record, const VCM::CFilePath& path)
{
  // Walks the comma-separated list: "*.c,*.h" gives "*.c" from 0 to 3, then "*.h" from 4 to 7, and
  // the start of 8 ends the loop. Empty pieces from doubled or trailing commas are skipped; blanks
  // around a comma stay part of the filter.
  size_t nStart = 0;
  while (nStart <= record.Filters.length())
  {
    size_t nComma = record.Filters.find(L',', nStart);
    if (nComma == wxString::npos)
      nComma = record.Filters.length();
    const VCM::CString strFilter = record.Filters.substr(nStart, nComma - nStart);
    if (!strFilter.empty() && strFilter.Find(L'/') == wxNOT_FOUND && MatchesName(strFilter, path))
      return true;
    nStart = nComma + 1;
  }
  return false;
}

// Bytes from 0x80 up do not count, so UTF-8 text in any script is not taken for binary. Escape
// (0x1B) is let through along with the usual white space.
bool IsControl(uint8_t c)
{
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B;
}

} // namespace

VDB::TMIMERecord CWSDatabase::GetMIMERecordFromType(const VCM::CString& strType)
{
  VDB::TMIMERecord record;
  record.Type = strType;
  VDB::CIterator<VDB::TMIMERecord> it(&m_mime, 0, nullptr);
  if (!strType.empty() && it.GetEqual(&record, false))
    return record;
  return BuiltIn(strType);
}

void CWSDatabase::PutMIMERecord(const VDB::TMIMERecord& record)
{
  VDB::TMIMERecord copy = record;
  Update(&m_mime, copy);
}

// The table's filters decide first, by name alone and without opening the file; the first matching
// record in the table's order wins. Only then do the bytes decide. An empty result means the file
// could not be opened or read.
VCM::CString CWSDatabase::GetMIMETypeOfFile(const VCM::CFilePath& path, bool bReadWhole, int nTolerance)
{
  const VCM::CFilePath name(path.GetLastItem());
  VDB::CIterator<VDB::TMIMERecord> it(&m_mime, 0, nullptr);
  VDB::TMIMERecord record;
  for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
    if (MatchesFilters(record, name))
      return record.Type;
  // With O_NOFOLLOW a symbolic link as the last item fails to open, so a link gets no type from
  // its target.
  const int nFd = open(path.GeneratePath(L'/', path.IsAbsolute()).ToUTF8String().c_str(),
                       O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return VCM::CString();
  std::vector<uint8_t> aBuffer(65536);
  uint64_t nRead = 0;
  uint64_t nControl = 0;
  bool bNul = false;
  ssize_t nGot = 0;
  // Short reads are added up until 8192 bytes or the end of the file. The test on nRead comes
  // before the subtraction, which therefore cannot wrap. One NUL settles the matter and ends the
  // reading.
  while (!bNul && (bReadWhole || nRead < SNIFF_SIZE) &&
         (nGot = read(nFd, aBuffer.data(), bReadWhole ? aBuffer.size() : SNIFF_SIZE - nRead)) > 0)
  {
    for (ssize_t i = 0; i < nGot; ++i)
    {
      bNul = bNul || aBuffer[i] == 0;
      nControl += IsControl(aBuffer[i]) ? 1 : 0;
    }
    nRead += static_cast<uint64_t>(nGot);
  }
  close(nFd);
  if (nGot < 0)
    return VCM::CString();
  const uint64_t nLimit = nTolerance > 0 ? static_cast<uint64_t>(nTolerance) : 0;
  // The tolerance is a percentage, multiplied out to stay in whole numbers: with 1000 bytes and a
  // tolerance of 5, 50 control bytes are still text (5000 > 5000 is false) and 51 are binary. With
  // 0 or less a single control byte makes the file binary. An empty file is text.
  const bool bBinary = bNul || nControl * 100 > nRead * nLimit;
  if (!bBinary && MatchesFilters(BuiltIn(TYPE_TEXT), name))
    return TYPE_TEXT;
  return bBinary ? TYPE_BINARY : TYPE_TEXT;
}

bool CWSDatabase::ShouldFileBeIgnored(const VCM::CFilePath& path, bool bIsFolder)
{
  const VCM::CString strName = path.GetLastItem();
  if (strName.empty())
    return false;
  // The fixed names come before the table, so they are ignored even when no pattern is stored. The
  // folder names match in any case, the file prefix only as written.
  if (bIsFolder && (strName.CmpNoCase(L".kolvex") == 0 || strName.CmpNoCase(L"_kolvex") == 0))
    return true;
  if (!bIsFolder && strName.StartsWith(L".kolvex-get-"))
    return true;
  VDB::CIterator<VDB::TIgnorePatternRecord> it(&m_ignorePatterns, 0, nullptr);
  VDB::TIgnorePatternRecord record;
  for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
    if (record.ForFolders == bIsFolder && MatchesName(record.Pattern, path))
      return true;
  return false;
}

// An empty pattern can be stored but ignores nothing, as MatchesName refuses it.
void CWSDatabase::AddIgnorePattern(const VCM::CString& strPattern, bool bForFolders)
{
  VDB::TIgnorePatternRecord record;
  record.Pattern = strPattern;
  record.ForFolders = bForFolders;
  Update(&m_ignorePatterns, record);
}

bool CWSDatabase::RemoveIgnorePattern(const VCM::CString& strPattern, bool bForFolders)
{
  VDB::TIgnorePatternRecord record;
  record.Pattern = strPattern;
  record.ForFolders = bForFolders;
  VDB::CIterator<VDB::TIgnorePatternRecord> it(&m_ignorePatterns, 0, nullptr);
  return it.Delete(&record);
}

} // namespace VRW
} // namespace KOLVEX
