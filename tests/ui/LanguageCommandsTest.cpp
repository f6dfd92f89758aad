/*
 * Drives the real main window through the language commands (re-edit, word search, accents,
 * repeated words) over a program folder seeded with small word lists, and checks the document
 * text, its records, the page picture, the title and the message texts. The fixture writes the
 * list files through a callback RealWindowTest is given, and SetUp then waits for the lists to
 * load; the subclass at the end skips that wait. Each test builds a ModalScript whose Then<Dialog>
 * steps act inside a dialog and whose Message() steps answer a message box, and passes it to
 * Choose with the command.
 */
#include "RealWindowTest.h"
#include "dialogs/ReEditDialog.h"
#include "dialogs/WordSearchDialog.h"
#include "language/WordRecord.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quirel;
using namespace quirel::test;

namespace {

// A word-list file of 100-byte records.
void WriteList(const std::filesystem::path& file, std::initializer_list<const char*> words)
{
    QFile out(QtPath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (const char* word : words) {
        WordRecordBytes record {};
        ASSERT_TRUE(EncodeWordRecord(word, record));
        // Each word becomes one record of record.size() bytes, written back to back with no
        // separator, the layout the list reader expects.
        out.write(reinterpret_cast<const char*>(record.data()), static_cast<qint64>(record.size()));
    }
}

// The real main window over a program folder that holds small word lists.
class LanguageCommandsTest : public RealWindowTest {
protected:
    // The callback runs with the program folder before the window is built, so every list already
    // exists when the editor first looks for it.
    LanguageCommandsTest()
        : RealWindowTest([](const std::filesystem::path& programFolder) {
            // With these words the "cas" search limited to this list finds casa and castillo only;
            // casandra, castro, cast and casar start with "cas" but live in other lists.
            WriteList(programFolder / "diccionario.log", { "casa", "castillo", "canci\xF3n", "cantar", "perro" });
            // cantar is also in diccionario, yet the "-ar" search over all lists reports it once,
            // next to casar.
            WriteList(programFolder / "verbos.log", { "cantar", "casar" });
            WriteList(programFolder / "npropios.log", { "casandra" });
            WriteList(programFolder / "Apellidos.log", { "castro" });
            WriteList(programFolder / "dictionary.log", { "cast", "casa" });
        })
    {
    }

    // The window loads the lists once the first page is shown; most tests start after that.
    void SetUp() override
    {
        // Polls for up to 10 seconds; a fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([this] { return editor.Lists().Ready(); }, 10000));
    }

    // copy() takes a deep copy, so a "before" picture does not follow later redraws of the page.
    QImage Picture() { return window.Page().ShownPicture().copy(); }
};

// Fills the re-edit dialog as a user does: page, piece, replacement.
void ChooseInReEdit(ReEditDialog& dialog, int pageIndex, int pieceRow)
{
    // On "hola mundo", row 2 is the piece that, replaced by "gente", the document then reports as
    // token 3.
    dialog.PageBox()->setCurrentIndex(pageIndex);
    dialog.PieceList()->setCurrentRow(pieceRow);
}

// The search a user makes first: "cas" in "03 - Diccionario solo", which searches at once (its
// message box opens over the dialog, inside this step).
void SearchCasInDiccionario(WordSearchDialog& dialog, QStringList& results)
{
    // Index -1 means nothing chosen yet: the first opening has no remembered list.
    EXPECT_EQ(dialog.ChoiceBox()->currentIndex(), -1);
    dialog.SearchBox()->setText(QStringLiteral("cas"));
    // Choosing index 2 starts the search at once, so the script's message step is answered inside
    // this call and the results are read only after it returns.
    dialog.ChoiceBox()->setCurrentIndex(2);
    results = dialog.Results();
    dialog.reject();
}

// The same window, with commands chosen before the word lists have loaded.
class LanguageCommandsBeforeListsTest : public LanguageCommandsTest {
protected:
    // Empty on purpose: the tests start while the lists may still be loading.
    void SetUp() override { }
};

} // namespace

TEST_F(LanguageCommandsTest, ReEditOnAnEmptyDocumentOnlySaysSo)
{
    ModalScript script;
    Choose(command::ReEdit, script.Message());
    // The empty document gets only this message and no dialog.
    EXPECT_EQ(script.Texts(), QStringList { "No tienes texto Editado ..." });
    EXPECT_EQ(Doc().Text(), "");
}

TEST_F(LanguageCommandsTest, AnAcceptedReplacementReachesTheTextAndThePage)
{
    Type("hola mundo");
    const QImage before = Picture();
    bool busyMeanwhile = false;
    ModalScript script;
    script.Then<ReEditDialog>([&](ReEditDialog& dialog) {
        // Read inside the dialog, showing the command stays guarded while its dialog is open.
        busyMeanwhile = editor.Gate().GuardedCommandRunning();
        EXPECT_EQ(dialog.PageBox()->count(), 1);
        ChooseInReEdit(dialog, 0, 2);
        dialog.ReplacementBox()->setText(QStringLiteral("gente"));
        // Change only stages the replacement in the dialog; Accept carries it into the document.
        QTest::mouseClick(dialog.ChangeButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
    });
    Choose(command::ReEdit, script);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(Doc().Text(), "hola gente");
    EXPECT_EQ(Doc().TokenText(3), "gente");
    EXPECT_NE(Picture(), before);
    EXPECT_TRUE(Title().endsWith(QStringLiteral(": 3")));
}

TEST_F(LanguageCommandsTest, SalirKeepsTheTextButTheHighlightShowsOnThePage)
{
    Type("hola mundo");
    const QImage before = Picture();
    window.Menus()->Action(command::Bold)->trigger();
    ModalScript script;
    script
        .Then<ReEditDialog>([](ReEditDialog& dialog) {
            // With no page or piece chosen the click is refused, and that refusal is the Message
            // step answered over the dialog.
            QTest::mouseClick(dialog.HighlightButton(), Qt::LeftButton); // nothing chosen yet: refused
            ChooseInReEdit(dialog, 0, 0);
            // Highlight applies the current style, bold from the menu above, to "hola" at once;
            // Exit then drops the staged "gente", so record 1 ends bold while record 3 stays
            // plain.
            QTest::mouseClick(dialog.HighlightButton(), Qt::LeftButton);
            dialog.PieceList()->setCurrentRow(2);
            dialog.ReplacementBox()->setText(QStringLiteral("gente"));
            QTest::mouseClick(dialog.ChangeButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.ExitButton(), Qt::LeftButton);
        })
        .Message(); // the refusal, over the dialog
    Choose(command::ReEdit, script);
    EXPECT_EQ(script.Texts(), QStringList { QStringLiteral("Tienes que elegir página y posición de palabra ...") });
    EXPECT_EQ(Doc().Text(), "hola mundo");
    EXPECT_EQ(Doc().TokenText(3), "mundo");
    EXPECT_EQ(RecordStyle(Doc().Records().Get(1)), kStyleBold);
    EXPECT_EQ(RecordStyle(Doc().Records().Get(3)), 0);
    EXPECT_NE(Picture(), before); // "hola" is drawn bold now
}

TEST_F(LanguageCommandsTest, WordSearchRemembersTheListBetweenOpenings)
{
    QStringList results;
    bool heldMeanwhile = false;
    ModalScript first;
    first
        .Then<WordSearchDialog>([&](WordSearchDialog& dialog) {
            heldMeanwhile = editor.Gate().GuardedCommandRunning() && editor.BlinkHeld();
            SearchCasInDiccionario(dialog, results);
        })
        .Message();
    Choose(command::WordSearch, first);
    EXPECT_TRUE(heldMeanwhile);
    EXPECT_EQ(first.Texts(), QStringList { "Termine de buscar ...\r\nEncontrados 2 palabras con cas-" });
    EXPECT_EQ(results, QStringList({ "casa", "castillo" }));

    ModalScript again;
    again
        .Then<WordSearchDialog>([&](WordSearchDialog& dialog) {
            EXPECT_EQ(dialog.ChoiceBox()->currentText(), "03 - Diccionario solo");
            dialog.ChoiceBox()->setCurrentIndex(0); // "01 - Todas las palabras"
            dialog.SearchBox()->setText(QStringLiteral("-ar"));
            // Return in the search box starts the search, unlike the first opening, where choosing
            // the list did.
            QTest::keyClick(dialog.SearchBox(), Qt::Key_Return);
            results = dialog.Results();
            dialog.reject();
        })
        .Message();
    Choose(command::WordSearch, again);
    EXPECT_EQ(again.Texts(), QStringList { "Termine de buscar ...\r\nEncontrados 2 palabras con -ar" });
    EXPECT_EQ(results, QStringList({ "cantar", "casar" }));
    // The editor keeps the list last chosen, which is why the second opening showed "03 -
    // Diccionario solo".
    EXPECT_EQ(editor.WordSearchValues().choice, SearchChoice::All);
}

TEST_F(LanguageCommandsTest, AccentCommandPutsTheAccentsAndReportsThemTopmost)
{
    Type("Cancion y CANCION, perro");
    const QImage before = Picture();
    ModalScript first;
    Choose(command::Accents, first.Message());
    // Case is kept per word: Cancion and CANCION each gain the accent in their own case, while the
    // message lists both as lowercase canción.
    EXPECT_EQ(Doc().Text(), "Canci\xF3n y CANCI\xD3N, perro");
    EXPECT_EQ(first.Texts(),
        QStringList { QStringLiteral(
            "Encontradas 2 palabras a las que se le ha puesto tílde ortográfica ...\r\ncanción\r\ncanción\r\n") });
    EXPECT_EQ(first.Topmost(), std::vector<bool> { true });
    EXPECT_NE(Picture(), before);

    ModalScript again;
    // Run again on the accented text, the command finds nothing left to change.
    Choose(command::Accents, again.Message());
    EXPECT_EQ(again.Texts(),
        QStringList { QStringLiteral("Encontradas 0 palabras a las que se le ha puesto tílde ortográfica ...") });
}

TEST_F(LanguageCommandsTest, RepeatedWordsReportTheTwoHighestCounts)
{
    ModalScript empty;
    Choose(command::RepeatedWords, empty.Message());
    EXPECT_EQ(empty.Texts(), QStringList { "No Repite palabras claramente ..." });

    // perro and de come 12 times each, casa 10 and gato 9; the report names perro first and casa
    // as the other, and gato is left out.
    Type(QStringLiteral("perro de ").repeated(12) + QStringLiteral("casa ").repeated(10)
        + QStringLiteral("gato ").repeated(9));
    ModalScript typed;
    Choose(command::RepeatedWords, typed.Message());
    EXPECT_EQ(typed.Texts(),
        QStringList { QStringLiteral("Este trozo de texto tiene 2 palabra(s) más repetidas\r\nLo que más repite es: "
                                     "perro \r\nOtra(s) que repiten: casa \r\n") });
    // Unlike the accent report, this box is not raised above other windows.
    EXPECT_EQ(typed.Topmost(), std::vector<bool> { false });
}

TEST_F(LanguageCommandsBeforeListsTest, AWordSearchChosenWhileTheListsLoadWaitsForThem)
{
    // Checked right after construction, before the load can finish.
    ASSERT_FALSE(editor.Lists().Ready());
    QStringList results;
    ModalScript script;
    script.Then<WordSearchDialog>([&](WordSearchDialog& dialog) { SearchCasInDiccionario(dialog, results); }).Message();
    script.Run([&] {
        window.Menus()->Action(command::WordSearch)->trigger();
        // Right after the trigger no step has run: the dialog opens only once the lists are in.
        EXPECT_EQ(script.StepsDone(), 0u); // the dialog opens once the lists are in
        // Waits for both the dialog step and the message step, then for the guard to drop, so the
        // checks below see a finished command.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return script.StepsDone() == 2 && !editor.Gate().GuardedCommandRunning(); }, 10000));
    });
    ExpectAnswered(script);
    EXPECT_EQ(script.Texts(), QStringList { "Termine de buscar ...\r\nEncontrados 2 palabras con cas-" });
    EXPECT_EQ(results, QStringList({ "casa", "castillo" }));
}
