// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a class folder offers a child to choose, its badges, and the names that typed letters find.
#include "choosing/ClassChoice.h"
#include "choosing/NameBadge.h"

#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace leerkist::choosing {
namespace {

namespace fs = std::filesystem;

// A made-up user database: the tests never ask the machine's.
std::optional<std::string> madeUpFullName(const std::string& login) {
    static const std::map<std::string, std::string> names = {{"avries", "Anna de Vries"}, {"sbos", "Sanne Bos"}};
    const auto found = names.find(login);
    return found != names.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

struct ListingCase {
    const char* name;
    std::function<void(const fs::path& root)> make; // the class folder is root/klas
    QStringList offered;                            // the names, in order; none when refused
    const char* problem;                            // part of the line for the administrator, or nullptr
};

void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

void folders(const fs::path& root, std::initializer_list<const char*> names) {
    for (const char* name : names)
        fs::create_directories(root / "klas" / fs::u8path(name));
}

const ListingCase ListingCases[] = {
    {"FoldersInTheTeachersOrder",
     [](const fs::path& r) { folders(r, {"kind-10", "bram", "eva", "Émile", "Anna", "kind-2"}); },
     {"Anna", "bram", "Émile", "eva", "kind-2", "kind-10"}, nullptr},
    {"FullNamesOfLoginsShownAndOrderedByThem",
     [](const fs::path& r) { folders(r, {"sbos", "bram", "avries"}); },
     {"Anna de Vries", "bram", "Sanne Bos"}, nullptr},
    {"HiddenFoldersAndFilesLeftOut",
     [](const fs::path& r) {
         folders(r, {"Fien", ".oud"});
         std::ofstream(r / "klas" / "lijst.txt") << "x";
     },
     {"Fien"}, nullptr},
    {"LinksOutOfTheClassNotOffered",
     [](const fs::path& r) {
         folders(r, {"Fien"});
         fs::create_directories(r / "groep4" / "Zoef");
         fs::create_directory_symlink("../groep4/Zoef", r / "klas" / "Zoef");
         fs::create_directory_symlink("../groep4", r / "klas" / "Groep4");
         fs::create_directory_symlink(".", r / "klas" / "Klas");
         fs::create_directory_symlink("/", r / "klas" / "Wortel");
     },
     {"Fien"}, nullptr},
    {"LinkIntoAnotherChildsFolderNotOffered",
     [](const fs::path& r) {
         folders(r, {"Fien", "Fien/binnen"});
         fs::create_directory_symlink("Fien/binnen", r / "klas" / "Zoef");
     },
     {"Fien"}, nullptr},
    {"DanglingLinkNotOffered",
     [](const fs::path& r) {
         folders(r, {"Fien"});
         fs::create_directory_symlink("nergens", r / "klas" / "Zoef");
     },
     {"Fien"}, nullptr},
    {"LinkWithinTheClassOffered",
     [](const fs::path& r) {
         folders(r, {"Fien", ".lies-2026"});
         fs::create_directory_symlink(".lies-2026", r / "klas" / "Lies");
     },
     {"Fien", "Lies"}, nullptr},
    {"FirstMorningWithNoChildFolder", [](const fs::path& r) { folders(r, {".oud"}); }, {}, "heeft nog geen map van een kind"},
    {"OnlyLinksOut",
     [](const fs::path& r) {
         fs::create_directories(r / "klas");
         fs::create_directories(r / "groep4" / "Zoef");
         fs::create_directory_symlink("../groep4/Zoef", r / "klas" / "Zoef");
     },
     {}, "heeft nog geen map van een kind"},
    {"MissingClassFolder", [](const fs::path&) {}, {}, "kan niet gelezen worden: Bestaat niet"},
    {"FileInTheClassFoldersPlace", [](const fs::path& r) { std::ofstream(r / "klas") << "x"; }, {},
     "kan niet gelezen worden: Is geen map"},
};

class ClassListing : public ::testing::TestWithParam<ListingCase> {
protected:
    // The order of names is the user's locale's; the tests' is Dutch, whatever the machine's is.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(ClassListing, OffersTheChildrenOfTheClass) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path root = fs::path(scratch.path().toStdString());
    GetParam().make(root);
    const ClassChoice choice = childrenToChoose((root / "klas").string(), madeUpFullName);
    QStringList names;
    for (const ChoosableChild& child : choice.children) {
        names.append(child.name);
        // Each folder is the resolved one, right in the resolved class folder.
        EXPECT_EQ(fs::path(child.folder).parent_path(), fs::canonical(root / "klas")) << child.folder;
        EXPECT_TRUE(fs::is_directory(child.folder)) << child.folder;
    }
    EXPECT_EQ(names, GetParam().offered);
    if (GetParam().problem != nullptr) {
        ASSERT_TRUE(choice.problem.has_value());
        EXPECT_NE(choice.problem->find(GetParam().problem), std::string::npos) << *choice.problem;
        EXPECT_NE(choice.problem->find((root / "klas").string()), std::string::npos) << *choice.problem;
        EXPECT_TRUE(choice.children.empty());
    } else {
        EXPECT_FALSE(choice.problem.has_value()) << *choice.problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassListing, ::testing::ValuesIn(ListingCases),
                         [](const ::testing::TestParamInfo<ListingCase>& row) { return std::string(row.param.name); });

TEST(ClassListingFolder, TheChosenFolderIsTheChildsOwnResolved) {
    QTemporaryDir scratch;
    const fs::path root = fs::path(scratch.path().toStdString());
    fs::create_directories(root / "echt" / "klas" / "Fien");
    fs::create_directory_symlink("echt/klas", root / "klas");
    const ClassChoice choice = childrenToChoose((root / "klas/").string(), madeUpFullName);
    ASSERT_EQ(choice.children.size(), 1u);
    EXPECT_EQ(choice.children[0].folder, fs::canonical(root / "echt" / "klas" / "Fien").string());
}

// The badge a child knows its name by, pinned: a child's colour must not change with a new version.
struct BadgeCase {
    const char* name;
    const char* initial;
    QRgb colour;
};

TEST(NameBadges, AreTheSameForANameEveryTime) {
    const BadgeCase cases[] = {
        {"Anna", "A", 0xbf360c}, {"anna", "A", 0x5d4037}, {"Émile", "É", 0x283593},
        {"'t Hart", "T", 0xef6c00}, {"123", "1", 0xbf360c}, {"", "?", 0x1565c0},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NameBadge badge = badgeOf(QString::fromUtf8(c.name));
        EXPECT_EQ(badge.initial, QString::fromUtf8(c.initial));
        EXPECT_EQ(badge, badgeOf(QString::fromUtf8(c.name)));
        EXPECT_EQ(badge.colour.rgb() & 0xffffffu, c.colour) << std::hex << badge.colour.rgb();
    }
}

struct TypedCase {
    const char* typed;
    std::size_t from;
    std::optional<std::size_t> found;
};

TEST(TypedLetters, FindTheFirstNameThatBeginsWithThem) {
    const std::vector<QString> names = {QStringLiteral("Anna de Vries"), QStringLiteral("Bram"), QStringLiteral("Émile"),
                                        QStringLiteral("eva"), QStringLiteral("Evi")};
    const TypedCase cases[] = {
        {"a", 0, 0},         {"anna d", 0, 0}, {"B", 0, 1},      {"br", 0, 1},  {"e", 0, 2},
        {"em", 0, 2},        {"ém", 0, 2},     {"ev", 0, 3},     {"evi", 0, 4}, {"e", 3, 3},
        {"e", 5 % 5, 2},     {"a", 1, 0},      {"x", 0, {}},     {" ", 0, {}},  {"", 0, {}},
        {"bramm", 0, {}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' from " + std::to_string(c.from));
        EXPECT_EQ(nameTyped(names, QString::fromUtf8(c.typed), c.from), c.found);
    }
    EXPECT_EQ(nameTyped({}, QStringLiteral("a")), std::nullopt);
}

} // namespace
} // namespace leerkist::choosing
