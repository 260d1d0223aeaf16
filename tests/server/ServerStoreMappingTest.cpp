// The store is read through a mapping that follows what commits add to it,
// also when a statement was still running at the commit.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SRVFileTree.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVStoreMapping.h"
#include "SRVStoreTransaction.h"
#include "TempDir.h"

namespace KOLVEX::SRV {
namespace {

using TEST::CTempDir;

// Bytes of this process's mappings of the file.
long long MappedBytes(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  long long total = 0;
  for (std::string line; std::getline(maps, line);) {
    // The path is the last field of a maps line, so the line's end is compared, and a file whose
    // name goes on after the path does not count. The length check has to come first: on a shorter
    // line the subtraction would wrap.
    if (line.size() < path.size() || line.compare(line.size() - path.size(), path.size(), path) != 0) {
      continue;
    }
    // The line starts with its address range in hex: 1000-3000 is read as from, dash and to, and
    // adds 0x2000, which is 8192 bytes.
    std::istringstream range(line.substr(0, line.find(' ')));
    unsigned long long from = 0;
    unsigned long long to = 0;
    char dash = 0;
    range >> std::hex >> from >> dash >> to;
    total += static_cast<long long>(to - from);
  }
  return total;
}

long long FileSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string RandomBytes(std::size_t size) {
  // The fixed seed gives the same bytes in each run. Random bytes hardly compress, so storing them
  // has to make the file grow.
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(generator());
  }
  return bytes;
}

TEST(ServerStoreMapping, PiecesAddedByACommitAreReadThroughTheMappingAfterwards) {
  for (const bool statementRunning : {false, true}) {
    SCOPED_TRACE(statementRunning ? "a statement runs through the commit" : "nothing else runs");
    CTempDir dir;
    CStore store(dir.Path());
    sqlite3* db = store.Handle();
    const std::string file = dir.File(CStore::kFileName);
    CFileTree tree(db);
    // A read maps the store as small as it is.
    EXPECT_EQ(tree.Head(1), 0u);
    const long long before = MappedBytes(file);
    EXPECT_GT(before, 0) << "the store is mapped";
    std::unique_ptr<CStatement> running;
    if (statementRunning) {
      running = std::make_unique<CStatement>(db, "SELECT key FROM meta");
      // One step leaves the statement on a row and unfinished, so it is still reading when the
      // transaction below commits.
      ASSERT_TRUE(running->Step());
    }
    const std::string bytes = RandomBytes(4u << 20);
    WIRE::TRaw20 sha1{};
    {
      CStoreTransaction transaction(db);
      sha1 = tree.PutBlob(bytes);
      transaction.Commit();
    }
    running.reset();
    CStoreMapping::Settle(db);
    // The minus one keeps a size that is a whole number of pieces from pointing past the end: 20
    // bytes in pieces of 10 would give 19 / 10 = 1, the second piece.
    const std::uint32_t last = static_cast<std::uint32_t>((bytes.size() - 1) / CFileTree::kPieceSize);
    std::string piece;
    ASSERT_TRUE(tree.Piece(sha1, last, [&piece](const std::uint8_t* data, std::size_t size) {
      piece.assign(reinterpret_cast<const char*>(data), size);
    }));
    EXPECT_EQ(piece, bytes.substr(static_cast<std::size_t>(last) * CFileTree::kPieceSize));
    // Without this growth the mapping made for the small store might cover the file already, and
    // the next check would prove nothing.
    EXPECT_GT(FileSize(file), before + static_cast<long long>(bytes.size()) / 2);
    EXPECT_GE(MappedBytes(file), FileSize(file)) << "the whole store is mapped, " << before << " bytes before";
  }
}

}  // namespace
}  // namespace KOLVEX::SRV
