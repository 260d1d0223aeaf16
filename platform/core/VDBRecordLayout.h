#pragma once
// The members of one record class, one per field definition in definition
// order, with the test that a record handed to the engine is of that class.

#include "VDBRecordField.h"

#include <cstddef>

namespace KOLVEX {
namespace VDB {

class CRecordLayout
{
public:
  typedef bool (*TIsRecord)(const TRecordBase*);

  template <class R, size_t N>
  static CRecordLayout Of(const TRecordField (&aFields)[N])
  {
    return CRecordLayout(aFields, static_cast<int>(N), &IsRecord<R>);
  }

  int GetCount() const { return m_nCount; }
  const TRecordField& GetField(int nField) const { return m_pFields[nField]; }
  // True for a record of the class or of a class derived from it.
  bool Holds(const TRecordBase* pRecord) const { return pRecord != nullptr && m_pfnIsRecord(pRecord); }

private:
  CRecordLayout(const TRecordField* pFields, int nCount, TIsRecord pfnIsRecord)
    : m_pFields(pFields), m_nCount(nCount), m_pfnIsRecord(pfnIsRecord)
  {
  }

  template <class R>
  static bool IsRecord(const TRecordBase* pRecord)
  {
    return dynamic_cast<const R*>(pRecord) != nullptr;
  }

  const TRecordField* m_pFields;
  int m_nCount;
  TIsRecord m_pfnIsRecord;
};

} // namespace VDB
} // namespace KOLVEX
