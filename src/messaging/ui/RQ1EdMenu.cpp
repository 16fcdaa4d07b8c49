/*
 * Edits a terminal menu as a grid of rows held in Menu.Wiersze, which the model and the delegate
 * read through the window. Typing goes from the cell editor to ZmianaKomorki() at every keystroke,
 * so there is no separate commit, and a countdown on a timer delays the costlier check until
 * typing pauses. Rows refer to each other by 16 bit IDs, as parent or as jump target, so the
 * commands that renumber rows move those references too. Commands that change the number of rows
 * must reset the model before the grid is used again.
 */
#include "messaging/ui/RQ1EdMenu.h"

#include "core/Cp1250.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "events/PomoceEVMenuTerminala.h"
#include "messaging/ui/RQ1EdInterp.h"
#include "platform/UiServices.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzTekst.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using velmo::kolorRGB;
constexpr velmo::TColor kWiersz = kolorRGB(252, 251, 206);
constexpr velmo::TColor kPoczatekGrupy = kolorRGB(252, 251, 186);
constexpr velmo::TColor kKoniecGrupy = kolorRGB(252, 251, 176);
constexpr int kWysokoscWiersza = 20;
const QString kFiltr = QStringLiteral("Menu Velmo (*.vlm)");

// Pads with zeros to at least five digits, 42 becoming "00042"; the largest 16 bit ID, 65535, just
// fills the width.
QString piecCyfr(int v)
{
    return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0'));
}

// A decimal number (0 when unreadable), as the ID, parent and jump columns read their text.
std::int64_t liczba(const QString &t, bool *ok = nullptr)
{
    bool dobra = false;
    // The whole trimmed text must be a number: " 42 " gives 42, while "12a" fails and gives 0. A
    // minus sign is accepted, so callers check the range themselves.
    const std::int64_t v = t.trimmed().toLongLong(&dobra);
    if (ok)
        *ok = dobra;
    return dobra ? v : 0;
}

} // namespace

// --- the gauge ---------------------------------------------------------------------------------

TWskaznikRQ1::TWskaznikRQ1(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TWskaznikRQ1::UstawZakres(int min, int max)
{
    m_min = min;
    // Keeps the range at least one wide, since paintEvent() divides by it: limits 5 and 5 become 5
    // and 6.
    m_max = std::max(min + 1, max);
    update();
}

void TWskaznikRQ1::UstawWartosc(int wartosc)
{
    m_wartosc = wartosc;
    update();
}

// Shows the value unclamped, so an oversized menu reads as a number above the limit although the
// bar just looks full.
QString TWskaznikRQ1::Tekst() const
{
    return QStringLiteral("%1 / %2").arg(m_wartosc).arg(m_max);
}

QSize TWskaznikRQ1::sizeHint() const
{
    return {160, fontMetrics().height() + 8};
}

void TWskaznikRQ1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(255, 255, 255));
    const double udzial = std::clamp(double(m_wartosc - m_min) / double(m_max - m_min), 0.0, 1.0);
    // Two pixels of margin at the left and top leave room for the frame. In a 160 pixel wide gauge
    // at 95 percent, r is 159 wide and the bar int(156 * 0.95) = 148 pixels.
    const QRect pasek(r.left() + 2, r.top() + 2, int((r.width() - 3) * udzial), r.height() - 3);
    if (pasek.width() > 0) {
        // near the end of the terminal's memory the bar turns from green to amber
        const bool duzo = udzial > 0.9;
        p.fillRect(pasek, duzo ? QColor(224, 150, 40) : QColor(64, 160, 84));
    }
    // Grey at the top and left, white at the bottom and right, give the gauge a sunken look.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(20, 20, 20));
    p.drawText(r, Qt::AlignCenter, Tekst());
}

// --- the grid's model --------------------------------------------------------------------------

TModelMenuRQ1::TModelMenuRQ1(TORQ1EDMenu &okno)
    : QAbstractTableModel(&okno)
    , m_okno(okno)
{}

int TModelMenuRQ1::rowCount(const QModelIndex &parent) const
{
    // the header is the grid's first row: one row more than the list, at least two in all
    return parent.isValid() ? 0 : std::max<int>(1, int(m_okno.Menu.Wiersze.size()));
}

int TModelMenuRQ1::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TORQ1EDMenu::kKolumn;
}

QVariant TModelMenuRQ1::data(const QModelIndex &index, int role) const
{
    // Tested against the list and not rowCount(): with an empty list the model still reports one
    // row, which has no data behind it.
    if (!index.isValid() || index.row() >= int(m_okno.Menu.Wiersze.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_okno.TekstKomorki(index.row(), index.column());
    return {};
}

QVariant TModelMenuRQ1::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by column number, so the titles must stay in the order of the window's column
    // constants.
    static const char *const naglowki[] = {"ID", "Typ", "Tekst", "Akcja", "Rodzic"};
    return section >= 0 && section < TORQ1EDMenu::kKolumn ? QString::fromLatin1(naglowki[section])
                                                          : QVariant();
}

// The placeholder row of an empty list can be selected but not edited, so no editor opens for a
// row that does not exist in the list.
Qt::ItemFlags TModelMenuRQ1::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && index.row() < int(m_okno.Menu.Wiersze.size()))
        f |= Qt::ItemIsEditable;
    return f;
}

