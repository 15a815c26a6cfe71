/*
 * Each file SQLite opens through this layer is a File that pairs the handle SQLite sees with the
 * real handle, placed right behind it in the same allocation. Calls come in through the shared
 * table methods_ and go on to the real file; Write alone adds a check, weighing Used() against
 * capacity_. The static callbacks find their object through Self(), so one instance can exist at a
 * time. Open databases after building it and close them before it is destroyed.
 */
#pragma once
// A disk of a given size under SQLite, for tests: a VFS in front of the real one that refuses,
// with SQLITE_FULL, any write that would grow the files in one folder past `capacity` bytes,
// as a filled file system would. Truncating a file gives its space back. While it exists it is
// SQLite's default, so the store under test uses it without knowing.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

class SmallDiskVfs {
 public:
  explicit SmallDiskVfs(std::filesystem::path folder) : folder_(std::move(folder)) {
    // Set before registration, because Open reads Self() as soon as SQLite uses the new default.
    Self() = this;
    // Looked up before registering; afterwards the default would be this object itself and Open
    // would call itself.
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "small-disk";
    // SQLite allocates szOsFile bytes per open file, so this must cover both parts. With 8-byte
    // pointers File takes 24 bytes and the real file's state starts at byte 24.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // SQLite keeps the address of vfs_ while it is registered, so the object must not be copied or
  // moved.
  SmallDiskVfs(const SmallDiskVfs&) = delete;
  SmallDiskVfs& operator=(const SmallDiskVfs&) = delete;
  ~SmallDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering the real VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(real_, 1);
    Self() = nullptr;
  }

  // The disk is full once the folder's files take `bytes`; a huge value: no limit.
  void SetCapacity(long long bytes) { capacity_ = bytes; }
  // Adds up file lengths in the folder itself, including a -wal file beside the database. A folder
  // that cannot be listed counts as 0.
  long long Used() const {
    long long used = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
      if (e.is_regular_file(ec)) used += static_cast<long long>(e.file_size(ec));
    return used;
  }
  int refusedWrites() const { return refused_; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* name;
  };
  static SmallDiskVfs*& Self() {
    static SmallDiskVfs* self = nullptr;
    return self;
  }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    const int rc = Self()->real_->xOpen(Self()->real_, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
      // Null methods tell SQLite that there is no open file to close.
      file->base.pMethods = nullptr;
      return rc;
    }
    // Starting from a copy keeps the real table's version number, which tells SQLite which of the
    // later methods exist.
    Self()->methods_ = *file->real->pMethods;
    Self()->methods_.xClose = &Close;
    Self()->methods_.xWrite = &Write;
    // The copied entries expect the real file's own struct, so each one is replaced by a forwarder
    // that passes Real(f) instead of f.
    Self()->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    Self()->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    Self()->methods_.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
    Self()->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    Self()->methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    Self()->methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    Self()->methods_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    Self()->methods_.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    Self()->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    Self()->methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    Self()->methods_.xShmMap = [](sqlite3_file* f, int i, int sz, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, sz, e, p); };
    Self()->methods_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    Self()->methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    Self()->methods_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    Self()->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
    Self()->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    file->base.pMethods = &Self()->methods_;
    return SQLITE_OK;
  }
  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    f->pMethods = nullptr;
    return rc;
  }
  static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
    sqlite3_int64 size = 0;
    Real(f)->pMethods->xFileSize(Real(f), &size);
    // Only bytes past the present end count. With a 4096-byte file, writing 4096 bytes at offset
    // 4096 grows it by 4096, while rewriting offset 0 grows it by 0 and passes even on a full
    // disk.
    const long long growth = offset + n > size ? offset + n - size : 0;
    // Filling the disk exactly to capacity is allowed. A refused write stores nothing, not even
    // the part that would fit.
    if (growth > 0 && Self()->Used() + growth > Self()->capacity_) {
      ++Self()->refused_;
      return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, n, offset);
  }

  std::filesystem::path folder_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  long long capacity_ = 1LL << 60;
  int refused_ = 0;
};
