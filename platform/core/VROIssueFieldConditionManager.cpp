/*
 * Works out, for the fields of one issue type, whether each may be changed and is shown.
 * Populating stores the fields and evaluates at once; a condition text is read into a tree,
 * CEvaluator reduces the tree to one truth, and the results go to m_mapFlags, which the two
 * GetChanged methods read. Setting new values does not evaluate anything, so UpdateConditions must
 * follow SetFieldValues before the flags reflect them.
 */
#include "VROIssueFieldConditionManager.h"

#include "VCMDebugTrace.h"
#include "VROIssueFieldEnum.h"

#include "kolvex/wire/WIREExpressionText.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace KOLVEX {
namespace VRO {

namespace {

const uint32_t TRACE_CONDITIONS = 64;

// Operator codes a field condition may use beyond equal (0) and or (8).
const uint8_t OPERATOR_DIFFERS = 1;
const uint8_t OPERATOR_AND = 2;

// What one node of a condition gives: a truth, or a value compared as a
// number when both sides are numbers and as text otherwise.
struct TOperand
{
  // Has a meaning only while bIsTruth is set. Constants and fields leave both false, which lets
  // Condition tell a comparison's result from a plain value.
  bool bTruth = false;
  bool bIsTruth = false;
  std::string strText;
  std::optional<long long> nNumber;
};

std::optional<long long> Number(const std::string& strText)
{
  // Without this test an empty text would pass as 0, since strtoll then stops at the terminator
  // without an error.
  if (strText.empty())
    return std::nullopt;
  errno = 0;
  char* pEnd = nullptr;
  const long long n = std::strtoll(strText.c_str(), &pEnd, 10);
  // The whole text has to be a number: "12" gives 12, while "12a" stops at the "a" and gives none.
  // errno catches a value too large for long long, which is why it is cleared before the call.
  if (errno != 0 || pEnd == nullptr || *pEnd != '\0')
    return std::nullopt;
  return n;
}

// Holds references only, so the tree, the values and the field map must outlive it. Evaluate uses
// it as a temporary within one statement.
class CEvaluator
{
public:
  CEvaluator(const WIRE::TExpressionTree& tree, const VCM::CProperties& values,
             const std::map<unsigned int, TIssueField>& mapFields)
    : m_tree(tree), m_values(values), m_mapFields(mapFields)
  {
  }

  // The reader refuses trees deeper than 64 conditions, so the recursion
  // is bounded.
  std::optional<TOperand> Value(size_t nNode) const
  {
    if (nNode >= m_tree.nodes.size())
      return std::nullopt;
    const WIRE::TExpressionNode& node = m_tree.nodes[nNode];
    TOperand operand;
    switch (node.kind)
    {
    case WIRE::TExpressionNode::kString:
      operand.strText = node.text;
      return operand;
    case WIRE::TExpressionNode::kInteger:
      operand.strText = std::to_string(node.integer);
      operand.nNumber = node.integer;
      return operand;
    case WIRE::TExpressionNode::kField:
      return FieldValue(node.property);
    case WIRE::TExpressionNode::kCondition:
      return Condition(node);
    }
    return std::nullopt;
  }

private:
  std::optional<TOperand> FieldValue(uint32_t nField) const
  {
    auto it = m_mapFields.find(nField);
    // The values are keyed by 16 bits. Without the range test the cast below would turn field
    // 65541 into 5 and compare another field's value.
    if (it == m_mapFields.end() || nField > 0xFFFF)
      return std::nullopt;
    VCM::CString strValue;
    m_values.GetString(static_cast<uint16_t>(nField), strValue);
    TOperand operand;
    operand.strText = strValue.ToUTF8String();
    if (it->second.eValueType == VDB::issueValueInteger)
      operand.nNumber = Number(operand.strText);
    return operand;
  }

  std::optional<TOperand> Condition(const WIRE::TExpressionNode& node) const
  {
    const std::optional<TOperand> left = Value(node.left);
    // The right side is evaluated even when the left one already decides an "or" or "and", so an
    // unreadable part makes the whole condition unreadable whatever the values are.
    const std::optional<TOperand> right = left ? Value(node.right) : std::nullopt;
    if (!left || !right)
      return std::nullopt;
    TOperand result;
    result.bIsTruth = true;
    switch (node.op)
    {
    case WIRE::TExpressionNode::kEquals:
    case OPERATOR_DIFFERS:
    {
      // Truths cannot be compared with each other or with a value; "and" and "or" below in turn
      // accept nothing but truths.
      if (left->bIsTruth || right->bIsTruth)
        return std::nullopt;
      // An integer field holding "007" equals the constant 7, but a text field holding "007" does
      // not, as "007" is then compared with "7". An empty integer field has no number and so
      // differs from 0.
      const bool bSame = left->nNumber && right->nNumber ? *left->nNumber == *right->nNumber
                                                         : left->strText == right->strText;
      result.bTruth = node.op == WIRE::TExpressionNode::kEquals ? bSame : !bSame;
      return result;
    }
    case OPERATOR_AND:
    case WIRE::TExpressionNode::kOr:
      if (!left->bIsTruth || !right->bIsTruth)
        return std::nullopt;
      result.bTruth = node.op == OPERATOR_AND ? left->bTruth && right->bTruth : left->bTruth || right->bTruth;
      return result;
    default:
      return std::nullopt;
    }
  }

