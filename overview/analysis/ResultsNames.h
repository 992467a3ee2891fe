// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "results/FrequentMistakes.h"
#include "results/ReadProblem.h"
#include "results/ResultsFileParser.h"
#include "results/ResultsFileStore.h"
#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"

namespace leerkist::overview {

// The overview shows what the results library reads; it speaks of the library's things by their own names.
using results::AllExercises;
using results::AnsweredQuestion;
using results::ChildFolderReader;
using results::ClassChild;
using results::classesIn;
using results::ClassFolderReader;
using results::ClassMistake;
using results::classMistakes;
using results::Exercise;
using results::ExerciseAttempt;
using results::ExerciseCount;
using results::exerciseTitle;
using results::folderKind;
using results::FolderKind;
using results::FullNameLookup;
using results::historyFileTime;
using results::holdsResults;
using results::isValidUtf8;
using results::loginFullName;
using results::LargestResultsFile;
using results::meansOwnLimit;
using results::newerFirst;
using results::QuestionChild;
using results::questionChildren;
using results::questionText;
using results::readProblemText;
using results::RecordedEdition;
using results::ResultsFileKey;
using results::ResultsFileStore;
using results::RunEntry;
using results::RunRecord;
using results::RunTime;
using results::TypedAnswer;
using results::writeProblemText;

} // namespace leerkist::overview
