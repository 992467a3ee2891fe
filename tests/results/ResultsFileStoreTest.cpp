// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The readers with a store of bytes read before: a second reader opens no file that did not change, a
// changed one is read again, the store is asked only for files that passed every check of the reader, it
// cannot slip in bytes of another length, and each reading of a folder is one batch that names the files
// the folder holds now.
#include "results/ClassFolderReader.h"
#include "results/LinkBoundary.h"
#include "results/ResultsFileStore.h"

#include "support/FileOpenWatch.h"
#include "support/ClassReading.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"
#include "support/RunDescription.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace leerkist::results {
namespace {

using testsupport::describeRuns;
using testsupport::FileOpenWatch;
using testsupport::ClassReading;
using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

// A store in memory that notes every call, and answers from what it was given, or as `answer` says.
class RecordingStore : public ResultsFileStore {
public:
    std::optional<std::string> find(const ResultsFileKey& key) override {
        calls.push_back("find " + key.path);
        asked.push_back(key);
        if (answer)
            return answer(key);
        const auto found = kept.find(key.path);
        if (found == kept.end() || !(found->second.first == key))
            return std::nullopt;
        ++hits;
        return found->second.second;
    }
    void keep(const ResultsFileKey& key, std::string bytes) override {
        calls.push_back("keep " + key.path);
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(key.size)) << key.path;
        kept[key.path] = {key, bytes};
    }
    void beginFolder(const std::string& folder, FolderReading reading) override {
        EXPECT_EQ(openFolder, "") << "a batch began inside another";
        openFolder = folder;
        calls.push_back("begin " + folder);
        readings.push_back(reading);
    }
    void endFolder(const std::string& folder, const std::vector<std::string>* present) override {
        EXPECT_EQ(openFolder, folder) << "a batch ended that did not begin";
        openFolder.clear();
        calls.push_back("end " + folder);
        if (present)
            presentAtEnd[folder] = std::set<std::string>(present->begin(), present->end());
        else
            presentAtEnd.erase(folder);
        listedWhole[folder] = present != nullptr;
    }

    std::map<std::string, std::pair<ResultsFileKey, std::string>> kept; // by path
    std::function<std::optional<std::string>(const ResultsFileKey&)> answer;
    std::vector<std::string> calls;
    std::vector<FolderReading> readings; // of each batch begun
    std::vector<ResultsFileKey> asked;
    int hits = 0;
    std::string openFolder;
    std::map<std::string, std::set<std::string>> presentAtEnd;
    std::map<std::string, bool> listedWhole;
};

