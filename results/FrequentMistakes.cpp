// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FrequentMistakes.h"

#include <algorithm>
#include <map>
#include <utility>

namespace leerkist::overview {

std::string questionText(Exercise exercise, const AnsweredQuestion& answered) {
    if (exercise == Exercise::Spelling2)
        return std::string(answered.expected);
    if (exercise == Exercise::Riddle)
        return std::string(answered.question) + " (" + std::string(answered.expected) + ")";
    return std::string(answered.question);
}

namespace {

} // namespace

std::string FrequentMistake::text() const {
    return std::string(exerciseTitle(exercise)) + ": " + questionText + " \u2014 " + std::to_string(wrong) +
           " van " + std::to_string(asked) + " keer fout";
}

std::vector<FrequentMistake> frequentMistakes(const std::vector<RunEntry>& runs, std::size_t limit) {
    std::map<std::pair<Exercise, std::size_t>, FrequentMistake> byQuestion;
    for (const RunEntry& entry : runs) {
        if (entry.badReason)
            continue;
        for (const Exercise exercise : AllExercises) {
            for (const ExerciseAttempt& attempt : entry.run.of(exercise)) {
                for (std::size_t i = 0; i < attempt.questions.size(); ++i) {
                    const AnsweredQuestion& answered = attempt.questions[i];
                    FrequentMistake& mistake = byQuestion[{exercise, i}];
                    if (mistake.asked == 0) {
                        mistake.exercise = exercise;
                        mistake.question = i;
                        mistake.questionText = questionText(exercise, answered);
                    }
                    ++mistake.asked;
                    if (!answered.right)
                        ++mistake.wrong;
                }
            }
        }
    }
    std::vector<FrequentMistake> mistakes;
    for (auto& [key, mistake] : byQuestion)
        if (mistake.wrong > 0)
            mistakes.push_back(std::move(mistake));
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const FrequentMistake& a, const FrequentMistake& b) {
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        // a.wrong / a.asked > b.wrong / b.asked, without division.
        return static_cast<long long>(a.wrong) * b.asked > static_cast<long long>(b.wrong) * a.asked;
    });
    if (mistakes.size() > limit)
        mistakes.resize(limit);
    return mistakes;
}

std::string ClassMistake::text() const {
    return std::string(exerciseTitle(exercise)) + ": " + questionText + " \u2014 " +
           std::to_string(children) + " van " + std::to_string(classSize) +
           (classSize == 1 ? " kind, " : " kinderen, ") + std::to_string(wrong) + " keer";
}

std::vector<ClassMistake> classMistakes(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                        std::size_t limit) {
    // Keyed by exercise and question, which is the order of the chain.
    std::map<std::pair<Exercise, std::size_t>, ClassMistake> byQuestion;
    for (const std::vector<const RunEntry*>& runs : runsPerChild) {
        std::map<std::pair<Exercise, std::size_t>, int> wrongOfChild;
        for (const RunEntry* entry : runs) {
            if (entry == nullptr || entry->badReason)
                continue;
            for (const Exercise exercise : AllExercises) {
                for (const ExerciseAttempt& attempt : entry->run.of(exercise)) {
                    for (std::size_t i = 0; i < attempt.questions.size(); ++i) {
                        const AnsweredQuestion& answered = attempt.questions[i];
                        if (answered.right)
                            continue;
                        ClassMistake& mistake = byQuestion[{exercise, i}];
                        if (mistake.wrong == 0) {
                            mistake.exercise = exercise;
                            mistake.question = i;
                            mistake.questionText = questionText(exercise, answered);
                        }
                        ++mistake.wrong;
                        ++wrongOfChild[{exercise, i}];
                    }
                }
            }
        }
        for (const auto& [key, times] : wrongOfChild)
            ++byQuestion[key].children;
    }
    std::vector<ClassMistake> mistakes;
    for (auto& [key, mistake] : byQuestion) {
        mistake.classSize = static_cast<int>(runsPerChild.size());
        mistakes.push_back(std::move(mistake));
    }
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const ClassMistake& a, const ClassMistake& b) {
        if (a.children != b.children)
            return a.children > b.children;
        return a.wrong > b.wrong;
    });
    if (mistakes.size() > limit)
        mistakes.resize(limit);
    return mistakes;
}

} // namespace leerkist::overview
