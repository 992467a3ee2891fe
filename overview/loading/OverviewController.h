// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "results/ResultsFolderReader.h"
#include "results/FolderStamps.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace leerkist::overview {

class BackgroundWork;
class RunIndexService;

// What the teacher's window shows of a folder, read and kept up to date without ever touching a file on the
// GUI thread: a child's folder, a class folder (a row per child, each child read on its own, several at
// once) or a folder above classes. The folder may be a share on the school's network: every file call is a
// round trip, change notices from other PCs never come, and the share can stop answering. So the readers run
// in the background and hand over what they read as they go; a poll every few seconds looks for changes at a
// cost of a few calls per child (a kept run never changes once written, so a child is read again only when
// one of its folders or its results file changed); what was read is remembered in an index on this PC; and
// when the share stops answering that is said, with the time of what is shown.
class OverviewController : public QObject {
    Q_OBJECT
  public:
    // How often changes are looked for; a local folder's notices also start a look at once.
    static constexpr int PollMs = 2000;
    // How long the folder may keep a read waiting before the window says it does not answer.
    static constexpr int NoAnswerMs = 4000;
    // Children read at the same time.
    static constexpr int ParallelReads = 8;
    // Files of one child's folder read at the same time, at least: a share answers several calls at once.
    static constexpr int FilesInFlight = 8;

    // How many files the readings may have open at once at most, each thread's own included: what the
    // process's limit of open files must allow for no reading to be refused one.
    static int filesOpenAtOnce();

    // `indexPath`: where the index of what was read is kept; empty for the user's cache folder. A class's
    // children's full names come from `fullNames`.
    explicit OverviewController(QObject* parent = nullptr, const QString& indexPath = {},
                                results::FullNameLookup fullNames = results::loginFullName);
    ~OverviewController() override;

    // Opens a folder: what it is and what it holds is read in the background (opened() and the rest tell).
    void open(const QString& folder);
    const QString& folder() const { return folder_; }
    // What the folder is; known once opened() was emitted for it.
    bool kindKnown() const { return kindKnown_; }
    results::FolderKind kind() const { return kind_; }
    // Whether the folder exists at all (a first start before any practice).
    bool folderExists() const { return exists_; }
    // Whether the folder lies on a disk of this PC (onLocalDisk); false until the first look found it there.
    bool folderOnLocalDisk() const { return local_; }
    // Why the folder (a child's or a class) cannot be read; empty when it can.
    const std::string& problem() const { return problem_; }

    // A child's folder: its runs, its results folders (its own and/or its Leerkist folder).
    // Its runs as last read, handed over once: they are many, and the window's table keeps them.
    std::vector<results::RunEntry> takeChildRuns() { return std::exchange(childRuns_, {}); }
    const std::vector<std::string>& childResultsFolders() const { return childResultsFolders_; }
    // A class: its children as last listed, in the reader's order, with their names and folders but nothing
    // read yet; what is read of one comes with classChildRead(), by its row in this list.
    const std::vector<results::ClassChild>& listedChildren() const { return listed_; }
    // What was read of the child of classChildRead(), handed over once.
    struct ChildRead {
        std::vector<results::RunEntry> runs;
        std::vector<std::string> resultsFolders;
        std::optional<std::string> problem;
    };
    ChildRead takeClassChildRead() { return std::exchange(classChildRead_, {}); }
    // A folder above classes: the classes in it.
    const QStringList& classes() const { return classes_; }
    // A class: how many of its children have been read since it was opened, of how many.
    int childrenRead() const;
    int childrenCount() const;

    // Whether anything is being read or waits to be.
    bool isReading() const;
    // Whether something is being read whose end readingFinished() tells: the folder's first look, or a folder
    // read since the work was last idle. Not a look for changes that has not found any (yet): it ends untold.
    bool readingToBeTold() const { return !kindKnown_ || readSinceIdle_; }
    // Whether the folder answers: false while a read has waited NoAnswerMs without an answer.
    bool answering() const { return answering_; }
    // When what is shown was last read in full.
    const QDateTime& shownAsOf() const { return shownAsOf_; }

    // Looks for changes now, as the timer does every PollMs; nothing while a reading is still going on.
    void poll();

  signals:
    // The folder's kind is known: a class's children are listed (listedChildren()), none read yet.
    void opened();
    // A class's children were listed again: a child came or went.
    void classListed();
    // A child's folder was read (again): takeChildRuns() gives its runs.
    void childFolderRead();
    // A child of the class was read (again), by its row in listedChildren(): takeClassChildRead() gives it.
    void classChildRead(int row);
    // How far the first reading of a class is.
    void progress(int read, int total);
    // Everything asked for has been read.
    void readingFinished();
    // The folder stopped answering, or answers again.
    void answeringChanged(bool answering);
    // A reading could not be done (no thread could be had for it, or no memory): why, in a few Dutch words.
    // What could not be read is read again at a later look, when it can.
    void readingFailed(const QString& why);
    // The index of what was read cannot be kept or used as it should (told once, as on standard error): why,
    // in one Dutch line. What is read is shown all the same.
    void indexProblem(const QString& line);

  private:
    struct ChildSource;
    struct Survey;
    void survey();
    void surveyed(const Survey& found);
    void readChild(const std::string& childFolder);
    void delivered();
    void failed(const std::string& why);
    void checkAnswering();
    void watchLocally(const std::vector<std::string>& paths);
    std::vector<std::string> polledPaths() const;

    results::FullNameLookup fullNames_;
    std::shared_ptr<RunIndexService> index_;
    // The threads that read the files of a child's folder, several at once. Shared with the readings in
    // flight: one waiting for a share that stopped answering keeps it, and nobody waits for that at exit.
    std::shared_ptr<QThreadPool> filePool_;
    BackgroundWork* work_;
    QString folder_;
    std::string path_;        // the folder as the file system names it
    unsigned generation_ = 0; // results of an earlier opening are dropped
    bool kindKnown_ = false;
    results::FolderKind kind_ = results::FolderKind::Child;
    bool exists_ = true;
    bool local_ = false;
    std::string problem_;
    std::vector<results::RunEntry> childRuns_;
    std::vector<std::string> childResultsFolders_;
    std::vector<results::ClassChild> listed_;
    ChildRead classChildRead_;
    QStringList classes_;
    std::shared_ptr<results::ClassFolderReader> lister_;
    std::map<std::string, std::shared_ptr<ChildSource>> sources_; // by the child's folder
    std::vector<results::PathStamp> topStamps_; // the folder itself, and a folder above classes' classes
    bool readSinceIdle_ = false;                // something was read since the work was last idle
    bool pollWanted_ = false;                   // a look asked for while reading: after it
    bool answering_ = true;
    QDateTime shownAsOf_;
    QTimer pollTimer_;
    QTimer answerTimer_;
    QFileSystemWatcher watcher_;
    QTimer noticeTimer_; // notices come in bursts: one look after them
};

} // namespace leerkist::overview