// Starts a run in `resultsFolder` (made when missing) whose Spelling 1 has `correct` right copies; the run
// before it is kept in the history folder.
void startRun(const fs::path& resultsFolder, int correct, int day) {
    fs::create_directories(resultsFolder);
    ResultsRunWriter((resultsFolder / "UitkomstenKind.txt").string())
        .spelling1(correct, 0, localTime(2026, 12, day, 9, correct % 60, 0));
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string describeClass(const std::vector<ClassChild>& children) {
    std::string text;
    for (const ClassChild& child : children)
        text += "\n" + child.name + " | " + child.problem.value_or("-") + describeRuns(child.runs);
    return text;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/leerkist-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        fs::create_directory(klas());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    fs::path klas() const { return scratch_ / "klas"; }
    fs::path anna() const { return klas() / "anna"; }
    fs::path bramsHome() const { return klas() / "bram" / "Leerkist"; }

    // Anna with runs in her own folder, Bram with his in his home folder's layout, Cor before a first run.
    void makeClass() const {
        for (int correct = 1; correct <= 6; ++correct)
            startRun(anna(), correct, 10 + correct);
        for (int correct = 11; correct <= 14; ++correct)
            startRun(bramsHome(), correct, correct);
        fs::create_directory(klas() / "cor");
    }

    fs::path scratch_;
};

// The second reader of the class, with the store the first one filled, opens no results file at all and
// reads the same; after a line is added to one results file and a new run starts in another folder, the
// next reader opens exactly those two files and the new kept copy.
TEST_F(StoreTest, ASecondReaderOpensNoFileThatDidNotChange) {
    makeClass();
    RecordingStore store;
    const std::string withoutStore =
        describeClass(ClassReading(klas().string(), nullptr, knowsNoLogin).read());
    ASSERT_EQ(describeClass(ClassReading(klas().string(), &store, knowsNoLogin).read()), withoutStore);
    ASSERT_EQ(store.kept.size(), 6u + 4u) << "every file read is kept";

    const std::vector<fs::path> watched = {anna(), anna() / "Uitkomsten", bramsHome(), bramsHome() / "Uitkomsten"};
    {
        FileOpenWatch watch;
        for (const fs::path& folder : watched)
            ASSERT_TRUE(watch.watch(folder)) << folder;
        store.hits = 0;
        EXPECT_EQ(describeClass(ClassReading(klas().string(), &store, knowsNoLogin).read()),
                  withoutStore);
        EXPECT_EQ(watch.opened(), std::set<std::string>()) << "a file was read again";
        EXPECT_EQ(store.hits, 10);
    }

    ResultsRunWriter((anna() / "UitkomstenKind.txt").string())
        .arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"}, NumberItemStyle::Plain);
    startRun(bramsHome(), 15, 20);
    const std::string changed =
        describeClass(ClassReading(klas().string(), nullptr, knowsNoLogin).read());
    ASSERT_NE(changed, withoutStore);
    FileOpenWatch watch;
    for (const fs::path& folder : watched)
        ASSERT_TRUE(watch.watch(folder)) << folder;
    EXPECT_EQ(describeClass(ClassReading(klas().string(), &store, knowsNoLogin).read()), changed);
    const std::string newKept = (bramsHome() / "Uitkomsten" / "UitkomstenKind 2026-12-20 09.15.00.txt").string();
    EXPECT_EQ(watch.opened(), (std::set<std::string>{(anna() / "UitkomstenKind.txt").string(),
                                                      (bramsHome() / "UitkomstenKind.txt").string(), newKept}));
    EXPECT_EQ(store.kept.size(), 6u + 5u);
}

// The store is asked only about files the reader would open: regular, not empty, not too large, and where
// a link leads, only inside the child's folder, by the path it leads to. Each key is the file as stat gives
// it. What cannot be read is listed with the same reason as without a store.
TEST_F(StoreTest, TheStoreIsAskedOnlyForFilesThatPassEveryCheck) {
    startRun(anna(), 1, 14);
    startRun(anna(), 2, 15);
    startRun(klas() / "bram", 21, 15);
    startRun(anna() / "oud", 3, 9);
    const fs::path history = anna() / "Uitkomsten";
    const auto kept = [&](int day) { return history / ("UitkomstenKind 2026-12-0" + std::to_string(day) + " 09.00.00.txt"); };
    fs::create_symlink("../../bram/UitkomstenKind.txt", kept(1));  // leads out of her folder
    fs::create_symlink("../oud/UitkomstenKind.txt", kept(2));      // leads to a run of her own
    writeFile(kept(3), "");                                        // empty
    fs::create_directory(kept(4));                                 // a folder
    ASSERT_EQ(::mkfifo(kept(5).c_str(), 0600), 0);                 // a named pipe
    writeFile(kept(6), "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    fs::resize_file(kept(6), 2u << 20);                            // too large
    writeFile(kept(7), std::string("\x89PNG\r\n\x1a\n\0\0", 10));  // no results file, but a file to read

    const std::string withoutStore = describeRuns(ChildFolderReader(anna().string()).read());
    RecordingStore store;
    EXPECT_EQ(describeRuns(ChildFolderReader(anna().string(), &store).read()), withoutStore);

    const fs::path real = *realPath(anna().string());
    const std::set<std::string> expected = {
        (real / "UitkomstenKind.txt").string(),
        (real / "Uitkomsten" / "UitkomstenKind 2026-12-15 09.02.00.txt").string(),
        (real / "oud" / "UitkomstenKind.txt").string(),
        (real / "Uitkomsten" / kept(7).filename()).string(),
    };
    std::set<std::string> askedPaths;
    for (const ResultsFileKey& key : store.asked) {
        askedPaths.insert(key.path);
        struct stat info {};
        ASSERT_EQ(::lstat(key.path.c_str(), &info), 0) << key.path;
        EXPECT_EQ(key, (ResultsFileKey{key.path, static_cast<std::uint64_t>(info.st_dev),
                                       static_cast<std::uint64_t>(info.st_ino), info.st_size,
                                       info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec}));
    }
    EXPECT_EQ(askedPaths, expected);
    EXPECT_EQ(store.asked.size(), expected.size()) << "a file was asked about twice";
}

// Bytes that cannot be the file's (another length than stat gives) are not taken: the file is read.
TEST_F(StoreTest, BytesOfAnotherLengthAreNotTaken) {
    for (int correct = 1; correct <= 3; ++correct)
        startRun(anna(), correct, 10 + correct);
    const std::string withoutStore = describeRuns(ChildFolderReader(anna().string()).read());
    RecordingStore store;
    store.answer = [](const ResultsFileKey& key) -> std::optional<std::string> {
        return "SPELLEN: 99 goed en 0 fout.  Result is 100% goed.\r\n" + std::string(static_cast<std::size_t>(key.size), ' ');
    };
    EXPECT_EQ(describeRuns(ChildFolderReader(anna().string(), &store).read()), withoutStore);
    EXPECT_EQ(store.kept.size(), 3u) << "the files read were kept";
}

// Every reading of a results folder is one batch of its own, the finds and keeps of its files inside it.
// At its end the store hears which files the folder holds now, also on a reading again that took every
// file from memory, and that the folder was not listed whole when its history folder could not be.
TEST_F(StoreTest, EachReadingOfAFolderIsOneBatchNamingItsFilesNow) {
    makeClass();
    startRun(klas() / "bram", 31, 20); // Bram's runs in both places
    RecordingStore store;
    ClassReading reader(klas().string(), &store, knowsNoLogin);
    reader.read();

    const fs::path real = *realPath(klas().string());
    const std::vector<std::string> folders = {anna().string(), (klas() / "bram").string(), bramsHome().string()};
    std::vector<std::string> begun;
    std::string open;
    for (const std::string& call : store.calls) {
        if (call.rfind("begin ", 0) == 0) {
            open = call.substr(6);
            begun.push_back(open);
        } else if (call.rfind("end ", 0) == 0) {
            EXPECT_EQ(call.substr(4), open);
            open.clear();
        } else {
            const std::string path = call.substr(5);
            const std::string folder = real.string() + open.substr(klas().string().size());
            EXPECT_TRUE(!open.empty() && path.rfind(folder + '/', 0) == 0) << call << " outside its batch";
        }
    }
    EXPECT_EQ(begun, folders);

    std::set<std::string> annasFiles;
    for (const auto& [path, entry] : store.kept)
        if (path.rfind((real / "anna").string() + '/', 0) == 0)
            annasFiles.insert(path);
    ASSERT_EQ(annasFiles.size(), 6u);
    EXPECT_EQ(store.presentAtEnd[anna().string()], annasFiles);

    // Read again from memory: no find, yet the batch names every file; one kept run is gone since.
    fs::remove(*fs::directory_iterator(anna() / "Uitkomsten"));
    store.calls.clear();
    reader.read();
    EXPECT_EQ(store.presentAtEnd[anna().string()].size(), 5u);
    for (const std::string& path : store.presentAtEnd[anna().string()])
        EXPECT_TRUE(annasFiles.count(path)) << path;
    for (const std::string& call : store.calls)
        EXPECT_TRUE(call.rfind("find ", 0) != 0 && call.rfind("keep ", 0) != 0) << call;

    // A history folder that leads out of the child's folder is not listed: her folder is not whole.
    fs::remove_all(anna() / "Uitkomsten");
    fs::create_directory_symlink("../bram/Leerkist/Uitkomsten", anna() / "Uitkomsten");
    reader.read();
    EXPECT_FALSE(store.listedWhole[anna().string()]);
    EXPECT_TRUE(store.listedWhole[(klas() / "bram").string()]);
}

} // namespace
} // namespace leerkist::results
