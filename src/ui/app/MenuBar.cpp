/*
 * Builds the window's menu bar from five menus whose items each carry a command id as data and in
 * their object name, and emit Triggered(id) when chosen. Every item is also stored in m_actions
 * under its id, and UpdateSwatches and ApplyMenuChecks reach the colour and style items only
 * through that map, so they rely on the constructor having added those ids. The colour items get
 * icons drawn from the settings' colours the first time they show. Those icons are either a "W" in
 * one colour, optionally on a background colour, or a filled rounded square.
 */
#include "app/MenuBar.h"

#include "app/ResourcePicture.h"
#include "io/Settings.h"
#include "platform/FaceResolver.h"
#include "platform/QtCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace quirel {

// Items are added in menu order. The optional last argument of AddItem is a picture number in the
// resources, and leaving it out gives an item with no icon.
MenuBar::MenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("menuBar"));
    using namespace command;
    QMenu* files = AddMenu(QStringLiteral("Archivos"));
    // AddItem returns the new action, so its shortcut or check mark is set on it right away.
    AddItem(files, QStringLiteral("Nuevo"), New, 301)->setShortcut(QKeySequence::New);
    files->addSeparator();
    AddItem(files, QStringLiteral("Leer texto"), ImportText, 302);
    files->addSeparator();
    AddItem(files, QStringLiteral("Leer Documento"), OpenDocument, 317)->setShortcut(QKeySequence::Open);
    AddItem(files, QStringLiteral("Grabar Documento"), SaveDocument, 316)->setShortcut(QKeySequence::Save);
    files->addSeparator();
    AddItem(files, QStringLiteral("Imprimir"), Print, 303)->setShortcut(QKeySequence::Print);
    files->addSeparator();
    AddItem(files, QStringLiteral("Exportar Bitmap"), ExportBitmap, 311);
    files->addSeparator();
    AddItem(files, QStringLiteral("Autor"), About, 304);
    files->addSeparator();
    AddItem(files, QStringLiteral("Salir"), Quit, 305);

    QMenu* spelling = AddMenu(QStringLiteral("Ortografico"));
    // Checkable: the user's click toggles it, and ApplyMenuChecks also sets it from the editor's
    // state.
    AddItem(spelling, QStringLiteral("Sensor ortográfico"), SpellingSensor)->setCheckable(true);
    spelling->addSeparator();
    AddItem(spelling, QStringLiteral("Buscador de palabras"), WordSearch, 315);
    spelling->addSeparator();
    AddItem(spelling, QStringLiteral("Poner tílde ortográfica"), Accents, 318);
    spelling->addSeparator();
    AddItem(spelling, QStringLiteral("Palabras que más repiten"), RepeatedWords, 319);

    QMenu* styles = AddMenu(QStringLiteral("Estilos"));
    // The style items come from a table of text and command id, all checkable and with no
    // pictures.
    const std::pair<const char*, int> styleItems[]
        = { { "Negrita", Bold }, { "Itálica", Italic }, { "Subrayado", Underline }, { "Tachado", StrikeOut },
              { "Superíndice", Superscript }, { "Subíndice numérico", Subscript } };
    // A separator goes between each pair of items and none before the first, so the six items get
    // five separators.
    bool first = true;
    for (const auto& [text, id] : styleItems) {
        if (!first) styles->addSeparator();
        first = false;
        // The narrow literals hold accented letters, read here as UTF-8.
        AddItem(styles, QString::fromUtf8(text), id)->setCheckable(true);
    }

    QMenu* colours = AddMenu(QStringLiteral("Colores"));
    AddItem(colours, QStringLiteral("Colores Favoritos"), FavouriteColours, 333);
    colours->addSeparator();
    // Items with no picture number get their icons from UpdateSwatches.
    AddItem(colours, QStringLiteral("Color Fuente"), TextColour);
    AddItem(colours, QStringLiteral("Color Fondo"), BackgroundColour);
    colours->addSeparator();
    AddItem(colours, QStringLiteral("Color Cursor"), CursorColour);
    colours->addSeparator();
    AddItem(colours, QStringLiteral("Formato Colores Documento"), DocumentColours, 309);
    colours->addSeparator();
    AddItem(colours, QStringLiteral("Color Sombra Relleno"), ShadowColour);

    QMenu* document = AddMenu(QStringLiteral("Documento"));
    AddItem(document, QStringLiteral("Deshacer"), Undo)->setShortcut(QKeySequence::Undo);
    // With two shortcuts, the first is the primary one that the menu shows beside the item.
    AddItem(document, QStringLiteral("Rehacer"), Redo)
        ->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z")) });
    AddItem(document, QStringLiteral("Copiar"), Copy)
        ->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins")) });
    AddItem(document, QStringLiteral("Cortar"), Cut)
        ->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del")) });
    AddItem(document, QStringLiteral("Pegar"), Paste)
        ->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins")) });
    AddItem(document, QStringLiteral("Seleccionar todo"), SelectAll)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    document->addSeparator();
    AddItem(document, QStringLiteral("Buscar"), Find, 306)->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    document->addSeparator();
    AddItem(document, QStringLiteral("Recuperar Documento"), Recover, 307);
    document->addSeparator();
    AddItem(document, QStringLiteral("Reemplazar"), Replace, 310)->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    document->addSeparator();
    AddItem(document, QStringLiteral("Re-Editar"), ReEdit, 312);
    document->addSeparator();
    AddItem(document, QStringLiteral("Seleccionar Fuente"), SelectFont, 313);
    document->addSeparator();
    AddItem(document, QStringLiteral("Insertar Emoticonos"), InsertEmoticon, 314);
}