// For a changed number of rows. The view loses its current cell and closes an open editor, so this
// must not run while the user is typing.
void TModelMenuRQ1::Przelicz()
{
    beginResetModel();
    endResetModel();
}

// For changed contents with the same rows: the current cell survives, unlike with the reset above.
void TModelMenuRQ1::Odswiez()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// --- the painting and the cell editors ---------------------------------------------------------

TRysowanieMenuRQ1::TRysowanieMenuRQ1(TORQ1EDMenu &okno)
    : QStyledItemDelegate(&okno)
    , m_okno(okno)
{}

void TRysowanieMenuRQ1::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // The row is read straight from the list, because the colours depend on fields that the model
    // does not expose.
    const auto &lista = m_okno.Menu.Wiersze;
    painter->save();
    const QRect r = option.rect;
    if (index.row() >= int(lista.size())) {
        painter->fillRect(r, Qt::white);
        painter->restore();
        return;
    }
    const TRekWierszMenuRQ1 &w = lista[std::size_t(index.row())];
    velmo::TColor tlo = kWiersz;
    // The start of a group is tested first, so its colour wins if an ID should match both tests.
    if (RQ1Menu::CzyPoczatekGrupy(w.ID))
        tlo = kPoczatekGrupy;
    else if (RQ1Menu::CzyKoniecGrupy(w.ID))
        tlo = kKoniecGrupy;
    // Replaces the group colour chosen above. Rows without an ID keep the plain colour, as they
    // have no page to show.
    if (index.column() == TORQ1EDMenu::kID) {
        // the ID column shows the pages: odd ones darker than even ones
        tlo = kWiersz;
        if (w.ID != 0)
            tlo = Robocze::SkalujKolor(kWiersz, w.Strona % 2 ? 89 : 95);
    }
    painter->fillRect(r, velmo::toQColor(tlo));

    QColor pioro(0, 0, 0);
    // Only the low 16 bits name the target: an Akcja of 0x00010005 points at 5.
    const int cel = w.Akcja & 0xFFFF;
    switch (index.column()) {
    case TORQ1EDMenu::kID:
        if (w.BladKolejnosci)
            pioro = QColor(255, 0, 0);
        break;
    case TORQ1EDMenu::kRodzic:
        if (w.BrakRodzica)
            pioro = QColor(255, 0, 0);
        break;
    case TORQ1EDMenu::kAkcja:
        // A missing target below kEkranyTerminala is red, one from that number upwards blue. The
        // flags are taken as last computed; painting checks nothing itself.
        if (w.BrakCelu)
            pioro = cel >= RQ1Menu::kEkranyTerminala ? QColor(0, 0, 255) : QColor(255, 0, 0);
        break;
    default:
        break;
    }
    painter->setPen(pioro);
    painter->setFont(option.font);
    painter->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data().toString());
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(QColor(60, 60, 60), 1, Qt::DotLine));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QWidget *TRysowanieMenuRQ1::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *e = new QLineEdit(parent);
    e->setFrame(false);
    if (index.column() == TORQ1EDMenu::kTekst)
        // "^" separates the fields of the menu file
        e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^^]*")), e));
    // Copied as plain numbers for the lambda, since a model index is only good for immediate use
    // and the editor lives on after this call.
    const int wiersz = index.row();
    const int kolumna = index.column();
    TORQ1EDMenu *okno = &m_okno;
    // textEdited reports only the user's typing. With textChanged the initial setText() in
    // setEditorData() would already count as an edit.
    connect(e, &QLineEdit::textEdited, okno,
            [okno, wiersz, kolumna](const QString &t) { okno->ZmianaKomorki(wiersz, kolumna, t); });
    // Runs before any typing, so ZmianaKomorki() can compare against the text the cell had at the
    // start.
    okno->OtwarcieEdytora(wiersz, kolumna);
    return e;
}

void TRysowanieMenuRQ1::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // only the starting text: the row changes under the editor at every keystroke
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e || e->property("rq1Ustawiony").toBool())
        return;
    // Marks this editor as loaded. Otherwise a refresh would replace a half typed "5" in the ID
    // column with the formatted "00005" under the cursor.
    e->setProperty("rq1Ustawiony", true);
    e->setText(m_okno.TekstKomorki(index.row(), index.column()));
}

void TRysowanieMenuRQ1::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // stored already at every change
}

// --- the dialogs -------------------------------------------------------------------------------

