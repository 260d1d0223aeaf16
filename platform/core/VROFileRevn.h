#pragma once
// One revision of a file of a stream, as the server's revision enumeration
// lists it: its number (also the record's ID), the changeset that made it,
// its bytes' size and SHA-1 (40 hex digits) and its MIME type, with the
// file's name.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TFileRevn
{
  TFileRevn() : nID(0) {}

  uint32_t nID;
  VCM::CString strName;
  uint32_t nChangesetID = 0;
  uint32_t nSize = 0;
  VCM::CString strSHA1;
  VCM::CString strMIMEType;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFileRevn&) const { return false; }
  bool operator!=(const TFileRevn&) const { return false; }
};

} // namespace VRO
} // namespace KOLVEX
