// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/storage/IndexService.h"

#include "overview/storage/RunIndex.h"

#include <future>

namespace leerkist::overview {

IndexService::IndexService(const QString& path) : thread_([this, path] { serve(path); }) {}

IndexService::~IndexService() {
    shutDown();
}

void IndexService::shutDown() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void IndexService::post(Task task) {
    {
        const std::lock_guard lock(mutex_);
        if (ending_)
            return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void IndexService::serve(const QString& path) {
    RunIndex index(path);
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task(index);
    }
}

std::vector<std::pair<ResultsFileKey, std::string>> IndexService::keptIn(const std::string& folder) {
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

std::optional<std::string> IndexService::find(const ResultsFileKey& key) {
    auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
    std::future answer = promise->get_future();
    post([promise, key](RunIndex& index) { promise->set_value(index.find(key)); });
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

IndexService::Asked IndexService::asked() const {
    return {foldersAsked_.load(), filesAsked_.load(), bytesHanded_.load()};
}

void IndexService::keepBatch(std::string folder, std::vector<std::pair<ResultsFileKey, std::string>> files,
                             std::optional<std::vector<std::string>> present) {
    post([folder = std::move(folder), files = std::move(files),
          present = std::move(present)](RunIndex& index) {
        index.beginFolder(folder, results::FolderReading::First); // the index looks up nothing here
        for (const auto& [key, bytes] : files)
            index.keep(key, bytes);
        index.endFolder(folder, present ? &*present : nullptr);
    });
}

IndexedStore::IndexedStore(std::shared_ptr<IndexService> index, std::function<void()> answered)
    : index_(std::move(index)), answered_(std::move(answered)) {}

std::optional<std::string> IndexedStore::find(const ResultsFileKey& key) {
    if (answered_)
        answered_();
    if (reading_ == results::FolderReading::Again)
        return index_ ? index_->find(key) : std::nullopt;
    const auto found = kept_.find(key.path);
    if (found == kept_.end() || !(found->second.first == key))
        return std::nullopt;
    // Each file is asked about once a reading: its bytes are handed over, not copied.
    std::optional<std::string> bytes = std::move(found->second.second);
    kept_.erase(found);
    return bytes;
}

void IndexedStore::keep(const ResultsFileKey& key, const std::string& bytes) {
    read_.emplace_back(key, bytes);
    // A large folder goes to the index in parts, so its bytes are not all held here at once.
    if (read_.size() >= KeptAtOnce && index_) {
        index_->keepBatch(folder_, std::move(read_), std::nullopt);
        read_.clear();
    }
}

void IndexedStore::beginFolder(const std::string& folder, results::FolderReading reading) {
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

void IndexedStore::endFolder(const std::string& folder, const std::vector<std::string>* present) {
    kept_.clear();
    if (index_)
        index_->keepBatch(folder, std::move(read_),
                          present ? std::optional<std::vector<std::string>>(*present) : std::nullopt);
    read_.clear();
}

} // namespace leerkist::overview
