#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::WIRE {

// A file type of the server (the file type enumeration, type 28). It
// travels without an id: its id is the CRC-32 of the type's UTF-8 bytes
// (CRecordCodec::FileTypeId), which deletes name.
struct TFileTypeRecord {
  std::string type;         // "type/subtype", UTF-8
  std::string description;  // UTF-8
  std::string filters;      // UTF-8
  std::string flags;        // flag letters, UTF-8
  CPropertySet properties;

  bool operator==(const TFileTypeRecord& o) const {
    return type == o.type && description == o.description && filters == o.filters &&
           flags == o.flags && properties == o.properties;
  }
};

}  // namespace KOLVEX::WIRE
