/*
 * Tests the accent pass that restores Spanish accents: a small lexicon is built from word sets, a
 * model is learnt by counting repeated paragraphs, and typed text is run through AccentDocument
 * with its tokens, then checked for the words changed, the count and the report. The model file is
 * written with Serialize and read back with LoadAccentModel: damaged files are refused, a table
 * with no free slot is still searched, and a loaded table outlives its file being renamed over.
 * One test needs the built lists named by QUIREL_WORDLISTS_DIR and is skipped without them. The
 * last test runs the editor's accent command with a model file beside its word lists.
 */
#include "language/AccentContext.h"

#include "FakeCanvas.h"
#include "StandInPorts.h"
#include "TempFolder.h"
#include "TestText.h"
#include "WordListBytes.h"
#include "editor/Editor.h"
#include "language/AccentChoice.h"
#include "language/AccentMarks.h"
#include "language/AccentModel.h"
#include "language/WordListViews.h"
#include "language/WordLists.h"
#include "language/WordRecord.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>

using namespace quirel;

namespace {

using WordSet = std::shared_ptr<std::set<std::string, std::less<>>>;

// The set uses the transparent std::less<> so count can take a string_view without building a
// string, and each word goes in converted by W.
WordSet Words(std::initializer_list<const char*> words)
{
    auto set = std::make_shared<std::set<std::string, std::less<>>>();
    for (const char* word : words)
        set->insert(W(word));
    return set;
}

// The lambda holds its own copy of the shared_ptr, so the set lives as long as the test that uses
// it, even after the set named by the caller is gone.
KnownWordTest In(const WordSet& set)
{
    return [set](std::string_view word) { return set->count(word) > 0; };
}

// A small lexicon: common words, verb-only forms and names (UTF-8 here, Windows-1252 in the lexicon).
struct SmallLexicon {
    WordSet common = Words({ "el", "la", "las", "los", "una", "en", "casa", "esta", "es", "grande", "niña", "que",
        "qué", "mas", "más", "lo", "para", "de", "libro", "y", "canto", "canción", "si", "sí", "tu", "tú", "él", "ella",
        "londrés", "paúl", "támara", "asía", "vive", "viven", "ayer", "ti", "tí", "solo", "sólo" });
    WordSet verbs = Words({ "está", "quieres", "cantó", "sonrío", "sonrió", "sabes", "vino" });
    WordSet names = Words({ "asia", "simón" });
    AccentLexicon lexicon;

    SmallLexicon()
    {
        // The union of all three groups, held only by the test In(all) makes; it is the first
        // test, which the candidate tests read as isKnown.
        auto all = std::make_shared<std::set<std::string, std::less<>>>(*common);
        all->insert(verbs->begin(), verbs->end());
        all->insert(names->begin(), names->end());
        lexicon = { In(all), In(common), In(verbs), In(names) };
    }
};

// A model learnt from the given UTF-8 paragraphs, each repeated times, with every group of the lexicon.
AccentModel Learn(const SmallLexicon& small, std::initializer_list<std::pair<const char*, int>> paragraphs,
    std::initializer_list<const char*> englishNames = {})
{
    // The counter reads the lexicon's tests while it counts, so the lexicon must be complete
    // before any text is given.
    AccentCounter counter(small.lexicon);
    std::string text;
    // Each paragraph is repeated times, a newline after each: { "La niña está en casa.", 30 } adds
    // 30 lines, each counted.
    for (const auto& [paragraph, times] : paragraphs) {
        for (int i = 0; i < times; ++i)
            text += W(paragraph) + "\n";
    }
    counter.CountText(text);
    // Every word of the three groups is registered, whether or not the text shows it.
    for (const WordSet& set : { small.common, small.verbs, small.names }) {
        for (const std::string& word : *set)
            counter.AddGroupOf(word);
    }
    for (const char* name : englishNames)
        counter.AddEnglishName(W(name));
    return AccentModel::FromCounts(counter.Counts());
}

// The pass over a text and its tokens, as the editor gives them.
AccentResult AccentText(std::string_view text, const AccentLexicon& lexicon, const AccentModel* model, EventPump* pump)
{
    // The tokens come from the very text passed to AccentDocument, so the pass and its tokens read
    // the same bytes.
    return AccentDocument(text, Tokenize(text, std::numeric_limits<std::size_t>::max()), lexicon, model, pump);
}

std::string Accent(const SmallLexicon& small, const AccentModel& model, const char* utf8)
{
    // No event pump is given; the result is turned back into UTF-8 so the expectations can be
    // written as typed.
    return Cp1252ToUtf8(AccentText(W(utf8), small.lexicon, &model, nullptr).text);
}

} // namespace

