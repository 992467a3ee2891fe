// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/storage/RunIndexService.h"

#include "overview/storage/RunIndex.h"

#include <future>
#include <new>

namespace leerkist::overview {

using results::ResultsFileKey;

RunIndexService::RunIndexService(const QString& path, std::function<void(const QString& line)> tell)
    : queue_(std::make_shared<Queue>()),
      thread_([queue = queue_, path, tell = std::move(tell)] { serve(queue, path, tell); }) {}

RunIndexService::~RunIndexService() {
    shutDown();
    // Ended by a task on its own thread: that thread ends by itself once the task returns, and touches
    // nothing of this object after it.
    if (thread_.joinable())
        thread_.detach();
}

void RunIndexService::shutDown() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->ending = true;
    }
    queue_->wake.notify_all();
    queue_->written.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void RunIndexService::post(Task task) {
    postTask(std::move(task), false);
}

void RunIndexService::postTask(Task task, bool part) {
    {
        const std::lock_guard lock(queue_->mutex);
        if (queue_->ending)
            return;
        queue_->tasks.push_back({std::move(task), part});
    }
    queue_->wake.notify_one();
}

void RunIndexService::serve(const std::shared_ptr<Queue>& queue, const QString& path,
                            const std::function<void(const QString& line)>& tell) {
    RunIndex index(path, &QDate::currentDate, tell);
    for (;;) {
        Queue::Queued next;
        {
            std::unique_lock lock(queue->mutex);
            // A transaction held for the next part of a folder ends when nothing more waits; the log of
            // changes is copied into the file then, too.
            if (queue->tasks.empty()) {
                lock.unlock();
                index.commitHeld();
                index.checkpointIfDue();
                lock.lock();
            }
            queue->wake.wait(lock, [&queue] { return queue->ending || !queue->tasks.empty(); });
            if (queue->tasks.empty())
                return;
            next = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        // Only parts of readings share a transaction: any other task finds the index as written.
        if (!next.part)
            index.commitHeld();
        // A task that runs out of memory is dropped: who waits for its answer finds nothing.
        try {
            next.task(index);
        } catch (const std::bad_alloc&) {
        }
    }
}

std::vector<std::pair<ResultsFileKey, std::string>> RunIndexService::keptIn(const std::string& folder) {
    auto promise = std::make_shared<std::promise<std::vector<std::pair<ResultsFileKey, std::string>>>>();
    std::future answer = promise->get_future();
    post([promise, folder](RunIndex& index) { promise->set_value(index.keptIn(folder)); });
    ++foldersAsked_;
    // A task dropped at shut-down breaks its promise: nothing is kept, then.
    try {
        std::vector<std::pair<ResultsFileKey, std::string>> kept = answer.get();
        for (const auto& [key, bytes] : kept)
            bytesHanded_ += bytes.size();
        return kept;
    } catch (const std::future_error&) {
        return {};
    }
}

std::optional<std::string> RunIndexService::find(const std::string& folder, const ResultsFileKey& key) {
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future answer = promise->get_future();
    post([promise, folder, key](RunIndex& index) { promise->set_value(index.findIn(folder, key)); });
    ++filesAsked_;
    try {
        std::optional<std::string> bytes = answer.get();
        if (bytes)
            bytesHanded_ += bytes->size();
        return bytes;
    } catch (const std::future_error&) {
        return std::nullopt;
    }
}

RunIndexService::Asked RunIndexService::asked() const {
    return {foldersAsked_.load(), filesAsked_.load(), bytesHanded_.load()};
}

void RunIndexService::keepBatch(std::string folder, std::vector<std::pair<ResultsFileKey, std::string>> files,
                                std::optional<std::vector<std::string>> present) {
    std::size_t batchBytes = 0;
    for (const auto& file : files)
        batchBytes += file.second.size();
    {
        // A batch is taken whenever nothing waits, however large, so a reading never waits for itself.
        std::unique_lock lock(queue_->mutex);
        queue_->written.wait(lock,
                             [this] { return queue_->ending || queue_->bytesWaiting <= WaitingAtMost; });
        if (queue_->ending)
            return;
        queue_->bytesWaiting += batchBytes;
    }
    // The bytes written, or dropped with the task (shut down, out of memory), no longer wait.
    struct Written {
        Written(std::weak_ptr<Queue> waitingIn, std::size_t count)
            : queue(std::move(waitingIn)), bytes(count) {}
        Written(const Written&) = delete;
        Written& operator=(const Written&) = delete;
        std::weak_ptr<Queue> queue;
        std::size_t bytes;
        ~Written() {
            if (const std::shared_ptr<Queue> shared = queue.lock()) {
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->bytesWaiting -= bytes;
                }
                shared->written.notify_all();
            }
        }
    };
    postTask(
        [written = std::make_shared<Written>(queue_, batchBytes), folder = std::move(folder),
         files = std::move(files), present = std::move(present)](RunIndex& index) mutable {
            index.beginFolder(folder, results::FolderReading::First); // the index looks up nothing here
            for (auto& [key, bytes] : files)
                index.keep(key, std::move(bytes));
            if (present)
                index.endFolder(folder, &*present);
            else
                index.endPart(folder);
        },
        true);
}

RunIndexStore::RunIndexStore(std::shared_ptr<RunIndexService> index, std::function<void()> answered)
    : index_(std::move(index)), answered_(std::move(answered)) {}

std::optional<std::string> RunIndexStore::find(const ResultsFileKey& key) {
    if (answered_)
        answered_();
    if (reading_ == results::FolderReading::Again)
        return index_ ? index_->find(folder_, key) : std::nullopt;
    const auto found = kept_.find(key.path);
    if (found == kept_.end() || !(found->second.first == key))
        return std::nullopt;
    // Each file is asked about once a reading: its bytes are handed over, not copied.
    std::optional<std::string> bytes = std::move(found->second.second);
    kept_.erase(found);
    return bytes;
}

void RunIndexStore::keep(const ResultsFileKey& key, std::string bytes) {
    read_.emplace_back(key, std::move(bytes));
    // A large folder goes to the index in parts, so its bytes are not all held here at once.
    if (read_.size() >= KeptAtOnce && index_) {
        index_->keepBatch(folder_, std::move(read_), std::nullopt);
        read_.clear();
    }
}

void RunIndexStore::beginFolder(const std::string& folder, results::FolderReading reading) {
    folder_ = folder;
    reading_ = reading;
    kept_.clear();
    read_.clear();
    if (!index_ || reading == results::FolderReading::Again)
        return;
    for (auto& [key, bytes] : index_->keptIn(folder)) {
        std::string path = key.path;
        kept_.emplace(std::move(path), std::make_pair(std::move(key), std::move(bytes)));
    }
}

void RunIndexStore::endFolder(const std::string& folder, const std::vector<std::string>* present) {
    kept_.clear();
    if (index_)
        index_->keepBatch(folder, std::move(read_),
                          present ? std::optional<std::vector<std::string>>(*present) : std::nullopt);
    read_.clear();
}

} // namespace leerkist::overview
