// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/storage/RunIndex.h"

#include "results/ReadProblem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <unordered_set>

namespace leerkist::overview {

using results::readProblemText;
using results::ResultsFileKey;

namespace {

// SQLite's result codes (sqlite3.h) that Qt gives as the native error code: the file is damaged or no
// database at all, or another connection holds it for a moment.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFormat = 24;
constexpr int SqliteNotADatabase = 26;

int sqliteCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : 0;
}

bool meansDamaged(const QSqlError& error) {
    const int code = sqliteCode(error);
    return code == SqliteCorrupt || code == SqliteFormat || code == SqliteNotADatabase;
}

bool meansBusy(const QSqlError& error) {
    const int code = sqliteCode(error);
    return code == SqliteBusy || code == SqliteLocked;
}

QString errorText(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString errnoText(int err) { return QString::fromStdString(readProblemText(err)); }

// Paths are bytes, whatever their encoding: kept as such.
QByteArray bytesOf(const std::string& text) { return {text.data(), static_cast<qsizetype>(text.size())}; }

// A file's name in its folder's rows: its path after the folder's, so that the folder is not kept again with
// each of its files; a file elsewhere (a link resolved out of the folder) by its whole path after a NUL byte,
// which no path holds.
std::string nameIn(const std::string& folder, const std::string& path) {
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/')
        return path.substr(folder.size() + 1);
    return '\0' + path;
}

std::string pathOf(const std::string& folder, const QByteArray& name) {
    if (name.startsWith('\0'))
        return name.sliced(1).toStdString();
    std::string path;
    path.reserve(folder.size() + 1 + static_cast<std::size_t>(name.size()));
    path.append(folder).append(1, '/').append(name.constData(), static_cast<std::size_t>(name.size()));
    return path;
}

// What a folder's listing is, in one number: the same files give the same, in any order.
std::size_t listingPrint(const std::vector<std::string>& paths) {
    std::size_t print = paths.size();
    for (const std::string& path : paths)
        print += std::hash<std::string>()(path) * 0x9e3779b97f4a7c15ULL;
    return print;
}

QString newConnectionName() {
    static std::atomic<int> made{0};
    return QStringLiteral("leerkist-run-index-%1").arg(++made);
}

} // namespace

QString RunIndex::defaultPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/run-index.sqlite");
}

RunIndex::RunIndex(const QString& path, std::function<QDate()> today, Tell alsoTell)
    : path_(path), today_(std::move(today)), tell_(std::move(alsoTell)), connection_(newConnectionName()),
      thread_(QThread::currentThread()) {
    Opening opening = open();
    // Damaged, another program's, or of another layout: made anew, once.
    if (opening == Opening::Damaged) {
        close();
        removeFiles();
        opening = open();
    }
    open_ = opening == Opening::Ready;
    if (!open_) {
        close();
        tell(QStringLiteral("kan hier geen index bijhouden van wat al gelezen is (%1): elk bestand wordt gelezen, "
                            "dat duurt alleen langer")
                 .arg(problem_));
    }
}

RunIndex::~RunIndex() {
    commitHeld();
    if (inBatch_)
        rollBack();
    close();
}

RunIndex::Opening RunIndex::failed(const QSqlError& error) {
    problem_ = path_ + QStringLiteral(": ") + errorText(error);
    return meansDamaged(error) ? Opening::Damaged : Opening::Unavailable;
}

