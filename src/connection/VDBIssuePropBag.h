#pragma once
// An issue as the expression evaluator sees it: property numbers below
// 0x10000 are field values (keyed by the number), 0x10000 to 0x40000 the
// record's "ID", "Type", "State" and "User". The record is the caller's and
// must outlive the bag.

#include "VCEIExpressionPropBag.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TIssueRecord;

class CIssuePropBag : public VCE::IExpressionPropBag
{
public:
  enum TRecordProperty : unsigned int
  {
    propID = 0x10000,
    propType = 0x20000,
    propState = 0x30000,
    propUser = 0x40000
  };

  explicit CIssuePropBag(TIssueRecord* pIssue) : m_pIssue(pIssue) {}
  ~CIssuePropBag() override {}

  // A field value is true unless it is absent or exactly "0".
  bool GetBoolValue(unsigned int nProperty) override;
  unsigned int GetIntValue(unsigned int nProperty) override;
  VCM::CString GetStringValue(unsigned int nProperty) override;
  void SetIntValue(unsigned int nProperty, unsigned int nValue) override;
  // Picks the index of the "issue" table that serves a condition on the
  // given properties: type and user, type and state, type, or identifier.
  bool CanIndex(const VCM::CArray<int>& aProperties, int& nIndex, VCM::CArray<int>& aKeys) override;

private:
  static bool IsField(unsigned int nProperty) { return nProperty < 0x10000; }
  uint32_t* RecordField(unsigned int nProperty) const;

  TIssueRecord* m_pIssue;
};

} // namespace VDB
} // namespace KOLVEX
