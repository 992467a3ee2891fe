// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/OverviewController.h"

#include "overview/BackgroundWork.h"
#include "overview/ClassTableModel.h"
#include "overview/IndexService.h"
#include "overview/LocalDisk.h"
#include "overview/RunIndex.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace leerkist::overview {

namespace {

// Keeps what is known of an opened folder up to date with jobs that do their file calls in the
// background and return a closure that changes the controller's state. open() starts survey(),
// surveyed() settles the kind of folder and starts readChild() where children are to be read, and
// poll() compares path stamps to read again only what changed. Each job carries the generation_ it
// was started under, and its result is dropped if open() has been called since. Timers and file
// notices start no reading themselves; they lead to poll().
constexpr int NoticeDelayMs = 150;
constexpr int AnswerCheckMs = 1000;

std::string pathOf(const QString& folder) {
    return QFile::encodeName(folder).toStdString();
}

// The way back from pathOf(): the watcher and the list of classes want QString, the file calls
// want the file system's own bytes.
QString textOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

// One child's folder with its reader; the reader and its store are used by one reading at a time, on its
// thread, the rest only here.
struct OverviewController::ChildSource {
    ChildSource(std::string folderPath, std::shared_ptr<IndexService> index, std::function<void()> answered)
        : folder(std::move(folderPath)), store(std::move(index), std::move(answered)),
          reader(folder, &store) {}

    // The order of these three matters: members are initialised as declared, and the reader is
    // built from the folder and the address of the store.
    const std::string folder;
    IndexedStore store;
    ChildFolderReader reader;
    std::vector<results::PathStamp> stamps; // as they were when it was last read
    // Set when a job is queued and cleared when its result is taken in, so two jobs never use the
    // same reader and store. A result dropped for its generation leaves it set, which does no
    // harm: open() has let go of that source by then.
    bool reading = false;
    bool again = false; // changed while it was being read
    bool read = false;  // read once since the folder was opened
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
};

OverviewController::OverviewController(ClassTableModel* classTable, QObject* parent, const QString& indexPath,
                                       FullNameLookup fullNames)
    : QObject(parent), classTable_(classTable), fullNames_(std::move(fullNames)),
      index_(std::make_shared<IndexService>(indexPath.isEmpty() ? RunIndex::defaultPath() : indexPath)),
      work_(new BackgroundWork(ParallelReads, this)), pollTimer_(this), answerTimer_(this), watcher_(this),
      noticeTimer_(this) {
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

// As a child of this object, work_ would otherwise be deleted by QObject's destructor, when the
// members here are already gone.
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
    problem_.clear();
    childRuns_.clear();
    childResultsFolders_.clear();
    classes_.clear();
    sources_.clear();
    topStamps_.clear();
    lister_ = std::make_shared<ClassFolderReader>(path_, nullptr, fullNames_);
    classTable_->setChildren({});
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
        // Writes of other PCs to a share never come as notices: only the poll sees them.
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
        return [this, generation, found] {
            if (generation == generation_)
                surveyed(*found);
        };
    });
}

void OverviewController::surveyed(const Survey& found) {
    delivered();
    // A folder that is no longer what it was opened as is opened again for what it is now.
    if (kindKnown_ && found.kind != kind_) {
        // Opening anew raises the generation, so nothing more of this result may be used after it.
        open(folder_);
        return;
    }
    // Taken before kindKnown_ is set: it tells the first survey after open() from a later one,
    // which happens when a top stamp changed.
    const bool first = !kindKnown_;
    kindKnown_ = true;
    kind_ = found.kind;
    exists_ = found.exists;
    local_ = found.local;
    topStamps_ = found.top;
    if (kind_ == FolderKind::Class) {
        problem_ = found.problem;
        // Children still listed keep what was read of them; a new one is read.
        std::vector<ClassChild> children = found.children;
        std::map<std::string, std::shared_ptr<ChildSource>> kept;
        std::vector<std::string> toRead;
        // With sources for A and B and a new list of B and C, B keeps its runs and its source, C
        // is put down to be read, and A's source is dropped. After open() there are no sources, so
        // the whole list is read.
        for (ClassChild& child : children) {
            for (const ClassChild& known : classTable_->children())
                if (known.folder == child.folder) {
                    child.runs = known.runs;
                    child.resultsFolders = known.resultsFolders;
                    child.problem = known.problem;
                }
            if (const auto source = sources_.find(child.folder); source != sources_.end())
                kept.insert(*source);
            else
                toRead.push_back(child.folder);
        }
        // Replaced before progress() is emitted, because childrenRead() counts through sources_.
        sources_ = std::move(kept);
        classTable_->setChildren(std::move(children));
        if (first)
            emit opened();
        else
            emit classListed();
        // Sent before the reads are started, so a newly opened class of 20 begins at 0 of 20.
        emit progress(childrenRead(), childrenCount());
        for (const std::string& child : toRead)
            readChild(child);
    } else if (kind_ == FolderKind::Classes) {
        classes_.clear();
        for (const std::string& name : found.classes)
            classes_ << textOf(name);
        // Emitted again at each later survey too, as there is no separate signal for a changed
        // list of classes. No child is read for this kind.
        emit opened();
    } else {
        if (first)
            emit opened();
        readChild(path_);
    }
    std::vector<std::string> watch;
    for (const results::PathStamp& stamp : topStamps_)
        watch.push_back(stamp.path);
    watchLocally(watch);
}

