// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The index's service ends its thread whoever lets go of it last: the thread that made it, a reading
// thread, or a task on the index's own thread. Each row runs in a forked child, since a thread left
// joinable ends the whole program (std::terminate).
#include "overview/storage/RunIndexService.h"
#include "overview/storage/RunIndex.h"

#include "support/ForkedChild.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

namespace leerkist::overview {

using results::ResultsFileKey;
namespace {

// The one reference left to a service: whoever destroys it lets go of the service, and is told of it.
struct LastOwner {
    std::shared_ptr<RunIndexService> service;
    std::promise<void> letGo;
    ~LastOwner() {
        service.reset();
        letGo.set_value();
    }
};

enum class LastHolder { MakingThread, ReadingThread, IndexThread };

struct EndCase {
    const char* name;
    LastHolder holder;
};

void PrintTo(const EndCase& row, std::ostream* os) {
    *os << row.name;
}

class RunIndexServiceEndTest : public ::testing::TestWithParam<EndCase> {};

// What was handed to the index before the end is written, and nothing hangs or ends the program.
TEST_P(RunIndexServiceEndTest, EndsItsThreadAndWritesWhatItWasGiven) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("run-index.sqlite"));
    const LastHolder holder = GetParam().holder;
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool*) -> std::string {
            const std::string folder = scratch.filePath(QStringLiteral("anna")).toStdString();
            const ResultsFileKey key{folder + "/UitkomstenKind.txt", 12, 3, 7, 4};
            std::future<void> letGo;
            {
                auto owner = std::make_shared<LastOwner>();
                letGo = owner->letGo.get_future();
                owner->service = std::make_shared<RunIndexService>(path);
                owner->service->keepBatch(folder, {{key, "regel\r\n"}}, std::nullopt);
                // The other holder waits until this thread has let go, so that it is the last.
                std::promise<void> madeByLetGo;
                const std::shared_future<void> mayEnd = madeByLetGo.get_future().share();
                if (holder == LastHolder::ReadingThread)
                    std::thread([owner, mayEnd] { mayEnd.wait(); }).detach();
                else if (holder == LastHolder::IndexThread)
                    owner->service->post([owner, mayEnd](RunIndex&) { mayEnd.wait(); });
                owner.reset();
                madeByLetGo.set_value();
            }
            if (letGo.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                return "the last owner did not let go within 10 s";
            // Written before the end: a new service over the same file finds it.
            RunIndexService again(path);
            const auto kept = again.keptIn(folder);
            if (kept.size() != 1 || !(kept.front().first == key) || kept.front().second != "regel\r\n")
                return "what was handed before the end was not written (" + std::to_string(kept.size()) +
                       " kept)";
            return {};
        },
        30);
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Holders, RunIndexServiceEndTest,
                         ::testing::Values(EndCase{"TheThreadThatMadeIt", LastHolder::MakingThread},
                                           EndCase{"AReadingThread", LastHolder::ReadingThread},
                                           EndCase{"ATaskOnTheIndexThread", LastHolder::IndexThread}),
                         [](const ::testing::TestParamInfo<EndCase>& row) {
                             return std::string(row.param.name);
                         });

// A task on the index's thread that runs out of memory is dropped: who waited for its answer finds nothing,
// and the index answers the next one, with what was kept before. In a forked child: before, it ended the
// program (std::terminate).
TEST(RunIndexService, ATaskWithoutMemoryIsDroppedAndTheIndexGoesOn) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("run-index.sqlite"));
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool*) -> std::string {
            const std::string folder = scratch.filePath(QStringLiteral("anna")).toStdString();
            const ResultsFileKey key{folder + "/UitkomstenKind.txt", 12, 3, 7, 4};
            RunIndexService service(path);
            service.keepBatch(folder, {{key, "regel\r\n"}}, std::nullopt);
            service.post([](RunIndex&) { throw std::bad_alloc(); });
            const std::optional<std::string> found = service.find(folder, key);
            if (!found || *found != "regel\r\n")
                return "the index did not answer after a task without memory";
            return {};
        },
        30);
    EXPECT_EQ(report.failure, "");
}

