/*
 * Lists the fields kept in Tabela and lets the user edit, draw, import, export and delete them.
 * BiezaceId names the field shown, or is negative for none; Dane is a copy of its record and Obrys
 * holds its outlines and addresses. PokazPole loads a record into the boxes, CzyZmieniony compares
 * the boxes with Dane, and ZapiszPole writes them back, saves the table and rebuilds Lista. Moving
 * to another row saves the old field first. Code that reloads or removes records therefore sets
 * BiezaceId to -1 before calling PokazPole, or old box contents could be written into the new
 * data.
 */
#include "agriculture/ui/Qarn_RolnEdycjaObszarow.h"

#include "agriculture/RolnictwoObliczenia.h"
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "agriculture/ui/Qarn_ObszarySynchronizacja.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/editors/EdObs_ListaAdr.h"
#include "server/PolecenieTabel.h"
#include "server/TransmisjaDanychXML.h"
#include "shell/Ikony.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/ZarzadzanieIkonami.h"
#include "tables/TabeleWspolne.h"
#include "tables/TekstRekordu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QLocale>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

namespace E = Qarn_RolnEdycjaObszarow;

// Bit 0 of l1 marks a server field and bit 1 one that is not synchronised; bit 1 counts just
// together with bit 0. So 0 and 2 give "Lokalny", 1 gives "Serwerowy" and 3 gives the longer text.
QString edPolTekstRodzaju(std::int32_t l1)
{
    if (!(l1 & 1))
        return QStringLiteral("Lokalny");
    return (l1 & 2) ? QStringLiteral("Serwerowy - niezsynchronizowany") : QStringLiteral("Serwerowy");
}

// The last line gets its CR LF too: "a" and "b" become a CR LF b CR LF. An empty list gives an
// empty array.
QByteArray edPolPolacz(const QList<QByteArray> &linie)
{
    QByteArray t;
    for (const QByteArray &l : linie)
        t += l + "\r\n";
    return t;
}

// Keeps the list sorted and without duplicates, both regardless of case, provided it is filled
// through this function. With "Las" and "Pole" present, "Lot" stops at "POLE" and goes in at index
// 1, while "POLE" is dropped and the first spelling stays. The order is by character code, not by
// Polish collation.
void edPolDodajKategorie(QComboBox *c, const QString &v)
{
    if (v.isEmpty())
        return;
    const QString g = v.toUpper();
    int i = 0;
    for (; i < c->count(); ++i) {
        const QString t = c->itemText(i).toUpper();
        if (t == g)
            return;
        if (t > g)
            break;
    }
    c->insertItem(i, v);
}

// A max of 0 leaves Qt's own length limit, which suits the computed read-only boxes. The default
// of 40 agrees with the cuts to 40 characters in ZapiszPole.
QLineEdit *edPolPole(QWidget *rodzic, const char *nazwa, bool tylkoOdczyt = false, int max = 40)
{
    auto *e = new QLineEdit(rodzic);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setReadOnly(tylkoOdczyt);
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

} // namespace

// Questions, dialogs and server calls go through these static function objects, so they can be
// replaced without touching the methods that use them. An empty optional here means the user gave
// no name, and the callers then stop without a change.
std::function<std::optional<QString>(QWidget *, const QString &)> TOQarn_RolnEdycjaObszarow::Zapytaj =
        [](QWidget *rodzic, const QString &pytanie) { return TOWprowadzTekst::Zapytaj(rodzic, pytanie, QString(), 40); };

std::function<std::optional<QList<QByteArray>>()> TOQarn_RolnEdycjaObszarow::PobierzObszary =
        []() -> std::optional<QList<QByteArray>> {
    TOTransmisjaDanychXML t(nullptr, {});
    t.TrybTransmisji = 3;
    t.UstawDostepZSesji();
    t.WynikiPrzejete = true;
    const int wynik = t.ShowModal();
    // A cancelled transfer, or a result other than WynikOK, gives nullopt even if some lines have
    // arrived, so Importuj does not work on half an answer.
    if (t.Anulowano.load() || wynik != TOTransmisjaDanychXML::WynikOK)
        return std::nullopt;
    // The lines are moved out because the dialog t is destroyed on return.
    return std::move(t.Linie);
};

std::function<int(std::int32_t)> TOQarn_RolnEdycjaObszarow::UsunZSerwera = [](std::int32_t id) {
    return PolecenieTabel::UsunObszarZSerwera(id);
};

std::function<void(TOQarn_DefinicjaObszaruVuzIvivor &)> TOQarn_RolnEdycjaObszarow::PokazRysunek =
        [](TOQarn_DefinicjaObszaruVuzIvivor &o) { o.exec(); };

std::function<void(TOQarn_ObszarySynchronizacja &)> TOQarn_RolnEdycjaObszarow::PokazSynchronizacje =
        [](TOQarn_ObszarySynchronizacja &o) { o.exec(); };

// ListaIkonObszarow is read when the function is called, not when it is defined, so a list loaded
// later is the one used. ZmienIkone takes a negative result as no choice.
std::function<int(QWidget *)> TOQarn_RolnEdycjaObszarow::WybierzIkone = [](QWidget *rodzic) {
    return wybierzIkoneZListy(rodzic, ListaIkonObszarow);
};

std::function<bool(std::vector<std::int32_t> &)> TOQarn_RolnEdycjaObszarow::WybierzObszary
        = [](std::vector<std::int32_t> &wybrane) {
              // the program's picker: both kinds, several at once, nothing chosen beforehand
              TOWyborObszarow *w = OWyborObszarow();
              w->Logika.WyczyscWybrane();
              w->Logika.Obszar = w->Logika.Strefa = true;
              w->Logika.Tryb = 'W';
              const bool przyjete = w->Pokaz() == QDialog::Accepted;
              // The ids are copied even when the picker was not accepted, so a caller has to check
              // the returned bool before using them.
              wybrane = w->Logika.Wybrane;
              return przyjete;
          };

std::function<void(TOEdObs_ListaAdr &)> TOQarn_RolnEdycjaObszarow::PokazListeAdresow
        = [](TOEdObs_ListaAdr &o) {
              o.exec();
          };

QString TOQarn_RolnEdycjaObszarow::FolderLogu()
{
    return TOQarn_ObszarySynchronizacja::FolderOkna() + QStringLiteral("log/");
}

