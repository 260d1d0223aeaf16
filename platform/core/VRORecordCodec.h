#pragma once
// The core's side of the enumeration records: their encodings are the wire
// library's (WIRE::CRecordCodec, shared with the local server); this turns
// the core's strings, arrays and property sets into the wire's values and
// back.

#include "VCMArray.h"
#include "VCMBuffer.h"
#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBChangeIntegrations.h"

#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIRERecordCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CRecordCodec
{
public:
  // A u16 count, then one u32 per id; more than 65,535 ids cannot be sent.
  static bool AddIDs(VCM::CBuffer& buffer, const VCM::CArray<unsigned int>& aIDs);
  // Reads id by id, so a count the peer made up never sizes anything.
  static void GetIDs(VCM::CBuffer& buffer, VCM::CArray<unsigned int>& aIDs);

  // One record of the wire codec; false when it could not be written.
  template <class TWireRecord>
  static bool Add(VCM::CBuffer& buffer, const TWireRecord& record)
  {
    bool bWritten = false;
    buffer.AddWire([&](WIRE::CWriter& writer) { bWritten = WIRE::CRecordCodec::Put(writer, record); });
    return bWritten;
  }
  template <class TWireRecord>
  static void Get(VCM::CBuffer& buffer, TWireRecord& record)
  {
    buffer.GetWire([&](WIRE::CReader& reader) { WIRE::CRecordCodec::Get(reader, record); });
  }

  // The records that are an id (nID) and a name (strName).
  template <class TRecord>
  static bool AddNamed(VCM::CBuffer& buffer, const TRecord& record)
  {
    WIRE::TNamedRecord wire;
    wire.id = record.nID;
    wire.name = ToWire(record.strName);
    return Add(buffer, wire);
  }
  template <class TRecord>
  static void GetNamed(VCM::CBuffer& buffer, TRecord& record)
  {
    WIRE::TNamedRecord wire;
    Get(buffer, wire);
    record.nID = wire.id;
    record.strName = Text(wire.name);
  }

  static std::vector<uint32_t> ToWire(const VCM::CArray<unsigned int>& aIDs);
  static void FromWire(const std::vector<uint32_t>& aWire, VCM::CArray<unsigned int>& aIDs);
  static WIRE::CPropertySet ToWire(const VCM::CProperties& properties);
  static void FromWire(const WIRE::CPropertySet& wire, VCM::CProperties& properties);
  // A changeset's integrations: the wire carries the changesets alone, and
  // their streams' paths are the set's to resolve.
  static std::vector<WIRE::TChangeIntegrationRecord> ToWire(const VDB::CChangeIntegrations& integrations);
  static void FromWire(const std::vector<WIRE::TChangeIntegrationRecord>& aWire,
                       VDB::CChangeIntegrations& integrations);
  static std::string ToWire(const VCM::CString& strText) { return strText.ToUTF8String(); }
  // The wire reader has checked the text already.
  static VCM::CString Text(const std::string& strUTF8) { return VCM::CString::FromUTF8Strict(strUTF8); }
};

} // namespace VRO
} // namespace KOLVEX