TOEDMenuTypWiersza::TOEDMenuTypWiersza(std::uint8_t typ, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOEDMenuTypWiersza"));
    setWindowTitle(QStringLiteral("Typ wiersza"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    auto *siatka = new QGridLayout();
    siatka->setHorizontalSpacing(24);
    // Runs parallel to etykiety below: the same position in both arrays describes one button, so
    // they have to be changed together.
    static const int rodzaje[5]
            = {RQ1Menu::kOpis, RQ1Menu::kSubMen, RQ1Menu::kStan, RQ1Menu::kText, RQ1Menu::kLiczba};
    static const char *const etykiety[5] = {"[Opis]", "[SubMen]", "[Stan]", "[Tekst]", "[Liczba]"};
    const int biezacy = RQ1Menu::Rodzaj(typ);
    for (int i = 0; i < 5; ++i) {
        rbTyp[i] = new QRadioButton(RQ1Menu::OpisTypu(rodzaje[i]), panel);
        // The kind travels with the button, so Rodzaj() does not depend on the order of the
        // buttons.
        rbTyp[i]->setProperty("rq1Rodzaj", rodzaje[i]);
        siatka->addWidget(rbTyp[i], i, 0);
        auto *l = new QLabel(QString::fromLatin1(etykiety[i]), panel);
        l->setStyleSheet(QStringLiteral("color: #606060;"));
        siatka->addWidget(l, i, 1);
        if (rodzaje[i] == biezacy)
            rbTyp[i]->setChecked(true);
    }
    // A kind outside 2 to 5, such as 0, takes the first button, so the dialog does not open
    // without a choice for it.
    if (biezacy < 2 || biezacy > 5)
        rbTyp[0]->setChecked(true);
    lay->addLayout(siatka);
    lay->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), panel);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), panel);
    bOK->setDefault(true);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the bare kind without attribute bits; the caller joins it with those of the row.
int TOEDMenuTypWiersza::Rodzaj() const
{
    for (QRadioButton *b : rbTyp)
        if (b->isChecked())
            return b->property("rq1Rodzaj").toInt();
    return RQ1Menu::kOpis;
}

TOEDMenuParamWierszaED::TOEDMenuParamWierszaED(std::uint8_t typ, QWidget *parent)
    : QDialog(parent)
    , m_typ(typ)
{
    setObjectName(QStringLiteral("TOEDMenuParamWierszaED"));
    setWindowTitle(QStringLiteral("Parametry wiersza"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    cbGwiazdki = new QCheckBox(QStringLiteral("Pole zagwiazdkowane"), panel);
    cbGwiazdki->setChecked(typ & RQ1Menu::kPoleZagwiazdkowane);
    lay->addWidget(cbGwiazdki);
    setMinimumWidth(260);
    lay->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), panel);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), panel);
    bOK->setDefault(true);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

std::uint8_t TOEDMenuParamWierszaED::Typ() const
{
    // Starts from the type passed in and clears just the one bit edited here, so the kind and the
    // other attributes come back unchanged.
    std::uint8_t t = m_typ & ~RQ1Menu::kPoleZagwiazdkowane;
    if (cbGwiazdki->isChecked())
        t |= RQ1Menu::kPoleZagwiazdkowane;
    return t;
}

TOEDMenuParamWiersz::TOEDMenuParamWiersz(std::uint8_t typ, QWidget *parent)
    : QDialog(parent)
    , m_typ(typ)
{
    setObjectName(QStringLiteral("TOEDMenuParamWiersz"));
    setWindowTitle(QStringLiteral("Parametry wiersza"));
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();
    // Radio buttons exclude each other within one parent, so each group box makes its own
    // independent choice; put directly on the panel, all five would form one group.
    auto *gLitery = new QGroupBox(QStringLiteral("Wielkość liter: "), panel);
    auto *l1 = new QVBoxLayout(gLitery);
    rbPierwszaDuza = new QRadioButton(QStringLiteral("Pierwsza litera duża"), gLitery);
    rbDuze = new QRadioButton(QStringLiteral("Duże litery"), gLitery);
    rbMale = new QRadioButton(QStringLiteral("Małe litery"), gLitery);
    for (QRadioButton *b : {rbPierwszaDuza, rbDuze, rbMale})
        l1->addWidget(b);
    const bool duze = typ & RQ1Menu::kDuzeLitery;
    const bool male = typ & RQ1Menu::kMaleLitery;
    // With both case bits set no button is checked, and Typ() then returns neither bit unless the
    // user picks one.
    if (!duze && !male)
        rbPierwszaDuza->setChecked(true);
    else if (duze && !male)
        rbDuze->setChecked(true);
    else if (male && !duze)
        rbMale->setChecked(true);
    auto *gMiganie = new QGroupBox(QStringLiteral("Miganie"), panel);
    auto *l2 = new QVBoxLayout(gMiganie);
    rbMigajacy = new QRadioButton(QStringLiteral("Tekst migający"), gMiganie);
    rbStandardowy = new QRadioButton(QStringLiteral("Tekst standardowy"), gMiganie);
    l2->addWidget(rbMigajacy);
    l2->addWidget(rbStandardowy);
    (typ & RQ1Menu::kMiganie ? rbMigajacy : rbStandardowy)->setChecked(true);
    auto *grupy = new QHBoxLayout();
    grupy->addWidget(gLitery);
    grupy->addWidget(gMiganie);
    lay->addLayout(grupy);
    lay->addStretch(1);
    bOK = new QPushButton(QStringLiteral("OK"), panel);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), panel);
    bOK->setDefault(true);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

std::uint8_t TOEDMenuParamWiersz::Typ() const
{
    // All three bits are cleared first, as an unticked choice must remove its bit; "Pierwsza
    // litera duża" and "Tekst standardowy" are simply the absence of bits.
    std::uint8_t t = m_typ & ~(RQ1Menu::kDuzeLitery | RQ1Menu::kMaleLitery | RQ1Menu::kMiganie);
    if (rbDuze->isChecked())
        t |= RQ1Menu::kDuzeLitery;
    if (rbMale->isChecked())
        t |= RQ1Menu::kMaleLitery;
    if (rbMigajacy->isChecked())
        t |= RQ1Menu::kMiganie;
    return t;
}

