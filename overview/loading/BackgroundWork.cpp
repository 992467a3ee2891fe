// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/loading/BackgroundWork.h"

#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace leerkist::overview {

namespace {

// Why a piece could not be done, in a few Dutch words: a thread the system would not give, or no memory.
std::string threadProblemText(const std::system_error& error) {
    return "het systeem gaf geen nieuwe thread (te weinig geheugen of te veel threads, systeemfout " +
           std::to_string(error.code().value()) + ")";
}
constexpr char NoMemoryText[] = "te weinig geheugen";
constexpr char UnexpectedText[] = "een onverwachte fout";

void sayNotDone(const std::string& why) {
    std::fprintf(stderr, "leerkist-resultaten: %s\n", why.c_str());
}

} // namespace

// What the threads share with the object that started them: where to hand results, while it is there.
struct BackgroundWork::Shared {
    std::mutex mutex;
    BackgroundWork* receiver = nullptr; // none once the object is gone
    std::atomic<Clock::rep> lastAnswer{Clock::now().time_since_epoch().count()};

    void answered() { lastAnswer = Clock::now().time_since_epoch().count(); }
};

BackgroundWork::BackgroundWork(int parallel, QObject* parent)
    : QObject(parent), parallel_(parallel), shared_(std::make_shared<Shared>()) {
    shared_->receiver = this;
}

BackgroundWork::~BackgroundWork() {
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
}

void BackgroundWork::run(Work work, NotStarted notStarted) {
    waiting_.push_back({std::move(work), std::move(notStarted)});
    startWaiting();
}

BackgroundWork::Clock::time_point BackgroundWork::lastAnswer() const {
    return Clock::time_point(Clock::duration(shared_->lastAnswer.load()));
}

std::function<void()> BackgroundWork::answerSignal() const {
    return [shared = shared_] { shared->answered(); };
}

void BackgroundWork::startWaiting() {
    while (running_ < parallel_ && !waiting_.empty()) {
        Piece piece = std::move(waiting_.front());
        waiting_.pop_front();
        ++running_;
        std::string why;
        try {
            start(std::move(piece.work), piece.notStarted);
            continue;
        } catch (const std::system_error& error) {
            why = threadProblemText(error);
        } catch (const std::bad_alloc&) {
            why = NoMemoryText;
        }
        // No thread to be had (the system's limit): the work is dropped, and so said.
        --running_;
        if (piece.notStarted)
            piece.notStarted(why);
        else
            sayNotDone(why);
        // Nothing ends to tell that all is over: told here, once whoever asked is back, and once.
        if (!busy() && !std::exchange(idlePosted_, true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    idlePosted_ = false;
                    if (!busy())
                        emit idle();
                },
                Qt::QueuedConnection);
    }
}

void BackgroundWork::start(Work work, NotStarted notStarted) {
    std::thread([work = std::move(work), notStarted = std::move(notStarted), shared = shared_] {
        std::function<void()> deliver;
        try {
            deliver = work();
        } catch (const std::system_error& error) {
            // A thread of its own that could not be had, or memory: the piece is not done, and that is
            // handed back as its result.
            deliver = [notStarted, why = threadProblemText(error)] {
                notStarted ? notStarted(why) : sayNotDone(why);
            };
        } catch (const std::bad_alloc&) {
            deliver = [notStarted] { notStarted ? notStarted(NoMemoryText) : sayNotDone(NoMemoryText); };
        } catch (const std::exception&) {
            deliver = [notStarted] { notStarted ? notStarted(UnexpectedText) : sayNotDone(UnexpectedText); };
        }
        shared->answered();
        // Posted while the object cannot go meanwhile; Qt drops it if the object goes before it runs.
        const std::lock_guard lock(shared->mutex);
        if (BackgroundWork* receiver = shared->receiver)
            QMetaObject::invokeMethod(
                receiver, [receiver, deliver = std::move(deliver)] { receiver->finished(deliver); },
                Qt::QueuedConnection);
    }).detach();
}

void BackgroundWork::finished(const std::function<void()>& deliver) {
    --running_;
    if (deliver)
        deliver();
    startWaiting();
    if (!busy())
        emit idle();
}

} // namespace leerkist::overview