// The row and button signals are connected near the end, once the whole form exists, because
// PokazPole touches nearly all of its boxes. Edits in the form are not stored as they are typed;
// they wait for the next ZapiszJesliZmieniony.
TOQarn_RolnEdycjaObszarow::TOQarn_RolnEdycjaObszarow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TOQarn_RolnEdycjaObszarow"));
    setWindowTitle(QStringLiteral("Rolnictwo - edycja obszarów"));
    setMinimumSize(800, 440);
    auto *lay = new QHBoxLayout(this);

    auto *lewy = new QVBoxLayout();
    tvObszary = new QTableWidget(0, 6, this);
    tvObszary->setObjectName(QStringLiteral("tvObszary"));
    tvObszary->setHorizontalHeaderLabels({QStringLiteral("Ikona"), QStringLiteral("Nazwa"),
                                          QStringLiteral("Katergoria 1"), QStringLiteral("Katergoria 2"),
                                          QStringLiteral("Katergoria 3"), QStringLiteral("Rodzaj")});
    tvObszary->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvObszary->setSelectionMode(QAbstractItemView::SingleSelection);
    tvObszary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvObszary->verticalHeader()->hide();
    tvObszary->verticalHeader()->setDefaultSectionSize(20);
    tvObszary->setColumnWidth(0, 40);
    tvObszary->setColumnWidth(1, 150);
    for (int k = 2; k <= 4; ++k)
        tvObszary->setColumnWidth(k, 95);
    tvObszary->horizontalHeader()->setStretchLastSection(true);
    QFont naglowek = tvObszary->horizontalHeader()->font();
    naglowek.setBold(true);
    tvObszary->horizontalHeader()->setFont(naglowek);
    // Without tracking, moves would be reported just with a mouse button held, and the highlight
    // would not follow the pointer. The event filter sits on the viewport because a table receives
    // its mouse and wheel events there.
    tvObszary->setMouseTracking(true);
    tvObszary->viewport()->installEventFilter(this);
    tvObszary->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupObszary = new QMenu(this);
    dxObszZmienNazwe = PopupObszary->addAction(QStringLiteral("Zmień nazwę"));
    FiltrWiersz = new QWidget(this);
    FiltrWiersz->setObjectName(QStringLiteral("FiltrWiersz"));
    // The box for column k is kept at Filtry[k - 1], so Filtry[0] filters the names in column 1.
    // The icon and kind columns have no box. No layout holds these boxes; ulozFiltry places them
    // over their columns.
    for (int k = 1; k <= 4; ++k) {
        auto *e = new QLineEdit(FiltrWiersz);
        e->setObjectName(QStringLiteral("Filtr%1").arg(k));
        e->setPlaceholderText(QStringLiteral("Filtr"));
        Filtry.push_back(e);
        connect(e, &QLineEdit::textChanged, this, [this] { Filtruj(); });
    }
    FiltrWiersz->setFixedHeight(Filtry.front()->sizeHint().height());
    FiltrWiersz->installEventFilter(this);
    connect(tvObszary->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { ulozFiltry(); });
    connect(tvObszary->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ulozFiltry(); });
    lewy->addWidget(FiltrWiersz);
    lewy->addWidget(tvObszary, 1);
    auto *sumy = new QHBoxLayout();
    teSumArea_ha = edPolPole(this, "teSumArea_ha", true, 0);
    teSumArea_m2 = edPolPole(this, "teSumArea_m2", true, 0);
    sumy->addWidget(new QLabel(QStringLiteral("Razem [ha]:"), this));
    sumy->addWidget(teSumArea_ha);
    sumy->addWidget(new QLabel(QStringLiteral("[m²]:"), this));
    sumy->addWidget(teSumArea_m2);
    seWiersz = new QSpinBox(this);
    seWiersz->setObjectName(QStringLiteral("seWiersz"));
    seWiersz->setRange(0, 0);
    seWiersz->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    seWiersz->setFixedWidth(56);
    sumy->addWidget(seWiersz);
    lewy->addLayout(sumy);
    lay->addLayout(lewy, 55);

    auto *szczegoly = new QGroupBox(QStringLiteral("Obszar"), this);
    auto *kolumnaSzczegolow = new QVBoxLayout(szczegoly);
    auto *f = new QFormLayout();
    kolumnaSzczegolow->addLayout(f);
    kolumnaSzczegolow->addStretch(1);
    ebObszarEdit = edPolPole(szczegoly, "ebObszarEdit");
    QFont pogrubiona = ebObszarEdit->font();
    pogrubiona.setBold(true);
    ebObszarEdit->setFont(pogrubiona);
    f->addRow(QStringLiteral("Nazwa:"), ebObszarEdit);
    // The tuples carry the addresses of the members, so the assignment through c sets cbKat1,
    // cbKat2 and cbKat3 themselves.
    for (auto [c, nazwa, podpis] : {std::tuple{&cbKat1, "cbKat1", "Kategoria 1:"}, std::tuple{&cbKat2, "cbKat2", "Kategoria 2:"},
                                    std::tuple{&cbKat3, "cbKat3", "Kategoria 3:"}}) {
        *c = new QComboBox(szczegoly);
        (*c)->setObjectName(QString::fromLatin1(nazwa));
        (*c)->setEditable(true);
        f->addRow(QString::fromUtf8(podpis), *c);
    }
    edbKontakt = edPolPole(szczegoly, "edbKontakt");
    edbAdres = edPolPole(szczegoly, "edbAdres");
    edbInformacja = edPolPole(szczegoly, "edbInformacja");
    f->addRow(QStringLiteral("Kontakt:"), edbKontakt);
    f->addRow(QStringLiteral("Adres:"), edbAdres);
    f->addRow(QStringLiteral("Informacja:"), edbInformacja);
    mOpis = new QPlainTextEdit(szczegoly);
    mOpis->setObjectName(QStringLiteral("mOpis"));
    mOpis->setMaximumHeight(60);
    f->addRow(QStringLiteral("Opis:"), mOpis);
    auto *czasy = new QHBoxLayout();
    teT1 = edPolPole(szczegoly, "teT1", false, 6);
    teT2 = edPolPole(szczegoly, "teT2", false, 6);
    czasy->addWidget(new QLabel(QStringLiteral("min:"), szczegoly));
    czasy->addWidget(teT1);
    czasy->addWidget(new QLabel(QStringLiteral("max:"), szczegoly));
    czasy->addWidget(teT2);
    f->addRow(QStringLiteral("Czas postoju:"), czasy);
    eDo = new TWprowadzDate(szczegoly);
    eDo->setObjectName(QStringLiteral("eDo"));
    f->addRow(QStringLiteral("Data ważności:"), eDo);
    auto *rodzaj = new QHBoxLayout();
    rbObszar = new QRadioButton(QStringLiteral("Obszar"), szczegoly);
    rbObszar->setObjectName(QStringLiteral("rbObszar"));
    rbStrefa = new QRadioButton(QStringLiteral("Strefa"), szczegoly);
    rbStrefa->setObjectName(QStringLiteral("rbStrefa"));
    rbObszar->setChecked(true);
    ImKolor = new QLabel(szczegoly);
    ImKolor->setObjectName(QStringLiteral("ImKolor"));
    ImKolor->setFixedSize(40, 20);
    // QLabel has no double-click signal, so the colour box and the icon box are served from
    // eventFilter.
    ImKolor->installEventFilter(this);
    rodzaj->addWidget(rbObszar);
    rodzaj->addWidget(rbStrefa);
    rodzaj->addStretch(1);
    rodzaj->addWidget(new QLabel(QStringLiteral("Kolor:"), szczegoly));
    rodzaj->addWidget(ImKolor);
    f->addRow(QString(), rodzaj);
    auto *ikona = new QHBoxLayout();
    ImSymbol = new QLabel(szczegoly);
    ImSymbol->setObjectName(QStringLiteral("ImSymbol"));
    ImSymbol->setFixedSize(36, 36);
    ImSymbol->setFrameShape(QFrame::StyledPanel);
    ImSymbol->setAlignment(Qt::AlignCenter);
    ImSymbol->installEventFilter(this);
    ikona->addWidget(ImSymbol);
    auto maly = [szczegoly](QPushButton *&b, const char *nazwa, const QString &tekst) {
        b = new QPushButton(tekst, szczegoly);
        b->setObjectName(QString::fromLatin1(nazwa));
    };
    maly(btnZmienIkone, "btn_ZmienSymbol", QStringLiteral("Zmień ikonę"));
    maly(btnIkonaPrzypiszInnym, "btn_IkonaPrzypiszInnym", QStringLiteral("Przypisz innym"));
    maly(btnKolorPrzypiszInnym, "btn_KolorPrzypiszInnym", QStringLiteral("Przypisz innym"));
    rodzaj->insertWidget(rodzaj->count(), btnKolorPrzypiszInnym);
    ikona->addWidget(btnZmienIkone);
    ikona->addWidget(btnIkonaPrzypiszInnym);
    ikona->addStretch(1);
    f->addRow(QStringLiteral("Ikona:"), ikona);
    auto *pow = new QHBoxLayout();
    teArea_ha = edPolPole(szczegoly, "teArea_ha", true, 0);
    teArea_m2 = edPolPole(szczegoly, "teArea_m2", true, 0);
    pow->addWidget(teArea_ha);
    pow->addWidget(new QLabel(QStringLiteral("ha"), szczegoly));
    pow->addWidget(teArea_m2);
    pow->addWidget(new QLabel(QStringLiteral("m²"), szczegoly));
    f->addRow(QStringLiteral("Powierzchnia:"), pow);
    auto *pol = new QHBoxLayout();
    teSzer = edPolPole(szczegoly, "teSzer", true, 0);
    teDlug = edPolPole(szczegoly, "teDlug", true, 0);
    pol->addWidget(teSzer);
    pol->addWidget(teDlug);
    f->addRow(QStringLiteral("Położenie:"), pol);
    auto *adresy = new QHBoxLayout();
    cbUstalAdresy = new QCheckBox(QStringLiteral("Lokalizacja (adresy):  "), szczegoly);
    cbUstalAdresy->setObjectName(QStringLiteral("cbUstalAdresy"));
    maly(btn_Lokalizacja, "btn_Lokalizacja", QStringLiteral("Ustal adresy należące do obszaru"));
    adresy->addWidget(cbUstalAdresy);
    adresy->addWidget(btn_Lokalizacja, 1);
    f->addRow(QString(), adresy);
    // eventFilter treats a QLineEdit that reaches it as read-only and swallows its keys.
    // Installing the filter on an editable box would stop typing there.
    for (QLineEdit *e : {teArea_ha, teArea_m2, teSumArea_ha, teSumArea_m2, teSzer, teDlug})
        e->installEventFilter(this);
    lay->addWidget(szczegoly, 35);

    auto *przyciski = new QVBoxLayout();
    auto przycisk = [this, przyciski](QPushButton *&b, const char *nazwa, const QString &tekst) {
        b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setMinimumHeight(28);
        przyciski->addWidget(b);
    };
    przycisk(btnDodaj, "btnDodaj", QStringLiteral("Dodaj"));
    przycisk(btnUsun, "btnUsun", QStringLiteral("Usuń"));
    przycisk(btnPokazMape, "btnPokazMape", QStringLiteral("Pokaż mapę"));
    przycisk(btnZmienKolor, "btnZmienKolor", QStringLiteral("Zmień kolor"));
    przyciski->addSpacing(12);
    przycisk(btnImport, "btnImport", QStringLiteral("Importuj obszary z serwera"));
    przycisk(btnEksport, "btnEksport", QStringLiteral("Eksportuj obszary na serwer"));
    przycisk(btnUsunWszystkie, "btnUsunWszystkie", QStringLiteral("Usuń wszystkie obszary"));
    przyciski->addStretch(1);
    przycisk(btnZamknij, "btnZamknij", QStringLiteral("Zamknij"));
    lay->addLayout(przyciski, 10);

    // The signal comes when the table already stands on the new row while BiezaceId still names
    // the old one, which lets PokazPole save the old field. A move between columns of one row
    // fires it too and reloads the same field.
    connect(tvObszary, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { PokazPole(); });
    // Columns 1 to 4 hold the name and categories; a double click on the icon or the kind does
    // nothing.
    connect(tvObszary, &QTableWidget::cellDoubleClicked, this, [this](int, int k) {
        if (k >= 1 && k <= 4)
            RysujNaMapie();
    });
    connect(btnDodaj, &QPushButton::clicked, this, [this] { Dodaj(); });
    connect(btnUsun, &QPushButton::clicked, this, [this] { Usun(); });
    connect(btnPokazMape, &QPushButton::clicked, this, [this] { RysujNaMapie(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Importuj(); });
    connect(btnEksport, &QPushButton::clicked, this, [this] { Eksportuj(); });
    connect(btnUsunWszystkie, &QPushButton::clicked, this, [this] { UsunWszystkie(); });
    // The colour is converted from KL to ARGB for the dialog and back afterwards. Choosing one
    // just marks the field as changed through ZmienKolor.
    connect(btnZmienKolor, &QPushButton::clicked, this, [this] {
        if (BiezaceId < 0)
            return;
        const QRgb argb = PolaObszarow::KLNaArgb(Dane.KL);
        if (auto k = TOQarn_DefinicjaObszaruVuzIvivor::WybierzKolor(argb, this))
            ZmienKolor(PolaObszarow::ArgbNaKL(*k));
    });
    connect(btnZamknij, &QPushButton::clicked, this, [this] {
        ZapiszJesliZmieniony();
        close();
    });
    // On leaving the box the text is parsed to minutes and written back from them, so the user
    // sees the value that ZapiszPole will store.
    for (QLineEdit *t : {teT1, teT2})
        connect(t, &QLineEdit::editingFinished, this,
                [t] { t->setText(E::TekstCzasu(E::MinutyCzasu(t->text()))); });
    connect(btnZmienIkone, &QPushButton::clicked, this, [this] { ZmienIkone(); });
    connect(btnIkonaPrzypiszInnym, &QPushButton::clicked, this, [this] { PrzypiszInnym(true); });
    connect(btnKolorPrzypiszInnym, &QPushButton::clicked, this, [this] { PrzypiszInnym(false); });
    connect(btn_Lokalizacja, &QPushButton::clicked, this, [this] { UstalAdresy(); });
    connect(cbUstalAdresy, &QCheckBox::toggled, this, [this] { wlaczAdresy(); });
    connect(dxObszZmienNazwe, &QAction::triggered, this, [this] { ZmienNazwe(); });
    connect(tvObszary, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        if (tvObszary->rowAt(p.y()) >= 0)
            PopupObszary->popup(tvObszary->viewport()->mapToGlobal(p));
    });
    // a click copies the row's name into the name box
    connect(tvObszary, &QTableWidget::cellClicked, this, [this](int w, int) {
        if (tvObszary->item(w, 1))
            ebObszarEdit->setText(tvObszary->item(w, 1)->text());
    });
    connect(ebObszarEdit, &QLineEdit::returnPressed, this, [this] { ZapiszJesliZmieniony(); });
    // The spin box counts from the bottom row: with 10 rows, value 0 selects row 9 and value 9
    // selects row 0, so its up arrow moves up the table. The column is at least 1, which keeps the
    // focus off the icon.
    connect(seWiersz, &QSpinBox::valueChanged, this, [this](int v) {
        const int w = tvObszary->rowCount() - 1 - v;
        if (w >= 0 && w < tvObszary->rowCount())
            tvObszary->setCurrentCell(w, std::max(1, tvObszary->currentColumn()));
    });
    new Qarn_Funkcje::TDokowanieZBelki(this, true);
    TOQarn_cxDM::PrzylaczOkno(this, [this] { OdswiezWyglad(); });
    // The button state is set by hand here, because toggled is not emitted until the check box
    // first changes.
    wlaczAdresy();
    resize(1100, 560);
}

