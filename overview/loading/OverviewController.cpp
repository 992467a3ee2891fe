// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/loading/OverviewController.h"

#include "overview/loading/BackgroundWork.h"
#include "overview/loading/LocalDisk.h"
#include "overview/storage/RunIndexService.h"
#include "overview/storage/RunIndex.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace leerkist::overview {

using results::ChildFolderReader;
using results::ClassChild;
using results::ClassFolderReader;
using results::FolderKind;
using results::FullNameLookup;
using results::RunEntry;

namespace {

constexpr int NoticeDelayMs = 150;
constexpr int AnswerCheckMs = 1000;

std::string pathOf(const QString& folder) {
    return QFile::encodeName(folder).toStdString();
}

QString textOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Runs a folder's file tasks several at once: on threads of `pool` and on the calling thread, which takes
// every task no thread of the pool took, and returns once all are done. A thread that the pool could not
// start (the system's limit of threads or memory) never runs its part and is never waited for: QThreadPool
// says nothing of it, and QtConcurrent would wait for it for ever. A task that throws (no memory) ends the
// others' taking, and its exception comes out here once every thread at work is done.
results::InParallel onPool(std::shared_ptr<QThreadPool> pool) {
    return [pool = std::move(pool)](std::size_t count, const std::function<void(std::size_t)>& task) {
        // Shared with the pool's threads, which may start only after the caller has returned.
        struct Tasks {
            std::mutex mutex;
            std::condition_variable done;
            const std::function<void(std::size_t)>* task = nullptr; // while the caller waits
            std::size_t count = 0;
            std::size_t next = 0;
            int working = 0;     // threads of the pool at work on these tasks now
            bool closed = false; // the caller has returned: a thread that starts now does nothing
            std::exception_ptr failure;
        };
        const auto tasks = std::make_shared<Tasks>();
        tasks->task = &task;
        tasks->count = count;
        const auto take = [](Tasks& shared) {
            for (;;) {
                std::size_t at = 0;
                {
                    const std::lock_guard lock(shared.mutex);
                    if (shared.next >= shared.count)
                        return;
                    at = shared.next++;
                }
                try {
                    (*shared.task)(at);
                } catch (...) {
                    const std::lock_guard lock(shared.mutex);
                    if (!shared.failure)
                        shared.failure = std::current_exception();
                    shared.next = shared.count;
                }
            }
        };
        const int helpers =
            static_cast<int>(std::min<std::size_t>(count, static_cast<std::size_t>(pool->maxThreadCount()))) -
            1;
        for (int helper = 0; helper < helpers; ++helper)
            pool->start([tasks, take] {
                {
                    const std::lock_guard lock(tasks->mutex);
                    if (tasks->closed)
                        return;
                    ++tasks->working;
                }
                take(*tasks);
                const std::lock_guard lock(tasks->mutex);
                --tasks->working;
                tasks->done.notify_all();
            });
        take(*tasks);
        std::unique_lock lock(tasks->mutex);
        tasks->done.wait(lock, [&tasks] { return tasks->working == 0; });
        tasks->closed = true;
        if (tasks->failure)
            std::rethrow_exception(tasks->failure);
    };
}

// Ends the file pool once nobody uses it. A thread that the pool could not start (the system's limit) counts
// as at work for ever, and deleting the pool would wait for it for ever: such a pool is left as it is.
void endPool(QThreadPool* pool) {
    constexpr int EndWaitMs = 1000;
    if (pool->waitForDone(EndWaitMs))
        delete pool;
}

// What of `paths` a watcher may be given, judged off the GUI thread one path at a time: a child's folder in a
// class on a local disk may be a link onto a share, and a watch added there waits as long as the share
// does. Each is given with its links resolved, so adding the watch looks up no name on any share either.
std::vector<std::string> locallyWatchable(const std::vector<std::string>& paths) {
    std::vector<std::string> watchable;
    for (const std::string& path : paths) {
        const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), &std::free);
        if (resolved && onLocalDisk(resolved.get()))
            watchable.emplace_back(resolved.get());
    }
    return watchable;
}

} // namespace