// --- the window --------------------------------------------------------------------------------

std::function<void(QWidget *, const QByteArray &)> &TORQ1EDMenu::OtworzSymulator()
{
    // A local static is created on the first call, so the hook can be set during the start-up of
    // other sources, whatever the order. It is returned by reference for that purpose and stays
    // empty until someone assigns it.
    static std::function<void(QWidget *, const QByteArray &)> f;
    return f;
}

TORQ1EDMenu::TORQ1EDMenu(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TORQ1EDMenu"));
    setWindowTitle(QStringLiteral("Komunikator: Edycja menu"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *srodek = new QHBoxLayout();
    srodek->setSpacing(12);
    lay->addLayout(srodek, 1);

    Model = new TModelMenuRQ1(*this);
    Ekran = new QTableView(panel);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // Installed before the widths are set, because these belong to the header's sections and a
    // replaced header would lose them.
    Ekran->setHorizontalHeader(new TNaglowekInterpRQ1(Ekran));
    Ekran->setModel(Model);
    Ekran->setItemDelegate(new TRysowanieMenuRQ1(*this));
    Ekran->setSelectionMode(QAbstractItemView::SingleSelection);
    Ekran->setSelectionBehavior(QAbstractItemView::SelectItems);
    Ekran->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    Ekran->verticalHeader()->hide();
    Ekran->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Ekran->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    Ekran->horizontalHeader()->setFixedHeight(kWysokoscWiersza + 2);
    Ekran->setShowGrid(true);
    Ekran->setGridStyle(Qt::SolidLine);
    // The sections exist only once the model is attached above, so the widths cannot be set
    // earlier.
    Ekran->setColumnWidth(kID, 62);
    Ekran->setColumnWidth(kTyp, 66);
    Ekran->setColumnWidth(kTekst, 190);
    Ekran->setColumnWidth(kAkcja, 150);
    Ekran->horizontalHeader()->setStretchLastSection(true);
    Ekran->setMinimumSize(560, 380);
    Ekran->setContextMenuPolicy(Qt::CustomContextMenu);
    srodek->addWidget(Ekran, 1);

    // the buttons and the legend at the right
    auto *prawa = new QVBoxLayout();
    bDodaj = new QPushButton(QStringLiteral("Dodaj wiersz"), panel);
    bWstaw = new QPushButton(QStringLiteral("Wstaw wiersz"), panel);
    bUsun = new QPushButton(QStringLiteral("Usuń wiersz"), panel);
    bCzysc = new QPushButton(QStringLiteral("Czyść"), panel);
    for (QPushButton *b : {bDodaj, bWstaw, bUsun, bCzysc})
        prawa->addWidget(b);
    prawa->addSpacing(10);
    auto *legenda = new QLabel(panel);
    QString tekstLegendy = QStringLiteral("<b>Typy wierszy:</b><br>");
    // The legend takes its numbers and names from RQ1Menu, so it shows the same names as the type
    // column.
    for (int r = 1; r <= 5; ++r)
        tekstLegendy
                += QStringLiteral("%1 - %2<br>").arg(r).arg(RQ1Menu::NazwaTypu(std::uint8_t(r)));
    tekstLegendy += QStringLiteral("<br><b>Submenu spec:</b><br>");
    for (const QString &e : RQ1Menu::EkranySpecjalne())
        tekstLegendy += e + QStringLiteral("<br>");
    legenda->setText(tekstLegendy);
    legenda->setTextFormat(Qt::RichText);
    prawa->addWidget(legenda);
    prawa->addStretch(1);
    prawa->addWidget(new QLabel(QStringLiteral("Pamięć terminala:"), panel));
    pb = new TWskaznikRQ1(panel);
    pb->setObjectName(QStringLiteral("pb"));
    // The same limit sizes the memory image in Symulator(), so a full gauge and a full image mean
    // the same amount.
    pb->UstawZakres(0, PomoceEV::kPamiecMenuTerminala);
    prawa->addWidget(pb);
    srodek->addLayout(prawa);

    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"), panel);
    bSymulator = new QPushButton(QStringLiteral("Symulator"), panel);
    bZapisz = new QPushButton(QStringLiteral("Zapisz"), panel);
    bOdczytaj = new QPushButton(QStringLiteral("Odczytaj"), panel);
    bInterpretacja = new QPushButton(QStringLiteral("Interpretacja"), panel);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), panel);
    bPomoc = new QToolButton(panel);
    bPomoc->setToolTip(QStringLiteral("Pomoc"));
    bPomoc->setText(QStringLiteral("?"));
    QFont fPomoc = bPomoc->font();
    fPomoc.setBold(true);
    bPomoc->setFont(fPomoc);
    bPomoc->setFixedSize(26, 26);
    bZastosuj->setEnabled(false);
    auto *dol = new QHBoxLayout();
    dol->addWidget(bPomoc);
    dol->addWidget(bSymulator);
    dol->addWidget(bInterpretacja);
    dol->addStretch(1);
    for (QPushButton *b : {bOdczytaj, bZapisz, bZastosuj, bZamknij})
        dol->addWidget(b);
    lay->addLayout(dol);

    Popup = new QMenu(this);
    Popup->addAction(QStringLiteral("Zmień ID wiersza"), this, &TORQ1EDMenu::ZmienID);
    Popup->addAction(QStringLiteral("Przesun wszystkie ID o wartość"), this,
                     &TORQ1EDMenu::PrzesunID);
    Popup->addSeparator();
    Popup->addAction(QStringLiteral("Typ wiersza"), this, &TORQ1EDMenu::TypWiersza);
    Popup->addAction(QStringLiteral("Parametry wiersza"), this, &TORQ1EDMenu::ParametryWiersza);
    connect(Ekran, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A right click moves the current cell first, since the popup's commands work on
        // WybranyWiersz(). A click beside the cells leaves the current row as it is.
        const QModelIndex i = Ekran->indexAt(p);
        if (i.isValid())
            Ekran->setCurrentIndex(i);
        Popup->popup(Ekran->viewport()->mapToGlobal(p));
    });

    connect(bDodaj, &QPushButton::clicked, this, &TORQ1EDMenu::DodajWiersz);
    connect(bWstaw, &QPushButton::clicked, this, &TORQ1EDMenu::WstawWiersz);
    connect(bUsun, &QPushButton::clicked, this, &TORQ1EDMenu::UsunWiersz);
    connect(bCzysc, &QPushButton::clicked, this, &TORQ1EDMenu::Czysc);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(bZastosuj, &QPushButton::clicked, this, &TORQ1EDMenu::Zapisz);
    connect(bZapisz, &QPushButton::clicked, this, &TORQ1EDMenu::Zapisz);
    connect(bOdczytaj, &QPushButton::clicked, this, &TORQ1EDMenu::Odczytaj);
    connect(bSymulator, &QPushButton::clicked, this, &TORQ1EDMenu::Symulator);
    connect(bInterpretacja, &QPushButton::clicked, this, &TORQ1EDMenu::Interpretacja);
    connect(bPomoc, &QToolButton::clicked, this, &TORQ1EDMenu::Pomoc);

    Zegar = new QTimer(this);
    // Each tick lowers Odliczanie by one. As edits set it to 2, the check runs between half a
    // second and one second after the last of them.
    Zegar->setInterval(500);
    connect(Zegar, &QTimer::timeout, this, &TORQ1EDMenu::Takt);
}