TOQarn_RolnEdycjaObszarow::~TOQarn_RolnEdycjaObszarow()
{
    // Lista is emptied through the same class that fills it in ZbudujListePol.
    TOBXML_Obszary::WyczyscListePol(Lista);
}

// The table is read on showing and not in the constructor, because the registered command reuses
// one window and it has to start from the stored data. The filter boxes are placed last, after the
// window has its position and the table its rows.
void TOQarn_RolnEdycjaObszarow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Qarn_Funkcje::UstawPolozenie(this, m_polozenie);
    OdswiezWyglad();
    PelnePrzeladowanie();
    ulozFiltry();
}

void TOQarn_RolnEdycjaObszarow::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar does not pass through btnZamknij, so pending edits are saved here
    // as well.
    ZapiszJesliZmieniony();
    Qarn_Funkcje::ZapamietajPolozenie(this, m_polozenie);
    QWidget::closeEvent(event);
}

// Returning true ends the handling of an event and false passes it on to the widget. The resize of
// FiltrWiersz and the mouse moves are acted on and still passed on, while the wheel is swallowed
// so that the table does not scroll by itself as well.
bool TOQarn_RolnEdycjaObszarow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImKolor && event->type() == QEvent::MouseButtonDblClick) {
        btnZmienKolor->click();
        return true;
    }
    if (watched == ImSymbol && event->type() == QEvent::MouseButtonDblClick) {
        ZmienIkone();
        return true;
    }
    if (watched == FiltrWiersz && event->type() == QEvent::Resize)
        ulozFiltry();
    if (watched == tvObszary->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // the focus moves one row per turn of the wheel, never above the first
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (delta == 0)
                return true;
            // A positive delta moves up. Rows hidden by the filters are stepped over: from row 5,
            // with 4 and 3 hidden, one turn up lands on row 2. If no shown row is left in that
            // direction, w runs out of range and the focus stays.
            const int krok = delta > 0 ? -1 : 1;
            int w = tvObszary->currentRow() + krok;
            while (w >= 0 && w < tvObszary->rowCount() && tvObszary->isRowHidden(w))
                w += krok;
            if (w >= 0 && w < tvObszary->rowCount())
                tvObszary->setCurrentCell(w, std::max(0, tvObszary->currentColumn()));
            return true;
        }
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
            // the row under the pointer is highlighted
            const int w
                    = event->type() == QEvent::Leave
                              ? -1
                              : tvObszary->rowAt(
                                      static_cast<QMouseEvent *>(event)->position().toPoint().y());
            // Cells are repainted just when the pointer enters another row. rowAt gives -1 below
            // the last row, which removes the old highlight and paints no new one.
            if (w != m_wierszPodMysza) {
                // The range check lets -1 stand for no row. An empty brush gives the cell back its
                // default background.
                auto maluj = [this](int wiersz, bool pod) {
                    if (wiersz < 0 || wiersz >= tvObszary->rowCount())
                        return;
                    for (int k = 0; k < tvObszary->columnCount(); ++k)
                        if (QTableWidgetItem *i = tvObszary->item(wiersz, k))
                            i->setBackground(pod ? QBrush(QColor(255, 235, 183)) : QBrush());
                };
                maluj(m_wierszPodMysza, false);
                m_wierszPodMysza = w;
                maluj(w, true);
            }
        }
    }
    // the read-only boxes take nothing but Ctrl+C
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        auto *k = static_cast<QKeyEvent *>(event);
        return !k->matches(QKeySequence::Copy);
    }
    return QWidget::eventFilter(watched, event);
}

