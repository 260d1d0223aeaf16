#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::SRV {

// The pieces one submit object was sent, kept in a private file of the
// data directory's uploads folder rather than in memory, by the digest of
// the bytes they belong to. The file is made at the first piece and goes
// with the object, or at the next start when the server was killed.
class CUploadFile {
public:
  static constexpr const char* kFolder = "uploads";

  explicit CUploadFile(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
  ~CUploadFile();
  CUploadFile(const CUploadFile&) = delete;
  CUploadFile& operator=(const CUploadFile&) = delete;

  // False when the file cannot be made or written.
  bool Append(const WIRE::TRaw20& sha1, const std::uint8_t* data, std::size_t size);
  // The bytes sent for the digest, in their order; empty when none were.
  std::string Read(const WIRE::TRaw20& sha1) const;
  std::size_t Size() const { return m_size; }
  // Forgets every piece and gives the file's room back.
  void Clear();
  const std::string& Path() const { return m_path; }

  // What a killed server left behind.
  static void RemoveLeftovers(const std::string& dataDir);

private:
  bool Open();

  std::string m_dataDir;
  std::string m_path;
  int m_fd = -1;
  std::size_t m_size = 0;
  // Where each digest's pieces stand in the file: offset and length.
  std::map<WIRE::TRaw20, std::vector<std::pair<off_t, std::size_t>>> m_pieces;
};

}  // namespace KOLVEX::SRV
