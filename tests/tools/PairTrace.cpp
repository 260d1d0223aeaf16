/*
 * Turns walk callbacks into text and parses the lists that feed the walk. AddFolder and AddFile
 * share Line, while CloseFolder writes its shorter form itself; all three append to m_strText, so
 * the text keeps the order of the calls. On the input side ReadList hands each non-empty line to
 * ReadEntry, which checks the fields through ReadNumber and HexDigit, and stops at the first line
 * refused.
 */
#include "PairTrace.h"

#include <sstream>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The name goes in unescaped and may hold spaces, so the state has to be read from the end of the
// line. A folder "src" at 0 and 2 with a state of value 1 gives "F 0 2 src 1".
void CPairTrace::Line(char cKind, int nLeft, int nRight, const VCM::CString& strName, TState state)
{
  m_strText += cKind;
  m_strText += ' ' + std::to_string(nLeft) + ' ' + std::to_string(nRight) + ' ' + strName.ToUTF8String() + ' ' +
               std::to_string(static_cast<int>(state)) + '\n';
}

void CPairTrace::AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state)
{
  Line('F', nLeft, nRight, strName, state);
}

void CPairTrace::AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state)
{
  Line('f', nLeft, nRight, strName, state);
}

void CPairTrace::CloseFolder(TState state)
{
  m_strText += "C " + std::to_string(static_cast<int>(state)) + '\n';
}

namespace {

bool ReadNumber(const std::string& strField, unsigned long& nValue)
{
  // Checking for digits first keeps out the signs and blanks std::stoul would accept, and an empty
  // field, on which it would throw. Ten digits are enough for 4294967295; 4294967296 passes here
  // too and is refused by the range check below.
  if (strField.empty() || strField.find_first_not_of("0123456789") != std::string::npos || strField.size() > 10)
    return false;
  nValue = std::stoul(strField);
  return nValue <= 0xFFFFFFFFul;
}

int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

bool CPairTrace::ReadEntry(const std::string& strLine, VRO::TFileHashInfo& entry)
{
  std::vector<std::string> fields;
  std::istringstream line(strLine);
  for (std::string strField; std::getline(line, strField, '\t');)
    fields.push_back(strField);
  // std::getline yields no field after a final tab, so a line without a hash gives five fields
  // whether or not that tab is there. The empty sixth field then leaves the hash as the reset
  // entry has it.
  if (fields.size() == 5)
    fields.emplace_back();
  unsigned long nFolder = 0, nID = 0, nParent = 0, nRevision = 0;
  // The field count is tested first, which makes the indexing valid. An even length of at most 40
  // keeps i + 1 inside the hash text and i / 2 at 19 or below in the loop further down.
  if (fields.size() != 6 || !ReadNumber(fields[0], nFolder) || nFolder > 255 || !ReadNumber(fields[1], nID) ||
      !ReadNumber(fields[2], nParent) || !ReadNumber(fields[3], nRevision) || fields[5].size() > 40 ||
      fields[5].size() % 2 != 0)
    return false;
  // Starts from a fresh entry so that bytes beyond a short hash don't come from an earlier use. A
  // bad hex digit still returns false with the entry partly filled, so callers must discard it
  // then.
  entry = VRO::TFileHashInfo();
  entry.bFolder = static_cast<uint8_t>(nFolder);
  entry.nID = static_cast<uint32_t>(nID);
  entry.nParentID = static_cast<uint32_t>(nParent);
  entry.nRevision = static_cast<uint32_t>(nRevision);
  entry.strName = wxString::FromUTF8(fields[4].data(), fields[4].size());
  for (size_t i = 0; i < fields[5].size(); i += 2)
  {
    const int nHigh = HexDigit(fields[5][i]);
    const int nLow = HexDigit(fields[5][i + 1]);
    if (nHigh < 0 || nLow < 0)
      return false;
    // Two digits make one byte, the high one first: "a3" gives 10 * 16 + 3 = 163.
    entry.aHash[i / 2] = static_cast<uint8_t>(nHigh * 16 + nLow);
  }
  return true;
}

// On failure the list keeps the entries added before the bad line, and strError is set in that
// case alone.
bool CPairTrace::ReadList(std::istream& in, VWC::CDataManager::TList& list, std::string& strError)
{
  list.RemoveAll(false);
  int nLine = 0;
  for (std::string strLine; std::getline(in, strLine);)
  {
    // Counted before the empty-line test, so the number in the error matches the line in the file.
    ++nLine;
    if (strLine.empty())
      continue;
    VRO::TFileHashInfo entry;
    if (!ReadEntry(strLine, entry))
    {
      strError = "line " + std::to_string(nLine) + " is not: folder, id, parent, revision, name, hex hash";
      return false;
    }
    list.Add(entry);
  }
  return true;
}

} // namespace TEST
} // namespace KOLVEX