// The record is looked up by ID on each call instead of keeping a pointer, since reloading or
// deleting records would leave such a pointer dangling. The result is null without a current field
// or when its record is gone, and callers check for that.
TRekObszary *TOQarn_RolnEdycjaObszarow::rekord() const
{
    if (!Tabela || BiezaceId < 0)
        return nullptr;
    for (const auto &r : Tabela->Rekordy)
        if (r->ID == BiezaceId)
            return r.get();
    return nullptr;
}

void TOQarn_RolnEdycjaObszarow::kategorie()
{
    // The boxes offer the categories already used by records whose R1 contains the field marker,
    // so the lists are cleared and gathered anew from the table.
    for (QComboBox *c : {cbKat1, cbKat2})
        c->clear();
    cbKat3->clear();
    // the login's category-3 names, when it gave them, are the only ones the box takes
    const bool k3Stala = oglowny && !oglowny->ListaK3.isEmpty();
    // The editable state set here is read again in PokazPole, which writes free text into an
    // editable box but has to pick an entry by index from a fixed list.
    cbKat3->setEditable(!k3Stala);
    if (k3Stala)
        cbKat3->addItems(oglowny->ListaK3);
    for (const auto &r : Tabela->Rekordy) {
        if (!r->R1.contains(QLatin1String(PolaObszarow::kZnacznikPola)))
            continue;
        edPolDodajKategorie(cbKat1, r->K1);
        edPolDodajKategorie(cbKat2, r->K2);
        if (!k3Stala)
            edPolDodajKategorie(cbKat3, r->K3);
    }
}

// The record's ID is stored in the name cell under UserRole. It is the link from a row back to its
// record, because rows are sorted by name and a row number says nothing about the position in
// Tabela->Rekordy. A negative icon number, or no icon list, leaves the picture cell empty.
void TOQarn_RolnEdycjaObszarow::wiersz(int w, const TRekObszary &r)
{
    auto ustaw = [&](int k, const QString &t) {
        auto *i = new QTableWidgetItem(t);
        if (k == 1)
            i->setData(Qt::UserRole, r.ID);
        tvObszary->setItem(w, k, i);
    };
    // the icon picture of the field's icon number
    auto *ikona = new QTableWidgetItem();
    if (ListaIkonObszarow && r.IK >= 0)
        ikona->setIcon(QIcon(QPixmap::fromImage(ListaIkonObszarow->Ikona(r.IK))));
    ikona->setData(Qt::UserRole, r.IK);
    tvObszary->setItem(w, 0, ikona);
    ustaw(1, r.NZ);
    ustaw(2, r.K1);
    ustaw(3, r.K2);
    ustaw(4, r.K3);
    ustaw(5, edPolTekstRodzaju(r.L1));
}

void TOQarn_RolnEdycjaObszarow::wiersze()
{
    std::vector<const TRekObszary *> pola;
    for (const auto &r : Tabela->Rekordy) {
        // A record is listed when R1 starts with the field marker and has at least three parts
        // between the bars: the marker with two more parts passes, the marker with one does not.
        const QStringList cz = r->R1.split(QLatin1Char('|'));
        if (cz.size() > 2 && cz[0] == QLatin1String(PolaObszarow::kZnacznikPola))
            pola.push_back(r.get());
    }
    // by name in the Polish order, without regard to case
    QCollator porzadek{QLocale(QLocale::Polish)};
    porzadek.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps fields with equal names in their table order.
    std::stable_sort(pola.begin(), pola.end(),
                     [&porzadek](const TRekObszary *a, const TRekObszary *b) { return porzadek.compare(a->NZ, b->NZ) < 0; });
    // The blocker lasts to the end of the method, through Filtruj, which may move the focus.
    // PokazPole therefore does not run on half-filled rows, and the callers call it themselves
    // once the rows are ready.
    const QSignalBlocker b(tvObszary);
    tvObszary->setRowCount(int(pola.size()));
    for (int w = 0; w < int(pola.size()); ++w)
        wiersz(w, *pola[std::size_t(w)]);
    // The cells are new and carry no highlight, so the remembered row is forgotten.
    m_wierszPodMysza = -1;
    {
        // A smaller range can force the spin box to a lower value; unblocked, that would move the
        // current row.
        const QSignalBlocker s(seWiersz);
        seWiersz->setRange(0, std::max(0, tvObszary->rowCount() - 1));
    }
    wyrownajKomorki();
    Filtruj();
}

