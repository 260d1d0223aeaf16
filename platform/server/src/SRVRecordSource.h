#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SRVStatus.h"
#include "kolvex/wire/WIREReader.h"

namespace KOLVEX::SRV {

using TBytes = std::vector<std::uint8_t>;
class CRecordList;

// What an enumeration object lists and changes: its records' encoded
// values, and the changes of the method calls. Store failures are thrown
// as EStoreError; a payload that does not decode as EDecodeError.
class IRecordSource {
public:
  virtual ~IRecordSource() = default;
  // Every record's values, in the order the list keeps them.
  virtual std::vector<TBytes> List() = 0;
  // The same records appended to one buffer; a source of long lists gives
  // its own, which encodes in place.
  virtual void ListInto(CRecordList& list);
  // The right (SRVRights.h) a change needs; 0 when no change is offered.
  virtual std::uint32_t ChangeRight() const { return 0; }
  // True when the source decides itself who may change it (an owner or
  // the right), rather than the right alone.
  virtual bool ChecksOwnRights() const { return false; }
  // On success, stored holds the values of the record as stored.
  virtual std::uint8_t Add(WIRE::CReader&, TBytes& /*stored*/) { return TStatus::kNotSupported; }
  virtual std::uint8_t Update(WIRE::CReader&) { return TStatus::kNotSupported; }
  virtual std::uint8_t Delete(std::uint32_t /*id*/) { return TStatus::kNotSupported; }
  virtual std::uint8_t DeleteAll() { return TStatus::kNotSupported; }
  // A method of the source's own (a code above 4): its status, and after
  // status 0 the reply's values in `reply`; nothing when it offers none of
  // that code.
  virtual std::optional<std::uint8_t> Call(std::uint16_t /*code*/, WIRE::CReader&, TBytes& /*reply*/) {
    return std::nullopt;
  }
};

// A list the server keeps nothing for yet.
class CEmptySource : public IRecordSource {
public:
  std::vector<TBytes> List() override { return {}; }
};

}  // namespace KOLVEX::SRV
