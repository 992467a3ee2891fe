// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFileStore.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace leerkist::overview {

class RunIndex;

// The index of what was read (RunIndex), for readers on many threads: it lives on a thread of its own, as
// a Qt SQL connection belongs to one thread. That thread touches only the teacher's own disk, never the
// share, so it can always be ended and waited for.
class RunIndexService {
  public:
    using Task = std::function<void(RunIndex&)>;

    // What the index says when it cannot be used as it should is told to `tell`, on the index's thread.
    explicit RunIndexService(const QString& path, std::function<void(const QString& line)> tell = {});
    // Writes what was handed to it, then ends its thread: waits for it, except where the last owner is a task
    // on that very thread (a thread cannot wait for itself): it then ends by itself once the task returns.
    ~RunIndexService();
    RunIndexService(const RunIndexService&) = delete;
    RunIndexService& operator=(const RunIndexService&) = delete;

    // Everything kept of a folder's files; waits for the index's thread. Nothing once shut down.
    std::vector<std::pair<results::ResultsFileKey, std::string>> keptIn(const std::string& folder);
    // The bytes kept for exactly this version of one file of a folder's readings; waits for the index's
    // thread.
    std::optional<std::string> find(const std::string& folder, const results::ResultsFileKey& key);
    // Keeps what one reading of a folder read, as one batch. Waits only while more than WaitingAtMost bytes
    // handed before are not written yet, so that a reading faster than the index does not pile up its files.
    void keepBatch(std::string folder, std::vector<std::pair<results::ResultsFileKey, std::string>> files,
                   std::optional<std::vector<std::string>> present);
    // Writes what was handed to it and ends; later calls find and keep nothing.
    void shutDown();
    // Runs `task` with the index on the index's thread, after everything handed before; does not wait.
    // Nothing once shut down. A task may hold the service itself, and so be its last owner.
    void post(Task task);

    // What readings have asked of the index so far: whole folders, single files, and the bytes handed out.
    struct Asked {
        std::size_t folders = 0;
        std::size_t files = 0;
        std::size_t bytes = 0;
    };
    Asked asked() const;

    // The most bytes of files handed over and not yet written before keepBatch waits.
    static constexpr std::size_t WaitingAtMost = 1024 * 1024;

  private:
    // What the service shares with its thread, which may outlive the service by the task that ended it.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable written; // a batch was written: bytesWaiting went down
        struct Queued {
            Task task;
            // A part of a folder's reading, which may share the transaction of the part before.
            bool part = false;
        };
        std::deque<Queued> tasks;
        std::size_t bytesWaiting = 0; // of the files handed to keepBatch, not written yet
        bool ending = false;
    };
    void postTask(Task task, bool part);
    static void serve(const std::shared_ptr<Queue>& queue, const QString& path,
                      const std::function<void(const QString& line)>& tell);

    std::shared_ptr<Queue> queue_;
    std::atomic<std::size_t> foldersAsked_{0};
    std::atomic<std::size_t> filesAsked_{0};
    std::atomic<std::size_t> bytesHanded_{0};
    std::thread thread_;
};

// The store one reading thread uses for one folder at a time. A first reading of a folder asks about all of
// its files: what the index keeps of the folder is fetched at once when it begins (one query, not one a
// file). A reading again asks only about the files that changed: each is looked up on its own, and nothing
// else is loaded. What is read is handed to the index when the reading ends. `answered` is told of every
// file looked up: the folder is answering.
class RunIndexStore final : public results::ResultsFileStore {
  public:
    RunIndexStore(std::shared_ptr<RunIndexService> index, std::function<void()> answered);

    std::optional<std::string> find(const results::ResultsFileKey& key) override;
    void keep(const results::ResultsFileKey& key, std::string bytes) override;
    void beginFolder(const std::string& folder, results::FolderReading reading) override;
    void endFolder(const std::string& folder, const std::vector<std::string>* present) override;

  private:
    // Files read that are handed to the index together.
    static constexpr std::size_t KeptAtOnce = 256;

    std::shared_ptr<RunIndexService> index_;
    std::function<void()> answered_;
    std::string folder_; // the folder being read
    results::FolderReading reading_ = results::FolderReading::First;
    std::unordered_map<std::string, std::pair<results::ResultsFileKey, std::string>> kept_; // by path
    std::vector<std::pair<results::ResultsFileKey, std::string>> read_;
};

} // namespace leerkist::overview