// Adds up Lista and not the visible rows, so the filters do not change the total. ZbudujListePol
// has to run first, or the sum would be that of the previous list.
void TOQarn_RolnEdycjaObszarow::suma()
{
    double s = 0;
    for (const auto &p : Lista.Pola)
        s += p->PowierzchniaNetto;
    teSumArea_ha->setText(PolaObszarow::TekstHektarow(s));
    teSumArea_m2->setText(PolaObszarow::TekstMetrow(s));
}

// Outline 0 is the field itself and the later ones are cut-outs: 50000 with cut-outs of 3000 and
// 2000 shows 45000. Obrysy must hold at least one outline, even an empty one, because index 0 is
// read without a check.
void TOQarn_RolnEdycjaObszarow::powierzchnia()
{
    double s = Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&Obrys.Obrysy[0]);
    for (std::size_t i = 1; i < Obrys.Obrysy.size(); ++i)
        s -= Qarn_RolnictwoObliczenia::PowierzchniaWielokata(&Obrys.Obrysy[i]);
    teArea_ha->setText(PolaObszarow::TekstHektarow(s));
    teArea_m2->setText(PolaObszarow::TekstMetrow(s));
}

void TOQarn_RolnEdycjaObszarow::pokazKolor()
{
    // KL keeps red in its lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128,
    // blue 255. Without a current field the window colour makes the box look empty.
    QPixmap px(ImKolor->size());
    px.fill(BiezaceId < 0 ? palette().window().color()
                          : QColor(Dane.KL & 0xFF, (Dane.KL >> 8) & 0xFF, (Dane.KL >> 16) & 0xFF));
    ImKolor->setPixmap(px);
}

void TOQarn_RolnEdycjaObszarow::PelnePrzeladowanie()
{
    if (!Tabela)
        Tabela = std::make_unique<TOBXML_Obszary>();
    // the column filters are cleared first
    for (QLineEdit *e : Filtry) {
        // Silenced, the boxes do not start Filtruj one by one on the rows that are about to be
        // replaced.
        const QSignalBlocker b(e);
        e->clear();
    }
    // The change flags are dropped without saving, so a caller that wants to keep the edits in the
    // boxes has to call ZapiszJesliZmieniony beforehand.
    ZmIkona = ZmKolor = ZmAdresy = false;
    Obrys.Przerysowany = false;
    velmo::ui().setBusyCursor(true);
    Tabela->WczytajZProstokatami();
    velmo::ui().setBusyCursor(false);
    BiezaceId = -1;
    kategorie();
    wiersze();
    // The field list is built from the records just read and has to be ready before suma adds it
    // up.
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    suma();
    if (tvObszary->rowCount() > 0) {
        // The first row is chosen silently so that the field is loaded once, by the call below.
        // That call also runs for an empty table, where it clears the boxes.
        const QSignalBlocker b(tvObszary);
        tvObszary->setCurrentCell(0, 1);
    }
    PokazPole();
}

void TOQarn_RolnEdycjaObszarow::PokazPole()
{
    // This has to come first: the boxes, the flags and Obrys still belong to the old field, and
    // the lines below overwrite them.
    if (BiezaceId >= 0)
        ZapiszJesliZmieniony();
    const int w = tvObszary->currentRow();
    const TRekObszary *r = nullptr;
    if (w >= 0 && tvObszary->item(w, 1)) {
        const std::int32_t id = tvObszary->item(w, 1)->data(Qt::UserRole).toInt();
        for (const auto &p : Tabela->Rekordy)
            if (p->ID == id)
                r = p.get();
    }
    ZmIkona = ZmKolor = ZmAdresy = false;
    // An empty Obrys also drops the redrawn mark, so it cannot carry over to the next field.
    Obrys = {};
    if (!r) {
        BiezaceId = -1;
        Dane = {};
        for (QLineEdit *e : {ebObszarEdit, edbKontakt, edbAdres, edbInformacja, teSzer, teDlug})
            e->clear();
        for (QComboBox *c : {cbKat1, cbKat2, cbKat3})
            c->isEditable() ? c->setEditText(QString()) : c->setCurrentIndex(-1);
        mOpis->clear();
        eDo->UstawDate(0);
        {
            // The box is set silently and wlaczAdresy is called after it, with BiezaceId already
            // at its new value.
            const QSignalBlocker b(cbUstalAdresy);
            cbUstalAdresy->setChecked(false);
        }
        wlaczAdresy();
        teT1->setText(QStringLiteral("0:00"));
        teT2->setText(QStringLiteral("0:00"));
        teArea_ha->setText(QStringLiteral("0"));
        teArea_m2->setText(QStringLiteral("0"));
        rbObszar->setChecked(true);
        pokazKolor();
        pokazIkone();
        return;
    }
    // This is a copy on purpose of comparison: CzyZmieniony measures the boxes against it, and it
    // carries a newly chosen colour or icon until ZapiszPole stores them in the record.
    Dane = *r;
    BiezaceId = r->ID;
    ebObszarEdit->setText(r->NZ);
    cbKat1->setEditText(r->K1);
    cbKat2->setEditText(r->K2);
    if (cbKat3->isEditable())
        cbKat3->setEditText(r->K3);
    else
        cbKat3->setCurrentIndex(cbKat3->findText(r->K3));
    eDo->UstawDate(r->DW > 0 ? r->DW : 0);
    edbKontakt->setText(r->KN);
    edbAdres->setText(r->AD);
    edbInformacja->setText(r->II);
    mOpis->setPlainText(r->OP);
    teT1->setText(E::TekstCzasu(r->T1));
    teT2->setText(E::TekstCzasu(r->T2));
    (r->B1 & 1 ? rbStrefa : rbObszar)->setChecked(true);
    // The outlines must be in place before powierzchnia, which computes the area from them.
    Obrys.Obrysy = E::ObrysyPola(*Tabela, *r);
    Obrys.Adresy = r->WA;
    powierzchnia();
    // The position shown is the middle of the stored rectangle: Y1 = 52.1 and Y2 = 52.3 give
    // 52.200000.
    teSzer->setText(QString::number((r->Y1 + r->Y2) / 2, 'f', 6));
    teDlug->setText(QString::number((r->X1 + r->X2) / 2, 'f', 6));
    {
        const QSignalBlocker b(cbUstalAdresy);
        cbUstalAdresy->setChecked(!r->WA.empty());
    }
    wlaczAdresy();
    pokazKolor();
    pokazIkone();
}