// The folder made the user's alone, the file too, before SQLite opens it: SQLite would make it readable for
// everyone. A link or a named pipe in the file's place is no index and goes; a folder there is left alone.
RunIndex::Opening RunIndex::prepareFile() {
    if (path_.isEmpty()) {
        problem_ = QStringLiteral("geen map voor tijdelijke bestanden");
        return Opening::Unavailable;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    int made = ::mkdir(folderName.constData(), 0700) == 0 ? 0 : errno;
    if (made == ENOENT) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        made = ::mkdir(folderName.constData(), 0700) == 0 ? 0 : errno;
    }
    struct stat info {};
    const int found = ::stat(folderName.constData(), &info) == 0 ? 0 : errno;
    if (found != 0 || !S_ISDIR(info.st_mode)) {
        // A folder that could not be made is missing because of why it could not be made (say, a cache folder
        // without write permission): that is the reason.
        const int err = found == ENOENT && made != 0 && made != EEXIST ? made : found != 0 ? found : ENOTDIR;
        problem_ = folder + QStringLiteral(": ") + errnoText(err);
        return Opening::Unavailable;
    }
    // Made closed to others when found open; never opened further.
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::chmod(folderName.constData(), info.st_mode & 0700);

    const QByteArray fileName = QFile::encodeName(path_);
    int fd = ::open(fileName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    // One that may only be read is still of use for finding.
    int err = fd < 0 ? errno : 0;
    if (fd < 0 && (err == EACCES || err == EROFS)) {
        fd = ::open(fileName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            err = errno;
    }
    if (fd < 0) {
        problem_ = path_ + QStringLiteral(": ") + errnoText(err);
        return err == ELOOP ? Opening::Damaged : Opening::Unavailable;
    }
    const bool file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (file && (info.st_mode & 077) != 0)
        ::fchmod(fd, info.st_mode & 0600);
    ::close(fd);
    if (!file) {
        problem_ = path_ + QStringLiteral(": is geen gewoon bestand");
        return S_ISDIR(info.st_mode) ? Opening::Unavailable : Opening::Damaged;
    }
    return Opening::Ready;
}

RunIndex::Opening RunIndex::open() {
    if (const Opening file = prepareFile(); file != Opening::Ready)
        return file;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        problem_ = QStringLiteral("het SQLite-stuurprogramma van Qt ontbreekt (libqt6sql6-sqlite)");
        return Opening::Unavailable;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(path_);
    // Another overview writing a batch at the same moment is waited for only briefly: this is only a cache.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
    if (!db_.open())
        return failed(db_.lastError());

    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(query.lastError());
    const bool whole = query.next() && query.value(0).toString() == QLatin1String("ok") && !query.next();
    query.finish();
    if (!whole) {
        problem_ = path_ + QStringLiteral(": beschadigd");
        return Opening::Damaged;
    }
    const auto number = [&query](const QString& statement) -> std::optional<qint64> {
        if (!query.exec(statement) || !query.next())
            return std::nullopt;
        const qint64 value = query.value(0).toLongLong();
        query.finish();
        return value;
    };
    const std::optional<qint64> application = number(QStringLiteral("PRAGMA application_id"));
    const std::optional<qint64> version = number(QStringLiteral("PRAGMA user_version"));
    const std::optional<qint64> tables = number(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!application || !version || !tables)
        return failed(query.lastError());
    if (*application == 0 && *version == 0 && *tables == 0) {
        if (const Opening made = createLayout(); made != Opening::Ready)
            return made;
    } else if (*application != ApplicationId || *version != LayoutVersion) {
        problem_ = path_ + QStringLiteral(": van een ander programma of een andere versie");
        return Opening::Damaged;
    }

    // A cache may lose its last batches when the power fails, never its consistency: no wait for the disk
    // at every folder.
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.finish();
    query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // A cache of 1 MiB instead of SQLite's 2 MB: with pages of 16 KiB the default one raised the window's
    // peak memory by some 6 MiB at a first opening of 10,000 files, and the smaller one writes as fast.
    query.exec(QStringLiteral("PRAGMA cache_size = -1024"));

    for (QSqlQuery* statement : statements()) {
        *statement = QSqlQuery(db_);
        statement->setForwardOnly(true);
    }
    if (!find_.prepare(QStringLiteral("SELECT bytes FROM files WHERE folder = (SELECT number FROM folders "
                                      "WHERE path = ?) AND name = ? AND device = ? AND inode = ? AND "
                                      "size = ? AND changedNs = ?")) ||
        // In the order they lie, not by name: read as they lie, not all over the file.
        !folderFiles_.prepare(QStringLiteral("SELECT name, device, inode, size, changedNs, bytes FROM files "
                                             "INDEXED BY filesByFolder WHERE folder = (SELECT number FROM "
                                             "folders WHERE path = ?)")) ||
        !folderNumber_.prepare(QStringLiteral("SELECT number FROM folders WHERE path = ?")) ||
        !newFolder_.prepare(QStringLiteral("INSERT INTO folders (path, lastRead) VALUES (?, ?)")) ||
        !keep_.prepare(QStringLiteral("INSERT OR REPLACE INTO files (folder, name, device, inode, size, "
                                      "changedNs, bytes) VALUES (?, ?, ?, ?, ?, ?, ?)")) ||
        !folderNames_.prepare(QStringLiteral("SELECT name FROM files WHERE folder = ?")) ||
        !forget_.prepare(QStringLiteral("DELETE FROM files WHERE folder = ? AND name = ?")) ||
        !folderRead_.prepare(
            QStringLiteral("INSERT INTO folders (path, lastRead) VALUES (?, ?) ON CONFLICT (path) "
                           "DO UPDATE SET lastRead = excluded.lastRead WHERE lastRead < "
                           "excluded.lastRead"))) {
        // Our mark, but not the tables it promises.
        for (const QSqlQuery* statement : statements())
            if (statement->lastError().isValid()) {
                const Opening opening = failed(statement->lastError());
                return meansBusy(statement->lastError()) ? opening : Opening::Damaged;
            }
        return Opening::Damaged;
    }
    forgetOldFolders();
    return Opening::Ready;
}

// A new index's tables and marks, in one transaction: another overview starting at the same moment may be
// making them too, and then one of the two finds them made.
RunIndex::Opening RunIndex::createLayout() {
    QSqlQuery query(db_);
    // Pages of 16 KiB: fewer pages for the same files, and a first reading of one child's 10,000 files fits
    // in the log of changes before it is copied into the file (at the end, not while the reading waits). Only
    // a new file takes it.
    query.exec(QStringLiteral("PRAGMA page_size = 16384"));
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed(query.lastError());
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next()) {
        rollBack();
        return failed(query.lastError());
    }
    const bool madeMeanwhile = query.value(0).toLongLong() == ApplicationId;
    query.finish();
    // Each folder by a number, each file by its folder's number and its name there, so that no path is kept
    // more than once. The files lie in the order they were written (a table keyed by name would be written
    // all over at every batch: the files come in the order they are listed), found by their folder and name
    // and loaded by folder in that order.
    const QStringList layout{
        QStringLiteral("CREATE TABLE folders (number INTEGER PRIMARY KEY, path BLOB NOT NULL UNIQUE, "
                       "lastRead INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE files (folder INTEGER NOT NULL, name BLOB NOT NULL, device INTEGER NOT "
                       "NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, changedNs INTEGER NOT NULL, "
                       "bytes BLOB NOT NULL, UNIQUE (folder, name))"),
        QStringLiteral("CREATE INDEX filesByFolder ON files (folder)"),
        QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(LayoutVersion),
    };
    for (const QString& statement : layout)
        if (!madeMeanwhile && !query.exec(statement)) {
            const Opening opening = failed(query.lastError());
            rollBack();
            return opening;
        }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const Opening opening = failed(query.lastError());
        rollBack();
        return opening;
    }
    return Opening::Ready;
}