TEST(AccentContext, CandidatesAreTheListedFormsWithoutOldStyleAccents)
{
    const SmallLexicon small;
    // Both listed forms are offered, the unaccented one first, which is the leftmost form the list
    // rule takes without a model.
    EXPECT_EQ(AccentCandidates("esta", small.lexicon.isKnown), (std::vector<std::string> { "esta", W("está") }));
    EXPECT_EQ(
        AccentCandidates("sonrio", small.lexicon.isKnown), (std::vector<std::string> { W("sonrío"), W("sonrió") }));
    // sólo and tí stand in this lexicon, but they are never forms of their group.
    EXPECT_EQ(AccentCandidates("solo", small.lexicon.isKnown), (std::vector<std::string> { "solo" }));
    EXPECT_EQ(AccentCandidates("ti", small.lexicon.isKnown), (std::vector<std::string> { "ti" }));
}

TEST(AccentContext, TheNeighboursDecideBetweenTwoWords)
{
    const SmallLexicon small;
    // The model sees 30 "está" after "niña" and 30 "Esta" before "casa", so each "esta" is decided
    // by its neighbours.
    const AccentModel model = Learn(
        small, { { "La niña está en casa.", 30 }, { "Esta casa es grande.", 30 }, { "La casa es grande.", 5 } });
    const AccentResult result
        = AccentText(W("La niña esta en casa. Esta casa es grande."), small.lexicon, &model, nullptr);
    // Only the first "esta" changes, so count is 1 and the report lists that one word, ending in
    // CRLF.
    EXPECT_EQ(result.text, W("La niña está en casa. Esta casa es grande."));
    EXPECT_EQ(result.count, 1u);
    EXPECT_EQ(result.report, W("está\r\n"));
    // Without the model only the list rule runs, and esta is a word.
    EXPECT_EQ(AccentText(W("La niña esta en casa."), small.lexicon, nullptr, nullptr).text, W("La niña esta en casa."));
}

TEST(AccentContext, EachLetterKeepsItsCase)
{
    const SmallLexicon small;
    const AccentModel model = Learn(small, { { "La niña está en casa.", 30 }, { "Esta casa es grande.", 30 } });
    // Only the vowel takes the accent, and it keeps its case: ESTA becomes ESTÁ and eStA becomes
    // eStÁ.
    EXPECT_EQ(Accent(small, model, "LA NIÑA ESTA EN CASA"), "LA NIÑA ESTÁ EN CASA");
    EXPECT_EQ(Accent(small, model, "La niña eStA en casa"), "La niña eStÁ en casa");
}

TEST(AccentContext, AWordOutsideTheFunctionWordsNeedsStrongEvidence)
{
    const SmallLexicon small;
    // canto/cantó is no function-word group: 3 to 2 in this context is too weak to change a word.
    const AccentModel weak = Learn(small, { { "Ella cantó una canción.", 3 }, { "Ella canto una canción.", 2 } });
    EXPECT_EQ(Accent(small, weak, "Ella canto una cancion."), "Ella canto una canción.");
    // With 200 cantó and no canto in that context the evidence is strong enough.
    const AccentModel strong = Learn(small, { { "Ella cantó una canción.", 200 }, { "Su canto es grande.", 5 } });
    EXPECT_EQ(Accent(small, strong, "Ella canto una cancion."), "Ella cantó una canción.");
}

TEST(AccentContext, SureRulesComeBeforeTheCounts)
{
    const SmallLexicon small;
    // The counts say the forms without accent; the rules overrule them.
    const AccentModel model = Learn(small, { { "Que el libro es de tu casa y lo mas grande.", 50 } });
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        { "¿Que quieres?", "¿Qué quieres?" },
        { "¿Por que quieres?", "¿Por qué quieres?" },
        { "Es para el.", "Es para él." },
        { "Es para tu, y para ella", "Es para tú, y para ella" },
        { "Es de el y de ella", "Es de él y de ella" },
        { "Vino de El Escorial", "Vino de El Escorial" },
        { "Es lo mas grande", "Es lo más grande" },
        { "El sabes", "Él sabes" },
        { "Tu sabes que si", "Tú sabes que si" },
        { "Tu casa", "Tu casa" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accent(small, model, c.typed), c.expected) << c.typed;
}

TEST(AccentContext, AWordTheListsDoNotKnowTakesItsLikeliestForm)
{
    const SmallLexicon small;
    // The model has seen only sonrió, 20 times, never sonrío.
    const AccentModel model = Learn(small, { { "Ella sonrió y vino.", 20 } });
    EXPECT_EQ(Accent(small, model, "Ella sonrio y vino."), "Ella sonrió y vino.");
    // The list rule alone takes the leftmost form.
    EXPECT_EQ(Cp1252ToUtf8(AccentText(W("Ella sonrio y vino."), small.lexicon, nullptr, nullptr).text),
        "Ella sonrío y vino.");
}