bool TOQarn_RolnEdycjaObszarow::CzyZmieniony()
{
    if (BiezaceId < 0)
        return false;
    // The boxes are compared with Dane, while icon, colour, outline and addresses have flags
    // because no box holds them. Dates of zero or below all count as no date. An empty name is no
    // change, in step with ZapiszPole, and times are compared in minutes, so two spellings of one
    // time are equal.
    const TDateTime dw = eDo->PobierzDate();
    return cbKat1->currentText() != Dane.K1 || cbKat2->currentText() != Dane.K2
           || cbKat3->currentText() != Dane.K3 || (dw > 0 ? dw : 0) != (Dane.DW > 0 ? Dane.DW : 0)
           || rbStrefa->isChecked() != bool(Dane.B1 & 1) || ZmIkona || ZmKolor || Obrys.Przerysowany
           || ZmAdresy || edbKontakt->text() != Dane.KN || edbAdres->text() != Dane.AD
           || edbInformacja->text() != Dane.II || mOpis->toPlainText() != Dane.OP
           || (!ebObszarEdit->text().isEmpty() && ebObszarEdit->text() != Dane.NZ)
           || E::MinutyCzasu(teT1->text()) != Dane.T1 || E::MinutyCzasu(teT2->text()) != Dane.T2;
}

void TOQarn_RolnEdycjaObszarow::ZapiszJesliZmieniony()
{
    if (CzyZmieniony())
        ZapiszPole();
}

void TOQarn_RolnEdycjaObszarow::ZapiszPole()
{
    TRekObszary *r = rekord();
    if (!r)
        return;
    // An emptied name box keeps the old name, so a field cannot lose its name by this route.
    if (!ebObszarEdit->text().isEmpty())
        r->NZ = ebObszarEdit->text().left(40);
    r->KN = edbKontakt->text().left(40);
    r->AD = edbAdres->text().left(40);
    r->II = edbInformacja->text().left(40);
    r->OP = mOpis->toPlainText().left(255);
    r->K1 = cbKat1->currentText().left(40);
    r->K2 = cbKat2->currentText().left(40);
    r->K3 = cbKat3->currentText().left(40);
    r->T1 = E::MinutyCzasu(teT1->text());
    r->T2 = E::MinutyCzasu(teT2->text());
    // Just bit 0 of B1 tells a zone from an area and the other bits are kept: 6 becomes 7 for a
    // zone and goes back to 6 for an area.
    r->B1 = rbStrefa->isChecked() ? (r->B1 | 1) : (r->B1 & ~1);
    const TDateTime dw = eDo->PobierzDate();
    r->DW = dw > 0 ? dw : 0;
    // Colour and icon come from Dane, where ZmienKolor and ZmienIkone left them; a negative icon
    // number is stored as kBezIkony.
    r->KL = Dane.KL;
    r->IK = Dane.IK < 0 ? PolaObszarow::kBezIkony : Dane.IK;
    // The address flag has to be in Obrys before ZapiszObrys receives it, and it is cleared only
    // afterwards.
    Obrys.AdresyZmienione = ZmAdresy;
    E::ZapiszObrys(*Tabela, Lista, *r, Obrys, PolaObszarow::NowyKluczPola());
    // Dane takes the stored values and the flags are cleared, or the field would count as changed
    // and be saved again at the next move.
    Dane = *r;
    ZmIkona = ZmKolor = ZmAdresy = false;
    Obrys.Przerysowany = false;
    // A failed save just beeps; the records in memory keep the new values.
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    suma();
    // The row is found by ID and not by currentRow, because during a change of rows the table
    // already stands on the next field. The row is redrawn in place, so a renamed field is not
    // sorted or filtered anew until wiersze runs.
    for (int w = 0; w < tvObszary->rowCount(); ++w)
        if (tvObszary->item(w, 1) && tvObszary->item(w, 1)->data(Qt::UserRole).toInt() == r->ID) {
            const QSignalBlocker b(tvObszary);
            wiersz(w, *r);
        }
}

bool TOQarn_RolnEdycjaObszarow::Dodaj()
{
    // Edits of the current field are saved first, since the steps below rebuild the rows and load
    // another field.
    ZapiszJesliZmieniony();
    const std::optional<QString> nazwa = Zapytaj(this, QStringLiteral("Podaj nazwę obszaru"));
    if (!nazwa)
        return false;
    auto r = std::make_unique<TRekObszary>();
    Tabela->InicjujPole(*r, nazwa->left(40), PolaObszarow::NowyKluczPola());
    r->IK = -1;
    // The ID is taken before the record is moved into the table, because r is empty after that.
    const std::int32_t id = r->ID;
    Tabela->Dodaj(std::move(r));
    Tabela->Sortuj();
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    // The old field is already saved, and with -1 PokazPole will not compare its boxes again.
    BiezaceId = -1;
    wiersze();
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    suma();
    for (int w = 0; w < tvObszary->rowCount(); ++w)
        if (tvObszary->item(w, 1)->data(Qt::UserRole).toInt() == id)
            tvObszary->setCurrentCell(w, 1);
    // Setting a cell that is already current emits no signal, so the new field is loaded
    // explicitly.
    PokazPole();
    return true;
}

bool TOQarn_RolnEdycjaObszarow::Usun()
{
    // The question stands last in the condition, so the user is not asked when no stored field is
    // selected.
    if (BiezaceId <= 0 || tvObszary->currentRow() < 0 || !Robocze::Potwierdz())
        return false;
    const TRekObszary *r = rekord();
    if (!r)
        return false;
    // The server question is asked just for a field with bit 0 of L1 set; for a local one zSerwera
    // is false straight away. The pointer r must not be used after UsunPole, which removes the
    // record.
    const bool zSerwera = (r->L1 & 1) && velmo::ui().askYesNo(QStringLiteral("Usunąć również z serwera?"),
                                                               QStringLiteral("Pytanie"));
    if (!E::UsunPole(*Tabela, BiezaceId, zSerwera, UsunZSerwera)) {
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Wystąpił problem z usunięciem obszaru z serwera.\n"
                                              "Nie można kontynuować operacji"),
                               QStringLiteral("Uwaga"));
        // On this path the table is not saved and the field stays shown.
        return false;
    }
    ebObszarEdit->clear();
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    // The record is gone, so the boxes must not be taken for edits of a current field when
    // PokazPole runs.
    BiezaceId = -1;
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    suma();
    wiersze();
    PokazPole();
    return true;
}

bool TOQarn_RolnEdycjaObszarow::UsunWszystkie()
{
    if (!Robocze::Potwierdz())
        return false;
    // Records that CzyRekordRolniczy does not accept stay in the table.
    const int n = Tabela->UsunJesli([](const TRekObszary &r) { return PolaObszarow::CzyRekordRolniczy(r); });
    // With nothing removed the file is not written and the shared table is not read again, but the
    // window is still reloaded.
    if (n > 0) {
        Tabela->Sortuj();
        if (!Tabela->ZapiszZUnikalnymiNazwami())
            velmo::ui().beep();
        przeladujWspolna();
    }
    PelnePrzeladowanie();
    return n > 0;
}

bool TOQarn_RolnEdycjaObszarow::Importuj()
{
    // PelnePrzeladowanie at the end reads the table anew and would drop edits still waiting in the
    // boxes.
    ZapiszJesliZmieniony();
    if (!Robocze::Potwierdz())
        return false;
    const std::optional<QList<QByteArray>> linie = PobierzObszary();
    if (!linie)
        return false;
    const QByteArray tekst = edPolPolacz(*linie);
    // the whole answer is read before the table changes: a block that does not read is skipped
    const E::TWynikImportu w = E::ImportujPola(*Tabela, tekst, FolderLogu());
    // An empty answer ends here with a message, before saving and reloading, so the window stays
    // as it was. The user's reply to that message is not used.
    if (w.Pusty) {
        Robocze::Potwierdz(QStringLiteral("Nie uzyskano z serwera żadnych obszarow."));
        return false;
    }
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    // This must follow the save, because the shared table is read from the file.
    przeladujWspolna();
    PelnePrzeladowanie();
    return true;
}

