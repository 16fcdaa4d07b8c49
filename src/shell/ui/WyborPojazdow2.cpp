/*
 * Runs a modal window that filters, sorts and marks vehicles in a table and leaves the outcome in
 * one VehiclePicker. The table, its header and its model hold references to that same object and
 * keep no rows of their own, so a change to it must be followed by a model reset, a dataChanged
 * signal or a viewport repaint. On showing, the picker is prepared first, then the filter boxes
 * are refilled from it, then the rows are filtered and the model reset. Mouse and keys act on the
 * picker directly, while confirming goes through a signal to the window. Confirmation has to reach
 * the picker before the dialog closes, because closing calls Zamknij on it.
 */
#include "shell/ui/WyborPojazdow2.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/GradientPanel.h"
#include "shell/ui/OGlowneVL.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

// Points at the window without owning it. The constructor sets it as its last step and the
// destructor clears it, so users must test it for null.
TOWyborPojazdow2 *OWyborPojazdow2 = nullptr;

// Hands the shared picker, the starting list and a callback that runs the window modally to
// wybierzWielePojazdow. The callback captures nothing and goes through the global pointer, which
// was tested for null just before.
std::optional<std::vector<std::int32_t>>
velmo::wybierzPojazdyWspolne(const std::vector<std::int32_t> &lista)
{
    if (!OWyborPojazdow2)
        return std::nullopt;
    std::vector<std::int32_t> wybrane
            = wybierzWielePojazdow(OWyborPojazdow2->Dane, lista, [] { OWyborPojazdow2->exec(); });
    // An empty result becomes nullopt, so a caller never receives an empty list and cannot tell a
    // cancelled choice from one that ended with no vehicles.
    if (wybrane.empty())
        return std::nullopt;
    return wybrane;
}

using velmo::VehiclePicker;

namespace {

const QColor kNaglowek(199, 0, 66);
const QColor kZaznaczony(150, 150, 200);
const QColor kTlo(220, 220, 255);

// Row height follows the font but stays at 16 pixels or more: a font height of 12 gives 14 and so
// 16, while 18 gives 20.
int wysokoscWiersza(const QFontMetrics &fm)
{
    return std::max(16, fm.height() + 2);
}

// The label texts, in the order of the filter boxes, with their language keys.
struct Etykieta
{
    // Looked up in the language file; tekst is used when the lookup gives nothing and must be
    // UTF-8, since it is read with fromUtf8.
    const char *klucz;
    const char *tekst;
};
// The position here is the filter number that the constructor also passes to Dane.UstawFiltr, so
// reordering entries would put a label beside the wrong box.
constexpr Etykieta kEtykiety[VehiclePicker::LiczbaFiltrow] = {
        {"lkat1", "Kategoria1:"}, {"lkat2", "Kategoria2:"},         {"lkat3", "Kategoria3:"},
        {"lkat4", "Kategoria4:"}, {"lnumerser", "Numer seryjny:"},  {"lkod", "Kod:"},
        {"lmarka", "Marka:"},     {"lrejestracja", "Rejestracja:"}, {"lkolor", "Kolor:"},
        {"lhaslo", "Hasło:"},     {"lkierowca", "Kierowca:"},       {"ltelefon", "Telefon:"},
};
constexpr const char *kNazwyFiltrow[VehiclePicker::LiczbaFiltrow] = {
        "cbKat1",  "cbKat2",        "cbKat3",  "cbKat4",  "cbSN",       "cbNazwa",
        "cbMarka", "cbRejestracja", "cbKolor", "cbHaslo", "cbKierowca", "cbTelefon",
};
// The filter box whose label heads each column (column 0 is "Nr").
constexpr int kFiltrKolumny[VehiclePicker::kLiczbaKolumn] = {
        -1,
        VehiclePicker::Kod,
        VehiclePicker::NumerSeryjny,
        VehiclePicker::Rejestracja,
        VehiclePicker::Kat1,
        VehiclePicker::Kat2,
        VehiclePicker::Kat3,
        VehiclePicker::Kat4,
        VehiclePicker::Marka,
        VehiclePicker::Kolor,
};

// The dialog lives on the stack and exec blocks until it is closed, so the text box and button,
// being its descendants, are destroyed on return.
void pokazListe(QWidget *parent, const QString &caption, const QStringList &lines)
{
    QDialog d(parent);
    d.setWindowTitle(caption);
    auto *lay = velmo::dialogBody(&d);
    auto *text = new QPlainTextEdit(lay->parentWidget());
    text->setReadOnly(true);
    text->setPlainText(lines.join(QLatin1Char('\n')));
    text->setMinimumSize(420, 320);
    lay->addWidget(text, 1);
    auto *close = velmo::dialogButton(QStringLiteral("Zamknij"), lay->parentWidget(), true);
    QObject::connect(close, &QPushButton::clicked, &d, &QDialog::accept);
    lay->addLayout(velmo::buttonRow({close}));
    d.exec();
}

} // namespace