TEST(AccentContext, NamesStayNames)
{
    const SmallLexicon small;
    // Simón appears only accented in the counted text; paul, simon and tamara are registered as
    // English names.
    const AccentModel model = Learn(small, { { "Ayer vino Simón y la niña.", 5 } }, { "paul", "simon", "tamara" });
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        { "Paul vive en casa", "Paul vive en casa" }, // an English name
        { "Tamara vive en casa", "Tamara vive en casa" },
        { "Ella vive en Londres", "Ella vive en Londres" }, // a capital inside a sentence
        { "Londres es grande", "Londrés es grande" }, // at the start the list rule goes on
        { "Ayer vino Simon", "Ayer vino Simón" }, // the texts only write it accented
        { "Ella vive en Asia", "Ella vive en Asia" }, // a name the lists know, a group the texts never show
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accent(small, model, c.typed), c.expected) << c.typed;
}

TEST(AccentModelFile, ReadsBackWhatItWroteAndRefusesDamagedFiles)
{
    std::unordered_map<std::uint64_t, std::uint32_t> counts;
    // 1000 keys of Left1 with counts 1 to 1000, plus one Unigram key below, so 1001 entries in
    // all.
    for (std::uint64_t k = 1; k <= 1000; ++k)
        counts[AccentKey(AccentFeature::Left1, k, k * 7)] = static_cast<std::uint32_t>(k);
    // Above the largest count a slot keeps, so it reads back as kMaxAccentCount.
    counts[AccentKey(AccentFeature::Unigram, 5)] = 5'000'000; // above what a slot keeps
    const AccentModel model = AccentModel::FromCounts(counts);
    const std::string bytes = model.Serialize();

    TempFolder folder;
    const auto write = [&folder](const std::string& name, const std::string& content) {
        std::ofstream(folder.Path() / name, std::ios::binary) << content;
        return folder.Path() / name;
    };
    AccentModel loaded;
    ASSERT_EQ(LoadAccentModel(write("good.dat", bytes), loaded), AccentModelStatus::Loaded);
    EXPECT_EQ(loaded.Entries(), 1001u);
    for (std::uint64_t k = 1; k <= 1000; ++k)
        ASSERT_EQ(loaded.Count(AccentKey(AccentFeature::Left1, k, k * 7)), k);
    EXPECT_EQ(loaded.Count(AccentKey(AccentFeature::Unigram, 5)), kMaxAccentCount);
    // A key that was never counted reads as 0.
    EXPECT_EQ(loaded.Count(AccentKey(AccentFeature::Left1, 1, 8)), 0u);

    // The first 16 serialized bytes are kept and the rest is filled with one 8-byte pattern, so
    // the file's size matches but no slot is free.
    std::string full = bytes.substr(0, 16);
    for (std::size_t i = 16; i < bytes.size(); i += 8)
        full += std::string("\x01\x02\x03\x04\x05\x06\x07\x88", 8); // no free slot left
    std::string badMagic = bytes;
    badMagic[0] = 'X';
    // Each damaged file, whether 3 bytes short, one byte long, with its first byte changed or
    // empty, must be refused and leave loaded empty, with every count at 0.
    for (const auto& [name, content] :
        { std::pair<std::string, std::string> { "cut.dat", bytes.substr(0, bytes.size() - 3) },
            { "long.dat", bytes + "x" }, { "magic.dat", badMagic }, { "empty.dat", "" } }) {
        EXPECT_EQ(LoadAccentModel(write(name, content), loaded), AccentModelStatus::Damaged) << name;
        EXPECT_TRUE(loaded.Empty()) << name;
        EXPECT_EQ(loaded.Count(AccentKey(AccentFeature::Left1, 1, 7)), 0u) << name;
    }
    // A table without a free slot is read as it is mapped, but a search in it still ends.
    ASSERT_EQ(LoadAccentModel(write("full.dat", full), loaded), AccentModelStatus::Loaded);
    EXPECT_EQ(loaded.Count(AccentKey(AccentFeature::Left1, 1, 7)), 0u);

    // The table is the file mapped: replaced by a rename meanwhile, the loaded table stays whole.
    ASSERT_EQ(LoadAccentModel(write("good.dat", bytes), loaded), AccentModelStatus::Loaded);
    // good.dat is replaced by the full table while loaded still maps the first file, and the key
    // (1000, 7000) keeps its count of 1000.
    std::filesystem::rename(write("other.dat", full), folder.Path() / "good.dat");
    EXPECT_EQ(loaded.Count(AccentKey(AccentFeature::Left1, 1000, 7000)), 1000u);
    // The copy must still answer after the original is reset, so it does not depend on the
    // original object.
    const AccentModel copy = loaded;
    loaded = AccentModel();
    EXPECT_EQ(copy.Count(AccentKey(AccentFeature::Left1, 3, 21)), 3u);
    // A file that does not exist is reported as Missing, not Damaged.
    EXPECT_EQ(LoadAccentModel(folder.Path() / "none.dat", loaded), AccentModelStatus::Missing);
}

