// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace leerkist::testsupport {

// A class read whole, as the overview reads it: the children listed, and each child's folder read with a
// reader kept for it (so files that did not change are not read again), with `store` when given.
class ClassReading {
public:
    explicit ClassReading(std::string folder, results::ResultsFileStore* store = nullptr,
                          results::FullNameLookup fullNames = results::loginFullName)
        : lister_(std::move(folder), std::move(fullNames)), store_(store) {}

    const std::string& folder() const { return lister_.folder(); }

    // Lists the children again and reads each; nothing, with `problem` set, when the class cannot be read.
    const std::vector<results::ClassChild>& read(std::string* problem = nullptr) {
        children_ = lister_.list(problem);
        std::map<std::string, std::unique_ptr<results::ChildFolderReader>> kept;
        for (results::ClassChild& child : children_) {
            std::unique_ptr<results::ChildFolderReader>& reader = kept[child.folder];
            if (auto known = readers_.find(child.folder); known != readers_.end())
                reader = std::move(known->second);
            else
                reader = std::make_unique<results::ChildFolderReader>(child.folder, store_);
            std::string childProblem;
            child.runs = reader->read(&childProblem);
            child.resultsFolders = reader->resultsFolders();
            child.problem.reset();
            if (!childProblem.empty())
                child.problem = std::move(childProblem);
        }
        readers_ = std::move(kept);
        return children_;
    }
    const std::vector<results::ClassChild>& children() const { return children_; }
    // Lists the children again without reading them.
    const std::vector<results::ClassChild>& list(std::string* problem = nullptr) {
        children_ = lister_.list(problem);
        return children_;
    }

private:
    results::ClassFolderReader lister_;
    results::ResultsFileStore* store_;
    std::vector<results::ClassChild> children_;
    std::map<std::string, std::unique_ptr<results::ChildFolderReader>> readers_; // by the child's folder
};

} // namespace leerkist::testsupport
