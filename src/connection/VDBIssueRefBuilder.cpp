#include "VDBIssueRefBuilder.h"

#include "VCMLocalTime.h"
#include "VDBIssueFieldRecord.h"
#include "VDBIssueTypeRecord.h"
#include "VDBIssueTypeReposRecord.h"

#include <wx/strconv.h>

#include <string>

namespace KOLVEX {
namespace VDB {

namespace {

const wchar_t CODE_LETTERS[] = L"ngGNuUcdmMyf";

// The value the "$N" date fields hold for a day.
bool IsSameDay(const TIssueTypeReposRecord& counters, const std::tm& tmNow)
{
  return counters.LastChangeYear == tmNow.tm_year + 1900 && counters.LastChangeMonth == tmNow.tm_mon + 1 &&
         counters.LastChangeDay == tmNow.tm_mday;
}

VCM::CString Decimal(unsigned int nNumber)
{
  return VCM::CString(wxString::FromAscii(std::to_string(nNumber).c_str()));
}

} // namespace

CIssueRefBuilder::CIssueRefBuilder(TIssueTypeReposRecord& counters, const TIssueTypeRecord& type,
                                   const VCM::CProperties& fieldValues, CIterator<TIssueFieldRecord>& fields)
  : m_counters(counters), m_type(type), m_fieldValues(fieldValues), m_fields(fields), m_nUserID(0),
    m_nAllTypesIssueNo(0), m_nWidth(0)
{
}

void CIssueRefBuilder::SetUser(const VCM::CString& strUser, unsigned int nUserID)
{
  m_strUser = strUser;
  m_nUserID = nUserID;
}

bool CIssueRefBuilder::IsCodeLetter(wxUniChar c)
{
  return c != 0 && wxString(CODE_LETTERS).Find(c) != wxNOT_FOUND;
}

VCM::CString CIssueRefBuilder::Build()
{
  m_strFormat = m_type.IssueRefFormat;
  m_strResult.clear();
  bool bEscape = false;
  m_nWidth = 0;
  wxUniChar cPrevious = 0;
  bool bHasPrevious = false;
  for (size_t i = 0; i < m_strFormat.length(); ++i)
  {
    wxUniChar c = m_strFormat[i];
    if (bEscape && c >= L'0' && c <= L'9')
      m_nWidth = static_cast<int>(c - L'0');
    else if (IsCodeCharacter(c))
    {
      if (bHasPrevious && cPrevious == c)
        m_strResult += c;
      else
      {
        bEscape = true;
        m_nWidth = 0;
      }
    }
    else if (IsCodeLetter(c) && bEscape)
    {
      size_t nNext = RunCode(i);
      bEscape = false;
      m_nWidth = 0;
      cPrevious = m_strFormat[nNext];
      bHasPrevious = true;
      i = nNext;
      continue;
    }
    else
    {
      m_strResult += c;
      if (!IsCodeLetter(c))
      {
        bEscape = false;
        m_nWidth = 0;
      }
    }
    cPrevious = c;
    bHasPrevious = true;
  }
  return m_strResult;
}

size_t CIssueRefBuilder::RunCode(size_t i)
{
  wxUniChar c = m_strFormat[i];
  switch (static_cast<wchar_t>(c))
  {
  case L'n':
    AppendNumber(m_counters.NextIssueNo++, true);
    break;
  case L'g':
    AppendNumber(m_nAllTypesIssueNo, true);
    break;
  case L'G':
    AppendNumber(m_type.GetGlobalIssueNo(), true);
    break;
  case L'N':
    AppendDaily();
    break;
  case L'U':
    AppendUserCount();
    break;
  case L'u':
    m_strResult += m_strUser;
    break;
  case L'c':
    m_strResult += m_strClient;
    break;
  case L'f':
    return RunFieldCode(i);
  default:
    AppendDate(c);
    break;
  }
  return i;
}

void CIssueRefBuilder::AppendNumber(unsigned int nNumber, bool bWidth)
{
  VCM::CString strNumber = Decimal(nNumber);
  // The width counts one digit less than it fills: $3n prints 7 as 0007.
  if (bWidth && m_nWidth > 0 && static_cast<int>(strNumber.length()) <= m_nWidth)
    m_strResult += wxString(L'0', m_nWidth - strNumber.length() + 1);
  m_strResult += strNumber;
}

void CIssueRefBuilder::AppendDaily()
{
  std::tm tmNow = {};
  if (!VCM::CLocalTime::Now(tmNow))
    return;
  if (IsSameDay(m_counters, tmNow))
  {
    if (m_counters.LastChangeNo != 0)
      AppendNumber(m_counters.LastChangeNo++, false);
    return;
  }
  m_strResult += L"1";
  m_counters.LastChangeYear = static_cast<uint16_t>(tmNow.tm_year + 1900);
  m_counters.LastChangeMonth = static_cast<uint16_t>(tmNow.tm_mon + 1);
  m_counters.LastChangeDay = static_cast<uint16_t>(tmNow.tm_mday);
  m_counters.LastChangeNo = 2;
}

void CIssueRefBuilder::AppendUserCount()
{
  int nAt = m_counters.anNextIssueUser.FindIdx(m_nUserID);
  if (nAt < 0)
  {
    m_counters.anNextIssueUser.Add(m_nUserID);
    m_counters.anNextIssueNo.Add(2);
    m_strResult += L"1";
    return;
  }
  // The two lists run in parallel; a number list read back shorter than
  // the user list starts the missing users at 1 instead of failing.
  while (m_counters.anNextIssueNo.GetCount() <= nAt)
    m_counters.anNextIssueNo.Add(1);
  AppendNumber(m_counters.anNextIssueNo[nAt]++, false);
}

void CIssueRefBuilder::AppendDate(wxUniChar cCode)
{
  std::tm tmNow = {};
  if (!VCM::CLocalTime::Now(tmNow))
    return;
  VCM::CString strPart;
  switch (static_cast<wchar_t>(cCode))
  {
  case L'd':
    strPart.DoFormatUnicode(L"%02d", tmNow.tm_mday);
    break;
  case L'm':
    strPart.DoFormatUnicode(L"%02d", tmNow.tm_mon + 1);
    break;
  case L'y':
    strPart.DoFormatUnicode(L"%d", tmNow.tm_year + 1900);
    break;
  case L'M':
  {
    char szMonth[16] = {};
    if (std::strftime(szMonth, sizeof(szMonth), "%b", &tmNow) > 0)
      strPart = wxString(szMonth, wxConvLibc);
    break;
  }
  default:
    break;
  }
  m_strResult += strPart;
}

size_t CIssueRefBuilder::RunFieldCode(size_t i)
{
  size_t nLength = m_strFormat.length();
  if (i + 2 >= nLength || m_strFormat[i + 1] != L'|')
    return i;
  size_t nClose = m_strFormat.find(L'|', i + 2);
  if (nClose == wxString::npos)
    return i;
  VCM::CString strName = m_strFormat.substr(i + 2, nClose - (i + 2));
  if (!m_fields.IsOpen())
    m_strResult += strName + L"Value";
  else
    AppendFieldValue(strName);
  return nClose;
}

void CIssueRefBuilder::AppendFieldValue(const VCM::CString& strName)
{
  // The fields of the type, in the order of the "Type" index.
  CIterator<TIssueFieldRecord> byType(m_fields.GetTable(), 1, m_fields.GetTransaction());
  CIterator<TIssueFieldRecord>& fields = m_fields.GetIndex() == 1 ? m_fields : byType;
  TIssueFieldRecord field;
  field.Type = m_type.ID;
  fields.SetKeyFilter(&field, 1, kftEqual);
  for (bool bRead = fields.GetFirst(&field, false); bRead && field.Type == m_type.ID;
       bRead = fields.GetNext(&field, false))
  {
    if (field.Name == strName)
    {
      VCM::CString strValue;
      if (m_fieldValues.GetString(static_cast<uint16_t>(field.ID & 0xFFFF), strValue))
        m_strResult += strValue;
      return;
    }
  }
}

} // namespace VDB
} // namespace KOLVEX
