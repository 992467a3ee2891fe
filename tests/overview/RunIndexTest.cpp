// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The index of what the overview has read, on the teacher's own PC: opening a class again reads only what
// changed, in the window too; an index that cannot be trusted is made anew and one that cannot be written
// costs only speed, with the same runs either way; it forgets the files a folder no longer holds and the
// folders not read for long; two overviews share it; and it is the user's alone.
#include "overview/storage/RunIndexService.h"
#include "overview/widgets/OverviewWindow.h"
#include "overview/storage/RunIndex.h"
#include "results/ClassFolderReader.h"

#include "IsolatedSettings.h"
#include "SaveThroughDialog.h"
#include "WindowReading.h"
#include "exercises/CaseName.h"
#include "support/ClassReading.h"
#include "support/FileOpenWatch.h"
#include "support/ForkedChild.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"
#include "support/RunDescription.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <memory>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace leerkist::overview {

using results::ChildFolderReader;
using results::ClassChild;
using results::ResultsFileKey;
using results::ResultsFileStore;
namespace {

using testsupport::ClassReading;
using testsupport::knowsNoLogin;

using leerkist::PrintTo;
using testsupport::describeRuns;
using testsupport::FileOpenWatch;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

// Starts a run in `resultsFolder` (made when missing) whose Spelling 1 has `correct` right copies; the run
// before it is kept in the history folder.
void startRun(const fs::path& resultsFolder, int correct, int day) {
    fs::create_directories(resultsFolder);
    ResultsRunWriter((resultsFolder / "UitkomstenKind.txt").string())
        .spelling1(correct, 0, localTime(2026, 11, day, 9, correct % 60, 0));
}


// The class read with `store` (none: without), as text.
std::string readClass(const fs::path& klas, ResultsFileStore* store) {
    std::string problem;
    std::string text;
    ClassReading reader(klas.string(), store, knowsNoLogin);
    for (const ClassChild& child : reader.read(&problem))
        text += "\n" + child.name + " | " + child.problem.value_or("-") + describeRuns(child.runs);
    return problem.empty() ? text : "[" + problem + "]";
}

// A single number an SQL statement gives on the index file, read by a connection of its own; none when it
// cannot be read.
std::optional<qint64> numberIn(const fs::path& file, const QString& statement) {
    static int made = 0;
    const QString name = QStringLiteral("inspection-%1").arg(++made);
    std::optional<qint64> number;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next())
                number = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return number;
}

// Runs SQL statements on a new or existing SQLite file, by a connection of its own.
bool runSql(const fs::path& file, const QStringList& statements) {
    static int made = 0;
    const QString name = QStringLiteral("setup-%1").arg(++made);
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(file.string()));
        done = db.open();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            done = done && query.exec(statement);
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

// Whether the file is this program's index, whole and of this layout.
bool isOurIndex(const fs::path& file) {
    return numberIn(file, QStringLiteral("PRAGMA application_id")) == RunIndex::ApplicationId &&
           numberIn(file, QStringLiteral("PRAGMA user_version")) == RunIndex::LayoutVersion &&
           numberIn(file, QStringLiteral("SELECT count(*) FROM pragma_quick_check WHERE quick_check = 'ok'")) == 1;
}

class RunIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/leerkist-index-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        // Readable for others, as a school's shared folders are and as the checks made as `nobody` need.
        ::chmod(scratch_.c_str(), 0755);
        oldUmask_ = ::umask(022);
        // Anna with runs in her own folder, Bram with his in his home folder's layout, Cor before a first run.
        for (int correct = 1; correct <= 6; ++correct)
            startRun(anna(), correct, 10 + correct);
        for (int correct = 11; correct <= 14; ++correct)
            startRun(bramsHome(), correct, correct);
        fs::create_directories(klas() / "cor");
        withoutIndex_ = readClass(klas(), nullptr);
    }
    void TearDown() override {
        ::umask(oldUmask_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    fs::path klas() const { return scratch_ / "klas"; }
    fs::path anna() const { return klas() / "anna"; }
    fs::path bramsHome() const { return klas() / "bram" / "Leerkist"; }
    fs::path indexFile() const { return scratch_ / "cache" / "leerkist" / "run-index.sqlite"; }
    QString indexPath() const { return QString::fromStdString(indexFile().string()); }
    std::vector<fs::path> resultsFolders() const {
        return {anna(), anna() / "Uitkomsten", bramsHome(), bramsHome() / "Uitkomsten"};
    }

    // The class read once more with a new index on the same file, as at the next start; the files opened.
    std::set<std::string> filesOpenedReadingAgain(std::string* read = nullptr) const {
        FileOpenWatch watch;
        for (const fs::path& folder : resultsFolders())
            EXPECT_TRUE(watch.watch(folder)) << folder;
        RunIndex index(indexPath());
        const std::string text = readClass(klas(), &index);
        if (read != nullptr)
            *read = text;
        return watch.opened();
    }

    fs::path scratch_;
    mode_t oldUmask_ = 022;
    std::string withoutIndex_;
};

// Opened again with the index of the first opening, the class is read from it alone: no file is opened,
// and the runs are the same. After a line is added to one results file, that file alone is read again.
TEST_F(RunIndexTest, ASecondOpeningReadsNoFileThatDidNotChange) {
    {
        RunIndex index(indexPath());
        ASSERT_TRUE(index.isWritable());
        EXPECT_EQ(readClass(klas(), &index), withoutIndex_);
    }
    std::string read;
    EXPECT_EQ(filesOpenedReadingAgain(&read), std::set<std::string>());
    EXPECT_EQ(read, withoutIndex_);

    ResultsRunWriter((anna() / "UitkomstenKind.txt").string())
        .arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"}, NumberItemStyle::Plain);
    const std::string changed = readClass(klas(), nullptr);
    EXPECT_EQ(filesOpenedReadingAgain(&read), std::set<std::string>{(anna() / "UitkomstenKind.txt").string()});
    EXPECT_EQ(read, changed);
    EXPECT_EQ(filesOpenedReadingAgain(), std::set<std::string>()) << "the changed file was not kept";
}

struct UntrustedCase {
    std::string name;
    // Puts the index that cannot be trusted at `file`, beside a filled index at `filled`.
    std::function<void(const fs::path& file, const fs::path& filled)> make;
};

class UntrustedIndexTest : public RunIndexTest, public ::testing::WithParamInterface<UntrustedCase> {};

// Each index that cannot be trusted is thrown away and made anew at once: the runs are those read without
// an index, the file is this program's index after, and the next opening reads nothing again.
TEST_P(UntrustedIndexTest, IsMadeAnewAndTheRunsAreTheSame) {
    const fs::path filled = scratch_ / "filled.sqlite";
    {
        RunIndex index(QString::fromStdString(filled.string()));
        ASSERT_EQ(readClass(klas(), &index), withoutIndex_);
    }
    fs::create_directories(indexFile().parent_path());
    GetParam().make(indexFile(), filled);
    {
        RunIndex index(indexPath());
        EXPECT_TRUE(index.isWritable());
        EXPECT_EQ(readClass(klas(), &index), withoutIndex_);
    }
    EXPECT_FALSE(fs::is_symlink(indexFile()));
    EXPECT_TRUE(isOurIndex(indexFile()));
    EXPECT_EQ(numberIn(indexFile(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'notes'")), 0)
        << "another program's table is still there";
    EXPECT_EQ(filesOpenedReadingAgain(), std::set<std::string>());
    EXPECT_TRUE(isOurIndex(filled)) << "a file the index's place linked to was touched";
}

const QStringList OurLayout = {
    QStringLiteral("CREATE TABLE folders (number INTEGER PRIMARY KEY, path BLOB NOT NULL UNIQUE, lastRead "
                   "INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE files (folder INTEGER NOT NULL, name BLOB NOT NULL, device INTEGER NOT "
                   "NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, changedNs INTEGER NOT NULL, bytes "
                   "BLOB NOT NULL, UNIQUE (folder, name))"),
    QStringLiteral("CREATE INDEX filesByFolder ON files (folder)"),
};

// The first layout, each file by its whole path, as the index was made before its folders had numbers.
const QStringList FirstLayout = {
    QStringLiteral("CREATE TABLE files (path BLOB PRIMARY KEY NOT NULL, folder BLOB NOT NULL, device INTEGER NOT "
                   "NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, changedNs INTEGER NOT NULL, bytes BLOB NOT "
                   "NULL)"),
    QStringLiteral("CREATE INDEX filesByFolder ON files (folder)"),
    QStringLiteral("CREATE TABLE folders (path BLOB PRIMARY KEY NOT NULL, lastRead INTEGER NOT NULL)"),
};

// An index of the right mark and layout whose kept bytes are another file's: as a damaged one would be.
void markedAs(const fs::path& file, int application, int version, const QStringList& tables = OurLayout) {
    QStringList statements = tables;
    statements << QStringLiteral("PRAGMA application_id = %1").arg(application)
               << QStringLiteral("PRAGMA user_version = %1").arg(version);
    ASSERT_TRUE(runSql(file, statements));
}

// An index of the first layout holding every file of the filled index by its very key, each with bytes that
// are not the file's: were it trusted, the runs would not be those of the files.
void inTheFirstLayout(const fs::path& file, const fs::path& filled) {
    ASSERT_TRUE(runSql(file, FirstLayout));
    const QString from = QStringLiteral("from-%1").arg(::getpid());
    const QString into = QStringLiteral("into-%1").arg(::getpid());
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), from);
        source.setDatabaseName(QString::fromStdString(filled.string()));
        QSqlDatabase target = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), into);
        target.setDatabaseName(QString::fromStdString(file.string()));
        ASSERT_TRUE(source.open() && target.open());
        QSqlQuery files(source);
        ASSERT_TRUE(files.exec(QStringLiteral("SELECT folders.path, files.name, device, inode, size, "
                                              "changedNs FROM files JOIN folders ON files.folder = "
                                              "folders.number")));
        QSqlQuery insert(target);
        ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO files VALUES (?, ?, ?, ?, ?, ?, ?)")));
        int copied = 0;
        while (files.next()) {
            const QByteArray folder = files.value(0).toByteArray();
            insert.bindValue(0, QByteArray(folder + '/' + files.value(1).toByteArray()));
            insert.bindValue(1, folder);
            for (int column = 2; column < 6; ++column)
                insert.bindValue(column, files.value(column));
            insert.bindValue(6, QByteArray("SPELLEN: 0 goed en 99 fout.\r\n"));
            ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
            ++copied;
        }
        ASSERT_GT(copied, 0);
    }
    QSqlDatabase::removeDatabase(from);
    QSqlDatabase::removeDatabase(into);
    markedAs(file, RunIndex::ApplicationId, 1, {});
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, UntrustedIndexTest,
    ::testing::Values(
        UntrustedCase{"Garbage",
                      [](const fs::path& file, const fs::path&) {
                          std::string bytes;
                          for (int i = 0; i < 8192; ++i)
                              bytes += static_cast<char>((i * 7919) % 251);
                          std::ofstream(file, std::ios::binary) << bytes;
                      }},
        UntrustedCase{"CutShort",
                      [](const fs::path& file, const fs::path& filled) {
                          fs::copy_file(filled, file);
                          fs::resize_file(file, fs::file_size(file) / 2);
                      }},
        UntrustedCase{"OnlyItsFirstPage",
                      [](const fs::path& file, const fs::path& filled) {
                          fs::copy_file(filled, file);
                          fs::resize_file(file, 4096);
                      }},
        UntrustedCase{"AnotherProgramsDatabase",
                      [](const fs::path& file, const fs::path&) {
                          ASSERT_TRUE(runSql(file, {QStringLiteral("CREATE TABLE notes (text TEXT)"),
                                                    QStringLiteral("INSERT INTO notes VALUES ('boodschappen')")}));
                      }},
        UntrustedCase{"AnotherProgramsMarkInOurLayout",
                      [](const fs::path& file, const fs::path&) {
                          markedAs(file, 0x5a5a5a5a, RunIndex::LayoutVersion,
                                   OurLayout + QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)")});
                      }},
        UntrustedCase{"AnOlderLayout",
                      [](const fs::path& file, const fs::path&) {
                          markedAs(file, RunIndex::ApplicationId, RunIndex::LayoutVersion - 1,
                                   {QStringLiteral("CREATE TABLE notes (path TEXT, bytes BLOB)")});
                      }},
        UntrustedCase{"TheFirstLayoutFilled", inTheFirstLayout},
        UntrustedCase{"ANewerLayout",
                      [](const fs::path& file, const fs::path&) {
                          markedAs(file, RunIndex::ApplicationId, RunIndex::LayoutVersion + 1,
                                   OurLayout + QStringList{QStringLiteral("CREATE TABLE notes (text TEXT)")});
                      }},
        UntrustedCase{"OurMarkWithoutItsTables",
                      [](const fs::path& file, const fs::path&) {
                          markedAs(file, RunIndex::ApplicationId, RunIndex::LayoutVersion,
                                   {QStringLiteral("CREATE TABLE notes (text TEXT)")});
                      }},
        UntrustedCase{"ALinkInItsPlace",
                      [](const fs::path& file, const fs::path& filled) { fs::create_symlink(filled, file); }},
        UntrustedCase{"AnEmptyFile", [](const fs::path& file, const fs::path&) { std::ofstream{file}; }}),
    CaseName());

