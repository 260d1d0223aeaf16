#pragma once
// One member of a record class, as the table engine reaches it: a pointer to
// the member, seen from the record base. A table lists one per field
// definition, in definition order, so rows move between the engine and the
// record member by member, whatever offsets the compiler chose.

#include "VCMArray.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace KOLVEX {
namespace VDB {

class TRecordField
{
public:
  typedef std::variant<uint8_t TRecordBase::*, bool TRecordBase::*, uint16_t TRecordBase::*, uint32_t TRecordBase::*,
                       VCM::CString TRecordBase::*, VCM::CArray<unsigned int> TRecordBase::*,
                       VCM::CProperties TRecordBase::*>
    TMember;

  // In the order of TMember's alternatives.
  enum TKind
  {
    kByte,
    kBool,
    kWord,
    kDWord,
    kString,
    kIntList,
    kProperties
  };

  // The member is seen from the base; it is only ever applied to records of
  // its own class, which the table checks before every transfer.
  template <class R, class M>
  TRecordField(M R::*pMember) : m_member(static_cast<M TRecordBase::*>(pMember))
  {
    static_assert(std::is_base_of_v<TRecordBase, R>, "a record derives from TRecordBase");
  }

  TKind GetKind() const { return static_cast<TKind>(m_member.index()); }
  // Whether the member is of the type that the field type code stands for.
  bool FitsType(uint32_t nTypeCode) const;

  template <class M>
  M& Of(TRecordBase& record) const
  {
    return record.*std::get<M TRecordBase::*>(m_member);
  }
  template <class M>
  const M& Of(const TRecordBase& record) const
  {
    return record.*std::get<M TRecordBase::*>(m_member);
  }

  // Where the member lies in a record, and its size and alignment on this
  // platform: what a layout check compares with the field definitions.
  size_t GetOffset(const TRecordBase& record) const;
  size_t GetSize() const;
  size_t GetAlignment() const;

  // Back to the value of a fresh record: 0, false, empty.
  void Clear(TRecordBase& record) const;

private:
  TMember m_member;
};

} // namespace VDB
} // namespace KOLVEX