// Names the menu after its title, so each of the five menus has a distinct object name.
QMenu* MenuBar::AddMenu(const QString& title)
{
    QMenu* menu = addMenu(title);
    menu->setObjectName(title);
    return menu;
}

// Makes one action: the id goes into the action's data and object name, for example "command306",
// and the action is recorded in m_actions under that id.
QAction* MenuBar::AddItem(QMenu* menu, const QString& text, int id, int picture)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    // WindowShortcut makes the shortcut work anywhere in the window while it is active, not only
    // while the menu is open.
    action->setShortcutContext(Qt::WindowShortcut);
    // A non-zero picture names a resource file read lazily; for example, 301 becomes
    // ":/menu/301.png".
    if (picture != 0) action->setIcon(ResourcePicture(QStringLiteral(":/menu/%1.png").arg(picture)));
    // The lambda captures the id, so listeners get the command rather than the action.
    connect(action, &QAction::triggered, this, [this, id] { emit Triggered(id); });
    m_actions.insert(id, action);
    return action;
}

namespace {
QPainterPath RoundedSquare() // (0, 0)–(15, 15), corners rounded at 15 per cent
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, 15, 15), 15, 15, Qt::RelativeSize);
    return path;
}
} // namespace

// Paints a 16 × 16 white image with a bold 13-pixel "W" in colour, starting at x 4. With a
// background, a strip as wide as the W's advance is filled first. The rounded frame is drawn last,
// over the letter.
QPixmap MenuBar::LetterSwatch(std::uint32_t colour, const std::uint32_t* background)
{
    QImage swatch(16, 16, QImage::Format_ARGB32);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    QFont font = FaceResolver::Shared().Font(QStringLiteral("Consolas"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    const QRect cell(4, -1, 12, 17);
    // The background fill must come before drawText so the letter lies over it.
    if (background)
        painter.fillRect(QRect(4, -1, QFontMetrics(font).horizontalAdvance(QLatin1Char('W')), 17),
            QColor(QtCanvas::ToRgb(*background)));
    painter.setPen(QColor(QtCanvas::ToRgb(colour)));
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("W"));
    // Antialiasing is turned on only after the letter, so it applies just to the frame.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.drawPath(RoundedSquare());
    painter.end();
    return QPixmap::fromImage(swatch);
}

// The brush fills the rounded square with the colour and the black pen outlines it; the corners
// outside the curve stay white.
QPixmap MenuBar::FilledSwatch(std::uint32_t colour)
{
    QImage swatch(16, 16, QImage::Format_ARGB32);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(QtCanvas::ToRgb(colour)));
    painter.drawPath(RoundedSquare());
    painter.end();
    return QPixmap::fromImage(swatch);
}

// The colours are copied into the lambdas by value, so each icon keeps the colours of this call. A
// new call is needed to show changed settings.
void MenuBar::UpdateSwatches(const Settings& settings)
{
    using namespace command;
    const auto text = static_cast<std::uint32_t>(settings.textColor);
    const auto background = static_cast<std::uint32_t>(settings.backgroundColor);
    const auto cursor = static_cast<std::uint32_t>(settings.cursorColor);
    const auto shadow = static_cast<std::uint32_t>(settings.shadowColor);
    // Drawn when the menu first shows them (drawing a letter is a font's first use).
    m_actions[TextColour]->setIcon(DrawnPicture([text] { return LetterSwatch(text, nullptr); }));
    // The background swatch shows the letter in the text colour over the background colour, as
    // text would look.
    m_actions[BackgroundColour]->setIcon(DrawnPicture([text, background] { return LetterSwatch(text, &background); }));
    m_actions[CursorColour]->setIcon(DrawnPicture([cursor] { return FilledSwatch(cursor); }));
    // The shadow colour is shown as the letter's colour, with no background.
    m_actions[ShadowColour]->setIcon(DrawnPicture([shadow] { return LetterSwatch(shadow, nullptr); }));
}

// setChecked does not emit QAction::triggered, so setting the marks here sends no command through
// Triggered.
void MenuBar::ApplyMenuChecks(const Checks& checks)
{
    using namespace command;
    m_actions[Bold]->setChecked(checks.bold);
    m_actions[Italic]->setChecked(checks.italic);
    m_actions[Underline]->setChecked(checks.underline);
    m_actions[StrikeOut]->setChecked(checks.strikeOut);
    m_actions[Superscript]->setChecked(checks.superscript);
    m_actions[Subscript]->setChecked(checks.subscript);
    m_actions[SpellingSensor]->setChecked(checks.spellingSensor);
}

} // namespace quirel
