/*
 * Runs the word search over a combo box of lists, a search box, a result list and "Buscar". Small
 * lists are searched in place. Large ones are searched on a std::async thread that gets copies of
 * the lists, choice and text and posts SearchEnded back to the dialog's thread. SearchEnded
 * collects the result and either starts again, if a search was asked for meanwhile, or shows it.
 * m_values follows the choice and text as the user edits them.
 */
#include "dialogs/WordSearchDialog.h"

#include "dialogs/DialogFont.h"
#include "language/SpanishOrder.h"
#include "platform/QtPrompts.h"
#include "platform/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <cmath>

namespace quirel {
namespace {
// These are dialog units: 144 × 295 becomes 216 × 479 pixels, and the position 70, 70 becomes 105,
// 114.
constexpr int kDialogX = 70, kDialogY = 70, kDialogWidth = 144, kDialogHeight = 295;

// The result items in the order of a Spanish dictionary.
QStringList SortedForDisplay(const std::vector<std::string>& items)
{
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(items.size()));
    // SpanishOrder gives the indices of the items in dictionary order, and each item is then
    // looked up and converted from CP1252.
    for (const std::size_t index : SpanishOrder(items))
        sorted.append(FromCp1252(items[index]));
    return sorted;
}
} // namespace

QRect WordSearchDialog::FromDialogUnits(int x, int y, int width, int height)
{
    // Integer multiplication, then a floating division and lround. For example, 5 horizontal units
    // give 7.5, so 8 pixels, and 13 vertical units give 21.125, so 21.
    auto horizontal = [](int units) { return static_cast<int>(std::lround(units * 6 / 4.0)); };
    auto vertical = [](int units) { return static_cast<int>(std::lround(units * 13 / 8.0)); };
    return { horizontal(x), vertical(y), horizontal(width), vertical(height) };
}

WordSearchDialog::WordSearchDialog(SearchLists lists, DictionarySearchValues values, Prompts* prompts, QWidget* owner)
    : QDialog(owner)
    , m_lists(std::move(lists))
    , m_values(std::move(values))
    , m_prompts(prompts)
{
    // Without prompts, the dialog owns a QtPrompts over itself, freed with it.
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<QtPrompts>(this);
        m_prompts = m_ownPrompts.get();
    }
    setObjectName(QStringLiteral("wordSearchDialog"));
    setWindowTitle(QStringLiteral("Buscador de cadenas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(DialogFont(QStringLiteral("MS Sans Serif"), 8));
    const QRect frame = FromDialogUnits(kDialogX, kDialogY, kDialogWidth, kDialogHeight);
    setFixedSize(frame.size());
    setSizeGripEnabled(false);
    move(frame.topLeft());
    BuildControls();

    for (const std::string_view item : kSearchChoiceItems)
        m_choiceBox->addItem(FromCp1252(item));
    // The remembered choice counts from 1 and the combo index from 0. Choice 2 selects the second
    // item, and a choice out of range selects none (-1).
    const int choice = static_cast<int>(m_values.choice);
    // This is set before currentIndexChanged is connected, so it starts no search.
    m_choiceBox->setCurrentIndex(
        choice >= 1 && choice <= static_cast<int>(kSearchChoiceItems.size()) ? choice - 1 : -1);
    // The box starts empty, so the stored text must match it.
    m_values.searchText.clear();

    connect(m_choiceBox, &QComboBox::currentIndexChanged, this, &WordSearchDialog::ChoiceMade);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &WordSearchDialog::Search);
    // Each edit is stored in CP1252, so Values() holds the last text even if no search ran.
    connect(m_searchBox, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_values.searchText = ToCp1252(text); });
    connect(m_searchButton, &QPushButton::clicked, this, &WordSearchDialog::Search);
    // Moving through the results with keys or clicks copies the current item into the search box.
    // That only stores the text; it does not search.
    connect(m_resultList->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { ResultChosen(current); });
    connect(m_resultList, &QListView::doubleClicked, this, &WordSearchDialog::ResultChosen);
    m_searchBox->setFocus();
}

WordSearchDialog::~WordSearchDialog()
{
    // The thread posts SearchEnded to this object, so the dialog waits for it before it goes.
    if (Searching()) m_running.wait();
}

