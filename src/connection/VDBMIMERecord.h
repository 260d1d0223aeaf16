#pragma once
// A row of the local file-type table "MIME". A new record holds the flag
// letters "A" (automatic encoding detection), never empty flags, also in
// the slots that an array resets.

#include "KVXPosition.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"
#include "VFHEncoding.h"

namespace KOLVEX {
namespace VDB {

class TMIMERecord : public TRecordBase
{
public:
  TMIMERecord() : Flags(L"A") {}
  TMIMERecord(const TMIMERecord&) = default;
  TMIMERecord& operator=(const TMIMERecord&) = default;
  ~TMIMERecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  TMIMERecord* Clone() const override { return new TMIMERecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TMIMERecord* pRecord = dynamic_cast<const TMIMERecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  // The four texts exactly, in table order, then the property set; stops at
  // the first field that differs. Arrays negate it for their comparison.
  bool operator==(const TMIMERecord& other) const
  {
    return Type == other.Type && Description == other.Description && Filters == other.Filters &&
           Flags == other.Flags && !(Properties != other.Properties);
  }

  static bool IsValidSubType(const VCM::CString& strSubType);
  // Splits "Type" at its first slash; false (outputs unchanged) without a
  // slash or with one in front.
  bool GetType(VCM::CString& strType, VCM::CString& strSubType) const;
  void SetMIMEType(const VCM::CString& strType, const VCM::CString& strSubType);
  bool IsBasicType() const;

  // The filters one by one; the position is a character index into
  // "Filters". An empty entry ends the walk.
  bool GetFirstFilter(__POSITION*& pPosition, VCM::CString& strFilter) const;
  bool GetNextFilter(__POSITION*& pPosition, VCM::CString& strFilter) const;
  void ClearFilters();
  void AddFilter(const wchar_t* pszFilter);

  bool IsSymbolicLink() const { return HasFlag(L's'); }
  bool IsOwnerExec() const { return HasFlag(L'x'); }
  bool IsGroupExec() const { return HasFlag(L'g'); }
  bool IsWorldExec() const { return HasFlag(L'w'); }
  bool IsKeyword() const { return HasFlag(L'k'); }
  bool IsAutoLock() const { return HasFlag(L'l'); }
  bool IsWriteable() const { return HasFlag(L'a'); }
  bool IsDisableBOM() const { return HasFlag(L'd'); }
  bool IsDisableLineEndings() const { return HasFlag(L'L'); }
  bool RestoreModificationTime() const { return HasFlag(L't'); }
  bool StoreHeadRevOnly() const { return HasFlag(L'H'); }
  bool IsForceType() const { return HasFlag(L'f'); }

  void SetSymbolicLink(bool bOn) { SetFlag('s', bOn); }
  void SetOwnerExec(bool bOn) { SetFlag('x', bOn); }
  void SetGroupExec(bool bOn) { SetFlag('g', bOn); }
  void SetWorldExec(bool bOn) { SetFlag('w', bOn); }
  void SetKeyword(bool bOn) { SetFlag('k', bOn); }
  void SetAutoLock(bool bOn) { SetFlag('l', bOn); }
  void SetWriteable(bool bOn) { SetFlag('a', bOn); }
  void SetDisableBOM(bool bOn) { SetFlag('d', bOn); }
  void SetDisableLineEndings(bool bOn) { SetFlag('L', bOn); }
  void SetRestoreModificationTime(bool bOn) { SetFlag('t', bOn); }
  void SetStoreHeadRevOnly(bool bOn) { SetFlag('H', bOn); }
  void SetForceType(bool bOn) { SetFlag('f', bOn); }
  // On appends the letter once; off removes every copy of it.
  void SetFlag(char cLetter, bool bOn);

  VFH::TEncoding GetEncodingType() const;
  bool IsBinary() const { return GetEncodingType() == VFH::encBinary; }
  VFH::TEncoding GetStorageEncoding() const;
  // Leaves exactly the letter of the encoding among u U i b A; any value
  // without one leaves the flags as they are.
  void SetEncodingType(VFH::TEncoding eEncoding);

  VCM::CString Type;
  VCM::CString Description;
  VCM::CString Filters;
  VCM::CString Flags;
  VCM::CProperties Properties;

private:
  bool HasFlag(wchar_t cLetter) const { return Flags.Find(cLetter) != wxNOT_FOUND; }
};

} // namespace VDB
} // namespace KOLVEX