// One child's folder with its reader; the reader and its store are used by one reading at a time, on its
// thread, the rest only here.
struct OverviewController::ChildSource {
    ChildSource(std::string folderPath, std::shared_ptr<RunIndexService> index,
                std::function<void()> answered, std::shared_ptr<QThreadPool> filePool)
        : folder(std::move(folderPath)), store(std::move(index), std::move(answered)),
          reader(folder, &store, onPool(std::move(filePool))) {}

    const std::string folder;
    RunIndexStore store;
    ChildFolderReader reader;
    std::vector<results::PathStamp> stamps; // as they were when it was last read
    bool reading = false;
    bool again = false; // changed while it was being read
    bool read = false;  // read once since the folder was opened
    bool failed = false; // could not be read (no thread or memory for it): read at the next look
};

// What a first look at the folder found.
struct OverviewController::Survey {
    bool exists = true;
    bool local = false;
    FolderKind kind = FolderKind::Child;
    std::string problem;
    std::vector<ClassChild> children;
    std::vector<std::string> classes;
    std::vector<results::PathStamp> top;
    std::vector<std::string> watch; // of the top paths, those on a local disk
};

OverviewController::OverviewController(QObject* parent, const QString& indexPath, FullNameLookup fullNames)
    : QObject(parent), fullNames_(std::move(fullNames)),
      // Told on the index's thread, which ends before this object does (the destructor waits for it).
      index_(std::make_shared<RunIndexService>(
          indexPath.isEmpty() ? RunIndex::defaultPath() : indexPath,
          [this](const QString& line) {
              QMetaObject::invokeMethod(this, [this, line] { emit indexProblem(line); }, Qt::QueuedConnection);
          })),
      filePool_(new QThreadPool, &endPool),
      work_(new BackgroundWork(ParallelReads, this)), pollTimer_(this), answerTimer_(this), watcher_(this),
      noticeTimer_(this) {
    filePool_->setMaxThreadCount(std::max(QThread::idealThreadCount(), FilesInFlight));
    connect(work_, &BackgroundWork::idle, this, [this] {
        shownAsOf_ = QDateTime::currentDateTime();
        // A look that found no change read nothing: nobody need hear of it.
        if (std::exchange(readSinceIdle_, false))
            emit readingFinished();
        if (std::exchange(pollWanted_, false))
            poll();
    });
    pollTimer_.setInterval(PollMs);
    connect(&pollTimer_, &QTimer::timeout, this, &OverviewController::poll);
    pollTimer_.start();
    answerTimer_.setInterval(AnswerCheckMs);
    connect(&answerTimer_, &QTimer::timeout, this, &OverviewController::checkAnswering);
    answerTimer_.start();
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(NoticeDelayMs);
    connect(&noticeTimer_, &QTimer::timeout, this, &OverviewController::poll);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &noticeTimer_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &noticeTimer_, qOverload<>(&QTimer::start));
}

int OverviewController::filesOpenAtOnce() {
    // The standard streams, the index with its log and shared memory, the watcher, the event loop and what
    // Qt and its plugins open: 16. Each thread of the file pool has its own event loop's and one file open,
    // each child read its folder's listing and one file.
    constexpr int Own = 16;
    return Own + 2 * std::max(QThread::idealThreadCount(), FilesInFlight) + 2 * ParallelReads;
}

OverviewController::~OverviewController() {
    // Reads still waiting for the share are left to themselves; the index writes what it was given.
    delete work_;
    index_->shutDown();
}

void OverviewController::open(const QString& folder) {
    folder_ = QDir::cleanPath(folder);
    path_ = pathOf(folder_);
    ++generation_;
    kindKnown_ = false;
    kind_ = FolderKind::Child;
    local_ = false;
    problem_.clear();
    childRuns_.clear();
    childResultsFolders_.clear();
    classes_.clear();
    sources_.clear();
    topStamps_.clear();
    lister_ = std::make_shared<ClassFolderReader>(path_, fullNames_);
    listed_.clear();
    classChildRead_ = {};
    if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    survey();
}

