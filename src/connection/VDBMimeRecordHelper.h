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
  TMimeRecordHelper(const TMimeRecordHelper&) = default;
  TMimeRecordHelper& operator=(const TMimeRecordHelper&) = default;
  ~TMimeRecordHelper() override = default;

  bool operator==(const TMimeRecordHelper& other) const { return TMIMERecord::operator==(other); }

  // Extensions of the simple filters, without the leading star and dot.
  VCM::CArray<VCM::CString> m_aExtensions;
  // The other filters, as wildcard path patterns.
  VCM::CArray<VCM::CFilePath> m_aPatterns;
  bool m_bParsed;
};

} // namespace VDB
} // namespace KOLVEX
