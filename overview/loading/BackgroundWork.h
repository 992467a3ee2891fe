// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace leerkist::overview {

// Work that touches files, done off the GUI thread, a few pieces at a time (a share answers requests in
// parallel; a local disk loses nothing by it). A read on a share that stopped answering blocks for as long
// as the share does and cannot be cancelled; QThreadPool and QThread both wait for their threads when they
// end, which would keep the program from ending. So each piece runs on a thread of its own that nobody
// waits for: it owns what it touches, and its result is handed back to this object's thread only while this
// object is still there.
class BackgroundWork : public QObject {
    Q_OBJECT
  public:
    // A piece of work: runs on its own thread and gives what is to be done with its result back here.
    using Work = std::function<std::function<void()>()>;
    // What is done here instead when a piece cannot be done: no thread can be had for it (the system's
    // limit), or it ran out of memory. Given why, in a few Dutch words.
    using NotStarted = std::function<void(const std::string& why)>;
    using Clock = std::chrono::steady_clock;

    explicit BackgroundWork(int parallel, QObject* parent = nullptr);
    // What is still running is left to itself; its results are dropped.
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Queues `work`; it starts when fewer than `parallel` pieces are running. When it cannot start,
    // `notStarted` is called instead (at once, within run(), when it would have started at once), and so it
    // is, here, when the work ran out of memory; without one, that is said on standard error. Either way the
    // piece is over: idle() comes as for one that ended, so nobody waits for it.
    void run(Work work, NotStarted notStarted = {});
    // Pieces running, and waiting to run.
    int running() const { return running_; }
    int waiting() const { return static_cast<int>(waiting_.size()); }
    bool busy() const { return running_ > 0 || !waiting_.empty(); }

    // When the files last answered: a piece ended, or told of an answer on the way (answered()).
    Clock::time_point lastAnswer() const;
    // For the work itself, on any thread: the files just answered.
    std::function<void()> answerSignal() const;

  signals:
    // Nothing is running or waiting any more.
    void idle();

  private:
    struct Shared;
    struct Piece {
        Work work;
        NotStarted notStarted;
    };
    void startWaiting();
    void start(Work work, NotStarted notStarted);
    void finished(const std::function<void()>& deliver);

    int parallel_;
    int running_ = 0;
    bool idlePosted_ = false; // idle() is to be told after work that could not start
    std::deque<Piece> waiting_;
    std::shared_ptr<Shared> shared_;
};

} // namespace leerkist::overview
