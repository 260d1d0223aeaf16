#pragma once

#include <cstdint>
#include <vector>

#include "SRVStatus.h"
#include "kolvex/wire/WIREReader.h"

namespace KOLVEX::SRV {

using TBytes = std::vector<std::uint8_t>;

// What an enumeration object lists and changes: its records' encoded
// values, and the changes of the method calls. Store failures are thrown
// as EStoreError; a payload that does not decode as EDecodeError.
class IRecordSource {
public:
  virtual ~IRecordSource() = default;
  // Every record's values, in the order the list keeps them.
  virtual std::vector<TBytes> List() = 0;
  // A ChangeRight of a source that checks each change's rights itself
  // (stream permissions, which the user access word does not hold).
  static constexpr std::uint32_t kRightsOfItsOwn = 0x80000000u;

  // The right (SRVRights.h) a change needs; 0 when no change is offered.
  virtual std::uint32_t ChangeRight() const { return 0; }
  // Methods of its own beyond 1 to 4, with their payload; 2 when it offers
  // none of that code.
  virtual std::uint8_t Method(std::uint16_t /*code*/, WIRE::CReader&) { return TStatus::kNotSupported; }
  // On success, stored holds the values of the record as stored.
  virtual std::uint8_t Add(WIRE::CReader&, TBytes& /*stored*/) { return TStatus::kNotSupported; }
  virtual std::uint8_t Update(WIRE::CReader&) { return TStatus::kNotSupported; }
  virtual std::uint8_t Delete(std::uint32_t /*id*/) { return TStatus::kNotSupported; }
  virtual std::uint8_t DeleteAll() { return TStatus::kNotSupported; }
};

// A list the server keeps nothing for yet.
class CEmptySource : public IRecordSource {
public:
  std::vector<TBytes> List() override { return {}; }
};

}  // namespace KOLVEX::SRV
