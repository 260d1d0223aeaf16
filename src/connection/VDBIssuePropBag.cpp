#include "VDBIssuePropBag.h"

#include "VDBIssueRecord.h"

namespace KOLVEX {
namespace VDB {

namespace {

struct TIndexChoice
{
  int nIndex;
  int anKeys[2];
  int nKeyCount;
};

// In the order they are tried; the indexes are those of the "issue" table.
const TIndexChoice INDEX_CHOICES[] = {
  {3, {CIssuePropBag::propType, CIssuePropBag::propUser}, 2},
  {4, {CIssuePropBag::propType, CIssuePropBag::propState}, 2},
  {2, {CIssuePropBag::propType, 0}, 1},
  {0, {CIssuePropBag::propID, 0}, 1},
};

} // namespace

uint32_t* CIssuePropBag::RecordField(unsigned int nProperty) const
{
  switch (nProperty)
  {
  case propID:
    return &m_pIssue->ID;
  case propType:
    return &m_pIssue->Type;
  case propState:
    return &m_pIssue->State;
  case propUser:
    return &m_pIssue->User;
  default:
    return nullptr;
  }
}

bool CIssuePropBag::GetBoolValue(unsigned int nProperty)
{
  VCM::CString strValue;
  if (!IsField(nProperty) || !m_pIssue->FieldValues.GetString(static_cast<uint16_t>(nProperty), strValue))
    return false;
  return strValue != L"0";
}

unsigned int CIssuePropBag::GetIntValue(unsigned int nProperty)
{
  if (!IsField(nProperty))
  {
    uint32_t* pField = RecordField(nProperty);
    return pField != nullptr ? *pField : 0;
  }
  int32_t nValue = 0;
  return m_pIssue->FieldValues.GetInt(static_cast<uint16_t>(nProperty), nValue) ? static_cast<unsigned int>(nValue) : 0;
}

VCM::CString CIssuePropBag::GetStringValue(unsigned int nProperty)
{
  VCM::CString strValue;
  if (IsField(nProperty))
    m_pIssue->FieldValues.GetString(static_cast<uint16_t>(nProperty), strValue);
  return strValue;
}

void CIssuePropBag::SetIntValue(unsigned int nProperty, unsigned int nValue)
{
  if (IsField(nProperty))
  {
    m_pIssue->FieldValues.SetInt(static_cast<uint16_t>(nProperty), static_cast<int32_t>(nValue));
    return;
  }
  if (uint32_t* pField = RecordField(nProperty))
    *pField = nValue;
}

bool CIssuePropBag::CanIndex(const VCM::CArray<int>& aProperties, int& nIndex, VCM::CArray<int>& aKeys)
{
  for (const TIndexChoice& choice : INDEX_CHOICES)
  {
    bool bServes = true;
    for (int k = 0; k < choice.nKeyCount; ++k)
      bServes = bServes && aProperties.Find(choice.anKeys[k]);
    if (!bServes)
      continue;
    aKeys.RemoveAll(false);
    for (int k = 0; k < choice.nKeyCount; ++k)
      aKeys.Add(choice.anKeys[k]);
    nIndex = choice.nIndex;
    return true;
  }
  return false;
}

} // namespace VDB
} // namespace KOLVEX