void OverviewController::survey() {
    readSinceIdle_ = true;
    const unsigned generation = generation_;
    work_->run([this, generation, path = path_, lister = lister_]() -> std::function<void()> {
        auto found = std::make_shared<Survey>();
        struct stat info {};
        found->exists = ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
        found->local = onLocalDisk(path);
        found->kind = results::folderKind(path);
        std::vector<std::string> top = {path};
        if (found->kind == FolderKind::Class) {
            found->children = lister->list(&found->problem);
        } else if (found->kind == FolderKind::Classes) {
            found->classes = results::classesIn(path);
            for (const std::string& name : found->classes)
                top.push_back(path + '/' + name);
        }
        found->top = results::stampPaths(top);
        found->watch = locallyWatchable(top);
        return [this, generation, found] {
            if (generation == generation_)
                surveyed(*found);
        };
    }, [this, generation](const std::string& why) {
        // Looked at again at the next poll.
        if (generation == generation_)
            failed(why);
    });
}

void OverviewController::surveyed(const Survey& found) {
    delivered();
    // A folder that is no longer what it was opened as is opened again for what it is now.
    if (kindKnown_ && found.kind != kind_) {
        open(folder_);
        return;
    }
    const bool first = !kindKnown_;
    // Whoever hears of the opening may open another folder at once: this one's survey is then done with.
    const unsigned generation = generation_;
    kindKnown_ = true;
    kind_ = found.kind;
    exists_ = found.exists;
    local_ = found.local;
    topStamps_ = found.top;
    if (kind_ == FolderKind::Class) {
        problem_ = found.problem;
        // Children still listed keep their readers (what was read of them stays where it is shown); a new
        // one is read.
        listed_ = found.children;
        std::map<std::string, std::shared_ptr<ChildSource>> kept;
        std::vector<std::string> toRead;
        for (const ClassChild& child : listed_) {
            if (const auto source = sources_.find(child.folder); source != sources_.end())
                kept.insert(*source);
            else
                toRead.push_back(child.folder);
        }
        sources_ = std::move(kept);
        if (first)
            emit opened();
        else
            emit classListed();
        if (generation != generation_)
            return;
        emit progress(childrenRead(), childrenCount());
        for (const std::string& child : toRead)
            readChild(child);
    } else if (kind_ == FolderKind::Classes) {
        classes_.clear();
        for (const std::string& name : found.classes)
            classes_ << textOf(name);
        emit opened();
    } else {
        if (first)
            emit opened();
        if (generation != generation_)
            return;
        readChild(path_);
    }
    if (generation != generation_)
        return;
    watchLocally(found.watch);
}

void OverviewController::readChild(const std::string& childFolder) {
    std::shared_ptr<ChildSource>& source = sources_[childFolder];
    if (!source)
        source = std::make_shared<ChildSource>(childFolder, index_, work_->answerSignal(), filePool_);
    if (source->reading) {
        source->again = true;
        return;
    }
    source->reading = true;
    readSinceIdle_ = true;
    const unsigned generation = generation_;
    work_->run([this, generation, source, firstReading = !source->read]() -> std::function<void()> {
        struct Read {
            std::vector<RunEntry> runs;
            std::string problem;
            std::vector<std::string> resultsFolders;
            std::vector<results::PathStamp> stamps;
            std::vector<std::string> watch; // of the paths stamped, those on a local disk
        };
        auto read = std::make_shared<Read>();
        // Looked at before reading: a change while it is read shows at the next poll.
        const std::vector<std::string> paths = source->reader.watchPaths();
        read->stamps = results::stampPaths(paths);
        read->watch = locallyWatchable(paths);
        // After the first reading, what the poll or a notice found changed is a results file or a folder: a
        // kept file that some tool gave another time is read again only when its folder changes too.
        using results::KeptFiles;
        read->runs = source->reader.read(
            &read->problem, firstReading ? KeptFiles::LookAtEach : KeptFiles::AsListedWhileUnchanged);
        read->resultsFolders = source->reader.resultsFolders();
        return [this, generation, source, read] {
            if (generation != generation_)
                return;
            delivered();
            source->reading = false;
            source->read = true;
            source->failed = false;
            source->stamps = std::move(read->stamps);
            watchLocally(read->watch);
            if (kind_ == FolderKind::Class) {
                for (std::size_t row = 0; row < listed_.size(); ++row) {
                    if (listed_[row].folder != source->folder)
                        continue;
                    classChildRead_.runs = std::move(read->runs);
                    classChildRead_.resultsFolders = std::move(read->resultsFolders);
                    classChildRead_.problem.reset();
                    if (!read->problem.empty())
                        classChildRead_.problem = std::move(read->problem);
                    emit classChildRead(static_cast<int>(row));
                    emit progress(childrenRead(), childrenCount());
                }
            } else if (source->folder == path_) {
                problem_ = std::move(read->problem);
                childRuns_ = std::move(read->runs);
                childResultsFolders_ = std::move(read->resultsFolders);
                emit childFolderRead();
            }
            if (std::exchange(source->again, false))
                readChild(source->folder);
        };
    }, [this, generation, source](const std::string& why) {
        // Read again when it is looked at next.
        source->reading = false;
        source->failed = true;
        if (generation == generation_)
            failed(why);
    });
}

