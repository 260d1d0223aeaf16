// The field conditions of an issue type evaluated on a form's values:
// comparisons as text, or as numbers for an integer field, joined by and
// and or; a field without a condition, or one whose condition does not
// read, is shown and may be changed, with one trace line per such text.

#include "VCMDebugTrace.h"
#include "VROIssueFieldConditionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VRO::CIssueFieldConditionManager;

VRO::TIssueField Field(uint32_t nID, const wchar_t* pszName, VDB::TIssueValueType eType,
                       const wchar_t* pszVisible = L"", const wchar_t* pszModify = L"")
{
  VRO::TIssueField field;
  field.nID = nID;
  field.nTypeID = 1;
  field.strName = pszName;
  field.eValueType = eType;
  field.strVisibleCondition = pszVisible;
  field.strModifyCondition = pszModify;
  return field;
}

std::map<unsigned int, VRO::TIssueField> Fields()
{
  std::map<unsigned int, VRO::TIssueField> mapFields;
  mapFields[1] = Field(1, L"Summary", VDB::issueValueString);
  mapFields[2] = Field(2, L"Severity", VDB::issueValueEnumeration);
  mapFields[4] = Field(4, L"Hours", VDB::issueValueInteger);
  return mapFields;
}

// One row per form of condition: what it answers on the values.
TEST(IssueFieldConditionManager, ConditionsCompareTextsAndIntegerFieldsAsNumbers)
{
  VCM::CProperties values;
  values.SetString(2, L"High");
  values.SetString(4, L"010");
  values.SetString(1, L"Crash \U0001D11E");
  const struct
  {
    const wchar_t* pszCondition;
    CIssueFieldConditionManager::TResult eResult;
  } aCases[] = {
    {L"", CIssueFieldConditionManager::RESULT_TRUE},
    {L"(field:0x2:0 = \"High\")", CIssueFieldConditionManager::RESULT_TRUE},
    {L"(field:0x2:0 = \"high\")", CIssueFieldConditionManager::RESULT_FALSE},
    {L"(field:0x2:0 #1 \"Low\")", CIssueFieldConditionManager::RESULT_TRUE},
    {L"(field:0x1:0 = \"Crash \U0001D11E\")", CIssueFieldConditionManager::RESULT_TRUE},
    // An integer field compares as a number, a text field as text.
    {L"(field:0x4:0 = 10)", CIssueFieldConditionManager::RESULT_TRUE},
    {L"(field:0x4:0 = \"10\")", CIssueFieldConditionManager::RESULT_FALSE},
    {L"(field:0x1:0 = 0)", CIssueFieldConditionManager::RESULT_FALSE},
    {L"((field:0x2:0 = \"Low\") OR (field:0x4:0 = 10))", CIssueFieldConditionManager::RESULT_TRUE},
    {L"((field:0x2:0 = \"High\") #2 (field:0x4:0 = 11))", CIssueFieldConditionManager::RESULT_FALSE},
    // A field the set lacks compares as empty.
    {L"(field:0x2:0 = \"\")", CIssueFieldConditionManager::RESULT_FALSE},
    // None of these reads as a truth.
    {L"(field:0x2:0 = ", CIssueFieldConditionManager::RESULT_UNREADABLE},
    {L"field:0x2:0", CIssueFieldConditionManager::RESULT_UNREADABLE},
    {L"(field:0x9:0 = 1)", CIssueFieldConditionManager::RESULT_UNREADABLE},
    {L"((field:0x2:0 = \"High\") = 1)", CIssueFieldConditionManager::RESULT_UNREADABLE},
    {L"(field:0x2:0 OR field:0x4:0)", CIssueFieldConditionManager::RESULT_UNREADABLE},
    {L"(field:0x2:0 #5 \"High\")", CIssueFieldConditionManager::RESULT_UNREADABLE},
  };
  for (const auto& tCase : aCases)
    EXPECT_EQ(CIssueFieldConditionManager::Evaluate(tCase.pszCondition, values, Fields()), tCase.eResult)
      << VCM::CString(tCase.pszCondition).ToUTF8String();
}

std::vector<bool> Flags(const VCM::CArray<bool>& abFlags)
{
  std::vector<bool> aFlags;
  for (int i = 0; i < abFlags.GetCount(); ++i)
    aFlags.push_back(abFlags[i]);
  return aFlags;
}

std::vector<std::string> s_aLines;
void Collect(const std::string& strLine)
{
  s_aLines.push_back(strLine);
}

// The flags follow the values handed over, one per ID asked, true where
// a field has no condition, is unknown or its condition does not read.
TEST(IssueFieldConditionManager, FlagsFollowTheValuesHandedOver)
{
  VCM::CArray<VRO::TIssueField> aFields;
  aFields.Add(Field(1, L"Summary", VDB::issueValueString, L"", L"(field:0x2:0 #1 \"Low\")"));
  aFields.Add(Field(2, L"Severity", VDB::issueValueEnumeration));
  aFields.Add(Field(3, L"Details", VDB::issueValueString, L"(field:0x2:0 = \"High\")", L"(field:0x2:0 = "));
  VCM::CArray<unsigned int> anIDs;
  for (unsigned int n : {3u, 1u, 2u, 3u, 77u})
    anIDs.Add(n);

  CIssueFieldConditionManager manager;
  VCM::CArray<bool> abFlags;
  EXPECT_FALSE(manager.GetChangedVisibleFields(anIDs, abFlags)) << "nothing read yet";
  EXPECT_FALSE(manager.UpdateConditions(1));

  const uint32_t nMask = VCM::CDebugTrace::GetTraceMask();
  VCM::CDebugTrace::SetTraceMask(64);
  VCM::CDebugTrace::SetSink(&Collect);
  s_aLines.clear();
  VCM::CProperties values;
  values.SetString(2, L"Medium");
  manager.SetFieldValues(values);
  manager.PopulateIssueExpressions(1, aFields);
  const struct
  {
    const wchar_t* pszSeverity;
    std::vector<bool> aVisible;
    std::vector<bool> aModify;
  } aSteps[] = {
    {L"Medium", {false, true, true, false, true}, {true, true, true, true, true}},
    {L"High", {true, true, true, true, true}, {true, true, true, true, true}},
    {L"Low", {false, true, true, false, true}, {true, false, true, true, true}},
  };
  for (const auto& tStep : aSteps)
  {
    values.SetString(2, tStep.pszSeverity);
    manager.SetFieldValues(values);
    EXPECT_TRUE(manager.UpdateConditions(1));
    EXPECT_FALSE(manager.UpdateConditions(2)) << "another type";
    ASSERT_TRUE(manager.GetChangedVisibleFields(anIDs, abFlags));
    const std::vector<bool> aVisible = Flags(abFlags);
    ASSERT_TRUE(manager.GetChangedModifyFields(anIDs, abFlags));
    const std::vector<bool> aModify = Flags(abFlags);
    const std::string strStep = VCM::CString(tStep.pszSeverity).ToUTF8String();
    EXPECT_EQ(aVisible, tStep.aVisible) << strStep;
    EXPECT_EQ(aModify, tStep.aModify) << strStep;
  }
  VCM::CDebugTrace::SetSink(nullptr);
  VCM::CDebugTrace::SetTraceMask(nMask);
  ASSERT_EQ(s_aLines.size(), 1u) << "one line however often it is evaluated";
  EXPECT_NE(s_aLines[0].find("'(field:0x2:0 = ' of the issue field 'Details' does not read"), std::string::npos)
    << s_aLines[0];
}

} // namespace
} // namespace KOLVEX
