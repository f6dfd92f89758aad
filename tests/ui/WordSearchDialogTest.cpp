/*
 * Drives the word-search dialog through its widgets with QTest and checks its layout, search
 * results, messages and remembered choice, then checks that SpanishOrder sorts like the Spanish
 * QCollator. The fixture builds SearchLists from five small Windows-1252 word vectors plus a
 * predicate that tells whether a word is a verb. Each test opens a dialog on those lists with a
 * RecordingPrompts that collects every message shown. The test then types a text and presses
 * Return, changes the choice or clicks Buscar, and compares Results() and the recorded messages
 * with what it expects.
 */
#include "dialogs/WordSearchDialog.h"

#include "RecordingPrompts.h"
#include "document/Cp1252.h"
#include "io/Ports.h"
#include "language/SpanishOrder.h"
#include "language/WordLists.h"

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace quirel;

namespace {

using Words = std::vector<std::string>;

WordListSource SourceOf(const Words& words)
{
    // Entries are numbered from 1: index 1 reads words[0], and index words.size() reads the last
    // word. The lambda keeps a reference to the vector, so the vector must outlive every dialog
    // that searches through the source.
    return { words.size(), [&words](std::size_t i) { return std::string_view(words[i - 1]); } };
}

// Small lists in Windows-1252 as the word-list files give them (lower case).
class WordSearchDialogTest : public ::testing::Test {
protected:
    WordSearchDialogTest()
    {
        // The five sources go in the order diccionario, verbos, npropios, apellidos, dictionary.
        // The last element is the verb test, which is true only for a word stored in verbos. All
        // members are already constructed when this body runs.
        lists = { SourceOf(diccionario), SourceOf(verbos), SourceOf(npropios), SourceOf(apellidos),
            SourceOf(dictionary),
            [this](std::string_view word) { return std::find(verbos.begin(), verbos.end(), word) != verbos.end(); } };
    }

    std::unique_ptr<WordSearchDialog> Open(SearchChoice choice = SearchChoice::None)
    {
        // Opens with the given choice and an empty search text. Every message goes to the
        // fixture's prompts, so the message counts add up across all the dialogs a test opens.
        auto dialog = std::make_unique<WordSearchDialog>(lists, DictionarySearchValues { choice, {} }, &prompts);
        dialog->show();
        return dialog;
    }
    // Return in the search box starts the search. Setting the text alone does not, as the
    // selection test shows: choosing a result fills the box and adds no message.
    static void Type(WordSearchDialog& dialog, const QString& text)
    {
        dialog.SearchBox()->setText(text);
        QTest::keyClick(dialog.SearchBox(), Qt::Key_Return);
    }

    // \xF3 is ó in Windows-1252, so the last word is canción as the lists store it.
    Words diccionario { "casa", "castillo", "cantar", "perro", "canci\xF3n" };
    // casar is stored twice so the tests can check that it is shown once.
    Words verbos { "cantar", "casar", "casar" };
    Words npropios { "casandra" };
    Words apellidos { "castro", "asunci\xF3n" };
    Words dictionary { "cast", "casa" };
    SearchLists lists;
    RecordingPrompts prompts;
};

} // namespace

TEST_F(WordSearchDialogTest, ControlsStandAtTheirDialogUnitPlaces)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Buscador de cadenas");
    EXPECT_EQ(dialog->pos(), QPoint(105, 114));
    EXPECT_EQ(dialog->size(), QSize(216, 479));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(dialog->parentWidget(), nullptr);

    const std::pair<QWidget*, QRect> places[] = {
        { dialog->ChoiceBox(), { 8, 2, 203, 21 } },
        { dialog->SearchBox(), { 8, 33, 203, 21 } },
        { dialog->ResultList(), { 8, 57, 203, 382 } },
        { dialog->SearchButton(), { 8, 447, 203, 24 } },
    };
    // The object name labels the widget that failed in the test output.
    for (const auto& [widget, place] : places) {
        EXPECT_EQ(widget->geometry(), place) << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().family(), "MS Sans Serif");
        EXPECT_EQ(widget->font().pointSize(), 8);
    }
    EXPECT_EQ(dialog->SearchButton()->text(), "Buscar");
    QStringList choices;
    for (int i = 0; i < dialog->ChoiceBox()->count(); ++i)
        choices << dialog->ChoiceBox()->itemText(i);
    EXPECT_EQ(choices,
        QStringList({ "01 - Todas las palabras", "02 - Verbos solo", "03 - Diccionario solo",
            "04 - Nombres Propios solo", "05 - Apellidos solo", "06 - Dictionary only" }));
}