// --- model ---------------------------------------------------------------------------------------

TWyborPojazdowModel::TWyborPojazdowModel(VehiclePicker &picker, QObject *parent)
    : QAbstractTableModel(parent)
    , m_picker(picker)
{}

// Because the count is at least 1, it must not be taken as the number of vehicles. Code that acts
// on a row compares it with LiczbaWidocznych instead. A valid parent gives 0, as a flat table has
// no child rows.
int TWyborPojazdowModel::rowCount(const QModelIndex &parent) const
{
    // the grid keeps one (empty) data row when nothing is visible
    return parent.isValid() ? 0 : std::max(1, m_picker.LiczbaWidocznych());
}

int TWyborPojazdowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : VehiclePicker::kLiczbaKolumn;
}

// Only rows below LiczbaWidocznych are real. With nothing visible, row 0 is still asked for and
// answers with empty text on white, without a query to the picker for that row.
QVariant TWyborPojazdowModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const bool real = row < m_picker.LiczbaWidocznych();
    switch (role) {
    case Qt::DisplayRole:
        return real ? m_picker.Tekst(row, index.column()) : QString();
    case Qt::BackgroundRole:
        if (!real)
            return QColor(Qt::white);
        // A mark wins over the current row, so a row that is both is painted as marked. The
        // foreground branch tests in the same order; changing one alone could put yellow text on
        // the marked colour.
        if (m_picker.PokazanyZnacznikWiersza(row))
            return kZaznaczony;
        // The current row is read from the view because Qt's own selection is switched off.
        // Without a view set in widok this highlight is skipped.
        if (widok && widok->currentIndex().row() == row)
            return QColor(Qt::blue);
        return kTlo;
    case Qt::ForegroundRole:
        if (!real)
            return {};
        if (m_picker.PokazanyZnacznikWiersza(row))
            return QColor(Qt::white);
        if (widok && widok->currentIndex().row() == row)
            return QColor(Qt::yellow);
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant TWyborPojazdowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range test protects the array access below, since section is turned into an unsigned
    // index there.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= VehiclePicker::kLiczbaKolumn)
        return {};
    return Naglowki[static_cast<size_t>(section)];
}

// The reset makes the view read row count and texts again, but it also drops the current index.
// Code that needs a current row must set it after this call, as showEvent does.
void TWyborPojazdowModel::odswiez()
{
    beginResetModel();
    endResetModel();
}

// Marks alter colours only, so announcing the two colour roles is enough and the current row and
// scroll position survive. The lower corner is valid even for an empty list, because rowCount is
// then 1.
void TWyborPojazdowModel::odswiezZnaczniki()
{
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                       {Qt::BackgroundRole, Qt::ForegroundRole});
}

// --- header --------------------------------------------------------------------------------------