TORQ1EDMenu::~TORQ1EDMenu()
{
    // the grid (and an open cell editor) reads the rows until it goes: before the list does
    delete Ekran;
    Ekran = nullptr;
}

void TORQ1EDMenu::showEvent(QShowEvent *event)
{
    // Showing starts with an empty menu, so rows have to be loaded or added after show(); the
    // model reset follows at once to match.
    Menu.Wiersze.clear();
    UstawLiczbeWierszy();
    Zegar->start();
    QDialog::showEvent(event);
}

void TORQ1EDMenu::closeEvent(QCloseEvent *event)
{
    Zegar->stop();
    QDialog::closeEvent(event);
}

void TORQ1EDMenu::done(int r)
{
    // accept() and reject() end here and not in closeEvent(), so the timer is stopped in both
    // places; stopping it twice does no harm.
    Zegar->stop();
    QDialog::done(r);
}

// The one source of cell text for the model, the delegate and the comparison made while editing. A
// row outside the list gives an empty text.
QString TORQ1EDMenu::TekstKomorki(int wiersz, int kolumna) const
{
    if (wiersz < 0 || wiersz >= int(Menu.Wiersze.size()))
        return {};
    const TRekWierszMenuRQ1 &w = Menu.Wiersze[std::size_t(wiersz)];
    const int numer = w.Akcja & 0xFFFF;
    switch (kolumna) {
    case kID:
        // Zero stands for no ID and is shown as a blank cell, as is a zero parent below.
        return w.ID ? piecCyfr(w.ID) : QString();
    case kTyp:
        return RQ1Menu::NazwaTypu(w.Typ);
    case kTekst:
        // The case attributes change only what is shown; the "Akcja" column of a kStan row uses
        // the stored text as it is.
        return velmo::fromCp1250(RQ1Menu::TekstWgAtrybutow(w.Tekst, w.Typ));
    case kAkcja:
        // The meaning of Akcja depends on the kind: 7 is shown as "00007" for a jump, but as
        // "ID:7= liczba" for a number field.
        switch (RQ1Menu::Rodzaj(w.Typ)) {
        case RQ1Menu::kSubMen:
            return piecCyfr(numer);
        case RQ1Menu::kStan:
            return QStringLiteral("ID:%1=").arg(numer) + velmo::fromCp1250(w.Tekst);
        case RQ1Menu::kLiczba:
            return QStringLiteral("ID:%1= liczba").arg(numer);
        case RQ1Menu::kText:
            return QStringLiteral("ID:%1= text").arg(numer);
        default:
            return {};
        }
    case kRodzic:
        return w.Rodzic ? piecCyfr(w.Rodzic) : QString();
    default:
        return {};
    }
}

