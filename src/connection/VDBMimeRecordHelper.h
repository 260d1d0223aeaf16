#pragma once
// A file-type record with its filters parsed for matching paths. The parsed
// lists are a cache of the filters text, so they take no part in equality:
// a parsed record equals the same record not yet parsed.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VDBMIMERecord.h"

namespace KOLVEX {
namespace VDB {

class TMimeRecordHelper : public TMIMERecord
{
public:
  TMimeRecordHelper() : m_bParsed(false) {}
  // A record alone brings no parsed filters with it.
  explicit TMimeRecordHelper(const TMIMERecord& record) : TMIMERecord(record), m_bParsed(false) {}
  TMimeRecordHelper(const TMimeRecordHelper&) = default;
  TMimeRecordHelper& operator=(const TMimeRecordHelper&) = default;
  TMimeRecordHelper& operator=(const TMIMERecord& record);
  ~TMimeRecordHelper() override = default;

  bool operator==(const TMimeRecordHelper& other) const { return TMIMERecord::operator==(other); }

  // A star, a dot and an extension without further stars or dots; the
  // extension (possibly empty) goes to the output.
  static bool IsSimpleFilter(const VCM::CString& strFilter, VCM::CString& strExtension);
  // Parses "Filters" into the two lists. Edits of "Filters" after this
  // need another call.
  void InitializeFilters();
  // The highest precedence of the patterns; 0 before parsing.
  int GetFilterPrecedence() const;
  // Whether a path prepared with InitFileForMatchWild is of this type; a
  // type without filters takes every path.
  bool IsValidFilter(const VCM::CFilePath& path);

  // Extensions of the simple filters, without the leading star and dot.
  VCM::CArray<VCM::CString> m_aExtensions;
  // The other filters, as wildcard path patterns.
  VCM::CArray<VCM::CFilePath> m_aPatterns;
  bool m_bParsed;
};

} // namespace VDB
} // namespace KOLVEX