TWyborPojazdowNaglowek::TWyborPojazdowNaglowek(VehiclePicker &picker, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_picker(picker)
{
    // A QHeaderView made by hand is not clickable by default, and without this sectionClicked
    // would not fire and the columns could not be sorted.
    setSectionsClickable(true);
    setHighlightSections(false);
}

// Draws the whole section itself without calling the base class. The painter is saved and restored
// because its font, pen, brush and render hint are changed here and must not leak into the next
// section.
void TWyborPojazdowNaglowek::paintSection(QPainter *painter, const QRect &rect,
                                          int logicalIndex) const
{
    painter->save();
    const bool sortowana = logicalIndex == m_picker.KolumnaSortowania();
    painter->fillRect(rect, sortowana ? QColor(0, 0, 128) : kNaglowek);
    painter->setPen(QColor(255, 255, 255, 90));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    QFont f = font();
    f.setBold(sortowana);
    painter->setFont(f);
    painter->setPen(Qt::white);
    const QString text
            = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    QRect textRect = rect.adjusted(4, 0, -3, 0);
    if (sortowana) {
        // the direction as a small triangle at the right edge
        const int s = 4, cx = rect.right() - 9, cy = rect.center().y();
        // With a right edge of 99 and a middle of 10, cx is 90: ascending gives corners (86,12),
        // (94,12) and (90,7), descending gives (86,8), (94,8) and (90,13). The text then ends at
        // 83, clear of the triangle.
        QPolygon tri;
        if (m_picker.Rosnaco())
            tri << QPoint(cx - s, cy + s / 2) << QPoint(cx + s, cy + s / 2)
                << QPoint(cx, cy - s / 2 - 1);
        else
            tri << QPoint(cx - s, cy - s / 2) << QPoint(cx + s, cy - s / 2)
                << QPoint(cx, cy + s / 2 + 1);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::white);
        painter->setPen(Qt::NoPen);
        painter->drawPolygon(tri);
        // The pen was switched off to fill the triangle without an outline; the caption drawn next
        // needs it back.
        painter->setPen(Qt::white);
        textRect.setRight(rect.right() - 16);
    }
    // The text is shortened with the metrics of f, not of the header's font, because the sorted
    // column is bold and therefore may be wider.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(f).elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

// --- table ---------------------------------------------------------------------------------------

TWyborPojazdowEkran::TWyborPojazdowEkran(VehiclePicker &picker, QWidget *parent)
    : QTableView(parent)
    , m_picker(picker)
{
    setObjectName(QStringLiteral("Ekran"));
    // Qt's selection is off because marks live in the picker. The current index still moves with
    // mouse and keys, and the window relies on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(wysokoscWiersza(fontMetrics()));
    setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(190,190,230); }"));
}

// The upper bound matters for the empty list: the placeholder row can be current, yet the result
// is -1 because no vehicle stands behind it.
int TWyborPojazdowEkran::biezacyWiersz() const
{
    const int r = currentIndex().row();
    return r >= 0 && r < m_picker.LiczbaWidocznych() ? r : -1;
}

void TWyborPojazdowEkran::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // the number column narrow, the nine others share the rest
    const int first = 36;
    // A viewport of 900 gives (900 - 36) / 9 = 96 for each of the nine columns. At 400 the share
    // would be 40, so the minimum of 60 applies and the table becomes wider than its viewport.
    const int each
            = std::max(60, (viewport()->width() - first) / (VehiclePicker::kLiczbaKolumn - 1));
    setColumnWidth(0, first);
    for (int c = 1; c < VehiclePicker::kLiczbaKolumn; ++c)
        setColumnWidth(c, each);
}

// The base class runs first so that the current row has moved before a drag begins. Dragging
// starts only in mode 'W'; m_ostatni remembers the pressed row, or -1 when the press missed the
// rows.
void TWyborPojazdowEkran::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_picker.TrybWyboru == 'W') {
        m_picker.PoczatekPrzeciagania();
        m_ostatni = indexAt(event->position().toPoint()).row();
    }
    viewport()->update();
}

// During a drag the base class is bypassed and the picker is told only when the pointer enters a
// different real row. A quick movement can skip rows; just the row under the pointer is passed on,
// so the picker gets a target row, not a list of rows crossed.
void TWyborPojazdowEkran::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_picker.Przeciaganie() || !(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid() || idx.row() == m_ostatni || idx.row() >= m_picker.LiczbaWidocznych())
        return;
    m_ostatni = idx.row();
    setCurrentIndex(idx);
    m_picker.PrzeciagnijDo(idx.row());
    viewport()->update();
}

// The marks of a drag are committed here. The test skips releases that end no drag, such as those
// in mode 'P'.
void TWyborPojazdowEkran::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (m_picker.Przeciaganie()) {
        m_picker.ZatwierdzZnaczniki();
        viewport()->update();
    }
}

// The row is made current before the signal, because the window's ok method reads the current row
// to learn what was chosen. In modes other than 'P' the double click flips the mark and leaves the
// window open.
void TWyborPojazdowEkran::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid() || idx.row() >= m_picker.LiczbaWidocznych())
        return;
    setCurrentIndex(idx);
    if (m_picker.TrybWyboru == 'P') {
        Q_EMIT zatwierdz();
        return;
    }
    m_picker.OdwrocZnacznik(idx.row());
    viewport()->update();
}

