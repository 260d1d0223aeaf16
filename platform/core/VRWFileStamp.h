#pragma once
// What a file on disk looked like when its snapshot was taken, kept so
// that a later look can tell "certainly the same" from "maybe changed"
// without reading the bytes: the full modification and change times, the
// size, inode and device, and the moment the snapshot was taken. A file
// whose time is not strictly older than that moment may have been written
// again within the same tick of the file system's clock, unseen: such a
// snapshot (and one of a file system that keeps whole seconds only, and
// one stored before stamps were kept) never answers "the same", so the
// caller goes on to compare the contents.

#include "VCMString.h"

#include <cstdint>
#include <ctime>
#include <string>

struct stat;

namespace KOLVEX {
namespace VRW {

class CFileStamp
{
public:
  // Nothing recorded: never the same.
  CFileStamp() = default;

  // The regular file at that path (not followed), the moment taken just
  // before it is looked at; empty when it is not a regular file.
  static CFileStamp Take(const std::string& strLocal);
  // The file as it was looked at, at the moment given.
  static CFileStamp Of(const struct stat& info, const timespec& recorded);
  // The coarse clock the file system dates writes with: a write after this
  // reading never gets an older time.
  static timespec Now();
  // The stamp that vouches for a file whose bytes were just found to be
  // the snapshot's: before is the look taken at the moment given, ahead of
  // reading the bytes, after the look once they were read. Empty when the
  // two looks differ (written meanwhile) or the file was written within
  // the tick of that moment: such a file is compared by content again.
  static CFileStamp Vouching(const struct stat& before, const timespec& recorded, const struct stat& after);

  bool IsEmpty() const { return !m_bSet; }
  // Whether the stamp can ever answer "the same".
  bool IsTrusted() const { return m_bSet && !IsRacy(); }
  // Seconds since 1970 of the file's modification time.
  uint32_t GetSeconds() const { return static_cast<uint32_t>(m_modified.tv_sec); }

  // Whether the file as looked at now is certainly the one recorded.
  bool Matches(const struct stat& info) const;
  // The same for the file at that path (not followed).
  bool Matches(const std::string& strLocal) const;
  // Whether both stamps record the same look at one file, whenever taken.
  bool SameLook(const CFileStamp& other) const;

  // The stored form: text of decimal fields, empty for an empty stamp.
  // Text that does not decode gives an empty stamp.
  VCM::CString Encode() const;
  static CFileStamp Decode(const VCM::CString& strStored);

private:
  static CFileStamp DecodeScanned(const VCM::CString& strStored);
  bool IsRacy() const;

  bool m_bSet = false;
  timespec m_modified{};
  timespec m_changed{};
  uint64_t m_nSize = 0;
  uint64_t m_nInode = 0;
  uint64_t m_nDevice = 0;
  timespec m_recorded{};
};

} // namespace VRW
} // namespace KOLVEX
