/*
 * Converts field values between records, SQLite statements and detached key values. Bind and Read
 * are the two directions for a record's fields, choosing the conversion by the member's kind.
 * KeyOf takes a key from a record and Capture takes one from the current row; BindKey puts either
 * into a statement. Bind gets its list and property bytes from KeyOf, so a stored blob and a key
 * made from the same record are encoded alike.
 */
#include "VDBRowCodec.h"

#include "VDBDatabaseError.h"
#include "VDBStatement.h"
#include "VDBStringFieldTooLong.h"

#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREWriter.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace VDB {

namespace {

// Writes each number as four bytes, highest first: 258 becomes 00 00 01 02. SQLite compares blobs
// byte by byte, so this order also sorts the numbers by value.
void EncodeList(const VCM::CArray<unsigned int>& aList, std::string& strBytes)
{
  strBytes.resize(static_cast<size_t>(aList.GetCount()) * 4);
  for (int i = 0; i < aList.GetCount(); ++i)
  {
    uint32_t n = aList[i];
    strBytes[4 * i] = static_cast<char>(n >> 24);
    strBytes[4 * i + 1] = static_cast<char>(n >> 16);
    strBytes[4 * i + 2] = static_cast<char>(n >> 8);
    strBytes[4 * i + 3] = static_cast<char>(n);
  }
}

void EncodeProperties(const VCM::CProperties& properties, std::string& strBytes)
{
  WIRE::CPropertySet set;
  for (const auto& entry : properties.GetValues())
    set.SetRaw(entry.first, entry.second.Bytes());
  std::vector<uint8_t> aBytes;
  WIRE::CWriter writer(aBytes);
  writer.PutProperties(set);
  strBytes.assign(aBytes.begin(), aBytes.end());
}

VCM::CString FieldName(const TFieldDef& def)
{
  return VCM::CString(def.pszName);
}

[[noreturn]] void ThrowDamaged(CTable* pTable, const TFieldDef& def)
{
  VCM::CString strError;
  strError.DoFormatUnicode(L"The field '%s' holds damaged data", FieldName(def).wc_str());
  throw EDatabaseError(pTable, strError);
}

// Takes whole groups of four bytes; Read has already refused a size that is not a multiple of
// four, so nothing is left over.
void DecodeList(const uint8_t* pData, size_t nSize, VCM::CArray<unsigned int>& aList)
{
  aList.RemoveAll(false);
  for (size_t i = 0; i + 4 <= nSize; i += 4)
    aList.Add((uint32_t(pData[i]) << 24) | (uint32_t(pData[i + 1]) << 16) | (uint32_t(pData[i + 2]) << 8) |
              uint32_t(pData[i + 3]));
}

void DecodeProperties(const uint8_t* pData, size_t nSize, VCM::CProperties& properties)
{
  WIRE::CReader reader(pData, nSize);
  WIRE::CPropertySet set = reader.GetProperties();
  // Bytes after a complete set mean the blob is not one that EncodeProperties wrote. The check
  // comes before Clear, so a blob refused here leaves the member's old content in place.
  if (!reader.AtEnd())
    throw std::runtime_error("trailing bytes");
  properties.Clear();
  for (const auto& entry : set.Entries())
    properties.SetRaw(entry.first, entry.second);
}

} // namespace

void CRowCodec::Bind(CStatement& statement, int nParam, const TFieldDef& def, const TRecordField& field,
                     const TRecordBase& record, CTable* pTable)
{
  switch (field.GetKind())
  {
  case TRecordField::kByte:
    statement.BindInt(nParam, field.Of<uint8_t>(record));
    break;
  case TRecordField::kBool:
    statement.BindInt(nParam, field.Of<bool>(record) ? 1 : 0);
    break;
  case TRecordField::kWord:
    statement.BindInt(nParam, field.Of<uint16_t>(record));
    break;
  case TRecordField::kDWord:
    // Widened to 64 bits, so 4294967295 is stored as a positive number and the cast in Read
    // restores it.
    statement.BindInt(nParam, field.Of<uint32_t>(record));
    break;
  case TRecordField::kString:
  {
    const VCM::CString& strValue = field.Of<VCM::CString>(record);
    // The limit counts the string's own length before conversion, not its UTF-8 bytes, and applies
    // to ftString only; an ftLongString is not measured.
    int nLength = static_cast<int>(strValue.length());
    if (def.nType == TFieldDef::ftString && nLength > TFieldDef::MAX_STRING_LENGTH)
      throw EStringFieldTooLong(pTable, FieldName(def), TFieldDef::MAX_STRING_LENGTH, nLength);
    statement.BindText(nParam, strValue.ToUTF8String());
    break;
  }
  case TRecordField::kIntList:
  case TRecordField::kProperties:
  {
    TKeyValue value;
    // An encoding failure becomes an error that names the field, raised before this call binds
    // anything.
    try
    {
      KeyOf(field, record, value);
    }
    catch (const std::exception&)
    {
      VCM::CString strError;
      strError.DoFormatUnicode(L"The value of field '%s' cannot be stored", FieldName(def).wc_str());
      throw EDatabaseError(pTable, strError);
    }
    statement.BindBlob(nParam, value.strBytes.data(), value.strBytes.size());
    break;
  }
  }
}

