#pragma once
// The issue records between the core's members and the wire's
// (WIRE::TIssue*Record, shared with the local server): what the issue
// enumerations send and read.

#include "VRORecordCodec.h"
#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROIssueField.h"
#include "VROIssueHistory.h"
#include "VROIssueState.h"
#include "VROIssueType.h"

#include "kolvex/wire/WIREIssueRecords.h"

namespace KOLVEX {
namespace VRO {

class CIssueRecordCodec
{
public:
  static WIRE::TIssueTypeRecord ToWire(const TIssueType& record);
  static void FromWire(const WIRE::TIssueTypeRecord& wire, TIssueType& record);
  static WIRE::TIssueStateRecord ToWire(const TIssueState& record);
  static void FromWire(const WIRE::TIssueStateRecord& wire, TIssueState& record);
  static WIRE::TIssueActionRecord ToWire(const TIssueAction& record);
  static void FromWire(const WIRE::TIssueActionRecord& wire, TIssueAction& record);
  static WIRE::TIssueFieldRecord ToWire(const TIssueField& record);
  static void FromWire(const WIRE::TIssueFieldRecord& wire, TIssueField& record);
  static WIRE::TIssueRecord ToWire(const TIssue& record);
  static void FromWire(const WIRE::TIssueRecord& wire, TIssue& record);
  static WIRE::TIssueHistoryRecord ToWire(const TIssueHistory& record);
  static void FromWire(const WIRE::TIssueHistoryRecord& wire, TIssueHistory& record);

  // A record through its wire form into or out of a buffer; false when it
  // could not be written.
  template <class TRecord>
  static bool Add(VCM::CBuffer& buffer, const TRecord& record);
  template <class TRecord>
  static void Get(VCM::CBuffer& buffer, TRecord& record);
};

template <class TRecord>
bool CIssueRecordCodec::Add(VCM::CBuffer& buffer, const TRecord& record)
{
  return CRecordCodec::Add(buffer, ToWire(record));
}

template <class TRecord>
void CIssueRecordCodec::Get(VCM::CBuffer& buffer, TRecord& record)
{
  decltype(ToWire(record)) wire;
  CRecordCodec::Get(buffer, wire);
  FromWire(wire, record);
}

} // namespace VRO
} // namespace KOLVEX