struct UnwritableCase {
    std::string name;
    // Prepares the index's place as the parent, before the child runs; gives why the row cannot run.
    std::function<std::string(const RunIndexTest& test, const fs::path& file)> make;
    // In the child, before the index is opened: gives why the row cannot run.
    std::function<std::string(const fs::path& file)> inChild;
    // Whether the bytes kept before may still be found.
    bool findsWhatWasKept = false;
};

// Becomes `nobody`, for whom the modes count where they do not for root.
std::string becomeNobody() {
    if (::geteuid() != 0)
        return "not running as root: cannot become nobody";
    if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
        return "cannot become nobody";
    return {};
}

// Gives `path` and everything below it to `nobody`.
void giveToNobody(const fs::path& path) {
    ::lchown(path.c_str(), Nobody, Nobody);
    if (fs::is_directory(fs::symlink_status(path)))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            ::lchown(entry.path().c_str(), Nobody, Nobody);
}

class UnwritableIndexTest : public RunIndexTest, public ::testing::WithParamInterface<UnwritableCase> {
public:
    // An index filled by reading the class, as a first opening leaves it.
    void fillIndex() const {
        RunIndex index(indexPath());
        ASSERT_EQ(readClass(klas(), &index), withoutIndex_);
    }
};

// An index that cannot be made, opened or written costs only speed: the class reads as without one, twice,
// in a child process that becomes `nobody` or has its file size limited where the row needs it.
TEST_P(UnwritableIndexTest, CostsOnlySpeed) {
    const UnwritableCase& row = GetParam();
    if (const std::string skip = row.make(*this, indexFile()); !skip.empty())
        GTEST_SKIP() << skip;
    const fs::path file = indexFile();
    const fs::path klasFolder = klas();
    const std::string expected = withoutIndex_;
    const std::vector<fs::path> watched = resultsFolders();
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            if (std::string why = row.inChild(file); !why.empty()) {
                *skip = true;
                return why;
            }
            const QString path = QString::fromStdString(file.string());
            for (int opening = 1; opening <= 2; ++opening) {
                const std::string which = "opening " + std::to_string(opening);
                RunIndex index(path);
                FileOpenWatch watch;
                for (const fs::path& folder : watched)
                    watch.watch(folder);
                if (const std::string read = readClass(klasFolder, &index); read != expected)
                    return which + " read:" + read;
                // The first opening proves that the row took away what it says: writing.
                if (opening == 1 && index.isWritable())
                    return which + ": the index still counts as writable after reading the class";
                if (row.findsWhatWasKept && !watch.opened().empty())
                    return which + ": files were read though the index had them";
            }
            return {};
        },
        60);
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableIndexTest,
    ::testing::Values(
        UnwritableCase{"AFileWhereItsFolderWouldBe",
                       [](const RunIndexTest&, const fs::path& file) {
                           fs::create_directories(file.parent_path().parent_path());
                           std::ofstream(file.parent_path()) << "geen map";
                           return std::string();
                       },
                       [](const fs::path&) { return std::string(); }},
        UnwritableCase{"AFolderInTheFilesPlace",
                       [](const RunIndexTest&, const fs::path& file) {
                           fs::create_directories(file);
                           return std::string();
                       },
                       [](const fs::path&) { return std::string(); }},
        UnwritableCase{"AReadOnlyCacheFolder",
                       [](const RunIndexTest&, const fs::path& file) {
                           fs::create_directories(file.parent_path());
                           giveToNobody(file.parent_path().parent_path());
                           ::chmod(file.parent_path().c_str(), 0500);
                           return std::string();
                       },
                       [](const fs::path&) { return becomeNobody(); }},
        UnwritableCase{"AFilledIndexInAReadOnlyCacheFolder",
                       [](const RunIndexTest& test, const fs::path& file) {
                           static_cast<const UnwritableIndexTest&>(test).fillIndex();
                           giveToNobody(file.parent_path().parent_path());
                           ::chmod(file.parent_path().c_str(), 0500);
                           return std::string();
                       },
                       [](const fs::path&) { return becomeNobody(); }},
        UnwritableCase{"AFilledIndexThatIsReadOnly",
                       [](const RunIndexTest& test, const fs::path& file) {
                           static_cast<const UnwritableIndexTest&>(test).fillIndex();
                           giveToNobody(file.parent_path().parent_path());
                           ::chmod(file.c_str(), 0400);
                           return std::string();
                       },
                       [](const fs::path&) { return becomeNobody(); }, true},
        // The disk fills up as soon as the index is opened: no batch can be written.
        UnwritableCase{"AFullDisk",
                       [](const RunIndexTest&, const fs::path& file) {
                           fs::create_directories(file.parent_path());
                           return std::string();
                       },
                       [](const fs::path& file) {
                           std::signal(SIGXFSZ, SIG_IGN);
                           { RunIndex made(QString::fromStdString(file.string())); }
                           // SQLite's shared memory file beside it is 32 KiB; its log of changes fills at once.
                           const rlimit limit{32768, 32768};
                           if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                               return std::string("cannot limit the file size");
                           return std::string();
                       }}),
    CaseName());

