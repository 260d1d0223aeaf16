/*
 * Converts between the core's containers and the wire library's values, in pairs of ToWire and
 * FromWire. AddIDs and GetIDs go through them and leave the encoding itself to the wire codec.
 * Each FromWire empties its target first, so the result replaces what was there.
 */
#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

bool CRecordCodec::AddIDs(VCM::CBuffer& buffer, const VCM::CArray<unsigned int>& aIDs)
{
  const std::vector<uint32_t> aWire = ToWire(aIDs);
  bool bWritten = false;
  // The result of PutIds is carried out of the callback through bWritten, so a list too long to
  // send comes back as false.
  buffer.AddWire([&](WIRE::CWriter& writer) { bWritten = WIRE::CRecordCodec::PutIds(writer, aWire); });
  return bWritten;
}

void CRecordCodec::GetIDs(VCM::CBuffer& buffer, VCM::CArray<unsigned int>& aIDs)
{
  std::vector<uint32_t> aWire;
  // Decoding goes into a local list first, so aIDs is unchanged if the reader throws.
  buffer.GetWire([&](WIRE::CReader& reader) { aWire = WIRE::CRecordCodec::GetIds(reader); });
  FromWire(aWire, aIDs);
}

std::vector<uint32_t> CRecordCodec::ToWire(const VCM::CArray<unsigned int>& aIDs)
{
  std::vector<uint32_t> aWire;
  for (int i = 0; i < aIDs.GetCount(); ++i)
    aWire.push_back(aIDs[i]);
  return aWire;
}

void CRecordCodec::FromWire(const std::vector<uint32_t>& aWire, VCM::CArray<unsigned int>& aIDs)
{
  aIDs.RemoveAll(false);
  for (uint32_t nID : aWire)
    aIDs.Add(nID);
}

WIRE::CPropertySet CRecordCodec::ToWire(const VCM::CProperties& properties)
{
  WIRE::CPropertySet wire;
  // Values cross as their raw bytes under the same key, with no conversion by type.
  for (const auto& entry : properties.GetValues())
    wire.SetRaw(entry.first, entry.second.Bytes());
  return wire;
}

void CRecordCodec::FromWire(const WIRE::CPropertySet& wire, VCM::CProperties& properties)
{
  properties.Clear();
  for (const auto& entry : wire.Entries())
    properties.SetRaw(entry.first, entry.second);
}

// The wire knows no issue integrations: a set that holds some keeps them
// only as long as it is not sent.
std::vector<WIRE::TChangeIntegrationRecord> CRecordCodec::ToWire(const VDB::CChangeIntegrations& integrations)
{
  std::vector<WIRE::TChangeIntegrationRecord> aWire;
  for (int i = 0; i < integrations.m_aIntegs.GetCount(); ++i)
  {
    const VDB::TChangeInteg& integ = integrations.m_aIntegs[i];
    // The values are matched by position, parent id before the changeset's own id, so this order
    // must follow the wire record's members.
    aWire.push_back({integ.nParentID, integ.nID, ToWire(integ.strName), integ.nStreamID, integ.bFull});
  }
  return aWire;
}

void CRecordCodec::FromWire(const std::vector<WIRE::TChangeIntegrationRecord>& aWire,
                            VDB::CChangeIntegrations& integrations)
{
  integrations.RemoveAll();
  for (const WIRE::TChangeIntegrationRecord& wire : aWire)
  {
    // Only what the wire carries is filled in; the stream comes as an id, without its path.
    VDB::TChangeInteg integ;
    integ.nID = wire.changesetId;
    integ.strName = Text(wire.idText);
    integ.bFull = wire.full;
    integ.nParentID = wire.parentId;
    integ.nStreamID = wire.streamId;
    integrations.Add(integ);
  }
}

} // namespace VRO
} // namespace KOLVEX