void TOQarn_RolnEdycjaObszarow::Eksportuj()
{
    ZapiszJesliZmieniony();
    // The dialog receives this window's own Tabela and Lista by reference, so what it changes is
    // changed here too. That is why the pending edits are stored before it opens.
    TOQarn_ObszarySynchronizacja s(*Tabela, Lista, TOQarn_ObszarySynchronizacja::UslugiProgramu(), this);
    PokazSynchronizacje(s);
    const bool usunieto = s.Logika->UsunietoNaSerwerze != 0;
    przeladujWspolna();
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    // The dialog may have removed the current record, so the window forgets it before the rows are
    // rebuilt.
    BiezaceId = -1;
    wiersze();
    suma();
    // After a deletion the focus goes to the first row, silently, and the field is loaded once by
    // the call that follows.
    if (usunieto && tvObszary->rowCount() > 0) {
        const QSignalBlocker b(tvObszary);
        tvObszary->setCurrentCell(0, 1);
    }
    PokazPole();
}

void TOQarn_RolnEdycjaObszarow::RysujNaMapie()
{
    ZapiszJesliZmieniony();
    if (BiezaceId < 0 || tvObszary->currentRow() < 0)
        return;
    TOQarn_DefinicjaObszaruVuzIvivor d(this);
    d.Logika.KolorPola = PolaObszarow::KLNaArgb(Dane.KL);
    d.Logika.UstawObrysy({});
    if (!Obrys.Obrysy.empty() && !Obrys.Obrysy[0].empty()) {
        d.Logika.UstawObrysy(Obrys.Obrysy);
        // The map opens centred on the rectangle around the outer outline; cut-outs do not take
        // part.
        velmo::MicroPoint mn = Obrys.Obrysy[0].front(), mx = mn;
        for (const auto &v : Obrys.Obrysy[0]) {
            mn.x = std::min(mn.x, v.x);
            mn.y = std::min(mn.y, v.y);
            mx.x = std::max(mx.x, v.x);
            mx.y = std::max(mx.y, v.y);
        }
        // Points are in millionths of a degree, so the sum of two bounds is divided by 2e6:
        // 52100000 and 52300000 give 52.2. The cast makes the addition in floating point.
        // Latitude, taken from y, goes first.
        d.UstawSrodek((double(mn.y) + mx.y) / 2e6, (double(mn.x) + mx.x) / 2e6, Zoom);
    }
    PokazRysunek(d);
    // Unless both conditions hold, the outline, the record and the remembered zoom stay as they
    // were.
    if (d.Wynik != 1 || !d.Logika.ZbudowanoEkran)
        return;
    Zoom = d.Logika.Zoom;
    Obrys.Obrysy.clear();
    for (const auto &o : d.Logika.Obrysy)
        if (!o.empty())
            Obrys.Obrysy.push_back(o);
    // Empty outlines were dropped above, and if none is left one empty outline is put back,
    // because the next condition and powierzchnia read index 0.
    if (Obrys.Obrysy.empty())
        Obrys.Obrysy.emplace_back();
    if (TRekObszary *r = rekord(); r && !Obrys.Obrysy[0].empty()) {
        velmo::MicroPoint mn = Obrys.Obrysy[0].front(), mx = mn;
        for (const auto &v : Obrys.Obrysy[0]) {
            mn.x = std::min(mn.x, v.x);
            mn.y = std::min(mn.y, v.y);
            mx.x = std::max(mx.x, v.x);
            mx.y = std::max(mx.y, v.y);
        }
        // The rectangle of the record follows the new outline, lowest corner in X1 and Y1 and
        // highest in X2 and Y2, in degrees. When no points are left this block is skipped and the
        // old rectangle stays.
        r->X1 = mn.x / 1e6;
        r->Y1 = mn.y / 1e6;
        r->X2 = mx.x / 1e6;
        r->Y2 = mx.y / 1e6;
        teSzer->setText(QString::number((r->Y1 + r->Y2) / 2, 'f', 6));
        teDlug->setText(QString::number((r->X1 + r->X2) / 2, 'f', 6));
    }
    // The mark has to be set before ZapiszPole, which hands Obrys to ZapiszObrys and then clears
    // it. The save is called directly, so it also stores whatever else is in the boxes.
    Obrys.Przerysowany = true;
    powierzchnia();
    ZapiszPole();
}

// The record itself is untouched until the next ZapiszPole; ZmKolor is what makes CzyZmieniony
// notice the new colour.
void TOQarn_RolnEdycjaObszarow::ZmienKolor(std::int32_t kl)
{
    if (BiezaceId < 0)
        return;
    Dane.KL = kl;
    ZmKolor = true;
    pokazKolor();
}

bool TOQarn_RolnEdycjaObszarow::ZmienNazwe()
{
    const int w = tvObszary->currentRow();
    if (w < 0 || !tvObszary->item(w, 1))
        return false;
    const std::optional<QString> nazwa = Zapytaj(this, QStringLiteral("Podaj nową nazwę obszaru"));
    if (!nazwa)
        return false;
    // The new name goes straight into the record found by the row's ID, past the boxes and
    // ZapiszPole.
    TRekObszary *r = Tabela->ObszarWgId(tvObszary->item(w, 1)->data(Qt::UserRole).toInt());
    if (!r)
        return false;
    r->NZ = nazwa->left(40);
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    // the list, the name box and the field list show the new name
    const std::int32_t id = r->ID;
    // Reloading fills the table anew, so r is not used from here on and the renamed field, which
    // may have moved in the sorted list, is found by the id read before.
    PelnePrzeladowanie();
    for (int i = 0; i < tvObszary->rowCount(); ++i)
        if (tvObszary->item(i, 1)->data(Qt::UserRole).toInt() == id)
            tvObszary->setCurrentCell(i, 1);
    return true;
}

bool TOQarn_RolnEdycjaObszarow::ZmienIkone()
{
    if (BiezaceId < 0)
        return false;
    // An unset function object counts as no choice, the same as a negative number.
    const int numer = WybierzIkone ? WybierzIkone(this) : -1;
    if (numer < 0)
        return false;
    Dane.IK = numer;
    ZmIkona = true;
    pokazIkone();
    const int w = tvObszary->currentRow();
    // The picture in the row changes at once, although the record receives the number just when
    // ZapiszPole runs.
    if (QTableWidgetItem *i = w >= 0 ? tvObszary->item(w, 0) : nullptr) {
        i->setIcon(ListaIkonObszarow ? QIcon(QPixmap::fromImage(ListaIkonObszarow->Ikona(numer)))
                                     : QIcon());
        i->setData(Qt::UserRole, numer);
    }
    return true;
}