  const WIRE::TExpressionTree& m_tree;
  const VCM::CProperties& m_values;
  const std::map<unsigned int, TIssueField>& m_mapFields;
};

} // namespace

CIssueFieldConditionManager::CIssueFieldConditionManager(CIssueFieldEnum* pFields)
  : m_pFields(pFields), m_bPopulated(false), m_nTypeID(0), m_nEvaluations(0)
{
}

CIssueFieldConditionManager::~CIssueFieldConditionManager() {}

CIssueFieldConditionManager::TResult CIssueFieldConditionManager::Evaluate(
  const VCM::CString& strCondition, const VCM::CProperties& values, const std::map<unsigned int, TIssueField>& mapFields)
{
  if (strCondition.empty())
    return RESULT_TRUE;
  const std::optional<WIRE::TExpressionTree> tree = WIRE::CExpressionText::Read(strCondition.ToUTF8String());
  if (!tree)
    return RESULT_UNREADABLE;
  const std::optional<TOperand> result = CEvaluator(*tree, values, mapFields).Value(tree->root);
  // A condition that is just a constant or a field reads well but gives no truth, so it counts as
  // unreadable too.
  if (!result || !result->bIsTruth)
    return RESULT_UNREADABLE;
  return result->bTruth ? RESULT_TRUE : RESULT_FALSE;
}

bool CIssueFieldConditionManager::PopulateIssueExpressions(unsigned int nTypeID)
{
  if (m_pFields == nullptr)
    return false;
  VCM::CArray<TIssueField> aFields;
  TIssueField field;
  unsigned int nPosition = 0;
  for (bool bMore = m_pFields->GetFirst(nTypeID, field, nPosition); bMore;
       bMore = m_pFields->GetNext(nTypeID, field, nPosition))
  {
    // A condition that cannot be read counts as none.
    if (m_pFields->GetVisibilityCondition(field.nID, field.strVisibleCondition) != 0)
      field.strVisibleCondition.clear();
    if (m_pFields->GetModifyCondition(field.nID, field.strModifyCondition) != 0)
      field.strModifyCondition.clear();
    aFields.Add(field);
  }
  PopulateIssueExpressions(nTypeID, aFields);
  return true;
}

void CIssueFieldConditionManager::PopulateIssueExpressions(unsigned int nTypeID, const VCM::CArray<TIssueField>& aFields)
{
  m_mapFields.clear();
  // If two fields share an ID, the later one replaces the earlier.
  for (int i = 0; i < aFields.GetCount(); ++i)
    m_mapFields[aFields[i].nID] = aFields[i];
  m_nTypeID = nTypeID;
  m_bPopulated = true;
  Evaluate();
}

bool CIssueFieldConditionManager::UpdateConditions(unsigned int nTypeID)
{
  // For another type the flags of the last evaluation stay in place.
  if (!m_bPopulated || nTypeID != m_nTypeID)
    return false;
  Evaluate();
  return true;
}

void CIssueFieldConditionManager::Evaluate()
{
  ++m_nEvaluations;
  m_mapFlags.clear();
  for (const auto& entry : m_mapFields)
  {
    const TIssueField& field = entry.second;
    // Fields without conditions get no entry; GetFlags answers true for an ID it does not find.
    if (field.strVisibleCondition.empty() && field.strModifyCondition.empty())
      continue;
    // Index 0 is modify and 1 is visible, the same order as the pair stored below and read in
    // GetFlags. Changing one place alone would swap the two answers.
    bool abFlags[2] = {true, true};
    const VCM::CString* apConditions[2] = {&field.strModifyCondition, &field.strVisibleCondition};
    for (int n = 0; n < 2; ++n)
    {
      const TResult eResult = Evaluate(*apConditions[n], m_values, m_mapFields);
      abFlags[n] = eResult != RESULT_FALSE;
      // Keyed by the condition's text, so fields sharing a text are traced once, under the first
      // field's name. The map is not cleared on populating, which keeps later evaluations quiet as
      // well.
      if (eResult == RESULT_UNREADABLE && !m_mapTraced[apConditions[n]->ToStdWstring()])
      {
        m_mapTraced[apConditions[n]->ToStdWstring()] = true;
        VCM::CDebugTrace(TRACE_CONDITIONS)
          .Trace("The condition '%s' of the issue field '%s' does not read: the field is shown and may be changed",
                 apConditions[n]->ToUTF8String().c_str(), field.strName.ToUTF8String().c_str());
      }
    }
    m_mapFlags[field.nID] = std::make_pair(abFlags[0], abFlags[1]);
  }
}

bool CIssueFieldConditionManager::GetFlags(const VCM::CArray<unsigned int>& anFieldIDs, VCM::CArray<bool>& abFlags,
                                           bool bVisible) const
{
  if (!m_bPopulated)
    return false;
  abFlags.RemoveAll(false);
  for (int i = 0; i < anFieldIDs.GetCount(); ++i)
  {
    auto it = m_mapFlags.find(anFieldIDs[i]);
    abFlags.Add(it == m_mapFlags.end() ? true : (bVisible ? it->second.second : it->second.first));
  }
  return true;
}

bool CIssueFieldConditionManager::GetChangedModifyFields(const VCM::CArray<unsigned int>& anFieldIDs,
                                                         VCM::CArray<bool>& abFlags) const
{
  return GetFlags(anFieldIDs, abFlags, false);
}

bool CIssueFieldConditionManager::GetChangedVisibleFields(const VCM::CArray<unsigned int>& anFieldIDs,
                                                          VCM::CArray<bool>& abFlags) const
{
  return GetFlags(anFieldIDs, abFlags, true);
}

} // namespace VRO
} // namespace KOLVEX