// Handles the picker's keys before the base class sees them, as QTableView would use some of them
// for its own selecting and searching. Where no row is current, -1 goes to OdwrocZnacznik.
void TWyborPojazdowEkran::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        Q_EMIT zaznaczWszystko();
        return;
    }
    if (key == Qt::Key_Space) {
        m_picker.OdwrocZnacznik(biezacyWiersz());
        viewport()->update();
        return;
    }
    // The row being left is flipped, then the current row moves: Shift+Down on row 3 flips 3 and
    // goes to 4. On the last row it flips and stays.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (event->modifiers() & Qt::ShiftModifier)) {
        m_picker.OdwrocZnacznik(biezacyWiersz());
        // With no current row, Down gives -1 + 1 = 0 and lands on the first row if there is one,
        // while Up gives -2 and moves nowhere.
        const int next = biezacyWiersz() + (key == Qt::Key_Up ? -1 : 1);
        if (next >= 0 && next < m_picker.LiczbaWidocznych())
            setCurrentIndex(model()->index(next, std::max(0, currentIndex().column())));
        viewport()->update();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Q_EMIT zatwierdz();
        return;
    }
    // Shift is not excluded, so a capital Z works too; Ctrl and Alt combinations fall through to
    // the base class.
    if (key == Qt::Key_Z && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Q_EMIT listaWidocznych();
        return;
    }
    QTableView::keyPressEvent(event);
    // Moving the current row changes the colours of whole rows, so the full viewport is repainted.
    viewport()->update();
}

// --- window --------------------------------------------------------------------------------------

TOWyborPojazdow2::TOWyborPojazdow2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWyborPojazdow2"));
    setWindowTitle(QStringLiteral("Szczegółowy wybór pojazdów"));
    setModal(true);
    setSizeGripEnabled(true);

    QVBoxLayout *lay = velmo::dialogBody(this, 6, 6);
    QWidget *panel = lay->parentWidget();

    Ekran = new TWyborPojazdowEkran(Dane, panel);
    Model = new TWyborPojazdowModel(Dane, this);
    // The model needs the view to know which row is current when it answers for colours.
    Model->widok = Ekran;
    auto *header = new TWyborPojazdowNaglowek(Dane, Ekran);
    Ekran->setHorizontalHeader(header);
    Ekran->setModel(Model);
    header->setMinimumSectionSize(30);
    header->setFixedHeight(wysokoscWiersza(fontMetrics()) + 4);
    // Connected after setModel, because that call creates the selection model used here. The whole
    // viewport is repainted since the highlight spans all columns of the old and the new row.
    connect(Ekran->selectionModel(), &QItemSelectionModel::currentRowChanged, Ekran->viewport(),
            qOverload<>(&QWidget::update));
    lay->addWidget(Ekran, 1);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < VehiclePicker::LiczbaFiltrow; ++i) {
        auto *label = new QLabel(panel);
        auto *box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(kNazwyFiltrow[i]));
        box->setEditable(true);
        // Typed text is a filter, so pressing Enter must not add it to the drop-down list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(130);
        box->setMaxVisibleItems(20);
        label->setBuddy(box);
        Etykiety[static_cast<size_t>(i)] = label;
        Filtry[static_cast<size_t>(i)] = box;
        // Boxes run down four rows and then start the next pair of columns: i = 6 gives row 2,
        // label column 2 and box column 3.
        const int row = i % 4, col = (i / 4) * 2;
        grid->addWidget(label, row, col, Qt::AlignRight);
        grid->addWidget(box, row, col + 1);
        grid->setColumnStretch(col + 1, 1);
        // Ctrl+A marks every visible row from anywhere in the window, the filter boxes included
        box->lineEdit()->installEventFilter(this);
        // Fires for typing as well as for picking from the list, so rows follow each change. The
        // flag blocks it while wypelnijFiltry rebuilds the lists, when texts change without the
        // user.
        connect(box, &QComboBox::editTextChanged, this, [this, i](const QString &text) {
            if (m_wypelnianie)
                return;
            Dane.UstawFiltr(i, text);
            Model->odswiez();
        });
    }
    lay->addLayout(grid);

    bZaznaczWszystko = velmo::dialogButton(QString(), panel);
    bOdznaczWszystko = velmo::dialogButton(QString(), panel);
    bOK = velmo::dialogButton(QString(), panel, true);
    bAnuluj = velmo::dialogButton(QString(), panel);
    auto *buttons = new QHBoxLayout();
    buttons->addLayout(velmo::buttonRowLeft({bZaznaczWszystko, bOdznaczWszystko}));
    buttons->addStretch(1);
    buttons->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    lay->addLayout(buttons);

    PopupMenu = new QMenu(this);
    QAction *aZaznacz = PopupMenu->addAction(QString());
    QAction *aOdznacz = PopupMenu->addAction(QString());
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ekran, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(Ekran->viewport()->mapToGlobal(pos)); });
    connect(aZaznacz, &QAction::triggered, this, [this] { zaznaczWszystkie(true); });
    connect(aOdznacz, &QAction::triggered, this, [this] { zaznaczWszystkie(false); });
    connect(bZaznaczWszystko, &QPushButton::clicked, this, [this] { zaznaczWszystkie(true); });
    connect(bOdznaczWszystko, &QPushButton::clicked, this, [this] { zaznaczWszystkie(false); });
    auto *ctrlA = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    ctrlA->setContext(Qt::WindowShortcut);
    connect(ctrlA, &QShortcut::activated, this, [this] { zaznaczWszystkie(true); });

    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        Dane.KliknijNaglowek(column);
        Model->odswiez();
    });
    connect(Ekran, &TWyborPojazdowEkran::zatwierdz, this, &TOWyborPojazdow2::ok);
    connect(Ekran, &TWyborPojazdowEkran::zaznaczWszystko, this, [this] { zaznaczWszystkie(true); });
    // Uses the replaceable pokazTekst when one is set; otherwise the built-in list dialog opens.
    connect(Ekran, &TWyborPojazdowEkran::listaWidocznych, this, [this] {
        const QStringList lines = Dane.ListaWidocznych();
        if (pokazTekst)
            pokazTekst(windowTitle(), lines);
        else
            pokazListe(this, windowTitle(), lines);
    });
    connect(bOK, &QPushButton::clicked, this, &TOWyborPojazdow2::ok);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    // Needs the labels, buttons and model to exist already, and has to come before the menu
    // actions copy their captions from the two buttons.
    wczytajTeksty();
    aZaznacz->setText(bZaznaczWszystko->text());
    aOdznacz->setText(bOdznaczWszystko->text());
    resize(900, 560);
    OWyborPojazdow2 = this;
}