TEST_F(WordSearchDialogTest, TheChoiceSearchesAtOnceAndIsRemembered)
{
    auto dialog = Open();
    // Index -1: no list is selected when the dialog opens with SearchChoice::None.
    EXPECT_EQ(dialog->ChoiceBox()->currentIndex(), -1);
    Type(*dialog, QStringLiteral("cas"));
    ASSERT_EQ(prompts.messages.size(), 1u); // no list chosen yet: nothing found
    // A prefix search is reported with a trailing hyphen, so "cas" is shown as "cas-".
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages[0]), "Termine de buscar ...\r\nEncontrados 0 palabras con cas-");
    EXPECT_EQ(prompts.urgencies[0], Prompts::Urgency::Topmost);

    // Changing the choice alone searches the text already in the box, so a second message arrives
    // without pressing Return.
    dialog->ChoiceBox()->setCurrentIndex(2); // "03 - Diccionario solo"
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages[1]), "Termine de buscar ...\r\nEncontrados 2 palabras con cas-");
    EXPECT_EQ(dialog->Results(), QStringList({ "casa", "castillo" }));
    EXPECT_EQ(dialog->Values().choice, SearchChoice::Diccionario);
    EXPECT_EQ(dialog->Values().searchText, "cas");

    // Reopening with the remembered choice selects its entry but leaves the search box empty.
    auto again = Open(dialog->Values().choice);
    EXPECT_EQ(again->ChoiceBox()->currentIndex(), 2);
    EXPECT_EQ(again->SearchBox()->text(), "");
    EXPECT_EQ(prompts.messages.size(), 2u); // opening searches nothing
}

TEST_F(WordSearchDialogTest, ResultsOfAllListsAreShownInAlphabeticalOrder)
{
    auto dialog = Open(SearchChoice::All);
    Type(*dialog, QStringLiteral("cas"));
    // Case counts only between equal words; the proper names come capitalised; casar once.
    EXPECT_EQ(dialog->Results(), QStringList({ "casa", "Casa", "Casandra", "casar", "Cast", "castillo", "Castro" }));
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages.back()), "Termine de buscar ...\r\nEncontrados 7 palabras con cas-");

    // A leading hyphen asks for words that end in the rest, here "ción". The message shows the
    // text as typed.
    Type(*dialog, QStringLiteral("-ción"));
    EXPECT_EQ(dialog->Results(), QStringList({ "Asunción", "canción" }));
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages.back()), "Termine de buscar ...\r\nEncontrados 2 palabras con -ción");
}

// Lists too large to search in place: the search runs beside the window, which gets the results
// when it ends; a search asked for meanwhile runs after it, and only its results and message are
// shown.
TEST_F(WordSearchDialogTest, LargeListsAreSearchedBesideTheWindowAndOnlyTheLastSearchIsShown)
{
    Words large = diccionario;
    // Appends made-up words until the list holds one entry more than kEntriesSearchedInPlace. Each
    // one is "palabra", a letter and a number, so none starts with cas or ends in ción, and the
    // expected results stay those of the small lists.
    for (std::size_t i = 0; large.size() <= WordSearchDialog::kEntriesSearchedInPlace; ++i)
        large.push_back("palabra" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i));
    lists.diccionario = SourceOf(large);
    auto dialog = Open(SearchChoice::All);
    Type(*dialog, QStringLiteral("cas"));
    // Just after Return the search is still running and nothing is shown yet.
    EXPECT_TRUE(dialog->Searching());
    EXPECT_TRUE(dialog->Results().isEmpty());
    // Asked for while the cas search runs. The cas search's results and message must never appear.
    Type(*dialog, QStringLiteral("-ción"));
    // qWaitFor keeps processing Qt events while it polls, and gives up after 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->Searching(); }, 30000));
    EXPECT_EQ(dialog->Results(), QStringList({ "Asunción", "canción" }));
    // One message only: the cas search ended without a message of its own.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages.back()), "Termine de buscar ...\r\nEncontrados 2 palabras con -ción");
}