bool TOQarn_RolnEdycjaObszarow::PrzypiszInnym(bool ikona)
{
    if (BiezaceId < 0 || !WybierzObszary)
        return false;
    std::vector<std::int32_t> wybrane;
    if (!WybierzObszary(wybrane) || wybrane.empty())
        return false;
    // Icon and colour are taken from Dane, so a choice not yet saved for the current field is
    // assigned to the others as well. The return value says whether PrzydzielInnym changed
    // something, while the table is saved in either case.
    const bool zmiana = E::PrzydzielInnym(*Tabela, wybrane, BiezaceId, ikona, Dane.IK, Dane.KL);
    if (!Tabela->ZapiszZUnikalnymiNazwami())
        velmo::ui().beep();
    Tabela->ZbudujListePol(Lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    if (ikona) {
        // the rows show the icons and kinds anew, the current field kept in view
        ZapiszJesliZmieniony();
        // PelnePrzeladowanie resets BiezaceId, so the id is kept aside to find the row again.
        const std::int32_t id = BiezaceId;
        PelnePrzeladowanie();
        for (int i = 0; i < tvObszary->rowCount(); ++i)
            if (tvObszary->item(i, 1)->data(Qt::UserRole).toInt() == id)
                tvObszary->setCurrentCell(i, 1);
    } else {
        // A colour has no column in the table, so the rows stay and just the kind in column 5 is
        // written again from L1. The current field and its unsaved edits are left alone.
        suma();
        const QSignalBlocker b(tvObszary);
        for (int w = 0; w < tvObszary->rowCount(); ++w)
            if (const TRekObszary *r
                = Tabela->ObszarWgId(tvObszary->item(w, 1)->data(Qt::UserRole).toInt()))
                tvObszary->item(w, 5)->setText(edPolTekstRodzaju(r->L1));
    }
    return zmiana;
}

void TOQarn_RolnEdycjaObszarow::UstalAdresy()
{
    if (BiezaceId < 0)
        return;
    {
        // The inner block destroys the dialog before Obrys.Adresy is read again below.
        TOEdObs_ListaAdr okno(Obrys.Adresy, this);
        if (PokazListeAdresow)
            PokazListeAdresow(okno);
    }
    // whatever the dialog did, the list is stored with the next saving
    ZmAdresy = true;
    const QSignalBlocker b(cbUstalAdresy);
    cbUstalAdresy->setChecked(!Obrys.Adresy.empty());
    wlaczAdresy();
}

void TOQarn_RolnEdycjaObszarow::wlaczAdresy()
{
    // The button needs both a ticked box and a current field. Code that sets the box under a
    // signal blocker has to call this method itself, since toggled does not arrive then.
    btn_Lokalizacja->setEnabled(cbUstalAdresy->isChecked() && BiezaceId >= 0);
}

void TOQarn_RolnEdycjaObszarow::Filtruj()
{
    for (int w = 0; w < tvObszary->rowCount(); ++w) {
        bool widoczny = true;
        // A row stays visible when it passes all four filters, and the loop stops at the first one
        // that fails. Rows are hidden and not removed, so row numbers keep their meaning.
        for (int k = 1; k <= 4 && widoczny; ++k) {
            const QTableWidgetItem *i = tvObszary->item(w, k);
            widoczny = E::PasujeDoFiltra(i ? i->text() : QString(),
                                         Filtry[std::size_t(k - 1)]->text());
        }
        tvObszary->setRowHidden(w, !widoczny);
    }
    // a field filtered out gives the focus to the first row still shown
    const int biezacy = tvObszary->currentRow();
    if (biezacy >= 0 && tvObszary->isRowHidden(biezacy))
        for (int w = 0; w < tvObszary->rowCount(); ++w)
            if (!tvObszary->isRowHidden(w)) {
                // When a filter box started this, the move fires currentCellChanged, and PokazPole
                // saves the hidden field and loads this one. Called from wiersze the table is
                // silenced and the caller loads the field. If no row is visible, the current row
                // stays where it is.
                tvObszary->setCurrentCell(w, 1);
                break;
            }
}

void TOQarn_RolnEdycjaObszarow::ulozFiltry()
{
    // each box over its column, following the widths and the horizontal scroll
    const QHeaderView *h = tvObszary->horizontalHeader();
    const int x0 = tvObszary->frameWidth();
    for (int k = 1; k <= 4; ++k) {
        QLineEdit *e = Filtry[std::size_t(k - 1)];
        // sectionViewportPosition already includes the scroll; with a frame of 1 and the column at
        // 40, the box starts at 41.
        const int x = x0 + h->sectionViewportPosition(k);
        e->setGeometry(x, 0, std::max(0, h->sectionSize(k) - 1), FiltrWiersz->height());
        // A box is shown while part of its column is in view. With no frame, a column of width 150
        // at -30 still shows, and at -150 it does not.
        e->setVisible(x + h->sectionSize(k) > x0 && x < x0 + tvObszary->viewport()->width());
    }
}

void TOQarn_RolnEdycjaObszarow::OdswiezWyglad()
{
    if (OQarn_cxDM)
        OQarn_cxDM->OdswiezWyglad();
    // the headings bold when the program's bold-titles option is on
    QFont f = tvObszary->horizontalHeader()->font();
    // Bold is cleared first; otherwise a heading made bold earlier would stay bold after the
    // option is turned off.
    f.setBold(false);
    glowny::PogrubCzcionkeSiatki(f);
    tvObszary->horizontalHeader()->setFont(f);
    wyrownajKomorki();
}

void TOQarn_RolnEdycjaObszarow::wyrownajKomorki()
{
    // the cells follow the program's alignment option
    const Qt::Alignment wyr
            = OQarn_cxDM ? OQarn_cxDM->ElementTekstowy(QStringLiteral("PolozenieKomorekWspolne"))
                                   .wyrownanie
                         : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Column 0 holds the icon and is left out. Newly made cells have no alignment of their own, so
    // wiersze calls this after filling the table.
    for (int w = 0; w < tvObszary->rowCount(); ++w)
        for (int k = 1; k < tvObszary->columnCount(); ++k)
            if (QTableWidgetItem *i = tvObszary->item(w, k))
                i->setTextAlignment(wyr);
}

void TOQarn_RolnEdycjaObszarow::pokazIkone()
{
    if (BiezaceId < 0 || Dane.IK < 0 || !ListaIkonObszarow) {
        ImSymbol->clear();
        return;
    }
    const QImage i = ListaIkonObszarow->Ikona(Dane.IK);
    // The label is 36 by 36 and 4 pixels are left for its frame, so the picture has to fit 32 by
    // 32 with its proportions kept: 64 by 32 becomes 32 by 16.
    ImSymbol->setPixmap(QPixmap::fromImage(i.scaled(
            ImSymbol->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TOQarn_RolnEdycjaObszarow::przeladujWspolna()
{
    // the program's shared area table is read again from the saved file
    auto wspolna = std::make_shared<TOBXML_Obszary>();
    // The new table is filled before it replaces the shared one, so a holder of the old pointer
    // keeps a complete table. Changes in Tabela that are not yet saved do not get in.
    wspolna->WczytajZProstokatami();
    glowny::TabelaObszarow = std::move(wspolna);
}

void registerRolnEdycjaObszarow()
{
    velmo::registerCommandWindow(QStringLiteral("TOQarn_RolnEdycjaObszarow"), [](QWidget *owner) -> QWidget * {
        // One window serves repeated commands, and while it exists a different owner passed in has
        // no effect. QPointer turns null when the window is destroyed, for example with its owner,
        // and the next command then creates a new one.
        static QPointer<TOQarn_RolnEdycjaObszarow> okno;
        if (!okno)
            okno = new TOQarn_RolnEdycjaObszarow(owner);
        return okno;
    });
}
