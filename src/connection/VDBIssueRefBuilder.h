#pragma once
// Reads an issue reference format character by character. "$", "@" and
// "^" introduce a code (a doubled one is printed once and keeps the code
// open), a digit after it sets the width of the number codes, and the code
// letters n g G N u U c d m M y f print and advance the counters.

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBIterator.h"

namespace KOLVEX {
namespace VDB {

class TIssueFieldRecord;
class TIssueTypeRecord;
class TIssueTypeReposRecord;

class CIssueRefBuilder
{
public:
  CIssueRefBuilder(TIssueTypeReposRecord& counters, const TIssueTypeRecord& type, const VCM::CProperties& fieldValues,
                   CIterator<TIssueFieldRecord>& fields);

  void SetUser(const VCM::CString& strUser, unsigned int nUserID);
  void SetClient(const VCM::CString& strClient) { m_strClient = strClient; }
  void SetAllTypesIssueNo(unsigned int nNumber) { m_nAllTypesIssueNo = nNumber; }

  VCM::CString Build();

private:
  static bool IsCodeCharacter(wxUniChar c) { return c == L'$' || c == L'@' || c == L'^'; }
  static bool IsCodeLetter(wxUniChar c);

  // Carries out the code at position i; answers where reading goes on.
  size_t RunCode(size_t i);
  size_t RunFieldCode(size_t i);
  void AppendNumber(unsigned int nNumber, bool bWidth);
  void AppendDaily();
  void AppendUserCount();
  void AppendDate(wxUniChar cCode);
  void AppendFieldValue(const VCM::CString& strName);

  TIssueTypeReposRecord& m_counters;
  const TIssueTypeRecord& m_type;
  const VCM::CProperties& m_fieldValues;
  CIterator<TIssueFieldRecord>& m_fields;
  VCM::CString m_strUser;
  unsigned int m_nUserID;
  VCM::CString m_strClient;
  unsigned int m_nAllTypesIssueNo;

  VCM::CString m_strFormat;
  VCM::CString m_strResult;
  int m_nWidth;
};

} // namespace VDB
} // namespace KOLVEX
