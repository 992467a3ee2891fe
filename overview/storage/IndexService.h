// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ResultsNames.h"

#include <QString>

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
class IndexService {
  public:
    explicit IndexService(const QString& path);
    // Writes what was handed to it, then ends its thread.
    ~IndexService();
    IndexService(const IndexService&) = delete;
    IndexService& operator=(const IndexService&) = delete;

    // Everything kept of a folder's files; waits for the index's thread. Nothing once shut down.
    std::vector<std::pair<ResultsFileKey, std::string>> keptIn(const std::string& folder);
    // Keeps what one reading of a folder read, as one batch; does not wait.
    void keepBatch(std::string folder, std::vector<std::pair<ResultsFileKey, std::string>> files,
                   std::optional<std::vector<std::string>> present);
    // Writes what was handed to it and ends; later calls find and keep nothing.
    void shutDown();

  private:
    using Task = std::function<void(RunIndex&)>;
    void post(Task task);
    void serve(const QString& path);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool ending_ = false;
    std::thread thread_;
};

// The store one reading thread uses for one folder at a time: what the index keeps of the folder is fetched
// once when the folder's reading begins, what is read is handed to the index when it ends. `answered` is
// told of every file looked up: the folder is answering.
class IndexedStore final : public ResultsFileStore {
  public:
    IndexedStore(std::shared_ptr<IndexService> index, std::function<void()> answered);

    std::optional<std::string> find(const ResultsFileKey& key) override;
    void keep(const ResultsFileKey& key, const std::string& bytes) override;
    void beginFolder(const std::string& folder) override;
    void endFolder(const std::string& folder, const std::vector<std::string>* present) override;

  private:
    // Files read that are handed to the index together.
    static constexpr std::size_t KeptAtOnce = 256;

    std::shared_ptr<IndexService> index_;
    std::function<void()> answered_;
    std::string folder_; // the folder being read
    std::unordered_map<std::string, std::pair<ResultsFileKey, std::string>> kept_; // by path
    std::vector<std::pair<ResultsFileKey, std::string>> read_;
};

} // namespace leerkist::overview