// The comparison keeps the destruction of one window from clearing the pointer when another
// instance has since taken it over.
TOWyborPojazdow2::~TOWyborPojazdow2()
{
    if (OWyborPojazdow2 == this)
        OWyborPojazdow2 = nullptr;
}

// Sets captions on the labels first and then derives the column headers from them, so a translated
// label renames its column as well.
void TOWyborPojazdow2::wczytajTeksty()
{
    PomoceVL::Slownik texts;
    PomoceVL::SlownikWczytaj(texts, QStringLiteral("WyborPojazdow2.txt"));
    // the window's own captions stand in for a file or key that is missing
    auto text = [&texts](const char *key, const char *fallback) {
        const QString t = PomoceVL::SlownikTekst(texts, QString::fromLatin1(key));
        return t.isEmpty() ? QString::fromUtf8(fallback) : t;
    };
    setWindowTitle(text("TytulOkna", "Szczegółowy wybór pojazdów"));
    for (int i = 0; i < VehiclePicker::LiczbaFiltrow; ++i)
        Etykiety[static_cast<size_t>(i)]->setText(text(kEtykiety[i].klucz, kEtykiety[i].tekst));
    bOK->setText(text("bok", "OK"));
    bAnuluj->setText(text("banul", "Anuluj"));
    bZaznaczWszystko->setText(text("ppzazall", "Zaznacz wszystko"));
    bOdznaczWszystko->setText(text("ppodzall", "Odznacz wszystko"));
    for (int c = 0; c < VehiclePicker::kLiczbaKolumn; ++c) {
        // Column 1 maps to the Kod filter, whose label "Kod:" becomes the header "Kod". The value
        // -1 marks the number column, which has no filter box and must not be used as an index.
        const int box = kFiltrKolumny[c];
        QString h = box < 0 ? QStringLiteral("Nr") : Etykiety[static_cast<size_t>(box)]->text();
        if (h.endsWith(QLatin1Char(':')))
            h.chop(1);
        Model->Naglowki[static_cast<size_t>(c)] = h;
    }
}