// The folder and the file are made the user's alone whatever the umask, and a folder or file found too open
// is closed; so are the files SQLite writes beside it.
TEST_F(RunIndexTest, IsTheUsersAlone) {
    struct Row {
        const char* name;
        mode_t folderBefore; // 0: not there yet
        mode_t fileBefore;   // 0: not there yet
    };
    for (const Row& row : {Row{"new", 0, 0}, Row{"too open", 0755, 0644}}) {
        SCOPED_TRACE(row.name);
        fs::remove_all(scratch_ / "cache");
        if (row.folderBefore != 0) {
            fs::create_directories(indexFile().parent_path());
            ::chmod(indexFile().parent_path().c_str(), row.folderBefore);
            std::ofstream{indexFile()};
            ::chmod(indexFile().c_str(), row.fileBefore);
        }
        const mode_t umask = ::umask(0);
        RunIndex index(indexPath());
        ASSERT_TRUE(index.isWritable());
        EXPECT_EQ(readClass(klas(), &index), withoutIndex_);
        ::umask(umask);
        for (const fs::path& path :
             {indexFile(), fs::path(indexFile().string() + "-wal"), fs::path(indexFile().string() + "-shm")}) {
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
            EXPECT_EQ(info.st_mode & 07777, 0600u) << path;
        }
        struct stat folder {};
        ASSERT_EQ(::stat(indexFile().parent_path().c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, 0700u);
    }
}

// A kept file that is gone is forgotten when its folder is read whole; so is every file of a folder not
// read for longer than the index remembers, when it is opened.
TEST_F(RunIndexTest, ForgetsWhatIsGoneAndWhatIsNotReadForLong) {
    const auto keptFiles = [this](const char* where) {
        return numberIn(indexFile(), QStringLiteral("SELECT count(*) FROM files %1").arg(QLatin1String(where)));
    };
    {
        RunIndex index(indexPath());
        readClass(klas(), &index);
    }
    ASSERT_EQ(keptFiles(""), 10);
    // Gone before the next start, and while it is open.
    fs::remove(*fs::directory_iterator(anna() / "Uitkomsten"));
    {
        RunIndex index(indexPath());
        EXPECT_EQ(readClass(klas(), &index), readClass(klas(), nullptr));
        EXPECT_EQ(keptFiles(""), 9);
        ClassReading reader(klas().string(), &index, knowsNoLogin);
        reader.read();
        fs::remove(*fs::directory_iterator(anna() / "Uitkomsten"));
        reader.read();
    }
    EXPECT_EQ(keptFiles(""), 8);

    // Bram's home folder was last read long ago, Anna's just within the time, counted from a day of the
    // test's own: the index opens on it.
    const QString bram = QString::fromStdString(bramsHome().string());
    const QDate openedOn(2027, 3, 1);
    const qint64 today = QDate(1970, 1, 1).daysTo(openedOn);
    ASSERT_TRUE(runSql(indexFile(),
                       {QStringLiteral("UPDATE folders SET lastRead = %1 WHERE path = CAST('%2' AS BLOB)")
                            .arg(today - RunIndex::ForgetAfterDays - 1)
                            .arg(bram),
                        QStringLiteral("UPDATE folders SET lastRead = %1 WHERE path = CAST('%2' AS BLOB)")
                            .arg(today - RunIndex::ForgetAfterDays)
                            .arg(QString::fromStdString(anna().string()))}));
    { RunIndex index(indexPath(), [openedOn] { return openedOn; }); }
    EXPECT_EQ(keptFiles(""), 4);
    EXPECT_EQ(keptFiles("WHERE folder IN (SELECT number FROM folders WHERE CAST(path AS TEXT) LIKE "
                        "'%/bram/%')"),
              0);
}

// Two overviews at once (the window and an export) share the index: what one kept the other finds, and a
// batch that meets the other's batch being written is lost alone, not the index.
TEST_F(RunIndexTest, TwoOverviewsAtOnceShareTheIndex) {
    RunIndex window(indexPath());
    RunIndex exporting(indexPath());
    ASSERT_TRUE(window.isWritable() && exporting.isWritable());
    const ResultsFileKey anna{"/klas/anna/UitkomstenKind.txt", 1, 2, 3, 4};
    const ResultsFileKey bram{"/klas/bram/UitkomstenKind.txt", 1, 5, 3, 6};

    window.beginFolder("/klas/anna", results::FolderReading::First);
    window.keep(anna, "abc");
    exporting.beginFolder("/klas/bram", results::FolderReading::First);
    exporting.keep(bram, "def"); // the window is writing: this batch is lost
    exporting.endFolder("/klas/bram", nullptr);
    window.endFolder("/klas/anna", nullptr);
    EXPECT_TRUE(exporting.isWritable());

    exporting.beginFolder("/klas/anna", results::FolderReading::First);
    EXPECT_EQ(exporting.find(anna), "abc");
    exporting.endFolder("/klas/anna", nullptr);
    exporting.beginFolder("/klas/bram", results::FolderReading::First);
    EXPECT_EQ(exporting.find(bram), std::nullopt);
    exporting.keep(bram, "def");
    exporting.endFolder("/klas/bram", nullptr);
    window.beginFolder("/klas/bram", results::FolderReading::First);
    EXPECT_EQ(window.find(bram), "def");
    EXPECT_EQ(window.find(ResultsFileKey{bram.path, 1, 5, 3, 7}), std::nullopt) << "another version";
    window.endFolder("/klas/bram", nullptr);

    // A first reading that looked before the other overview wrote (here the day it read the same folder)
    // keeps what it reads after.
    const ResultsFileKey cees{"/klas/cees/UitkomstenKind.txt", 1, 8, 3, 9};
    window.beginFolder("/klas/cees", results::FolderReading::First);
    EXPECT_EQ(window.find(cees), std::nullopt);
    exporting.beginFolder("/klas/cees", results::FolderReading::Again);
    exporting.endFolder("/klas/cees", nullptr);
    window.keep(cees, "ghi");
    window.endFolder("/klas/cees", nullptr);
    exporting.beginFolder("/klas/cees", results::FolderReading::Again);
    EXPECT_EQ(exporting.find(cees), "ghi");
    exporting.endFolder("/klas/cees", nullptr);
}

// A folder read again by the reader that read it asks the index only about what changed: after a line is
// added to the results file, that file alone is looked up and nothing else is loaded. A new reader of the
// folder (the next opening) loads what is kept of it in one go, and reads no file.
TEST_F(RunIndexTest, AReadingAgainAsksTheIndexOnlyForWhatChanged) {
    const auto index = std::make_shared<RunIndexService>(indexPath());
    const std::string folder = anna().string();
    RunIndexStore store(index, {});
    ChildFolderReader reader(folder, &store);
    reader.read();
    EXPECT_EQ(index->asked().folders, 1u) << "the first reading loads the folder in one go";
    EXPECT_EQ(index->asked().files, 0u);

    ResultsRunWriter((anna() / "UitkomstenKind.txt").string())
        .arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"}, NumberItemStyle::Plain);
    const RunIndexService::Asked before = index->asked();
    EXPECT_EQ(describeRuns(reader.read()), describeRuns(ChildFolderReader(folder).read()));
    const RunIndexService::Asked again = index->asked();
    EXPECT_EQ(again.folders - before.folders, 0u) << "the folder was loaded again";
    EXPECT_EQ(again.files - before.files, 1u) << "only the results file changed";
    EXPECT_EQ(again.bytes - before.bytes, 0u) << "bytes of unchanged files were handed over";

    // The next opening: one folder loaded, every kept byte of it, and no file opened.
    FileOpenWatch watch;
    ASSERT_TRUE(watch.watch(anna()) && watch.watch(anna() / "Uitkomsten"));
    std::uintmax_t keptBytes = 0;
    for (const auto& file : fs::recursive_directory_iterator(anna()))
        if (file.is_regular_file())
            keptBytes += file.file_size();
    RunIndexStore nextStore(index, {});
    EXPECT_EQ(describeRuns(ChildFolderReader(folder, &nextStore).read()), describeRuns(reader.read()));
    const RunIndexService::Asked next = index->asked();
    EXPECT_EQ(next.folders - again.folders, 1u);
    EXPECT_EQ(next.files - again.files, 0u);
    EXPECT_EQ(next.bytes - again.bytes, keptBytes);
    EXPECT_EQ(watch.opened(), std::set<std::string>());
}

// The window keeps what it read in the index of the user's cache (here Qt's test folder): a second window
// on the class opens no results file, and shows and saves the same.
TEST_F(RunIndexTest, AWindowOpenedAgainReadsNoFileThatDidNotChange) {
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    ASSERT_TRUE(RunIndex::defaultPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    const QString folder = QString::fromStdString(klas().string());
    const QString firstCsv = QString::fromStdString((scratch_ / "first.csv").string());
    const QString secondCsv = QString::fromStdString((scratch_ / "second.csv").string());
    {
        OverviewWindow window(folder, knowsNoLogin);
        ASSERT_TRUE(readWhole(window));
        ASSERT_TRUE(window.showsClass());
        ASSERT_EQ(savedThroughDialog(window, "saveCsvAction", firstCsv), QString());
    }
    FileOpenWatch watch;
    for (const fs::path& results : resultsFolders())
        ASSERT_TRUE(watch.watch(results));
    {
        OverviewWindow window(folder, knowsNoLogin);
        ASSERT_TRUE(readWhole(window));
        ASSERT_EQ(savedThroughDialog(window, "saveCsvAction", secondCsv), QString());
    }
    EXPECT_EQ(watch.opened(), std::set<std::string>());
    QFile first(firstCsv);
    QFile second(secondCsv);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll().toStdString(), first.readAll().toStdString());
}

} // namespace
} // namespace leerkist::overview