void WordSearchDialog::BuildControls()
{
    m_choiceBox = new QComboBox(this);
    m_choiceBox->setObjectName(QStringLiteral("choiceBox"));
    m_choiceBox->setGeometry(FromDialogUnits(5, 1, 135, 13));
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setGeometry(FromDialogUnits(5, 20, 135, 13));
    m_results = new QStringListModel(this);
    m_resultList = new QListView(this);
    m_resultList->setObjectName(QStringLiteral("resultList"));
    m_resultList->setModel(m_results);
    m_resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultList->setUniformItemSizes(true);
    m_resultList->setGeometry(FromDialogUnits(5, 35, 135, 235));
    m_searchButton = new QPushButton(QStringLiteral("Buscar"), this);
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    // Enter searches only from the search box; elsewhere it does nothing.
    m_searchButton->setAutoDefault(false);
    m_searchButton->setGeometry(FromDialogUnits(5, 275, 135, 15));
}

QStringList WordSearchDialog::Results() const
{
    return m_results->stringList();
}

void WordSearchDialog::Search()
{
    if (m_values.searchText.empty()) return;
    // The five list sizes are summed. At 50000 or fewer, the search runs in place and the results
    // show at once.
    const std::size_t entries = m_lists.diccionario.size + m_lists.verbos.size + m_lists.npropios.size
        + m_lists.apellidos.size + m_lists.dictionary.size;
    if (entries <= kEntriesSearchedInPlace) {
        Show(Find(m_lists, m_values.choice, m_values.searchText));
        return;
    }
    // While one search runs, a new request only sets a mark, so any number of requests made
    // meanwhile lead to one more search with the values current when it starts.
    if (Searching()) {
        m_searchAgain = true;
        return;
    }
    StartBeside();
}

std::optional<WordSearchDialog::Found> WordSearchDialog::Find(
    const SearchLists& lists, SearchChoice choice, const std::string& text)
{
    std::optional<SearchResult> result = SearchWordLists(lists, choice, text);
    // nullopt for a text the search ignores; Show then leaves the list as it is.
    if (!result) return std::nullopt;
    return Found { SortedForDisplay(result->items), std::move(result->message) };
}

void WordSearchDialog::Show(const std::optional<Found>& found)
{
    if (!found) return;
    m_results->setStringList(found->items);
    // Topmost, so the message is not hidden behind this dialog, which stays on top.
    m_prompts->ShowMessage(found->message, Prompts::Urgency::Topmost);
}

void WordSearchDialog::StartBeside()
{
    m_searchAgain = false;
    setCursor(Qt::BusyCursor);
    // The lists stay as they are while the dialog is open (it is modal, and it waits for the
    // search before it goes).
    m_running
        = std::async(std::launch::async, [this, lists = m_lists, choice = m_values.choice, text = m_values.searchText] {
              std::optional<Found> found = Find(lists, choice, text);
              // Queued, so SearchEnded runs on the dialog's thread. It is posted before the lambda
              // returns, and get() there waits for the return if needed.
              QMetaObject::invokeMethod(this, &WordSearchDialog::SearchEnded, Qt::QueuedConnection);
              return found;
          });
}

void WordSearchDialog::SearchEnded()
{
    // This returns if the future was already taken and no search is running.
    if (!Searching()) return;
    // get() empties the future, so Searching() is false until StartBeside runs again.
    const std::optional<Found> found = m_running.get();
    unsetCursor();
    // Another search was asked for meanwhile: only its results are shown.
    if (m_searchAgain) {
        StartBeside();
        return;
    }
    Show(found);
}

void WordSearchDialog::ChoiceMade(int index)
{
    // The index is -1 when the combo has no current item.
    if (index < 0) return;
    // index + 1 turns the combo index back into the 1-based choice, and the current text is
    // searched in the new list.
    m_values.choice = static_cast<SearchChoice>(index + 1);
    Search();
}

void WordSearchDialog::ResultChosen(const QModelIndex& index)
{
    // Invalid indices, such as no current item, are ignored.
    if (index.isValid()) m_searchBox->setText(index.data().toString());
}

DictionarySearchValues ShowWordSearch(const SearchLists& lists, const DictionarySearchValues& values)
{
    // The dialog has no prompts and no owner. Values() is returned however the dialog was closed.
    WordSearchDialog dialog(lists, values);
    dialog.exec();
    return dialog.Values();
}

} // namespace quirel
