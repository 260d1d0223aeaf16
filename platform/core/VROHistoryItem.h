#pragma once
// One entry of a file history: a revision of the file, or the stream the
// file came from or went on to.

#include "VCMIntegrations.h"
#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct THistoryItem
{
  THistoryItem() : nKind(0), nStreamID(0), nFileID(0), nRevision(0), nChangesetID(0), nTime(0), nChangeType(1) {}

  // 1 a revision, 2 the parent stream, 4 a child stream.
  uint32_t nKind;
  uint32_t nStreamID;
  // 0 when the entry is of the file the history was asked for.
  uint32_t nFileID;
  uint32_t nRevision;
  // The changeset that made the revision: its ID text, its number, its
  // description, who submitted it (empty when unknown) and when (seconds
  // since 1970, UTC).
  VCM::CString pszChangeID;
  uint32_t nChangesetID;
  VCM::CString strDescription;
  VCM::CString strUser;
  uint32_t nTime;
  VCM::CString strMIMEType;
  // What the changeset did to the file: 0 add, 1 edit, 3 delete.
  uint16_t nChangeType;
  // The file's path from the stream's root in that revision.
  VCM::CString strPath;
  // The merges that wrote the revision: each source stream with the
  // changesets taken from it; empty for a plain change.
  VCM::TIntegrations tIntegrations;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const THistoryItem& other) const
  {
    return nKind == other.nKind && nStreamID == other.nStreamID && nFileID == other.nFileID &&
           nRevision == other.nRevision && pszChangeID == other.pszChangeID && nChangesetID == other.nChangesetID &&
           strDescription == other.strDescription && strUser == other.strUser && nTime == other.nTime &&
           strMIMEType == other.strMIMEType && nChangeType == other.nChangeType && strPath == other.strPath &&
           tIntegrations.aIntegrations == other.tIntegrations.aIntegrations;
  }
};

} // namespace VRO
} // namespace KOLVEX