std::uint8_t TORQ1EDMenu::TypZTekstu(const QString &tekst)
{
    bool ok = false;
    const std::int64_t n = liczba(tekst, &ok);
    // A nonzero number is taken as the raw type byte, attributes included, and cut to eight bits:
    // 300 gives 44. Zero falls through to the words, matches none and ends as 0.
    if (ok && n != 0)
        return std::uint8_t(n & 0xFF);
    const QString t = tekst.trimmed().toUpper();
    // Prefixes are enough because this runs while the user types: "S" still gives 0, "SU" already
    // kSubMen and "ST" kStan.
    if (t == u"OPIS" || t.startsWith(u'O'))
        return RQ1Menu::kOpis;
    if (t == u"SUBMEN" || t.startsWith(u"SU"))
        return RQ1Menu::kSubMen;
    if (t == u"STAN" || t.startsWith(u"ST"))
        return RQ1Menu::kStan;
    if (t == u"LICZBA" || t.startsWith(u'L'))
        return RQ1Menu::kLiczba;
    if (t == u"TEXT" || t.startsWith(u'T'))
        return RQ1Menu::kText;
    return 0;
}

std::int32_t TORQ1EDMenu::LiczbaZCyfr(const QString &tekst)
{
    // wraps at 32 bits like the field it goes into; only the low 16 bits are a field number
    std::uint32_t v = 0;
    // Other characters are skipped, so the displayed form "ID:12= liczba" can be edited in place
    // and still reads as 12.
    for (QChar c : tekst.left(RQ1Menu::kDlugoscTekstu))
        if (c >= u'0' && c <= u'9')
            v = v * 10u + std::uint32_t(c.unicode() - u'0');
    return std::int32_t(v);
}

void TORQ1EDMenu::OtwarcieEdytora(int wiersz, int kolumna)
{
    TekstPrzyOtwarciu = TekstKomorki(wiersz, kolumna);
}

// Called at every keystroke with the unfinished text, so each branch must cope with partial input,
// and the result lands in the row at once.
void TORQ1EDMenu::ZmianaKomorki(int wiersz, int kolumna, const QString &tekst)
{
    if (wiersz < 0 || wiersz >= int(Menu.Wiersze.size()))
        return;
    TRekWierszMenuRQ1 &w = Menu.Wiersze[std::size_t(wiersz)];
    switch (kolumna) {
    case kID:
        // Unreadable text becomes 0, which means no ID. Larger numbers wrap to 16 bits, 65537
        // becoming 1.
        w.ID = std::uint16_t(liczba(tekst) & 0xFFFF);
        break;
    case kRodzic:
        w.Rodzic = std::uint16_t(liczba(tekst) & 0xFFFF);
        break;
    case kTyp:
        w.Typ = TypZTekstu(tekst);
        break;
    case kTekst:
        // Cut before the conversion; CP1250 has one byte per character, so the limit holds for the
        // stored bytes too.
        Menu.UstawTekst(wiersz, velmo::toCp1250(tekst.left(RQ1Menu::kDlugoscTekstu)));
        break;
    case kAkcja:
        // Jumps read the text as one number, field rows pick out its digits, and the other kinds
        // ignore the input.
        switch (RQ1Menu::Rodzaj(w.Typ)) {
        case RQ1Menu::kSubMen:
            w.Akcja = std::int32_t(liczba(tekst));
            break;
        case RQ1Menu::kStan:
        case RQ1Menu::kLiczba:
        case RQ1Menu::kText:
            w.Akcja = LiczbaZCyfr(tekst);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    bZastosuj->setEnabled(tekst != TekstPrzyOtwarciu);
    // Every keystroke restarts the countdown, so the check waits until the typing pauses.
    Odliczanie = 2;
    // A repaint is enough, and a model reset here would close the editor in use.
    Ekran->viewport()->update();
}

void TORQ1EDMenu::UstawLiczbeWierszy()
{
    Model->Przelicz();
}

void TORQ1EDMenu::Sprawdz()
{
    pb->UstawWartosc(Menu.Sprawdz());
}

void TORQ1EDMenu::NumerujStrony()
{
    Menu.NumerujStrony();
}

void TORQ1EDMenu::Takt()
{
    if (Odliczanie <= 0)
        return;
    // Acts only on the step from 1 to 0. After that Odliczanie stays at 0 and the ticks do nothing
    // until the next change.
    if (--Odliczanie == 0) {
        pb->UstawWartosc(Menu.SprawdzINumeruj());
        Ekran->viewport()->update();
    }
}

// Gives -1 for no current cell and also for the placeholder row of an empty list, so callers may
// index the list with any result that is not negative.
int TORQ1EDMenu::WybranyWiersz() const
{
    const QModelIndex i = Ekran->currentIndex();
    return i.isValid() && i.row() < int(Menu.Wiersze.size()) ? i.row() : -1;
}

void TORQ1EDMenu::zmiana()
{
    Ekran->viewport()->update();
    bZastosuj->setEnabled(true);
}

void TORQ1EDMenu::PrzepnijOdwolania(int wiersz, std::uint16_t noweID)
{
    if (wiersz < 0 || wiersz >= int(Menu.Wiersze.size()))
        return;
    // Copied before the loop, which compares each row with the old ID. Renaming 5 to 9 turns a
    // parent of 5 into 9 and a jump with Akcja 0x00010005 into 0x00010009, the upper half being
    // kept.
    const std::uint16_t stare = Menu.Wiersze[std::size_t(wiersz)].ID;
    // a zero parent or target refers to no row: a blank row taking an ID moves nothing with it
    if (stare != 0)
        for (TRekWierszMenuRQ1 &w : Menu.Wiersze) {
            if (w.Rodzic == stare)
                w.Rodzic = noweID;
            // Only jump rows hold a row ID in Akcja; in the field kinds the same number is a field
            // number and must not move.
            if (RQ1Menu::Rodzaj(w.Typ) == RQ1Menu::kSubMen && (w.Akcja & 0xFFFF) == stare)
                w.Akcja = std::int32_t((std::uint32_t(w.Akcja) & 0xFFFF0000u) | noweID);
        }
    Menu.Wiersze[std::size_t(wiersz)].ID = noweID;
}

void TORQ1EDMenu::DodajWiersz()
{
    Menu.Wiersze.emplace_back();
    UstawLiczbeWierszy();
}

void TORQ1EDMenu::WstawWiersz()
{
    const int w = WybranyWiersz();
    // The new row takes the place of the selected one and pushes it down. With four rows, 1
    // selected puts the blank at row 1, while 3, the last, or no selection appends it as row 4.
    if (w >= 0 && w < int(Menu.Wiersze.size()) - 1)
        Menu.Wiersze.insert(Menu.Wiersze.begin() + w, TRekWierszMenuRQ1{});
    else
        Menu.Wiersze.emplace_back();
    UstawLiczbeWierszy();
    // The model reset dropped the current cell, so the same row number is selected again.
    if (w >= 0)
        Ekran->setCurrentIndex(Model->index(w, 0));
}

void TORQ1EDMenu::UsunWiersz()
{
    const int w = WybranyWiersz();
    if (w < 0)
        return;
    Menu.Wiersze.erase(Menu.Wiersze.begin() + w);
    UstawLiczbeWierszy();
    // Checked at once and not through the countdown, since other rows may have referred to the
    // removed one.
    Sprawdz();
}

void TORQ1EDMenu::Czysc()
{
    Menu.Wiersze.clear();
    UstawLiczbeWierszy();
}

void TORQ1EDMenu::Zapisz()
{
    // A menu of fewer than two rows is not saved, and the command ends without a message or a file
    // question.
    if (Menu.Wiersze.size() <= 1)
        return;
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Podaj nazwę pliku"), kFiltr,
                                                    QStringLiteral("vlm"));
    if (plik.isEmpty())
        return;
    const TWynikPlikuRQ1 w = Menu.ZapiszMenu(plik);
    if (!w.Ok)
        Robocze::Komunikat(w.Komunikat, QStringLiteral("Uwaga"));
}

void TORQ1EDMenu::Odczytaj()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Podaj nazwę pliku"), kFiltr);
    if (plik.isEmpty())
        return;
    const TWynikPlikuRQ1 w = Menu.CzytajMenu(plik);
    // On failure the model is not reset and the button state stays as it was; the message comes
    // from the reader's result.
    if (!w.Ok) {
        Robocze::Komunikat(w.Komunikat, QStringLiteral("Uwaga"));
        return;
    }
    // Runs before the model reset, so the grid counts the rows in their final form, and before the
    // check and page numbering, which then see those rows too.
    Menu.WstawOdstepy();
    UstawLiczbeWierszy();
    pb->UstawWartosc(Menu.SprawdzINumeruj());
    Ekran->viewport()->update();
    bZastosuj->setEnabled(true);
}