// A NULL column reads as 0, false or an empty list, because the statement's getters give zero or a
// zero size for it. When this throws, fields read by earlier calls stay changed in the record.
void CRowCodec::Read(const CStatement& statement, int nColumn, const TFieldDef& def, const TRecordField& field,
                     TRecordBase& record, CTable* pTable)
{
  switch (field.GetKind())
  {
  case TRecordField::kByte:
    field.Of<uint8_t>(record) = static_cast<uint8_t>(statement.GetInt(nColumn));
    break;
  case TRecordField::kBool:
    field.Of<bool>(record) = statement.GetInt(nColumn) != 0;
    break;
  case TRecordField::kWord:
    field.Of<uint16_t>(record) = static_cast<uint16_t>(statement.GetInt(nColumn));
    break;
  case TRecordField::kDWord:
    field.Of<uint32_t>(record) = static_cast<uint32_t>(statement.GetInt(nColumn));
    break;
  case TRecordField::kString:
  {
    size_t nSize = 0;
    const char* pszText = statement.GetText(nColumn, nSize);
    try
    {
      field.Of<VCM::CString>(record) = VCM::CString::FromUTF8Strict(pszText, nSize);
    }
    catch (const EBaseException&)
    {
      ThrowDamaged(pTable, def);
    }
    break;
  }
  case TRecordField::kIntList:
  {
    size_t nSize = 0;
    const uint8_t* pData = static_cast<const uint8_t*>(statement.GetBlob(nColumn, nSize));
    // An empty blob passes (0 % 4 is 0) and gives an empty list; six bytes are refused rather than
    // cut to one number.
    if (nSize % 4 != 0)
      ThrowDamaged(pTable, def);
    DecodeList(pData, nSize, field.Of<VCM::CArray<unsigned int>>(record));
    break;
  }
  case TRecordField::kProperties:
  {
    size_t nSize = 0;
    const uint8_t* pData = static_cast<const uint8_t*>(statement.GetBlob(nColumn, nSize));
    try
    {
      DecodeProperties(pData, nSize, field.Of<VCM::CProperties>(record));
    }
    catch (const std::exception&)
    {
      ThrowDamaged(pTable, def);
    }
    break;
  }
  }
}

// Sets the type and only the value member that goes with it; the other keeps what it held, so
// eType must be looked at first. No length limit applies here, so a text too long for Bind can
// still form a key.
void CRowCodec::KeyOf(const TRecordField& field, const TRecordBase& record, TKeyValue& value)
{
  switch (field.GetKind())
  {
  case TRecordField::kByte:
    value.eType = TKeyValue::kInteger;
    value.nInteger = field.Of<uint8_t>(record);
    break;
  case TRecordField::kBool:
    value.eType = TKeyValue::kInteger;
    value.nInteger = field.Of<bool>(record) ? 1 : 0;
    break;
  case TRecordField::kWord:
    value.eType = TKeyValue::kInteger;
    value.nInteger = field.Of<uint16_t>(record);
    break;
  case TRecordField::kDWord:
    value.eType = TKeyValue::kInteger;
    value.nInteger = field.Of<uint32_t>(record);
    break;
  case TRecordField::kString:
    value.eType = TKeyValue::kText;
    value.strBytes = field.Of<VCM::CString>(record).ToUTF8String();
    break;
  case TRecordField::kIntList:
    value.eType = TKeyValue::kBlob;
    EncodeList(field.Of<VCM::CArray<unsigned int>>(record), value.strBytes);
    break;
  case TRecordField::kProperties:
    value.eType = TKeyValue::kBlob;
    EncodeProperties(field.Of<VCM::CProperties>(record), value.strBytes);
    break;
  }
}

// Goes by the type SQLite stored in the row, not by a field definition, and copies the bytes,
// since the statement's pointers last only until it moves on.
void CRowCodec::Capture(const CStatement& statement, int nColumn, TKeyValue& value)
{
  size_t nSize = 0;
  switch (statement.GetColumnType(nColumn))
  {
  case SQLITE_TEXT:
  {
    const char* pszText = statement.GetText(nColumn, nSize);
    value.eType = TKeyValue::kText;
    value.strBytes.assign(pszText, nSize);
    break;
  }
  case SQLITE_BLOB:
  {
    const char* pData = static_cast<const char*>(statement.GetBlob(nColumn, nSize));
    value.eType = TKeyValue::kBlob;
    // SQLite gives a null pointer for a zero-length blob, which std::string must not be handed.
    value.strBytes.assign(pData != nullptr ? pData : "", nSize);
    break;
  }
  // NULL also lands here and becomes the integer 0.
  default:
    value.eType = TKeyValue::kInteger;
    value.nInteger = statement.GetInt(nColumn);
    break;
  }
}

// The value is bound with its own type because SQLite never finds a text equal to a blob, even
// when their bytes match.
void CRowCodec::BindKey(CStatement& statement, int nParam, const TKeyValue& value)
{
  switch (value.eType)
  {
  case TKeyValue::kInteger:
    statement.BindInt(nParam, value.nInteger);
    break;
  case TKeyValue::kText:
    statement.BindText(nParam, value.strBytes);
    break;
  case TKeyValue::kBlob:
    statement.BindBlob(nParam, value.strBytes.data(), value.strBytes.size());
    break;
  }
}

} // namespace VDB
} // namespace KOLVEX