// A reading that hands over files faster than the index writes them waits once more than WaitingAtMost
// bytes are not written yet, rather than pile them up; it goes on as soon as they are, and both batches
// are kept. Before, every batch was taken at once, however many waited.
TEST(RunIndexService, AReadingAheadOfTheIndexWaitsUntilItsFilesAreWritten) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("run-index.sqlite"));
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool*) -> std::string {
            const std::string folder = scratch.filePath(QStringLiteral("anna")).toStdString();
            const ResultsFileKey first{folder + "/geschiedenis/een.txt", 12, 3, 7, 4};
            const ResultsFileKey second{folder + "/geschiedenis/twee.txt", 12, 4, 7, 4};
            const std::string bytes(RunIndexService::WaitingAtMost + 1, 'x');
            RunIndexService service(path);
            std::promise<void> goOn;
            const std::shared_future<void> mayWrite = goOn.get_future().share();
            service.post([mayWrite](RunIndex&) { mayWrite.wait(); });  // the index is busy
            service.keepBatch(folder, {{first, bytes}}, std::nullopt); // nothing waits: taken
            std::future<void> handed = std::async(std::launch::async, [&] {
                service.keepBatch(folder, {{second, bytes}}, std::nullopt);
            });
            const bool waited =
                handed.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
            goOn.set_value();
            if (handed.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                return "the reading did not go on once the index had written";
            if (!waited)
                return "the second batch was taken while the first was not written";
            const auto kept = service.keptIn(folder);
            if (kept.size() != 2)
                return "not both batches were kept (" + std::to_string(kept.size()) + ")";
            return {};
        },
        30);
    EXPECT_EQ(report.failure, "");
}

// Whether another connection to the index at `path` (another overview) finds both files of `folder`, as kept.
bool anotherFinds(const QString& path, const std::string& folder, const ResultsFileKey& first,
                  const ResultsFileKey& second) {
    RunIndex other(path);
    other.beginFolder(folder, results::FolderReading::Again);
    const bool found = other.find(first) == "een\r\n" && other.find(second) == "twee\r\n";
    other.endFolder(folder, nullptr);
    return found;
}

struct HeldCase {
    const char* name;
    // After two parts of a folder's reading are handed over: whether another overview finds them, as this
    // row looks.
    std::function<std::string(RunIndexService& service, const QString& path, const std::string& folder,
                              const ResultsFileKey& first, const ResultsFileKey& second)>
        look;
};

void PrintTo(const HeldCase& row, std::ostream* os) {
    *os << row.name;
}

class RunIndexServiceHeldTest : public ::testing::TestWithParam<HeldCase> {};

// The parts of a folder's reading handed over in a row share one transaction, but it is never left open
// for others: it ends before any other task of the index's thread, and as soon as nothing more waits.
TEST_P(RunIndexServiceHeldTest, PartsOfAReadingAreWrittenForOthers) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("run-index.sqlite"));
    const HeldCase& row = GetParam();
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool*) -> std::string {
            const std::string folder = scratch.filePath(QStringLiteral("anna")).toStdString();
            const ResultsFileKey first{folder + "/Uitkomsten/een.txt", 12, 3, 7, 4};
            const ResultsFileKey second{folder + "/Uitkomsten/twee.txt", 12, 4, 7, 4};
            RunIndexService service(path);
            service.keepBatch(folder, {{first, "een\r\n"}}, std::nullopt);
            service.keepBatch(folder, {{second, "twee\r\n"}}, std::nullopt);
            return row.look(service, path, folder, first, second);
        },
        30);
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Looks, RunIndexServiceHeldTest,
    ::testing::Values(
        // A task of the index's own thread, with a connection of its own.
        HeldCase{"ByATaskAfterThem",
                 [](RunIndexService& service, const QString& path, const std::string& folder,
                    const ResultsFileKey& first, const ResultsFileKey& second) -> std::string {
                     std::promise<bool> found;
                     std::future<bool> answer = found.get_future();
                     service.post(
                         [&](RunIndex&) { found.set_value(anotherFinds(path, folder, first, second)); });
                     if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
                         return "the task after the parts did not run";
                     return answer.get() ? "" : "a task after the parts did not find them written";
                 }},
        // Another overview, with no task for the index: written once nothing waits, and its own batch of
        // another folder is kept as well, as the index is not held for it.
        HeldCase{"WhenNothingMoreWaits",
                 [](RunIndexService&, const QString& path, const std::string& folder,
                    const ResultsFileKey& first, const ResultsFileKey& second) -> std::string {
                     const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                     while (!anotherFinds(path, folder, first, second)) {
                         if (std::chrono::steady_clock::now() > deadline)
                             return "the parts were not written within 10 s";
                         std::this_thread::sleep_for(std::chrono::milliseconds(10));
                     }
                     const std::string bram = folder + "/../bram";
                     const ResultsFileKey own{bram + "/UitkomstenKind.txt", 12, 5, 7, 4};
                     RunIndex other(path);
                     other.beginFolder(bram, results::FolderReading::First);
                     other.keep(own, "drie\r\n");
                     other.endFolder(bram, nullptr);
                     other.beginFolder(bram, results::FolderReading::Again);
                     const bool kept = other.find(own) == "drie\r\n";
                     other.endFolder(bram, nullptr);
                     return kept ? "" : "another overview's batch was lost";
                 }}),
    [](const ::testing::TestParamInfo<HeldCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace leerkist::overview