int OverviewController::childrenCount() const {
    return static_cast<int>(listed_.size());
}

int OverviewController::childrenRead() const {
    int read = 0;
    for (const ClassChild& child : listed_)
        if (const auto source = sources_.find(child.folder); source != sources_.end() && source->second->read)
            ++read;
    return read;
}

bool OverviewController::isReading() const {
    return !kindKnown_ || work_->busy();
}

std::vector<std::string> OverviewController::polledPaths() const {
    std::vector<std::string> paths;
    for (const results::PathStamp& stamp : topStamps_)
        paths.push_back(stamp.path);
    for (const auto& [folder, source] : sources_)
        for (const results::PathStamp& stamp : source->stamps)
            paths.push_back(stamp.path);
    return paths;
}

void OverviewController::poll() {
    // One look at a time: on a share that stopped answering, looks would only pile up behind each other.
    if (!kindKnown_ || work_->busy()) {
        pollWanted_ = kindKnown_;
        // A first look that could not be done is tried again.
        if (!kindKnown_ && !work_->busy() && !path_.empty())
            survey();
        return;
    }
    const unsigned generation = generation_;
    work_->run([this, generation, paths = polledPaths()]() -> std::function<void()> {
        auto stamps = std::make_shared<std::vector<results::PathStamp>>(results::stampPaths(paths));
        return [this, generation, stamps] {
            if (generation != generation_)
                return;
            delivered();
            std::size_t at = 0;
            const auto same = [&](const std::vector<results::PathStamp>& before) {
                bool unchanged = true;
                for (const results::PathStamp& stamp : before)
                    unchanged = at < stamps->size() && (*stamps)[at++] == stamp && unchanged;
                return unchanged;
            };
            const bool topSame = same(topStamps_);
            std::vector<std::string> changed;
            for (const auto& [folder, source] : sources_)
                if (!same(source->stamps) || source->failed)
                    changed.push_back(folder);
            if (!topSame)
                survey();
            for (const std::string& folder : changed)
                readChild(folder);
        };
    }, [this, generation](const std::string& why) {
        if (generation == generation_)
            failed(why);
    });
}

void OverviewController::failed(const std::string& why) {
    // Not everything asked for was read: the reading is finished only once it is.
    readSinceIdle_ = false;
    emit readingFailed(QString::fromStdString(why));
}

void OverviewController::delivered() {
    if (!answering_) {
        answering_ = true;
        emit answeringChanged(true);
    }
}

void OverviewController::checkAnswering() {
    const bool waiting = work_->running() > 0 && BackgroundWork::Clock::now() - work_->lastAnswer() >
                                                     std::chrono::milliseconds(NoAnswerMs);
    if (waiting && answering_) {
        answering_ = false;
        emit answeringChanged(false);
    }
}

// Only paths judged in the background to lie on a local disk come here: only a local disk's notices tell of
// every change, and only there can adding a watch never hang.
void OverviewController::watchLocally(const std::vector<std::string>& paths) {
    const QStringList watched = watcher_.files() + watcher_.directories();
    QStringList added;
    for (const std::string& path : paths)
        if (const QString text = textOf(path); !watched.contains(text) && !added.contains(text))
            added << text;
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

} // namespace leerkist::overview