void OverviewController::readChild(const std::string& childFolder) {
    // A reference into the map, so a new source is stored at once. The job below captures a copy
    // of the pointer, which keeps the source alive if the map drops it.
    std::shared_ptr<ChildSource>& source = sources_[childFolder];
    if (!source)
        source = std::make_shared<ChildSource>(childFolder, index_, work_->answerSignal());
    // A request during a reading is only noted. However many come, one more reading follows when
    // the result is in.
    if (source->reading) {
        source->again = true;
        return;
    }
    source->reading = true;
    readSinceIdle_ = true;
    const unsigned generation = generation_;
    work_->run([this, generation, source]() -> std::function<void()> {
        struct Read {
            std::vector<RunEntry> runs;
            std::string problem;
            std::vector<std::string> resultsFolders;
            std::vector<results::PathStamp> stamps;
        };
        auto read = std::make_shared<Read>();
        // Looked at before reading: a change while it is read shows at the next poll.
        read->stamps = results::stampPaths(source->reader.watchPaths());
        read->runs = source->reader.read(&read->problem);
        read->resultsFolders = source->reader.resultsFolders();
        return [this, generation, source, read] {
            if (generation != generation_)
                return;
            delivered();
            source->reading = false;
            source->read = true;
            source->stamps = std::move(read->stamps);
            std::vector<std::string> watch;
            // A path that could not be looked at is not watched, but it stays in stamps, so poll()
            // keeps looking at it.
            for (const results::PathStamp& stamp : source->stamps)
                if (stamp.err == 0)
                    watch.push_back(stamp.path);
            watchLocally(watch);
            if (kind_ == FolderKind::Class) {
                const std::vector<ClassChild>& children = classTable_->children();
                // The row is searched by folder now, not remembered from the start of the job,
                // since a new listing may have moved or removed it.
                for (std::size_t row = 0; row < children.size(); ++row) {
                    if (children[row].folder != source->folder)
                        continue;
                    // A copy of the row, so that what this reading does not supply stays as it was
                    // when setChild() puts it back.
                    ClassChild child = children[row];
                    child.runs = std::move(read->runs);
                    child.resultsFolders = std::move(read->resultsFolders);
                    if (read->problem.empty())
                        child.problem.reset();
                    else
                        child.problem = std::move(read->problem);
                    classTable_->setChild(row, std::move(child));
                    emit classChildRead(static_cast<int>(row));
                    emit progress(childrenRead(), childrenCount());
                }
            } else if (source->folder == path_) {
                problem_ = std::move(read->problem);
                childRuns_ = std::move(read->runs);
                childResultsFolders_ = std::move(read->resultsFolders);
                emit childFolderRead();
            }
            // Comes last, with reading already cleared above; otherwise this call would only set
            // again and start nothing.
            if (std::exchange(source->again, false))
                readChild(source->folder);
        };
    });
}

int OverviewController::childrenCount() const {
    return static_cast<int>(classTable_->children().size());
}

// A child that is being read again still counts, as its read flag stays set for as long as its
// source is kept.
int OverviewController::childrenRead() const {
    int read = 0;
    for (const ClassChild& child : classTable_->children())
        if (const auto source = sources_.find(child.folder); source != sources_.end() && source->second->read)
            ++read;
    return read;
}

bool OverviewController::isReading() const {
    return !kindKnown_ || work_->busy();
}

// The order is a contract with poll(), which matches the new stamps by position alone: the top
// paths first, then each source's in the order of the map.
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
        // While the kind is unknown no look is kept for later, because the survey of the opening
        // is still to report.
        pollWanted_ = kindKnown_;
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
            // Takes as many new stamps as `before` holds, starting where the last call stopped.
            // With 1 top stamp, 3 of child A and 2 of child B, the calls cover positions 0, 1 to 3
            // and 4 to 5.
            const auto same = [&](const std::vector<results::PathStamp>& before) {
                bool unchanged = true;
                // Goes on after a difference, and `unchanged` stands last in the test, so that
                // `at` moves past each stamp. Stopping at A's first difference would compare B
                // with A's stamps.
                for (const results::PathStamp& stamp : before)
                    unchanged = at < stamps->size() && (*stamps)[at++] == stamp && unchanged;
                return unchanged;
            };
            // Has to be the first call, before those for the sources, to follow the order of
            // polledPaths().
            const bool topSame = same(topStamps_);
            std::vector<std::string> changed;
            for (const auto& [folder, source] : sources_)
                if (!same(source->stamps))
                    changed.push_back(folder);
            if (!topSame)
                survey();
            for (const std::string& folder : changed)
                readChild(folder);
        };
    });
}

// Called for each result that is taken in; the signal goes out only when the state changes.
void OverviewController::delivered() {
    if (!answering_) {
        answering_ = true;
        emit answeringChanged(true);
    }
}

void OverviewController::checkAnswering() {
    // The silence is measured from the last answer, not from the start of a job. With a check each
    // second, it is reported between about 4 and 5 seconds after that answer.
    const bool waiting = work_->running() > 0 && BackgroundWork::Clock::now() - work_->lastAnswer() >
                                                     std::chrono::milliseconds(NoAnswerMs);
    if (waiting && answering_) {
        answering_ = false;
        emit answeringChanged(false);
    }
}

void OverviewController::watchLocally(const std::vector<std::string>& paths) {
    // Only a local disk's notices tell of every change, and only there can adding a watch never hang.
    if (!local_)
        return;
    // Asks the watcher itself what it watches, because it lets go of files that are removed or
    // renamed; such a path is added again after the next reading. The test on `added` leaves out
    // duplicates within `paths`.
    const QStringList watched = watcher_.files() + watcher_.directories();
    QStringList added;
    for (const std::string& path : paths)
        if (const QString text = textOf(path); !watched.contains(text) && !added.contains(text))
            added << text;
    if (!added.isEmpty())
        watcher_.addPaths(added);
}

} // namespace leerkist::overview
