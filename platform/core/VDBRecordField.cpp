/*
 * Reaches a record member whose type is known only at run time: the variant tells the type, and
 * std::visit runs the code for it. The layout queries and Clear work that way, while FitsType only
 * compares the kind with a field type code.
 */
#include "VDBRecordField.h"

#include "VDBFieldDef.h"

#include <utility>

namespace KOLVEX {
namespace VDB {

// A byte field may be held as uint8_t or bool, and both string types share CString; a code outside
// the list fits no member.
bool TRecordField::FitsType(uint32_t nTypeCode) const
{
  switch (nTypeCode)
  {
  case TFieldDef::ftByte:
    return GetKind() == kByte || GetKind() == kBool;
  case TFieldDef::ftWord:
    return GetKind() == kWord;
  case TFieldDef::ftDWord:
    return GetKind() == kDWord;
  case TFieldDef::ftString:
  case TFieldDef::ftLongString:
    return GetKind() == kString;
  case TFieldDef::ftIntList:
    return GetKind() == kIntList;
  case TFieldDef::ftProperties:
    return GetKind() == kProperties;
  default:
    return false;
  }
}

size_t TRecordField::GetOffset(const TRecordBase& record) const
{
  return std::visit(
    [&record](auto pMember) {
      const char* pMemberAddress = reinterpret_cast<const char*>(&(record.*pMember));
      return static_cast<size_t>(pMemberAddress - reinterpret_cast<const char*>(&record));
    },
    m_member);
}

size_t TRecordField::GetSize() const
{
  return std::visit(
    [](auto pMember) {
      // The member expression is never evaluated, so no record is needed to learn the size.
      typedef std::remove_reference_t<decltype(std::declval<TRecordBase&>().*pMember)> TValue;
      return sizeof(TValue);
    },
    m_member);
}

size_t TRecordField::GetAlignment() const
{
  return std::visit(
    [](auto pMember) {
      typedef std::remove_reference_t<decltype(std::declval<TRecordBase&>().*pMember)> TValue;
      return alignof(TValue);
    },
    m_member);
}

void TRecordField::Clear(TRecordBase& record) const
{
  std::visit(
    [&record](auto pMember) {
      typedef std::remove_reference_t<decltype(record.*pMember)> TValue;
      // Lists and property sets are emptied in place; the other kinds are assigned a fresh value,
      // such as 0 or false.
      if constexpr (std::is_same_v<TValue, VCM::CArray<unsigned int>>)
        (record.*pMember).RemoveAll(true);
      else if constexpr (std::is_same_v<TValue, VCM::CProperties>)
        (record.*pMember).Clear();
      else
        record.*pMember = TValue();
    },
    m_member);
}

} // namespace VDB
} // namespace KOLVEX
