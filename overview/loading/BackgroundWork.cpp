// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/loading/BackgroundWork.h"

#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace leerkist::overview {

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
        try {
            start(std::move(piece.work));
        } catch (const std::system_error& error) {
            // No thread to be had (the system's limit): the work is dropped, and so said.
            --running_;
            if (piece.notStarted)
                piece.notStarted(error.code().message());
            else
                std::fprintf(stderr, "leerkist-resultaten: %s\n", error.what());
        }
    }
}

void BackgroundWork::start(Work work) {
    std::thread([work = std::move(work), shared = shared_] {
        std::function<void()> deliver;
        try {
            deliver = work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "leerkist-resultaten: %s\n", error.what());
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
