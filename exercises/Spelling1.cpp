#include "exercises/Spelling1.h"

namespace leerkist {

const std::array<std::string, Spelling1WordCount + 1>& Spelling1Words() {
    static const std::array<std::string, Spelling1WordCount + 1> words = {
        "",         "stoel", "woord",   "boek",    "moeder", "speel", "plezier", "teddybeer", "jus",
        "harry potter", "zon",   "zus",     "broer",   "vakantie", "snoepje", "end",   " "};
    return words;
}

std::string Spelling1Verdict(double percentage) {
    if (percentage <= 40)
        return "Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!";
    if (percentage <= 80)
        return "Goed gedaan! Pippi is trots op jou!";
    return "Heel goed gedaan! Jij bent een echte spel-expert!";
}

} // namespace leerkist