qint64 RunIndex::dayNumber() const { return QDate(1970, 1, 1).daysTo(today_()); }

// Everything of folders not read for a long time: a child or class that is gone, or no longer opened here.
// An index that cannot be written is found to be so here, before the first batch.
void RunIndex::forgetOldFolders() {
    QSqlQuery query(db_);
    const qint64 before = dayNumber() - ForgetAfterDays;
    const auto forget = [&query, before](const QString& statement) {
        if (!query.prepare(statement))
            return false;
        query.bindValue(0, before);
        return query.exec();
    };
    const bool done = query.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                      forget(QStringLiteral("DELETE FROM files WHERE folder IN (SELECT number FROM folders "
                                            "WHERE lastRead < ?)")) &&
                      forget(QStringLiteral("DELETE FROM folders WHERE lastRead < ?")) &&
                      query.exec(QStringLiteral("COMMIT"));
    if (!done) {
        const QSqlError error = query.lastError();
        rollBack();
        if (!meansBusy(error)) {
            writable_ = false;
            tell(QStringLiteral("de index van wat al gelezen is (%1) kan niet worden bijgewerkt (%2); dat kost "
                                "alleen snelheid")
                     .arg(path_, errorText(error)));
        }
    }
}

std::array<QSqlQuery*, 8> RunIndex::statements() {
    return {&find_, &folderFiles_, &folderNumber_, &newFolder_,
            &keep_, &folderNames_, &forget_,       &folderRead_};
}

void RunIndex::close() {
    for (QSqlQuery* statement : statements())
        *statement = QSqlQuery();
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    if (QSqlDatabase::contains(connection_))
        QSqlDatabase::removeDatabase(connection_);
}

void RunIndex::removeFiles() const {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        ::unlink(QFile::encodeName(path_ + suffix).constData());
}

bool RunIndex::usable() const { return open_ && QThread::currentThread() == thread_; }

void RunIndex::tell(const QString& line) {
    if (told_)
        return;
    told_ = true;
    std::fprintf(stderr, "leerkist-resultaten: %s\n", line.toLocal8Bit().constData());
    if (tell_)
        tell_(line);
}

void RunIndex::rollBack() {
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    inBatch_ = false;
}