TEST_F(WordSearchDialogTest, TextsOutsideTheLettersAreIgnoredWithoutAMessage)
{
    auto dialog = Open(SearchChoice::Verbos);
    Type(*dialog, QStringLiteral("ca"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    const QStringList shown = dialog->Results();
    EXPECT_EQ(shown, QStringList({ "cantar", "casar" }));
    // Each text has something outside the letters (a digit, an inner hyphen, a blank, an arrow) or
    // is empty. Both Return and the button are tried for each one.
    for (const QString& text :
        { QStringLiteral("ca1"), QStringLiteral("ca-sa"), QStringLiteral("- "), QStringLiteral("ca→"), QString() }) {
        Type(*dialog, text);
        QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    }
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(dialog->Results(), shown);
}

TEST_F(WordSearchDialogTest, AChosenResultGoesIntoTheSearchBoxAndEnterSearchesForIt)
{
    auto dialog = Open(SearchChoice::Diccionario);
    Type(*dialog, QStringLiteral("ca"));
    // "cantar" is a verb: the diccionario search leaves it to the verbos list.
    ASSERT_EQ(dialog->Results(), QStringList({ "canción", "casa", "castillo" }));
    // Row 1 of the sorted results (canción, casa, castillo) is casa.
    const QModelIndex casa = dialog->ResultList()->model()->index(1, 0);
    // Moving the current row copies its word into the search box.
    dialog->ResultList()->setCurrentIndex(casa);
    EXPECT_EQ(dialog->SearchBox()->text(), "casa");
    EXPECT_EQ(prompts.messages.size(), 1u); // choosing does not search

    // The box is cleared first, so the double-click is shown to fill it on its own.
    dialog->SearchBox()->clear();
    emit dialog->ResultList()->doubleClicked(casa);
    EXPECT_EQ(dialog->SearchBox()->text(), "casa");

    // The button searches the box text as a prefix. castillo does not start with casa, so casa
    // alone remains.
    QTest::mouseClick(dialog->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->Results(), QStringList({ "casa" }));
    EXPECT_EQ(Cp1252ToUtf8(prompts.messages.back()), "Termine de buscar ...\r\nEncontrados 1 palabras con casa-");
}

namespace {

// The order of the locale's own collator for Spanish, case counting last.
std::vector<std::string> CollatorOrder(const std::vector<std::string>& words)
{
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::vector<std::string> sorted = words;
    // QCollator compares Unicode text, so each Windows-1252 word is converted to UTF-8 and then to
    // QString for every comparison. stable_sort keeps the input order of words the collator calls
    // equal.
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(Cp1252ToUtf8(a)), QString::fromStdString(Cp1252ToUtf8(b))) < 0;
    });
    return sorted;
}

std::vector<std::string> OurOrder(const std::vector<std::string>& words)
{
    std::vector<std::string> sorted;
    // SpanishOrder gives the positions of the words in sorted order, and each position is mapped
    // back to its word.
    for (const std::size_t index : SpanishOrder(words))
        sorted.push_back(words[index]);
    return sorted;
}

} // namespace

// The results are sorted without the collator (far faster on large results); the order must be the
// one the collator gives for Spanish words, names and English words.
TEST(WordSearchOrderTest, AgreesWithTheLocaleCollator)
{
    std::vector<std::string> words;
    // Pairs that differ only in accent, case, ñ against n, ü, ç, a digit, a hyphen, a blank or an
    // apostrophe exercise the tie-breaking rules.
    for (const char* word : { "oso", "ñandú", "nube", "Ñu", "nuez", "cómo", "Como", "comer", "como", "comó", "árbol",
             "arbol", "Árbol", "arboleda", "canción", "cancion", "Canción", "pingüino", "pinguino", "pingüe", "caza",
             "çava", "a2", "a-b", "ab", "a b", "a1", "De La Cruz", "Dela", "De Leon", "O'Brien", "Obrien", "x", "X",
             "éxito", "exito", "Zúñiga", "zumo", "Zurita", "sí", "si", "Si", "SÍ" })
        words.push_back(Utf8ToCp1252(word));
    EXPECT_EQ(OurOrder(words), CollatorOrder(words));

    // With the built word lists at hand, a sample of every list too.
    const char* dir = std::getenv("QUIREL_WORDLISTS_DIR");
    // Without a non-empty QUIREL_WORDLISTS_DIR the test ends after the fixed words.
    if (!dir || !*dir) return;
    WordLists lists;
    LoadAllWordLists(dir, lists, nullptr, nullptr);
    std::vector<std::string> sample;
    for (int id = 0; id < kWordListCount; ++id) {
        const WordList& list = lists.List(static_cast<WordListId>(id));
        // Entries are numbered from 1, and every 97th is taken: 1, 98, 195 and so on.
        for (std::size_t i = 1; i <= list.Size(); i += 97)
            sample.push_back(id >= 3 || id == 0 ? CapitalizeWords(list.Entry(i)) : std::string(list.Entry(i)));
    }
    const auto ours = OurOrder(sample);
    const auto theirs = CollatorOrder(sample);
    std::size_t differ = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // differ counts every mismatch. Because of the post-increment, only the first ten (differ
        // 0 to 9 before the increment) add a failure line.
        if (ours[i] != theirs[i] && differ++ < 10)
            ADD_FAILURE() << "at " << i << ": " << Cp1252ToUtf8(ours[i]) << " / " << Cp1252ToUtf8(theirs[i]);
    }
    // The total count fails the test even when the later mismatches were not printed.
    EXPECT_EQ(differ, 0u) << "of " << sample.size();
}
