// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FrequentMistakes.h"

#include <algorithm>
#include <map>
#include <utility>

namespace leerkist::results {

// Counts wrong answers from the children's runs in two ways: per question over the whole class,
// and per child for one question. Both counts pass over null entries and entries with a badReason,
// and both know a question by its exercise and its place in an attempt, so a mistake from the
// first list can be looked up in the second. The sorts are stable, so equals stay in the order in
// which they were gathered.
std::string questionText(Exercise exercise, const AnsweredQuestion& answered) {
    if (exercise == Exercise::Spelling2)
        return std::string(answered.expected);
    if (exercise == Exercise::Riddle)
        return std::string(answered.question) + " (" + std::string(answered.expected) + ")";
    return std::string(answered.question);
}

std::vector<ClassMistake> classMistakes(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                        std::size_t limit) {
    // Keyed by exercise and question, which is the order of the chain.
    std::map<std::pair<Exercise, std::size_t>, ClassMistake> byQuestion;
    for (const std::vector<const RunEntry*>& runs : runsPerChild) {
        // Starts empty for each child: a child who gets the same question wrong three times adds 3
        // to `wrong` but only 1 to `children`.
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
                        // A new entry in the map has `wrong` at 0, so the exercise, place and text
                        // are filled in once, from the first wrong answer met.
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
        // Children without runs or mistakes count here too, as the whole list is the class.
        mistake.classSize = static_cast<int>(runsPerChild.size());
        mistakes.push_back(std::move(mistake));
    }
    // The map hands over its entries by exercise and question, and equals keep that order.
    // (children, wrong) of (2, 5), (3, 3), (2, 7) become (3, 3), (2, 7), (2, 5).
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const ClassMistake& a, const ClassMistake& b) {
        if (a.children != b.children)
            return a.children > b.children;
        return a.wrong > b.wrong;
    });
    if (mistakes.size() > limit)
        mistakes.resize(limit);
    return mistakes;
}

std::vector<QuestionChild> questionChildren(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                            Exercise exercise, std::size_t question) {
    std::vector<QuestionChild> children;
    for (std::size_t child = 0; child < runsPerChild.size(); ++child) {
        QuestionChild found{child, 0, {}};
        for (const RunEntry* entry : runsPerChild[child]) {
            if (entry == nullptr || entry->badReason)
                continue;
            for (const ExerciseAttempt& attempt : entry->run.of(exercise)) {
                if (question >= attempt.questions.size() || attempt.questions[question].right)
                    continue;
                const std::string_view typed = attempt.questions[question].answer;
                ++found.wrong;
                const auto same = std::find_if(found.answers.begin(), found.answers.end(),
                                               [typed](const TypedAnswer& known) { return known.answer == typed; });
                if (same != found.answers.end())
                    ++same->times;
                else
                    found.answers.push_back({std::string(typed), 1});
            }
        }
        if (found.wrong == 0)
            continue;
        std::stable_sort(found.answers.begin(), found.answers.end(),
                         [](const TypedAnswer& a, const TypedAnswer& b) { return a.times > b.times; });
        children.push_back(std::move(found));
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QuestionChild& a, const QuestionChild& b) { return a.wrong > b.wrong; });
    return children;
}

} // namespace leerkist::results
