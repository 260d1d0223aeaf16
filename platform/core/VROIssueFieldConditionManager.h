#pragma once
// When a field of an issue form is shown and when it may be changed: each
// field of a type may carry a visibility and a modifiability condition
// (expression texts, docs/expression-text.md), evaluated on the values the
// form holds now. A field without a condition, or with one that does not
// read, is shown and may be changed; a condition that does not read is
// traced once (type 64).

#include "VCMArray.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VROIssueField.h"

#include <map>
#include <memory>

namespace KOLVEX {
namespace VRO {

class CIssueFieldEnum;

class CIssueFieldConditionManager
{
public:
  // The enumeration the type's fields and conditions are read from; not
  // owned, may be null (no conditions then).
  explicit CIssueFieldConditionManager(CIssueFieldEnum* pFields = nullptr);
  ~CIssueFieldConditionManager();
  CIssueFieldConditionManager(const CIssueFieldConditionManager&) = delete;
  CIssueFieldConditionManager& operator=(const CIssueFieldConditionManager&) = delete;

  void SetFieldEnum(CIssueFieldEnum* pFields) { m_pFields = pFields; }
  // Reads the conditions of the type's fields and evaluates them on the
  // values set so far; false without the enumeration.
  bool PopulateIssueExpressions(unsigned int nTypeID);
  // The same from fields at hand.
  void PopulateIssueExpressions(unsigned int nTypeID, const VCM::CArray<TIssueField>& aFields);
  // The values conditions are evaluated on (field ID -> text); a field not
  // in the set compares as empty.
  void SetFieldValues(const VCM::CProperties& values) { m_values = values; }
  // Evaluates every condition again; false when the type was never read.
  bool UpdateConditions(unsigned int nTypeID);
  // One flag per ID, in the IDs' order: true where the field may be
  // changed (shown); true for a field without a condition or not of the
  // type. False, flags untouched, before the type was read.
  bool GetChangedModifyFields(const VCM::CArray<unsigned int>& anFieldIDs, VCM::CArray<bool>& abFlags) const;
  bool GetChangedVisibleFields(const VCM::CArray<unsigned int>& anFieldIDs, VCM::CArray<bool>& abFlags) const;

  // How many times the conditions were evaluated (a seam for the form's
  // tests).
  unsigned int GetEvaluationCount() const { return m_nEvaluations; }

  // The condition on the values: true, false, or no answer when the text
  // does not read as a comparison of fields and constants. aFields gives
  // each field's value type (an integer field compares as a number).
  enum TResult
  {
    RESULT_FALSE = 0,
    RESULT_TRUE = 1,
    RESULT_UNREADABLE = 2
  };
  static TResult Evaluate(const VCM::CString& strCondition, const VCM::CProperties& values,
                          const std::map<unsigned int, TIssueField>& mapFields);

private:
  bool GetFlags(const VCM::CArray<unsigned int>& anFieldIDs, VCM::CArray<bool>& abFlags, bool bVisible) const;
  void Evaluate();

  CIssueFieldEnum* m_pFields;
  bool m_bPopulated;
  unsigned int m_nTypeID;
  VCM::CProperties m_values;
  std::map<unsigned int, TIssueField> m_mapFields;
  // Field ID -> its flags after the last evaluation.
  std::map<unsigned int, std::pair<bool, bool>> m_mapFlags;
  // Conditions already traced as unreadable.
  std::map<std::wstring, bool> m_mapTraced;
  unsigned int m_nEvaluations;
};

} // namespace VRO
} // namespace KOLVEX