void TORQ1EDMenu::Symulator()
{
    // The simulator gets an image of the menu limited to the terminal's memory, not the rows
    // themselves, so it cannot change what is being edited.
    const QByteArray obraz = Menu.ObrazWPamieci(PomoceEV::kPamiecMenuTerminala);
    if (PomoceEV::CzyBrakMenu(obraz)) {
        Robocze::Komunikat(QStringLiteral("Brak menu"), QStringLiteral("Uwaga"));
        return;
    }
    // Without an assigned hook the user gets a message; calling an empty std::function would
    // throw.
    if (OtworzSymulator())
        OtworzSymulator()(this, obraz);
    else
        Robocze::Komunikat(QStringLiteral("Symulator terminala nie jest dostępny"),
                           QStringLiteral("Uwaga"));
}

void TORQ1EDMenu::Interpretacja()
{
    // With fewer than three rows the button does nothing.
    if (Menu.Wiersze.size() < 3)
        return;
    TORQ1EdInterp w(this);
    // The field numbers are handed over before exec(), which blocks until the dialog closes; later
    // changes to the menu do not reach it, as the window is modal.
    w.UstawPolaMenu(Menu.ListaPolDoInterpretacji());
    w.exec();
}

void TORQ1EDMenu::Pomoc()
{
    // the terminal's entry of the main window's help list
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial17.pdf"));
}

void TORQ1EDMenu::ZmienID()
{
    const int w = WybranyWiersz();
    if (w < 0)
        return;
    const std::optional<QString> t = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Podaj nowe ID"), piecCyfr(Menu.Wiersze[std::size_t(w)].ID), 20);
    if (!t)
        return;
    bool ok = false;
    const std::int64_t v = liczba(*t, &ok);
    // an ID has 16 bits: a larger number would silently name another row
    if (!ok || v <= 0 || v > 0xFFFF)
        return;
    // The row itself is included, so confirming its present ID unchanged also ends with this
    // message.
    for (const TRekWierszMenuRQ1 &r : Menu.Wiersze)
        if (r.ID == v) {
            Robocze::Komunikat(QStringLiteral("Istnieje już takie ID"), QStringLiteral("Uwaga"));
            return;
        }
    // Moves the references together with the ID; the check that follows then judges the finished
    // state.
    PrzepnijOdwolania(w, std::uint16_t(v));
    Sprawdz();
    zmiana();
}

