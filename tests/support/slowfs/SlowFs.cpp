// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// slowfs: a folder shown at a second place, each call answered only after a delay, as a class folder on a
// school's network share is, where every file call is a round trip to the server. Tests and the benchmark
// measure the programs against it.
//
// Usage: slowfs SOURCE MOUNTPOINT [--delay-ms=N] [-f] [-o OPTION[,OPTION...]]
//
// Every call that the kernel passes on (a name looked up, attributes, a listing, opening, reading, writing,
// closing, renaming, removing, ...) is counted, waits N milliseconds (1 unless given, 0 for none), and is
// then done on SOURCE. Calls are answered by many threads at once, as a server answers requests in parallel.
// Without -f it goes into the background once mounted; unmount with `fusermount3 -u MOUNTPOINT` (root:
// `umount MOUNTPOINT`), or end it with SIGTERM.
//
// Two files at the mount's root tell about the calls, each a number in decimal and a newline:
// - /.slowfs-calls, the calls answered so far;
// - /.slowfs-in-flight, the most calls in flight at once since it was last read (and reading it starts
//   that anew), which shows how many files a program keeps in flight.
// Reading them is neither delayed nor counted, and the root's listing leaves them out (files of those names
// in SOURCE are hidden by them).
//
// What the kernel keeps, chosen to behave as the Linux SMB client does with its defaults:
// - names and attributes for 1 s (libfuse's entry_timeout and attr_timeout; the SMB client's actimeo=1),
//   names found missing not at all; -o entry_timeout=T,attr_timeout=T,negative_timeout=T change them;
// - a file's content is read anew after each open (no kernel_cache), and closing a file opened only for
//   reading sends no flush (no_rofd_flush), as the SMB client sends only its close;
// - a listing comes with each entry's attributes (readdirplus, always), as a share's listing does, and the
//   kernel keeps those as if each name had been looked up; each of the kernel's requests for a part of a
//   listing is one call, as large as the program's buffer (a share's client asks for up to 64 KiB).
// Up to 64 calls are answered at once (libfuse's default is 10; -o max_threads=N changes it), so the share
// is not what limits a program that keeps many files in flight. One limit is libfuse's: version 3.14 does
// not offer the kernel parallel lookups in one folder, so names not yet known (not listed, not looked up)
// are looked up one at a time within a folder; known names, opening, reading and closing go in parallel.
#define FUSE_USE_VERSION 314
#include <fuse.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// The operations are named as the calls they answer, so they live apart from the C library's functions.
namespace slowfs {
namespace {

constexpr const char* CallsPath = "/.slowfs-calls";
constexpr const char* InFlightPath = "/.slowfs-in-flight";
// An open report carries this bit and its number, taken at opening; a real handle is a file descriptor.
constexpr std::uint64_t ReportHandle = std::uint64_t{1} << 63;

struct Options {
    unsigned delayMs = 1;
    const char* source = nullptr;
};

Options options;
int sourceFolder = -1; // SOURCE, opened before mounting, so mounting over SOURCE itself works as well
std::atomic<std::uint64_t> calls{0};
std::atomic<std::uint64_t> inFlight{0};
std::atomic<std::uint64_t> mostInFlight{0};

// One round trip, for as long as the operation lasts: counted, in flight, and answered after the delay.
class RoundTrip {
public:
    RoundTrip() {
        calls.fetch_add(1, std::memory_order_relaxed);
        const std::uint64_t now = inFlight.fetch_add(1, std::memory_order_relaxed) + 1;
        std::uint64_t most = mostInFlight.load(std::memory_order_relaxed);
        while (most < now && !mostInFlight.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
        }
        timespec left{static_cast<time_t>(options.delayMs / 1000),
                      static_cast<long>(options.delayMs % 1000) * 1000000L};
        while ((left.tv_sec != 0 || left.tv_nsec != 0) && ::nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
    ~RoundTrip() { inFlight.fetch_sub(1, std::memory_order_relaxed); }
    RoundTrip(const RoundTrip&) = delete;
    RoundTrip& operator=(const RoundTrip&) = delete;
};

bool isReportName(const char* name) {
    return std::strcmp(name, CallsPath + 1) == 0 || std::strcmp(name, InFlightPath + 1) == 0;
}
bool isReport(const char* path) { return path != nullptr && path[0] == '/' && isReportName(path + 1); }
bool isReport(const fuse_file_info* file) { return file != nullptr && (file->fh & ReportHandle) != 0; }

// A path of the mount as one relative to SOURCE.
const char* inSource(const char* path) { return path[1] == '\0' ? "." : path + 1; }

int handle(const fuse_file_info* file) { return static_cast<int>(file->fh); }

int result(int returned) { return returned < 0 ? -errno : 0; }

void reportAttributes(struct stat* attributes) {
    *attributes = {};
    attributes->st_mode = S_IFREG | 0444;
    attributes->st_nlink = 1;
    attributes->st_uid = ::getuid();
    attributes->st_gid = ::getgid();
    // Size 0: its content is read with direct I/O, which reads until a short read, as /proc's files are.
}

void* init(fuse_conn_info* connection, fuse_config* config) {
    connection->want &= ~FUSE_CAP_READDIRPLUS_AUTO;
    config->use_ino = 1;
    config->no_rofd_flush = 1;
    // A file removed while open goes at once, as on a server, not to a hidden name in SOURCE; calls on its
    // open handle then come without a path, and every one of them works on the handle.
    config->hard_remove = 1;
    config->nullpath_ok = 1;
    return nullptr;
}

int getattr(const char* path, struct stat* attributes, fuse_file_info* file) {
    if (isReport(file) || (file == nullptr && isReport(path))) {
        reportAttributes(attributes);
        return 0;
    }
    const RoundTrip call;
    if (file != nullptr)
        return result(::fstat(handle(file), attributes));
    return result(::fstatat(sourceFolder, inSource(path), attributes, AT_SYMLINK_NOFOLLOW));
}

int access(const char* path, int mode) {
    if (isReport(path))
        return (mode & (W_OK | X_OK)) != 0 ? -EACCES : 0;
    const RoundTrip call;
    return result(::faccessat(sourceFolder, inSource(path), mode, 0));
}

int readlink(const char* path, char* target, std::size_t size) {
    const RoundTrip call;
    const ssize_t length = ::readlinkat(sourceFolder, inSource(path), target, size - 1);
    if (length < 0)
        return -errno;
    target[length] = '\0';
    return 0;
}

// An open folder: where its listing stands, and the entry that the last reply had no room for.
struct Listing {
    DIR* entries = nullptr;
    off_t offset = 0;
    const dirent* entry = nullptr;
};

Listing* listing(const fuse_file_info* file) { return reinterpret_cast<Listing*>(file->fh); }

int opendir(const char* path, fuse_file_info* file) {
    const RoundTrip call;
    const int folder = ::openat(sourceFolder, inSource(path), O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return -errno;
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        const int error = errno;
        ::close(folder);
        return -error;
    }
    file->fh = reinterpret_cast<std::uintptr_t>(new Listing{entries});
    return 0;
}

// One reply of a listing, from `offset` on, as much as the kernel's request has room for.
int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, fuse_file_info* file,
            fuse_readdir_flags flags) {
    const RoundTrip call;
    Listing& open = *listing(file);
    if (offset != open.offset) {
        ::seekdir(open.entries, offset);
        open.entry = nullptr;
        open.offset = offset;
    }
    const bool atRoot = path != nullptr && std::strcmp(path, "/") == 0;
    const bool withAttributes = (flags & FUSE_READDIR_PLUS) != 0;
    while (true) {
        if (open.entry == nullptr) {
            errno = 0;
            open.entry = ::readdir(open.entries);
            if (open.entry == nullptr)
                return -errno;
        }
        const char* name = open.entry->d_name;
        const off_t next = ::telldir(open.entries);
        if (!(atRoot && isReportName(name))) {
            struct stat attributes {};
            attributes.st_ino = open.entry->d_ino;
            attributes.st_mode = static_cast<mode_t>(DTTOIF(open.entry->d_type));
            fuse_fill_dir_flags filled = static_cast<fuse_fill_dir_flags>(0);
            // Each entry's attributes come in the same reply, as they do from a share.
            if (withAttributes && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
                ::fstatat(::dirfd(open.entries), name, &attributes, AT_SYMLINK_NOFOLLOW) == 0)
                filled = FUSE_FILL_DIR_PLUS;
            if (fill(buffer, name, &attributes, next, filled) != 0)
                return 0; // the reply is full: this entry starts the next one
        }
        open.entry = nullptr;
        open.offset = next;
    }
}

int releasedir(const char*, fuse_file_info* file) {
    const RoundTrip call;
    ::closedir(listing(file)->entries);
    delete listing(file);
    return 0;
}

int open(const char* path, fuse_file_info* file) {
    if (isReport(path)) {
        if ((file->flags & O_ACCMODE) != O_RDONLY)
            return -EACCES;
        file->fh = ReportHandle | (std::strcmp(path, CallsPath) == 0
                                       ? calls.load(std::memory_order_relaxed)
                                       : mostInFlight.exchange(inFlight.load(std::memory_order_relaxed),
                                                               std::memory_order_relaxed));
        file->direct_io = 1;
        return 0;
    }
    const RoundTrip call;
    const int opened = ::openat(sourceFolder, inSource(path), file->flags);
    if (opened < 0)
        return -errno;
    file->fh = static_cast<std::uint64_t>(opened);
    return 0;
}

int create(const char* path, mode_t mode, fuse_file_info* file) {
    const RoundTrip call;
    const int opened = ::openat(sourceFolder, inSource(path), file->flags | O_CREAT, mode);
    if (opened < 0)
        return -errno;
    file->fh = static_cast<std::uint64_t>(opened);
    return 0;
}

int read(const char*, char* buffer, std::size_t size, off_t offset, fuse_file_info* file) {
    if (isReport(file)) {
        const std::string count = std::to_string(file->fh & ~ReportHandle) + "\n";
        if (offset >= static_cast<off_t>(count.size()))
            return 0;
        const std::size_t length = std::min(size, count.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, count.data() + offset, length);
        return static_cast<int>(length);
    }
    const RoundTrip call;
    const ssize_t length = ::pread(handle(file), buffer, size, offset);
    return length < 0 ? -errno : static_cast<int>(length);
}

int write(const char*, const char* buffer, std::size_t size, off_t offset, fuse_file_info* file) {
    const RoundTrip call;
    const ssize_t length = ::pwrite(handle(file), buffer, size, offset);
    return length < 0 ? -errno : static_cast<int>(length);
}

int flush(const char*, fuse_file_info* file) {
    if (isReport(file))
        return 0;
    const RoundTrip call;
    // What close(2) would report on SOURCE, while the handle itself stays open until the release.
    return result(::close(::dup(handle(file))));
}

int fsync(const char*, int dataOnly, fuse_file_info* file) {
    const RoundTrip call;
    return result(dataOnly != 0 ? ::fdatasync(handle(file)) : ::fsync(handle(file)));
}

int release(const char*, fuse_file_info* file) {
    if (isReport(file))
        return 0;
    const RoundTrip call;
    ::close(handle(file));
    return 0;
}

int truncate(const char* path, off_t size, fuse_file_info* file) {
    const RoundTrip call;
    if (file != nullptr)
        return result(::ftruncate(handle(file), size));
    const int opened = ::openat(sourceFolder, inSource(path), O_WRONLY);
    if (opened < 0)
        return -errno;
    const int truncated = result(::ftruncate(opened, size));
    ::close(opened);
    return truncated;
}

int utimens(const char* path, const timespec times[2], fuse_file_info* file) {
    const RoundTrip call;
    if (file != nullptr)
        return result(::futimens(handle(file), times));
    return result(::utimensat(sourceFolder, inSource(path), times, AT_SYMLINK_NOFOLLOW));
}

int chmod(const char* path, mode_t mode, fuse_file_info* file) {
    const RoundTrip call;
    if (file != nullptr)
        return result(::fchmod(handle(file), mode));
    return result(::fchmodat(sourceFolder, inSource(path), mode, 0));
}

int chown(const char* path, uid_t user, gid_t group, fuse_file_info* file) {
    const RoundTrip call;
    if (file != nullptr)
        return result(::fchown(handle(file), user, group));
    return result(::fchownat(sourceFolder, inSource(path), user, group, AT_SYMLINK_NOFOLLOW));
}

int mkdir(const char* path, mode_t mode) {
    const RoundTrip call;
    return result(::mkdirat(sourceFolder, inSource(path), mode));
}

int unlink(const char* path) {
    const RoundTrip call;
    return result(::unlinkat(sourceFolder, inSource(path), 0));
}

int rmdir(const char* path) {
    const RoundTrip call;
    return result(::unlinkat(sourceFolder, inSource(path), AT_REMOVEDIR));
}

int rename(const char* from, const char* to, unsigned int flags) {
    const RoundTrip call;
    return result(::renameat2(sourceFolder, inSource(from), sourceFolder, inSource(to), flags));
}

int symlink(const char* target, const char* path) {
    const RoundTrip call;
    return result(::symlinkat(target, sourceFolder, inSource(path)));
}

int link(const char* from, const char* to) {
    const RoundTrip call;
    return result(::linkat(sourceFolder, inSource(from), sourceFolder, inSource(to), 0));
}

int statfs(const char*, struct statvfs* figures) {
    const RoundTrip call;
    return result(::fstatvfs(sourceFolder, figures));
}

// SOURCE is the first argument that is not an option; the mount point, the second, goes on to libfuse.
int takeSource(void*, const char* argument, int key, fuse_args*) {
    if (key == FUSE_OPT_KEY_NONOPT && options.source == nullptr) {
        options.source = argument;
        return 0;
    }
    return 1;
}

} // namespace
} // namespace slowfs

// Built with AddressSanitizer: a folder the kernel still held open when the mount came off is freed with
// the process rather than by a release call, as is libfuse's session; its leak check at exit would call
// that a failure of the file system under test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    static const fuse_opt known[] = {
        {"--delay-ms=%u", offsetof(slowfs::Options, delayMs), 0},
        FUSE_OPT_END,
    };
    fuse_args arguments = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&arguments, &slowfs::options, known, slowfs::takeSource) != 0)
        return 1;
    if (slowfs::options.source == nullptr) {
        std::fputs("usage: slowfs SOURCE MOUNTPOINT [--delay-ms=N] [-f] [-o OPTION[,OPTION...]]\n", stderr);
        return 1;
    }
    slowfs::sourceFolder = ::open(slowfs::options.source, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (slowfs::sourceFolder < 0) {
        std::fprintf(stderr, "slowfs: %s: %s\n", slowfs::options.source, std::strerror(errno));
        return 1;
    }
    // The modes that come with a new file or folder have the caller's umask applied already.
    ::umask(0);
    // Before the caller's own options, so that theirs win. Idle threads are kept (libfuse 3.14 also warns
    // at every start when that is left unset).
    fuse_opt_insert_arg(&arguments, 1, "-omax_threads=64,max_idle_threads=64");

    fuse_operations operations{};
    operations.init = slowfs::init;
    operations.getattr = slowfs::getattr;
    operations.access = slowfs::access;
    operations.readlink = slowfs::readlink;
    operations.opendir = slowfs::opendir;
    operations.readdir = slowfs::readdir;
    operations.releasedir = slowfs::releasedir;
    operations.open = slowfs::open;
    operations.create = slowfs::create;
    operations.read = slowfs::read;
    operations.write = slowfs::write;
    operations.flush = slowfs::flush;
    operations.fsync = slowfs::fsync;
    operations.release = slowfs::release;
    operations.truncate = slowfs::truncate;
    operations.utimens = slowfs::utimens;
    operations.chmod = slowfs::chmod;
    operations.chown = slowfs::chown;
    operations.mkdir = slowfs::mkdir;
    operations.unlink = slowfs::unlink;
    operations.rmdir = slowfs::rmdir;
    operations.rename = slowfs::rename;
    operations.symlink = slowfs::symlink;
    operations.link = slowfs::link;
    operations.statfs = slowfs::statfs;
    const int status = fuse_main(arguments.argc, arguments.argv, &operations, nullptr);
    fuse_opt_free_args(&arguments);
    return status;
}