// The built lists and model of QUIREL_WORDLISTS_DIR (scripts/build-wordlists.sh and
// scripts/build-accent-model.sh) on sentences typed without their accents.
TEST(RealAccentModel, PutsTheAccentsSpanishNeeds)
{
    const char* dir = std::getenv("QUIREL_WORDLISTS_DIR");
    // The test is skipped when the variable is unset, empty or names a folder without the model
    // file.
    if (!dir || !*dir || !std::filesystem::exists(std::filesystem::path(dir) / kAccentModelFileName))
        GTEST_SKIP() << "QUIREL_WORDLISTS_DIR does not name a folder with the built word lists and accent model";
    WordLists lists;
    LoadAllWordLists(dir, lists, nullptr, nullptr);
    AccentModel model;
    ASSERT_EQ(LoadAccentModel(std::filesystem::path(dir) / kAccentModelFileName, model), AccentModelStatus::Loaded);
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        { "El esta en casa", "Él está en casa" },
        { "¿Que quieres?", "¿Qué quieres?" },
        { "Fuimos al rio", "Fuimos al río" },
        { "Mas vale tarde que nunca", "Más vale tarde que nunca" },
        { "El niño canto una cancion", "El niño cantó una canción" },
        { "El libro es para el.", "El libro es para él." },
        { "No se que decir", "No sé que decir" },
        { "Viajamos a Asia con Tamara", "Viajamos a Asia con Tamara" },
        { "Paul vive en Londres", "Paul vive en Londres" },
        { "Max y Carter compraron un Fiat", "Max y Carter compraron un Fiat" },
        { "Maria y Simon llegaron", "María y Simón llegaron" },
    };
    for (const auto& c : cases) {
        // The lexicon is derived from the loaded lists, so these cases show what the real lists
        // and model decide together.
        EXPECT_EQ(Cp1252ToUtf8(AccentText(W(c.typed), AccentLexiconOf(lists), &model, nullptr).text), c.expected)
            << c.typed;
    }
}

// The editor loads the model beside the word lists, after the lists, and its accent command uses it.
TEST(AccentContext, TheEditorsAccentCommandUsesTheModelOfItsFolder)
{
    TempFolder folder;
    const auto writeList = [&folder](const char* name, std::initializer_list<const char*> words) {
        folder.Write(name, WordListBytes(words));
    };
    // Only "esta" and "está" are ambiguous here; "cancion" is not listed and "canción" is its only
    // listed form.
    writeList("diccionario.log", { "la", "niña", "en", "casa", "esta", "es", "grande", "canción" });
    writeList("verbos.log", { "está" });
    WordLists lists;
    LoadAllWordLists(folder.Path(), lists, nullptr, nullptr);
    AccentCounter counter(AccentLexiconOf(lists));
    // 30 lines of "está" after "niña" give the model the context the typed text repeats.
    for (int i = 0; i < 30; ++i)
        counter.CountText(W("La niña está en casa.\nEsta casa es grande.\n"));
    counter.AddGroupOf(W("está"));
    // The model is written under the name the editor looks for in its folder.
    folder.Write(kAccentModelFileName, AccentModel::FromCounts(counter.Counts()).Serialize());

    Editor editor(folder.Path());
    FakeCanvas canvas;
    StandInPorts ports;
    RecordingPrompts& prompts = ports.prompts;
    editor.Connect(ports.For(canvas));
    // The lists are loaded first; the editor loads the model after them.
    editor.Run(command::LoadWordLists);
    for (const char c : W("La niña esta en casa con la cancion"))
        editor.Run({ command::TypeByte, static_cast<unsigned char>(c) });
    editor.Run(command::Accents);
    // The command reports in one message: está comes from the model, canción from the list rule,
    // so 2 words.
    ASSERT_EQ(prompts.messages.size(), 1u);
    const std::string message = prompts.messages[0];
    EXPECT_EQ(editor.GetDocument().Text(), W("La niña está en casa con la canción"));
    EXPECT_EQ(
        message, W("Encontradas 2 palabras a las que se le ha puesto tílde ortográfica ...\r\nestá\r\ncanción\r\n"));
}