void TORQ1EDMenu::PrzesunID()
{
    const int od = WybranyWiersz();
    if (od < 0)
        return;
    const std::optional<QString> t = TOWprowadzTekst::Zapytaj(
            this, QStringLiteral("Podaj wartość przesunięcia"), QString(), 20);
    if (!t)
        return;
    // Unreadable text and 0 both end the command here. A negative number shifts the IDs down.
    const std::int64_t v = liczba(*t);
    if (v == 0)
        return;
    // the references are looked up in a copy, so each moves once even where old and new IDs
    // overlap; the moves are gathered first so the whole shift is one pass over the rows
    const std::vector<TRekWierszMenuRQ1> kopia = Menu.Wiersze;
    QHash<std::uint16_t, std::uint16_t> przeniesienia;
    // Only rows from the selected one downwards get new IDs, though references are corrected in
    // the whole list further down.
    for (std::size_t i = std::size_t(od); i < kopia.size(); ++i) {
        // Rows with type 0 keep their ID and do not enter the map, so references to them stay too.
        if (kopia[i].Typ == 0)
            continue;
        // Wraps within 16 bits: 65530 shifted by 10 becomes 4, and 5 shifted by -10 becomes 65531.
        const std::uint16_t nowe = std::uint16_t((std::int64_t(kopia[i].ID) + v) & 0xFFFF);
        Menu.Wiersze[i].ID = nowe;
        if (kopia[i].ID != 0) // a zero parent or target refers to no row
            przeniesienia.insert(kopia[i].ID, nowe);
    }
    // With IDs 20 and 30 shifted by 10, a parent of 20 becomes 30 and stops there. Looking it up
    // in the changed rows could move it again to 40.
    for (std::size_t j = 0; j < kopia.size(); ++j) {
        const auto rodzic = przeniesienia.constFind(kopia[j].Rodzic);
        if (rodzic != przeniesienia.constEnd())
            Menu.Wiersze[j].Rodzic = *rodzic;
        if (RQ1Menu::Rodzaj(kopia[j].Typ) == RQ1Menu::kSubMen) {
            const auto cel = przeniesienia.constFind(std::uint16_t(kopia[j].Akcja & 0xFFFF));
            if (cel != przeniesienia.constEnd())
                Menu.Wiersze[j].Akcja
                        = std::int32_t((std::uint32_t(kopia[j].Akcja) & 0xFFFF0000u) | *cel);
        }
    }
    Sprawdz();
    zmiana();
}

void TORQ1EDMenu::TypWiersza()
{
    const int w = WybranyWiersz();
    if (w < 0)
        return;
    TRekWierszMenuRQ1 &r = Menu.Wiersze[std::size_t(w)];
    TOEDMenuTypWiersza d(r.Typ, this);
    if (d.exec() != QDialog::Accepted)
        return;
    // The upper four bits hold attributes and are kept, only the lower four take the new kind:
    // 0x13 with kind 5 gives 0x15.
    Menu.Wiersze[std::size_t(w)].Typ
            = std::uint8_t((Menu.Wiersze[std::size_t(w)].Typ & 0xF0) | d.Rodzaj());
    Odliczanie = 2; // a jump row's target is checked, another row's is not
    zmiana();
}

void TORQ1EDMenu::ParametryWiersza()
{
    const int w = WybranyWiersz();
    if (w < 0)
        return;
    const std::uint8_t typ = Menu.Wiersze[std::size_t(w)].Typ;
    const int rodzaj = RQ1Menu::Rodzaj(typ);
    std::unique_ptr<QDialog> d;
    // Number and text fields have just the asterisk option; the other kinds get the letter case
    // and blinking choices.
    if (rodzaj == RQ1Menu::kLiczba || rodzaj == RQ1Menu::kText)
        d = std::make_unique<TOEDMenuParamWierszaED>(typ, this);
    else
        d = std::make_unique<TOEDMenuParamWiersz>(typ, this);
    // the top at the mouse pointer, centred on it
    d->adjustSize();
    // The size was settled just above, so width() is already the final one: a dialog 300 wide with
    // the pointer at x 500 starts at 350.
    const QPoint mysz = QCursor::pos();
    d->move(mysz.x() - d->width() / 2, mysz.y());
    if (d->exec() != QDialog::Accepted)
        return;
    // The cast tells which of the two dialogs was made, as QDialog has no Typ(). A third dialog
    // type would need its own branch, because the static_cast below assumes there are only two.
    if (auto *ed = qobject_cast<TOEDMenuParamWierszaED *>(d.get()))
        Menu.Wiersze[std::size_t(w)].Typ = ed->Typ();
    else
        Menu.Wiersze[std::size_t(w)].Typ = static_cast<TOEDMenuParamWiersz *>(d.get())->Typ();
    zmiana();
}

void registerRQ1MenuEditorWindow()
{
    // Registers a factory under the window's name; each call makes a new editor, which the given
    // owner deletes as its Qt parent.
    velmo::registerCommandWindow(QStringLiteral("TORQ1EDMenu"), [](QWidget *owner) -> QWidget * {
        return new TORQ1EDMenu(owner);
    });
}