// The index cannot be read any more: from now on every file is read.
void RunIndex::stopUsing(const QSqlError& error) {
    if (inBatch_)
        rollBack();
    open_ = false;
    tell(QStringLiteral("de index van wat al gelezen is (%1) is niet meer te lezen (%2): elk bestand wordt gelezen, "
                        "dat duurt alleen langer")
             .arg(path_, errorText(error)));
}

// What this batch wrote is undone; when another overview merely held the index, the next batch tries again.
void RunIndex::loseBatch(const QSqlError& error) {
    batchLost_ = true;
    if (meansBusy(error))
        return;
    writable_ = false;
    tell(QStringLiteral("de index van wat al gelezen is (%1) kan niet worden bijgewerkt (%2); dat kost alleen "
                        "snelheid")
             .arg(path_, errorText(error)));
}

std::optional<std::string> RunIndex::find(const ResultsFileKey& key) { return findIn(batchFolder_, key); }

std::optional<std::string> RunIndex::findIn(const std::string& folder, const ResultsFileKey& key) {
    if (!usable())
        return std::nullopt;
    const std::string name = nameIn(folder, key.path);
    find_.bindValue(0, bytesOf(folder));
    find_.bindValue(1, bytesOf(name));
    find_.bindValue(2, static_cast<qint64>(key.device));
    find_.bindValue(3, static_cast<qint64>(key.inode));
    find_.bindValue(4, static_cast<qint64>(key.size));
    find_.bindValue(5, static_cast<qint64>(key.changedNs));
    if (!find_.exec()) {
        stopUsing(find_.lastError());
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (find_.next()) {
        const QByteArray found = find_.value(0).toByteArray();
        bytes.emplace(found.constData(), static_cast<std::size_t>(found.size()));
    }
    find_.finish();
    return bytes;
}

std::vector<std::pair<ResultsFileKey, std::string>> RunIndex::keptIn(const std::string& folder) {
    std::vector<std::pair<ResultsFileKey, std::string>> kept;
    if (!usable())
        return kept;
    folderFiles_.bindValue(0, bytesOf(folder));
    if (!folderFiles_.exec()) {
        stopUsing(folderFiles_.lastError());
        return kept;
    }
    QSqlQuery& row = folderFiles_;
    while (row.next()) {
        const QByteArray bytes = row.value(5).toByteArray();
        kept.emplace_back(ResultsFileKey{pathOf(folder, row.value(0).toByteArray()),
                                         static_cast<std::uint64_t>(row.value(1).toLongLong()),
                                         static_cast<std::uint64_t>(row.value(2).toLongLong()),
                                         row.value(3).toLongLong(), row.value(4).toLongLong()},
                          std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    folderFiles_.finish();
    return kept;
}

// The number of the folder being read, made on its first file kept: a folder is given one only when there
// is something to keep of it.
std::optional<qint64> RunIndex::batchFolderNumber() {
    if (batchNumber_)
        return batchNumber_;
    folderNumber_.bindValue(0, bytesOf(batchFolder_));
    if (!folderNumber_.exec()) {
        loseBatch(folderNumber_.lastError());
        return std::nullopt;
    }
    if (folderNumber_.next()) {
        batchNumber_ = folderNumber_.value(0).toLongLong();
        folderNumber_.finish();
        return batchNumber_;
    }
    folderNumber_.finish();
    newFolder_.bindValue(0, bytesOf(batchFolder_));
    newFolder_.bindValue(1, dayNumber());
    if (!newFolder_.exec()) {
        loseBatch(newFolder_.lastError());
        return std::nullopt;
    }
    batchNumber_ = newFolder_.lastInsertId().toLongLong();
    return batchNumber_;
}

void RunIndex::keep(const ResultsFileKey& key, std::string bytes) { // clazy:exclude=function-args-by-ref (the store interface hands the bytes over; SQL binds a copy)
    if (!usable() || !writable_ || !inBatch_ || batchLost_)
        return;
    const std::optional<qint64> folder = batchFolderNumber();
    if (!folder)
        return;
    const std::string name = nameIn(batchFolder_, key.path);
    keep_.bindValue(0, *folder);
    keep_.bindValue(1, bytesOf(name));
    keep_.bindValue(2, static_cast<qint64>(key.device));
    keep_.bindValue(3, static_cast<qint64>(key.inode));
    keep_.bindValue(4, static_cast<qint64>(key.size));
    keep_.bindValue(5, static_cast<qint64>(key.changedNs));
    keep_.bindValue(6, bytesOf(bytes));
    if (!keep_.exec())
        loseBatch(keep_.lastError());
    batchBytes_ += bytes.size();
}

// Each file is looked up on its own, whatever the reading. A first reading writes what it reads: its
// transaction holds the index for writing from its start, as another overview's write between its first
// look and its first write would otherwise cost it the whole batch (SQLite cannot move a transaction that
// has read onto what another wrote since).
void RunIndex::beginFolder(const std::string& folder, results::FolderReading reading) {
    if (!usable())
        return;
    if (held_) {
        // The next part of the folder whose transaction is held goes on in it.
        if (folder == batchFolder_) {
            held_ = false;
            return;
        }
        commitHeld();
    }
    if (inBatch_)
        return;
    batchFolder_ = folder;
    batchNumber_.reset();
    batchBytes_ = 0;
    batchLost_ = false;
    inBatch_ = QSqlQuery(db_).exec(writable_ && reading == results::FolderReading::First
                                       ? QStringLiteral("BEGIN IMMEDIATE")
                                       : QStringLiteral("BEGIN"));
}

void RunIndex::endPart(const std::string& folder) {
    if (usable() && inBatch_ && writable_ && !batchLost_ && folder == batchFolder_ &&
        batchBytes_ < HeldAtMost) {
        held_ = true;
        return;
    }
    endFolder(folder, nullptr);
}

void RunIndex::commitHeld() {
    if (!held_)
        return;
    held_ = false;
    const std::string folder = batchFolder_;
    endFolder(folder, nullptr);
}

void RunIndex::endFolder(const std::string& folder, const std::vector<std::string>* present) {
    if (!usable() || !inBatch_)
        return;
    // What this batch must write besides the files kept: the files gone and the day of reading, each only
    // when not written already for the same listing and day (a live update mostly changes neither).
    const qint64 day = dayNumber();
    const FolderWritten before = written_.count(folder) ? written_.at(folder) : FolderWritten{};
    const std::size_t listing = present != nullptr ? listingPrint(*present) : 0;
    const bool prune = present != nullptr && before.listing != listing;
    const bool stamp = day != before.day;
    if (writable_ && !batchLost_ && folder == batchFolder_) {
        // The folder's files that are gone: only when it was listed whole, or a file not listed by chance
        // would be read again. A folder without a number keeps none.
        std::optional<qint64> number = batchNumber_;
        if (prune && !number) {
            folderNumber_.bindValue(0, bytesOf(folder));
            if (folderNumber_.exec()) {
                if (folderNumber_.next())
                    number = folderNumber_.value(0).toLongLong();
                folderNumber_.finish();
            } else {
                loseBatch(folderNumber_.lastError());
            }
        }
        if (prune && number && !batchLost_) {
            std::unordered_set<std::string> now;
            now.reserve(present->size());
            for (const std::string& path : *present)
                now.insert(nameIn(folder, path));
            std::vector<QByteArray> gone;
            folderNames_.bindValue(0, *number);
            if (folderNames_.exec()) {
                while (folderNames_.next())
                    if (const QByteArray name = folderNames_.value(0).toByteArray();
                        !now.count(std::string(name.constData(), static_cast<std::size_t>(name.size()))))
                        gone.push_back(name);
                folderNames_.finish();
            } else {
                loseBatch(folderNames_.lastError());
            }
            forget_.bindValue(0, *number);
            for (const QByteArray& name : gone) {
                forget_.bindValue(1, name);
                if (!batchLost_ && !forget_.exec())
                    loseBatch(forget_.lastError());
            }
        }
        folderRead_.bindValue(0, bytesOf(folder));
        folderRead_.bindValue(1, day);
        if (stamp && !batchLost_ && !folderRead_.exec())
            loseBatch(folderRead_.lastError());
    }
    if (batchLost_) {
        rollBack();
        return;
    }
    QSqlQuery commit(db_);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        loseBatch(commit.lastError());
        rollBack();
        return;
    }
    inBatch_ = false;
    bytesInLog_ += batchBytes_;
    if (writable_ && folder == batchFolder_)
        written_[folder] = {prune ? std::optional<std::size_t>(listing) : before.listing, day};
}

void RunIndex::checkpointIfDue() {
    if (!usable() || !writable_ || inBatch_ || bytesInLog_ < CheckpointAfter)
        return;
    bytesInLog_ = 0;
    // Passive: copies what no reading of another overview still needs, and never waits for one.
    QSqlQuery(db_).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

} // namespace leerkist::overview
