// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFileStore.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QSqlError;
class QThread;

namespace leerkist::overview {

// What the overview has read, kept on the teacher's own PC so that opening the same class again reads only
// the files that are new or changed: each file's bytes by its key, in an SQLite file (Qt SQL) in the user's
// cache folder, never on the share. The folder is the user's alone (0700) and so is the file (0600): these
// are children's results.
//
// The file is never trusted blindly: one that is damaged, another program's, or of another layout is
// thrown away and made anew when it is opened. One that cannot be opened, read or written costs only speed:
// it then finds nothing or keeps nothing, and one line on standard error says so, once (and to whoever is
// told as well).
//
// Each folder's reading is one transaction. Kept files of a folder that is listed whole and no longer
// holds them are forgotten at its end; so is everything of a folder not read for 120 days, when the index
// is opened. It is used from the thread that made it (a Qt SQL connection belongs to its thread); from any
// other it finds and keeps nothing.
class RunIndex final : public results::ResultsFileStore {
public:
    // What marks the file as this program's index, and its layout; another layout is made anew.
    static constexpr int ApplicationId = 0x4c4b5249; // "LKRI"
    static constexpr int LayoutVersion = 2;
    // How long a folder not read is remembered.
    static constexpr int ForgetAfterDays = 120;

    // The index in the user's cache folder (~/.cache/io.github.leerkist.Resultaten/run-index.sqlite);
    // empty when there is none.
    static QString defaultPath();

    // Who also hears what is said when the index cannot be used as it should: one line, in Dutch.
    using Tell = std::function<void(const QString& line)>;

    // `today` tells the day a folder is read on, and so which folders were not read for ForgetAfterDays;
    // what goes wrong is said on standard error and told to `alsoTell`.
    explicit RunIndex(const QString& path = defaultPath(),
                      std::function<QDate()> today = &QDate::currentDate, Tell alsoTell = {});
    ~RunIndex() override;
    RunIndex(const RunIndex&) = delete;
    RunIndex& operator=(const RunIndex&) = delete;

    const QString& path() const { return path_; }
    // Whether it is in use: opened and checked. Whether what is read is kept in it, too.
    bool isOpen() const { return open_; }
    bool isWritable() const { return open_ && writable_; }

    // Looks up in the folder being read.
    std::optional<std::string> find(const results::ResultsFileKey& key) override;
    // The bytes kept for exactly this version of one file of a folder's readings.
    std::optional<std::string> findIn(const std::string& folder, const results::ResultsFileKey& key);
    // Every file kept of a folder's readings, with its bytes: what a reading on another thread looks up.
    std::vector<std::pair<results::ResultsFileKey, std::string>> keptIn(const std::string& folder);
    // Keeps only inside a folder's reading, as the folder readers do.
    void keep(const results::ResultsFileKey& key, std::string bytes) override;
    void beginFolder(const std::string& folder, results::FolderReading reading) override;
    void endFolder(const std::string& folder, const std::vector<std::string>* present) override;

    // For a writer that hands over a folder's files in parts (RunIndexService): ends a part begun with
    // beginFolder, but leaves its transaction open for the folder's next part, up to HeldAtMost bytes of
    // files, so that a folder read faster than it is written is written in fewer, larger transactions (each
    // commits the pages its files touched, the same pages of the index by name again and again). A held
    // transaction ends with the folder's end, with a part of another folder, or with commitHeld.
    void endPart(const std::string& folder);
    void commitHeld();
    static constexpr std::size_t HeldAtMost = 4 * 1024 * 1024;

    // Copies the log of changes into the file once CheckpointAfter bytes of files were written to it, for a
    // writer with nothing else to do: SQLite itself would do so only after 1,000 pages (16 MiB), and then
    // while a reading waits for the writer, or when the index is closed (as a program ends).
    void checkpointIfDue();
    static constexpr std::size_t CheckpointAfter = 4 * 1024 * 1024;

private:
    enum class Opening { Ready, Damaged, Unavailable };
    Opening open();
    Opening prepareFile();
    Opening failed(const QSqlError& error);
    Opening createLayout();
    void forgetOldFolders();
    std::array<QSqlQuery*, 8> statements();
    std::optional<qint64> batchFolderNumber();
    void close();
    void removeFiles() const;
    bool usable() const;
    void stopUsing(const QSqlError& error);
    void loseBatch(const QSqlError& error);
    void rollBack();
    void tell(const QString& line);

    // The days folders are read on, as days since 1 January 1970.
    qint64 dayNumber() const;

    QString path_;
    std::function<QDate()> today_;
    Tell tell_;
    QString connection_;
    QThread* thread_;
    QSqlDatabase db_;
    QSqlQuery find_;
    QSqlQuery folderFiles_;
    QSqlQuery folderNumber_;
    QSqlQuery newFolder_;
    QSqlQuery keep_;
    QSqlQuery folderNames_;
    QSqlQuery forget_;
    QSqlQuery folderRead_;
    bool open_ = false;
    bool writable_ = true;
    bool told_ = false;
    QString problem_;          // why it could not be opened
    std::string batchFolder_;  // the folder being read, while its transaction is open
    std::optional<qint64> batchNumber_; // its number, once looked up or made in this transaction
    bool inBatch_ = false;
    bool batchLost_ = false;   // something of this batch could not be written: none of it is
    std::size_t batchBytes_ = 0; // of the files kept in this transaction
    bool held_ = false;          // the transaction is left open for the next part of its folder
    std::size_t bytesInLog_ = 0; // of the files written since the log was last copied into the file
    // What is written of each folder in this session: the listing its gone files were forgotten for, and
    // the day it was last read.
    struct FolderWritten {
        std::optional<std::size_t> listing;
        qint64 day = 0;
    };
    std::unordered_map<std::string, FolderWritten> written_;
};

} // namespace leerkist::overview