// Rebuilds the drop-down lists while keeping what the user typed, even if that text is no longer
// among the items. The flag must be cleared at the end, or later typing would be ignored.
void TOWyborPojazdow2::wypelnijFiltry()
{
    m_wypelnianie = true;
    for (int i = 0; i < VehiclePicker::LiczbaFiltrow; ++i) {
        QComboBox *box = Filtry[static_cast<size_t>(i)];
        // Saved before clear, which empties the edit text; addItems may then put the first item
        // there.
        const QString kept = box->currentText();
        box->clear();
        box->addItems(Dane.ListaFiltru(i));
        box->setEditText(kept);
        // Passed on explicitly because the change handler is muted during the refill.
        Dane.UstawFiltr(i, kept);
    }
    m_wypelnianie = false;
}

void TOWyborPojazdow2::Filtruj()
{
    Dane.Filtruj();
    Model->odswiez();
}

void TOWyborPojazdow2::showEvent(QShowEvent *event)
{
    // directly under the main window, as wide as it, down to the bottom of the work area
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        main = OOGlowneVL;
    if (main && main->isVisible()) {
        const QRect g = main->frameGeometry();
        const QRect area = main->screen() ? main->screen()->availableGeometry() : QRect();
        const int height = area.isValid() ? area.bottom() - g.bottom() : 0;
        // With the main window ending at 399 and the work area at 1039, 640 pixels remain and are
        // used. If it ended at 799, only 240 would remain and the window would keep its present
        // geometry.
        if (height > 300)
            setGeometry(g.left(), g.bottom() + 1, g.width(), height);
    }
    // Pokaz comes before the filter lists are read from Dane, and the filters are set before
    // Filtruj applies them. The current index is set after the reset, which would otherwise drop
    // it; row 0 exists even when nothing is visible.
    Dane.Pokaz();
    wypelnijFiltry();
    Dane.Filtruj();
    Model->odswiez();
    Ekran->setCurrentIndex(Model->index(0, 1));
    QDialog::showEvent(event);
    // Focus goes to the table so that its keys work at once, without a click.
    Ekran->setFocus(Qt::OtherFocusReason);
}

// Potwierdz must run before accept, because accept leads to done and so to Zamknij. It receives -1
// when no real row is current, for instance after a filter change has reset the model.
void TOWyborPojazdow2::ok()
{
    Dane.Potwierdz(Ekran->biezacyWiersz());
    accept();
}

// QDialog sends accept, reject and the Escape key through here, so the picker is closed on
// confirming and cancelling alike, before exec returns to the caller.
void TOWyborPojazdow2::done(int r)
{
    Dane.Zamknij();
    QDialog::done(r);
}

// Installed on the filter boxes' line edits, which would otherwise take Ctrl+A to select their own
// text. Accepting the ShortcutOverride keeps the window shortcut from firing; the key then arrives
// as a KeyPress, and only that one marks the rows, so the work is done once.
bool TOWyborPojazdow2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            if (event->type() == QEvent::KeyPress)
                zaznaczWszystkie(true);
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refreshes colours without a reset, so the user's current row is kept.
void TOWyborPojazdow2::zaznaczWszystkie(bool on)
{
    Dane.ZaznaczWidoczne(on);
    Model->odswiezZnaczniki();
}

bool TOWyborPojazdow2::WybierzWiele()
{
    return WybierzWiele({});
}

// The window is shared, so mode, left-out vehicle, allowed numbers and old choice are all set
// afresh before exec; otherwise an earlier caller's settings would apply. Success is read from
// Dane.Wynik, not from the return value of exec.
bool TOWyborPojazdow2::WybierzWiele(const std::vector<std::int32_t> &obecne)
{
    Dane.TrybWyboru = 'W';
    Dane.PomijanyPojazd = 0;
    Dane.DozwoloneSN.clear();
    Dane.WyczyscWybor();
    // Ids are appended in the given order and duplicates are not filtered out here. The choice
    // must have been cleared first, or these would join the previous one.
    for (const std::int32_t id : obecne) {
        velmo::TRekWybranyPojazd p;
        p.IdPojazdu = id;
        Dane.Wybrane.push_back(p);
    }
    exec();
    return Dane.Wynik == 1;
}
