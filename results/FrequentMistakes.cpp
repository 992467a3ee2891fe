// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FrequentMistakes.h"

#include <algorithm>
#include <map>
#include <utility>

namespace leerkist::overview {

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
                        // A sentence is long; its right word names the question well enough.
                        mistake.questionText = exercise == Exercise::Spelling2 || exercise == Exercise::Riddle
                                                   ? std::string(answered.question) + " (" +
                                                         std::string(answered.expected) + ")"
                                                   : std::string(answered.question);
                        if (exercise == Exercise::Spelling2)
                            mistake.questionText = std::string(answered.expected);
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

} // namespace leerkist::overview
