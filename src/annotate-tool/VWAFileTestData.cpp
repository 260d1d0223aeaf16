/*
 * Loads both files in the constructor, lines first and then changes, through one shared record
 * reader. Each record is split at "$" and read from its last field backwards, so surplus leading
 * fields are ignored and a short record leaves the remaining members at their defaults. The change
 * indices can be checked only after both loads, because the lines are read before the number of
 * changes is known.
 */
#include "VWAFileTestData.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <vector>

namespace KOLVEX {
namespace VWA {

namespace {

// Empty fields between separators count; one after the last does not.
std::vector<wxString> Fields(const wxString& strRecord)
{
  std::vector<wxString> aFields;
  wxStringTokenizer tokens(strRecord, L"$", wxTOKEN_RET_EMPTY);
  while (tokens.HasMoreTokens())
    aFields.push_back(tokens.GetNextToken());
  return aFields;
}

// Each end is tested on its own and loses at most one quote: ""a"" becomes "a", and a field that
// is a single quote becomes empty.
wxString Unquoted(wxString strField)
{
  if (strField.StartsWith(L"\""))
    strField.erase(0, 1);
  if (strField.EndsWith(L"\""))
    strField.RemoveLast();
  return strField;
}

// Leading spaces allowed, text after the digits ignored, no number 0.
int32_t IndexOf(const wxString& strField)
{
  // The conversion may yield no buffer, and strtol must not be given null; such a field is read as
  // empty text and gives 0.
  const wxScopedCharBuffer text = strField.mb_str();
  return static_cast<int32_t>(std::strtol(text.data() != nullptr ? text.data() : "", nullptr, 10));
}

} // namespace

CFileTestData::CFileTestData(const VCM::CString& strLinesPath, const VCM::CString& strChangesPath)
{
  Open(m_lines, strLinesPath);
  Open(m_changes, strChangesPath);
  for (TLine line; GetLineFromTestFile(line);)
    aLines.Add(line);
  for (TChange change; GetChangeFromTestFile(change);)
    aChanges.Add(change);
  BoundChangeIndices();
}

CFileTestData::~CFileTestData() = default;

void CFileTestData::Open(TReader& reader, const VCM::CString& strPath)
{
  // A missing file is a model without those records, not an error to show.
  if (!wxFileName::IsFileReadable(wxString(strPath)))
    return;
  reader.pFile = std::make_unique<wxFileInputStream>(wxString(strPath));
  if (!reader.pFile->IsOk())
    return;
  // The text reader works on the file stream by reference. TReader declares pFile first, so the
  // reader is destroyed before the stream it uses.
  reader.pText = std::make_unique<wxTextInputStream>(*reader.pFile, L" \t", wxConvAuto());
}

bool CFileTestData::NextFields(TReader& reader, std::vector<wxString>& aFields)
{
  if (!reader.pText)
    return false;
  // The end is tested before the read and the text after it: a read that meets only the end gives
  // an empty line, which is skipped, and the next test ends the loop.
  while (!reader.pFile->Eof() && reader.pFile->IsOk())
  {
    const wxString strRecord = reader.pText->ReadLine();
    if (!strRecord.empty())
    {
      aFields = Fields(strRecord);
      return true;
    }
  }
  return false;
}

bool CFileTestData::GetLineFromTestFile(TLine& line)
{
  line = TLine();
  std::vector<wxString> aFields;
  if (!NextFields(m_lines, aFields))
    return false;
  const size_t nCount = aFields.size();
  // The record 7$"some text"$"2" gives index 2 and the text without its quotes. A text that itself
  // holds "$" is split, and only its last piece is kept.
  if (nCount >= 1)
    line.nChangeIndex = IndexOf(Unquoted(aFields[nCount - 1]));
  if (nCount >= 2)
    line.oText = oStringPool.AddString(Unquoted(aFields[nCount - 2]));
  return true;
}

bool CFileTestData::GetChangeFromTestFile(TChange& change)
{
  change = TChange();
  std::vector<wxString> aFields;
  if (!NextFields(m_changes, aFields))
    return false;
  // From the end: stream, description, extra text, time, client, name.
  VCM::CStringRef* aTexts[] = {&change.oStream, &change.oDescription, &change.oExtraText,
                               nullptr,         &change.oClient,      &change.oName};
  // A record of three fields fills stream, description and extra text and leaves time, client and
  // name unset. The null slot marks the time, which is parsed instead of pooled.
  for (size_t nFromEnd = 0; nFromEnd < 6 && nFromEnd < aFields.size(); ++nFromEnd)
  {
    const wxString& strField = aFields[aFields.size() - 1 - nFromEnd];
    if (aTexts[nFromEnd] != nullptr)
      *aTexts[nFromEnd] = oStringPool.AddString(strField);
    else
      change.oTimestamp.ParseXMLDateTime(strField, false);
  }
  return true;
}

void CFileTestData::BoundChangeIndices()
{
  for (int n = 0; n < aLines.GetCount(); ++n)
  {
    TLine& line = aLines[n];
    // With 3 changes, -1 to 2 stay as they are, while 3 or -2 becomes -1.
    if (line.nChangeIndex < -1 || line.nChangeIndex >= aChanges.GetCount())
    {
      wxLogWarning(L"Annotate test line %d names change %d of %d; it is given none", n + 1,
                   static_cast<int>(line.nChangeIndex), aChanges.GetCount());
      line.nChangeIndex = -1;
    }
  }
}

} // namespace VWA
} // namespace KOLVEX
