/*
 * Lays out the area editor and connects it to Logika, which holds the rows, the field texts and
 * the working copy of the selected area. Commands mostly run in one pattern: czytajPola copies the
 * widgets into Logika.Pola, the logic acts, and its hooks call pokazPola and pokazWiersze to show
 * the outcome. m_pokazywanie marks a refresh of the rows, so that the grid's own signals are not
 * taken for the user's. Opening and closing are handled in showEvent and done, and the function at
 * the end attaches the window to the model.
 */
#include "reporting/ui/editors/EdycjaObszarowOkno.h"

#include "core/RoboczeBitmapy.h"
#include "core/ui/DialogLayout.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowPliki.h"
#include "maps/ui/DefinicjaObszaruVuzIvivor.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WyborObszarow.h"
#include "reporting/ui/editors/EdObs_ListaAdr.h"
#include "reporting/ui/editors/EdycjaObszarowPlikiOkno.h"
#include "reporting/ui/editors/ObszarySynchronizacja.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/Ikony.h"
#include "shell/ui/DOZParams.h"
#include "shell/ui/EdycjaObszarow_Nowy.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace velmo;

namespace {

// Column 0 of the list: the area's symbol stretched over the white cell.
class DelegatSymbolu : public QStyledItemDelegate
{
public:
    // Keeps a reference to the window's logic and looks the area up at each painting, so a changed
    // symbol needs only a repaint.
    DelegatSymbolu(const TEdycjaObszarowLogika &logika, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_logika(logika)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &opt,
               const QModelIndex &index) const override
    {
        p->fillRect(opt.rect, Qt::white);
        // Model row 0 is row 1 of the logic, whose row 0 is the heading. A row without an area, or
        // a missing icon list, leaves the cell white.
        const TRekWierszObszaru *w = m_logika.Wiersz(index.row() + 1);
        if (w && ListaIkonObszarow)
            p->drawImage(opt.rect.adjusted(1, 1, -1, -1), ListaIkonObszarow->Ikona(w->IK));
    }

private:
    const TEdycjaObszarowLogika &m_logika;
};

QLineEdit *pole(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 keeps Qt's own limit; the location fields use it.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox *kategoria(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->lineEdit()->setMaxLength(40);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setFixedWidth(300);
    return c;
}

void ustawListe(QComboBox *c, const QStringList &lista)
{
    // clear() wipes the text of an editable box as well, so the text is saved first and put back
    // after filling. The blocked signals keep this from looking like an edit. A box that is not
    // editable gets its value afterwards from ustawTekst.
    const QSignalBlocker b(c);
    const QString tekst = c->currentText();
    c->clear();
    c->addItems(lista);
    if (c->isEditable())
        c->setEditText(tekst);
}

// The fixed list shows only one of its own values; the others are edited as text.
void ustawTekst(QComboBox *c, const QString &tekst, bool stala)
{
    const QSignalBlocker b(c);
    // True when the box is in the wrong mode for stala. Turning editing on gives the box a new
    // line edit, so the limit of 40 characters has to be set again each time.
    if (c->isEditable() == stala) {
        c->setEditable(!stala);
        if (!stala) {
            c->lineEdit()->setMaxLength(40);
            c->setInsertPolicy(QComboBox::NoInsert);
        }
    }
    // A text that is not in the fixed list gives index -1 and an empty box. czytajPola recognises
    // that index and keeps the stored value, so showing an area does not lose an unlisted
    // category.
    if (stala)
        c->setCurrentIndex(c->findText(tekst));
    else
        c->setEditText(tekst);
}

} // namespace

// Builds the window in three stages: the widgets, then the logic's hooks, then the signal
// connections. The hooks write to the widgets, so they come after all of them exist. The model is
// kept by reference and must stay alive as long as the window is used.
TOEdycjaObszarowOkno::TOEdycjaObszarowOkno(TOEdycjaObszarow &model, QWidget *parent)
    : QDialog(parent)
    , Logika(model)
    , m_model(model)
{
    setObjectName(QStringLiteral("TOEdycjaObszarow"));
    setWindowTitle(QStringLiteral("Obszary"));
    setModal(true);
    QVBoxLayout *body = dialogBody(this, 8, 6);

    // the name and the commands over the selected area
    auto *gora = new QHBoxLayout();
    gora->addWidget(new QLabel(QStringLiteral("Nazwa:"), this));
    edNazwa = pole(this, "edNazwa", 40);
    edNazwa->setMinimumWidth(260);
    gora->addWidget(edNazwa, 1);
    bDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    bUsun = new QPushButton(QStringLiteral("Usuń"), this);
    bEksport = new QPushButton(QStringLiteral("Eksport"), this);
    bImport = new QPushButton(QStringLiteral("Import"), this);
    bImportCSV = new QPushButton(QStringLiteral("Import CSV"), this);
    for (QPushButton *b : {bDodaj, bUsun, bEksport, bImport, bImportCSV})
        gora->addWidget(b);
    body->addLayout(gora);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // "Obszary": the list
    Ekran = new ReportGridView(PageControl1);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // pokazWiersze passes the sort column to the grid, which may end up here; the flag tells that
    // apart from a click on a heading. On a real click the fields are read first, so that typed
    // text is in Logika before the rows are reordered.
    ModelEkranu->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        if (m_pokazywanie)
            return;
        czytajPola();
        Logika.KliknietoNaglowek(kolumna);
    });
    // The function is asked for a cell when it is needed, so the texts and colours come from
    // Logika at that moment. Row 0 is the heading and takes a text only. The symbol column stays
    // white to match what DelegatSymbolu paints, while the other columns take the row's colours.
    ModelEkranu->Ustaw(TEdycjaObszarowLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           k.Tekst = Logika.TekstKomorki(kolumna, wiersz);
                           if (wiersz == 0)
                               return;
                           if (kolumna == TEdycjaObszarowLogika::KolIkona) {
                               k.Tlo = kKolorBialy;
                               return;
                           }
                           k.Tlo = Logika.TloWiersza(wiersz);
                           k.Kolor = Logika.KolorTekstuWiersza(wiersz);
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setSelectionShade(100); // the selected row's colours are the list's own
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setItemDelegateForColumn(TEdycjaObszarowLogika::KolIkona, new DelegatSymbolu(Logika, t));
    t->horizontalHeader()->setSectionsMovable(false);
    Ekran->applyLayout();
    PageControl1->addTab(Ekran, QStringLiteral("Obszary"));

    // "Ustawienia"
    auto *ust = new QWidget(PageControl1);
    auto *g = new QGridLayout(ust);
    cbK1 = kategoria(ust, "cbK1");
    cbK2 = kategoria(ust, "cbK2");
    cbK3 = kategoria(ust, "cbK3");
    g->addWidget(new QLabel(QStringLiteral("Kategoria1: "), ust), 0, 0);
    g->addWidget(cbK1, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kategoria2: "), ust), 1, 0);
    g->addWidget(cbK2, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kategoria3: "), ust), 2, 0);
    g->addWidget(cbK3, 2, 1, 1, 3);
    auto *rodzaj = new QHBoxLayout();
    rbObszar = new QRadioButton(QStringLiteral("Obszar"), ust);
    rbStrefa = new QRadioButton(QStringLiteral("Strefa"), ust);
    auto *grupa = new QButtonGroup(ust);
    grupa->addButton(rbObszar);
    grupa->addButton(rbStrefa);
    rbObszar->setChecked(true);
    rodzaj->addWidget(rbObszar);
    rodzaj->addWidget(rbStrefa);
    rodzaj->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Rodzaj:"), ust), 3, 0);
    g->addLayout(rodzaj, 3, 1, 1, 3);
    edDataWaznosci = new TWprowadzDate(ust);
    edDataWaznosci->setObjectName(QStringLiteral("edDataWaznosci"));
    g->addWidget(new QLabel(QStringLiteral("Data ważności:"), ust), 4, 0);
    g->addWidget(edDataWaznosci, 4, 1, Qt::AlignLeft);
    edMinPobyt = pole(ust, "edMinPobyt", 8);
    edMaxPobyt = pole(ust, "edMaxPobyt", 8);
    edMinPobyt->setText(QStringLiteral("0:00"));
    edMaxPobyt->setText(QStringLiteral("0:00"));
    edMinPobyt->setFixedWidth(70);
    edMaxPobyt->setFixedWidth(70);
    edMinPobyt->installEventFilter(this);
    edMaxPobyt->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Minimalny czas przebywania:"), ust), 5, 0);
    g->addWidget(edMinPobyt, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("[hh:mm]"), ust), 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Maksymalny czas przebywania:"), ust), 6, 0);
    g->addWidget(edMaxPobyt, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("[hh:mm]"), ust), 6, 2);
    // symbol, colour and location of the selected area
    wyglad = new QGroupBox(QStringLiteral("Symbol, kolor i położenie"), ust);
    auto *gw = new QGridLayout(wyglad);
    cbWsp = new QCheckBox(QStringLiteral("Lokalizacja (współrzędne): "), wyglad);
    cbWsp->setObjectName(QStringLiteral("cbWsp"));
    cbAdr = new QCheckBox(QStringLiteral("Lokalizacja (adresy): "), wyglad);
    cbAdr->setObjectName(QStringLiteral("cbAdr"));
    cbAdr->setToolTip(QStringLiteral("Obszar określony nie przez położenie, a poprzez zbiór adresów "
                                     "(np powiat, gmina, miasto, itp)"));
    lSrodek = new QLabel(QStringLiteral("Współrzędne środka:"), wyglad);
    lWielkosc = new QLabel(QStringLiteral("Wielkość obszaru:"), wyglad);
    ex0 = pole(wyglad, "ex0", 0);
    ey0 = pole(wyglad, "ey0", 0);
    edx = pole(wyglad, "edx", 0);
    edy = pole(wyglad, "edy", 0);
    lMx = new QLabel(QStringLiteral("m"), wyglad);
    lMy = new QLabel(QStringLiteral("m"), wyglad);
    // The event filter reports when one of these fields loses focus, which is when the logic takes
    // over the typed value.
    for (QLineEdit *e : {ex0, ey0, edx, edy}) {
        e->setFixedWidth(110);
        e->installEventFilter(this);
    }
    Button1 = new QPushButton(QStringLiteral("Ustal przy użyciu mapy wektorowej"), wyglad);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button12 = new QPushButton(QStringLiteral("Ustal adresy należące do obszaru"), wyglad);
    Button12->setObjectName(QStringLiteral("Button12"));
    const auto wiersz = [](std::initializer_list<QWidget *> w) {
        auto *l = new QHBoxLayout();
        for (QWidget *x : w)
            l->addWidget(x);
        l->addStretch(1);
        return l;
    };
    lSrodek->setMinimumWidth(150);
    lWielkosc->setMinimumWidth(150);
    gw->addWidget(cbWsp, 0, 0, 1, 2);
    gw->addLayout(wiersz({lSrodek, ex0, ey0}), 1, 1);
    gw->addLayout(wiersz({lWielkosc, edx, lMx, edy, lMy}), 2, 1);
    gw->addLayout(wiersz({Button1}), 3, 1);
    gw->addWidget(cbAdr, 4, 0, 1, 2);
    gw->addLayout(wiersz({Button12}), 5, 1);
    gw->setColumnMinimumWidth(0, 12);
    ImSymbol = new QLabel(wyglad);
    ImSymbol->setObjectName(QStringLiteral("ImSymbol"));
    ImSymbol->setFixedSize(36, 36);
    ImSymbol->setFrameShape(QFrame::Box);
    ImSymbol->installEventFilter(this);
    Button11 = new QPushButton(QStringLiteral("Zmień symbol"), wyglad);
    Button11->setObjectName(QStringLiteral("Button11"));
    Button10 = new QPushButton(QStringLiteral("Przydziel innym ten sam symbol"), wyglad);
    Button10->setObjectName(QStringLiteral("Button10"));
    ImKolor = new TKolorPola(wyglad);
    ImKolor->setObjectName(QStringLiteral("ImKolor"));
    bPrzypiszInnymKolor = new QPushButton(QStringLiteral("Przypisz innym"), wyglad);
    bPrzypiszInnymKolor->setObjectName(QStringLiteral("bPrzypiszInnymKolor"));
    auto *symbolKolor = new QHBoxLayout();
    symbolKolor->addWidget(new QLabel(QStringLiteral("Symbol:"), wyglad));
    symbolKolor->addWidget(ImSymbol);
    symbolKolor->addWidget(Button11);
    symbolKolor->addWidget(Button10);
    symbolKolor->addSpacing(24);
    symbolKolor->addWidget(new QLabel(QStringLiteral("Kolor:"), wyglad));
    symbolKolor->addWidget(ImKolor);
    symbolKolor->addWidget(bPrzypiszInnymKolor);
    symbolKolor->addStretch(1);
    gw->addLayout(symbolKolor, 6, 0, 1, 2);
    gw->setColumnStretch(1, 1);
    // Disabled until pokazPola finds a selected area, because everything in this box works on one.
    wyglad->setEnabled(false);
    g->addWidget(wyglad, 7, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(8, 1);
    PageControl1->addTab(ust, QStringLiteral("Ustawienia"));

    // "Informacje opisowe"
    auto *inf = new QWidget(PageControl1);
    auto *gi = new QGridLayout(inf);
    edKontakt = pole(inf, "edKontakt", 40);
    edAdres = pole(inf, "edAdres", 40);
    edInformacja = pole(inf, "edInformacja", 40);
    mOpis = new QPlainTextEdit(inf);
    mOpis->setObjectName(QStringLiteral("mOpis"));
    gi->addWidget(new QLabel(QStringLiteral("Kontakt:"), inf), 0, 0);
    gi->addWidget(edKontakt, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Adres:"), inf), 1, 0);
    gi->addWidget(edAdres, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Informacja:"), inf), 2, 0);
    gi->addWidget(edInformacja, 2, 1);
    gi->addWidget(new QLabel(QStringLiteral("Opis:"), inf), 3, 0, Qt::AlignTop);
    gi->addWidget(mOpis, 3, 1);
    PageControl1->addTab(inf, QStringLiteral("Informacje opisowe"));
    body->addWidget(PageControl1, 1);

    // the search and the commands over the whole table
    auto *szukanie = new QHBoxLayout();
    szukanie->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    edSzukaj = pole(this, "edSzukaj", 40);
    edSzukaj->installEventFilter(this);
    szukanie->addWidget(edSzukaj, 1);
    const auto strzalka = [this](Qt::ArrowType a, const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(a);
        return b;
    };
    bSzukajWstecz = strzalka(Qt::LeftArrow, "bSzukajWstecz");
    bSzukajDalej = strzalka(Qt::RightArrow, "bSzukajDalej");
    bWGore = strzalka(Qt::UpArrow, "bWGore");
    bWDol = strzalka(Qt::DownArrow, "bWDol");
    bWGore->setToolTip(QStringLiteral("Poprzedni obszar"));
    bWDol->setToolTip(QStringLiteral("Następny obszar"));
    for (QToolButton *b : {bSzukajWstecz, bSzukajDalej, bWGore, bWDol})
        szukanie->addWidget(b);
    szukanie->addSpacing(12);
    bUsunWszystkie = new QPushButton(QStringLiteral("Usuń wszystkie obszary"), this);
    bUsunWszystkie->setToolTip(
            QStringLiteral("Usuwa wszystkie obszary ze swojej bazy (nie usuwa z serwera)"));
    szukanie->addWidget(bUsunWszystkie);
    body->addLayout(szukanie);

    auto *dol = new QHBoxLayout();
    bEksportujNaSerwer = new QPushButton(QStringLiteral("Eksportuj obszary na serwer"), this);
    bEksportujNaSerwer->setToolTip(QStringLiteral(
            "Tylko obszary wyeksportowane na serwer będą uwzględniane w raporcie eksploatacji"));
    bPobierz = new QPushButton(QStringLiteral("Pobierz obszary z serwera"), this);
    bPobierz->setToolTip(QStringLiteral("Pobiera obszary klienta znajdujące się na serwerze"));
    bEksportCSV = new QPushButton(QStringLiteral("Eksport CSV"), this);
    bPanstwa = new QPushButton(QStringLiteral("Dodaj państwa Europy"), this);
    bZastosuj = new QPushButton(QStringLiteral("Zastosuj"), this);
    bZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bEksportujNaSerwer, bPobierz, bEksportCSV, bPanstwa})
        dol->addWidget(b);
    dol->addStretch(1);
    dol->addWidget(bZastosuj);
    dol->addWidget(bZamknij);
    body->addLayout(dol);

    zainstalujSynchronizacjeObszarow(Logika, this);

    // the logic's hooks
    Logika.ZapytajNazwe = [this](const QString &podpis, int maxDlugosc) {
        return TOWprowadzTekst::Zapytaj(this, podpis, QString(), maxDlugosc);
    };
    Logika.PolaZmienione = [this] {
        pokazPola();
    };
    Logika.WierszeZmienione = [this] {
        pokazWiersze();
    };
    Logika.PokazStrone = [this](int s) {
        // The page is switched on the logic's request, so currentChanged is held back; otherwise
        // it would report the same switch to Logika.ZmianaStrony.
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentIndex(s);
    };
    Logika.ZamknijOkno = [this] {
        reject();
    };
    Logika.WybierzObszary = [](std::vector<std::int32_t> &wybrane) {
        // the program's picker: both kinds, several at once, nothing chosen beforehand
        TOWyborObszarow *w = OWyborObszarow();
        // The picker is a shared window that may still hold the last choice and settings, so
        // everything this use depends on is set before it is shown.
        w->Logika.WyczyscWybrane();
        w->Logika.Obszar = w->Logika.Strefa = true;
        w->Logika.Tryb = 'W';
        const bool przyjete = w->Pokaz() == QDialog::Accepted;
        // The list is copied after a cancel as well, so the caller has to look at the returned
        // flag before using it.
        wybrane = w->Logika.Wybrane;
        return przyjete;
    };

    // Wraps a command so that the fields are read into Logika.Pola before it runs. Without this a
    // command would work on the texts from the last reading and miss what was typed since, because
    // the edit fields are not connected to Logika one by one. The command is copied into the
    // returned function, which lives as long as the connection.
    const auto zPolami = [this](auto f) {
        return [this, f] {
            czytajPola();
            f();
        };
    };
    connect(bDodaj, &QPushButton::clicked, this, zPolami([this] { Logika.Dodaj(); }));
    connect(bUsun, &QPushButton::clicked, this, zPolami([this] { Logika.Usun(); }));
    connect(bUsunWszystkie, &QPushButton::clicked, this,
            zPolami([this] { Logika.UsunWszystkie(); }));
    connect(bPobierz, &QPushButton::clicked, this, zPolami([this] { Logika.PobierzZSerwera(); }));
    connect(bEksportujNaSerwer, &QPushButton::clicked, this,
            zPolami([this] { Logika.EksportujNaSerwer(); }));
    connect(bPanstwa, &QPushButton::clicked, this,
            zPolami([this] { Logika.DodajPanstwaEuropy(); }));
    // the area files: "Eksport" and "Import" apply the pending change first, "Eksport CSV" not
    connect(bEksport, &QPushButton::clicked, this,
            zPolami([this] { TEdycjaObszarowPliki(Logika).Button2Click(); }));
    connect(bImport, &QPushButton::clicked, this,
            zPolami([this] { TEdycjaObszarowPliki(Logika).Button4Click(); }));
    connect(bEksportCSV, &QPushButton::clicked, this,
            [this] { TEdycjaObszarowPliki(Logika).Button9Click(); });
    // "Import CSV" works on the table file; the editor closes after it without applying
    connect(bImportCSV, &QPushButton::clicked, this, [this] {
        QString folder;
        if (m_model.TabelaObszarow) {
            // Cuts the table's path down to its folder with the slash kept: "dane/obszary.xml"
            // becomes "dane/". With no slash lastIndexOf gives -1, the length becomes 0 and the
            // folder is empty, just as when there is no table.
            folder = m_model.TabelaObszarow->PlikXML;
            folder.truncate(folder.lastIndexOf(u'/') + 1);
        }
        velmo::pokazImportObszarowCSV(this, folder);
        reject();
    });
    t->installEventFilter(this);
    connect(bZastosuj, &QPushButton::clicked, this, zPolami([this] { Logika.Zastosuj(); }));
    connect(bZamknij, &QPushButton::clicked, this, [this] {
        // The last edits are read before accept, because done then asks the logic to apply them.
        czytajPola();
        accept();
    });
    // the location's two check boxes change no data: ticking one unticks the other
    connect(cbWsp, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes only from the user, not from setChecked, so the two boxes can set each
        // other without calling back and forth. Unticking a box ticks the other one, which leaves
        // exactly one of them ticked.
        cbAdr->setChecked(!on);
        wlaczLokalizacje(!on);
    });
    connect(cbAdr, &QCheckBox::clicked, this, [this](bool on) {
        cbWsp->setChecked(!on);
        wlaczLokalizacje(on);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { ImSymbolDblClick(); });
    connect(Button10, &QPushButton::clicked, this, zPolami([this] { Logika.PrzydzielInnym(true); }));
    connect(bPrzypiszInnymKolor, &QPushButton::clicked, this,
            zPolami([this] { Logika.PrzydzielInnym(false); }));
    connect(ImKolor, &TKolorPola::klikniety, this, [this] { Image1DblClick(); });
    connect(bWGore, &QToolButton::clicked, this, zPolami([this] { Logika.GoraDol(1); }));
    connect(bWDol, &QToolButton::clicked, this, zPolami([this] { Logika.GoraDol(-1); }));
    connect(bSzukajWstecz, &QToolButton::clicked, this,
            zPolami([this] { Logika.SzukajWLiscie(false); }));
    connect(bSzukajDalej, &QToolButton::clicked, this,
            zPolami([this] { Logika.SzukajWLiscie(true); }));
    connect(edSzukaj, &QLineEdit::textChanged, this,
            [this](const QString &s) { Logika.ZmianaTekstuSzukania(s); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int s) {
        // The fields are read before the logic hears of the new page, so edits made on the page
        // being left are not missed.
        czytajPola();
        Logika.ZmianaStrony(s);
    });
    // a double click on a data row previews its area as the shared table holds it
    connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // The view gives an index of its proxy when there is one; the logic counts rows of the
        // source model, starting at 1.
        const QModelIndex z = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
        if (const TRekWierszObszaru *w = Logika.Wiersz(z.row() + 1))
            PodgladObszaru(this, w->ID, true);
    });
    // Qt gives a view a new selection model when its model is set, so this connection must come
    // after setModel and would have to be made again if the model were replaced.
    connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (m_pokazywanie || !cur.isValid())
                    return;
                // The widgets still show the area being left at this point. They have to be read
                // before WybierzWiersz, which moves the logic on to the new row and may have them
                // overwritten through pokazPola.
                czytajPola();
                Logika.WybierzWiersz(cur.row() + 1);
            });
    resize(860, 560);
}

TOEdycjaObszarowOkno::~TOEdycjaObszarowOkno() = default;

void TOEdycjaObszarowOkno::PokazModalnie()
{
    exec();
}

void TOEdycjaObszarowOkno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events also come without a new opening, for instance when a minimised window returns.
    // Only the first one after a closing goes on, so the rest does not reload the list under the
    // user's edits.
    if (!m_zamkniete)
        return;
    m_zamkniete = false;
    // a reopened editor comes back where it was closed, by its client area: placed anew (centred
    // by its frame, which the window manager reports only once it has framed the window again)
    // it would come back a title bar lower at every opening
    if (m_polozenie.isValid())
        setGeometry(m_polozenie);
    // A closing asked for by the model goes through reject, so it does not apply the pending
    // change. done takes the hook off again, which limits it to the time the window is open.
    m_model.Zamknij = [this] {
        reject();
    };
    {
        // Emptying the box with signals blocked starts a fresh search text without reporting it to
        // the logic as typing.
        const QSignalBlocker b(edSzukaj);
        edSzukaj->clear();
    }
    // The logic learns the visible page before Pokaz. The columns are fitted after Pokaz, and the
    // symbol column gets its 24 pixels last, so that the fitting does not change them.
    Logika.UstawAktywnaStrone(PageControl1->currentIndex());
    Logika.Pokaz();
    Ekran->fitColumns(TEdycjaObszarowLogika::KolNazwa);
    Ekran->table()->setColumnWidth(TEdycjaObszarowLogika::KolIkona, 24);
    Ekran->table()->setFocus();
}

void TOEdycjaObszarowOkno::done(int r)
{
    // Closing the logic may itself ask for the window to close, which leads back here through
    // reject. The flag is set before that call, so the logic is closed once per opening and a
    // nested call only passes on to QDialog.
    if (!m_zamkniete) {
        m_zamkniete = true;
        m_polozenie = geometry();
        // only "Zamknij" applies; the close box, Escape and the closing commands do not
        Logika.Zamknij(r == QDialog::Accepted);
        m_model.Zamknij = {};
    }
    QDialog::done(r);
}

// Copies the widgets into Logika.Pola, the counterpart of pokazPola. Nothing is checked or
// converted here: times, coordinates and sizes go over as typed, and the logic deals with them.
// Callers run it before an action that uses the fields or may have them shown anew.
void TOEdycjaObszarowOkno::czytajPola()
{
    TPolaEdytoraObszarow &p = Logika.Pola;
    p.Nazwa = edNazwa->text();
    p.Kontakt = edKontakt->text();
    p.Adres = edAdres->text();
    p.Informacja = edInformacja->text();
    // the memo shows line breaks as LF only: a description read with CR LF is not a change
    QString opis = p.Opis;
    // Only the copy is normalised. For a stored "a\r\nb" the memo gives "a\nb", the two match, and
    // the stored text keeps its CR LF; replacing it without an edit would make the area look
    // changed.
    opis.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (mOpis->toPlainText() != opis)
        p.Opis = mOpis->toPlainText();
    p.K1 = cbK1->currentText();
    p.K2 = cbK2->currentText();
    // the fixed list changes the value only when one of its own is chosen
    if (!Logika.K3Stala || cbK3->currentIndex() >= 0)
        p.K3 = cbK3->currentText();
    p.MinPobyt = edMinPobyt->text();
    p.MaxPobyt = edMaxPobyt->text();
    const TDateTime d = edDataWaznosci->PobierzDate();
    // A date field giving 0 or less is stored as 0, so there is a single value for a missing date.
    p.DataWaznosci = d > 0 ? d : 0;
    p.Strefa = rbStrefa->isChecked();
    p.SrodekX = ex0->text();
    p.SrodekY = ey0->text();
    p.WielkoscX = edx->text();
    p.WielkoscY = edy->text();
}

// Writes Logika.Pola and the working copy into the widgets. A text is set only when it differs, so
// the cursor stays put in a field whose text is already right, and signals are blocked around the
// texts so that showing them is not taken for typing.
void TOEdycjaObszarowOkno::pokazPola()
{
    const TPolaEdytoraObszarow &p = Logika.Pola;
    const auto ustaw = [](QLineEdit *e, const QString &t) {
        if (e->text() != t) {
            const QSignalBlocker b(e);
            e->setText(t);
        }
    };
    ustaw(edNazwa, p.Nazwa);
    ustaw(edKontakt, p.Kontakt);
    ustaw(edAdres, p.Adres);
    ustaw(edInformacja, p.Informacja);
    ustaw(edMinPobyt, p.MinPobyt);
    ustaw(edMaxPobyt, p.MaxPobyt);
    ustaw(ex0, p.SrodekX);
    ustaw(ey0, p.SrodekY);
    ustaw(edx, p.WielkoscX);
    ustaw(edy, p.WielkoscY);
    QString opis = p.Opis;
    opis.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The comparison uses the LF form, the one the memo gives back; with the raw CR LF text it
    // would fail every time, and the memo would be refilled and lose its cursor at each refresh.
    if (mOpis->toPlainText() != opis) {
        const QSignalBlocker b(mOpis);
        mOpis->setPlainText(p.Opis);
    }
    // the lists are filled again only when they changed: they may hold thousands of texts
    if (m_wersjaKategorii != Logika.WersjaKategorii) {
        // The lists are filled before the texts below are set, since the fixed third category can
        // only select a value that is already in its list.
        m_wersjaKategorii = Logika.WersjaKategorii;
        ustawListe(cbK1, Logika.ListaK1);
        ustawListe(cbK2, Logika.ListaK2);
        ustawListe(cbK3, Logika.ListaK3);
    }
    ustawTekst(cbK1, p.K1, false);
    ustawTekst(cbK2, p.K2, false);
    ustawTekst(cbK3, p.K3, Logika.K3Stala);
    edDataWaznosci->UstawDate(p.DataWaznosci);
    (p.Strefa ? rbStrefa : rbObszar)->setChecked(true);
    // The symbol is painted on a white image of the label's size, 2 pixels in from the top left
    // corner. With no area selected, or without an icon list, the square stays white and does not
    // show the previous area's symbol.
    QImage symbol(ImSymbol->size(), QImage::Format_RGB32);
    symbol.fill(Qt::white);
    if (ListaIkonObszarow && Logika.BiezacyId() > 0) {
        QPainter pt(&symbol);
        pt.drawImage(QPoint(2, 2), ListaIkonObszarow->Ikona(Logika.Robocza.IK));
    }
    ImSymbol->setPixmap(QPixmap::fromImage(symbol));
    ImKolor->UstawKolor(Logika.Robocza.KL);
    wyglad->setEnabled(Logika.BiezacyId() > 0);
    UstawTrybLokalizacji();
}

// Sets the check boxes, buttons and fields from the mode held by the logic. Addresses tick cbAdr
// and open only Button12. A rectangle and a polygon both tick cbWsp and open the map button, and
// the typed centre and size open for the rectangle alone. Setting the boxes here does not run
// their clicked handlers.
void TOEdycjaObszarowOkno::UstawTrybLokalizacji()
{
    const int tryb = Logika.TrybLokalizacji();
    cbAdr->setChecked(tryb == TEdycjaObszarowLogika::LokAdresy);
    cbWsp->setChecked(tryb != TEdycjaObszarowLogika::LokAdresy);
    const bool adresy = tryb == TEdycjaObszarowLogika::LokAdresy;
    Button12->setEnabled(adresy);
    Button1->setEnabled(!adresy);
    // a polygon is drawn, not typed: its centre and size are only shown
    const bool pola = tryb == TEdycjaObszarowLogika::LokProstokat;
    for (QWidget *w : std::initializer_list<QWidget *>{lSrodek, lWielkosc, ex0, ey0, edx, edy, lMx, lMy})
        w->setEnabled(pola);
}

// Follows the user's tick without asking or changing the logic, so choosing coordinates opens the
// fields even when the logic's mode is a polygon. The state lasts until UstawTrybLokalizacji next
// runs, which every pokazPola does; it then shows the logic's mode again.
void TOEdycjaObszarowOkno::wlaczLokalizacje(bool adresy)
{
    Button12->setEnabled(adresy);
    Button1->setEnabled(!adresy);
    for (QWidget *w : std::initializer_list<QWidget *>{lSrodek, lWielkosc, ex0, ey0, edx, edy, lMx, lMy})
        w->setEnabled(!adresy);
}

void TOEdycjaObszarowOkno::Button12Click()
{
    czytajPola();
    {
        // The list window edits the working copy's addresses directly, with no copy to take over
        // afterwards. The inner block ends its life before the logic is told of the change.
        TOEdObs_ListaAdr okno(Logika.Robocza.WA, this);
        if (PokazListeAdresow)
            PokazListeAdresow(okno);
        else
            okno.exec();
    }
    // whatever the list did, the addresses are stored with the next applying
    Logika.ZmianaAdresow = true;
    // The mode is asked for again, because the edited list may have changed it.
    UstawTrybLokalizacji();
}

// Takes a new shape for the area from the map window, which starts with the present shape from the
// working copy. The result counts only when Zatwierdzono is set; closing the window any other way
// leaves the area as it was, and so does a confirmed window holding neither a rectangle nor a
// polygon.
void TOEdycjaObszarowOkno::Button1Click()
{
    czytajPola();
    TODefinicjaObszaruVuzIvivor okno(this);
    const TKopiaRoboczaObszaru &k = Logika.Robocza;
    UstawKsztalt(okno, k.WW, k.X1, k.Y1, k.X2, k.Y2);
    if (RysujObszar)
        RysujObszar(okno.Logika);
    else
        okno.exec();
    // A reference into the map window, valid because okno lives until the end of this method.
    const TDefinicjaObszaruLogika &w = okno.Logika;
    if (!w.Zatwierdzono)
        return;
    // a rectangle comes before a polygon; a polygon left open is no result
    if (w.JestProstokat)
        Logika.PrzyjmijProstokat(w.Szer1, w.Dlug1, w.Szer2, w.Dlug2);
    else if (w.JestWielokat)
        Logika.PrzyjmijWielokat(w.Wierzcholki);
}

void TOEdycjaObszarowOkno::ImSymbolDblClick()
{
    // An id of 0 or less means that no area is selected, so there is nothing to give a symbol to.
    if (Logika.BiezacyId() <= 0)
        return;
    int wybrana = -1;
    if (WybierzIkone) {
        wybrana = WybierzIkone();
    } else {
        wybrana = wybierzIkoneZListy(this, ListaIkonObszarow);
    }
    // The fields are read only after the picker has closed, just before the change. If the logic
    // then has the fields shown again, they come back with the typed texts.
    czytajPola();
    Logika.ZmienSymbol(wybrana);
}

void TOEdycjaObszarowOkno::Image1DblClick()
{
    if (Logika.BiezacyId() <= 0)
        return;
    // An empty optional stands for a cancelled choice, since every colour number could be a real
    // one. A cancel returns before the fields are read or the logic is called.
    std::optional<velmo::TColor> k;
    if (WybierzKolor) {
        k = WybierzKolor(velmo::TColor(Logika.Robocza.KL));
    } else {
        k = velmo::chooseColour(this, velmo::TColor(Logika.Robocza.KL));
    }
    if (!k)
        return;
    czytajPola();
    Logika.ZmienKolor(*k);
}

void TOEdycjaObszarowOkno::pokazWiersze()
{
    // Filling the grid, setting its sort column and selecting the row can emit the same signals as
    // a click. The flag makes the heading and row handlers ignore them; otherwise a refresh would
    // read the fields and select a row in the middle of the logic's own change.
    m_pokazywanie = true;
    velmo::PokazWierszeSortowane(*Ekran, *ModelEkranu, Logika.LiczbaWierszySiatki(),
                                 Logika.KolumnaSortowania(), Logika.WybranyWiersz(), true);
    m_pokazywanie = false;
}

// Catches what has no signal connected: leaving the time and location fields, the double click on
// the symbol, and keys in the grid and the search box. Loss of focus and key releases are passed
// on, so the widgets still do their own part; the double click and the Z key return true and stop
// here.
bool TOEdycjaObszarowOkno::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == edMinPobyt || watched == edMaxPobyt)) {
        // The typed text must be in Logika.Pola before the logic is told that the field was left,
        // because it is told only which field that was.
        czytajPola();
        Logika.OpuszczonoPobyt(watched == edMaxPobyt);
    } else if (event->type() == QEvent::FocusOut
               && (watched == ex0 || watched == ey0 || watched == edx || watched == edy)) {
        czytajPola();
        Logika.OpuszczonoPoleLokalizacji(watched == ex0   ? TEdycjaObszarowLogika::PoleSrodekX
                                         : watched == ey0 ? TEdycjaObszarowLogika::PoleSrodekY
                                         : watched == edx ? TEdycjaObszarowLogika::PoleWielkoscX
                                                          : TEdycjaObszarowLogika::PoleWielkoscY);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ImSymbol) {
        ImSymbolDblClick();
        return true;
    } else if (event->type() == QEvent::KeyPress && watched == Ekran->table()
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Z) {
        // the developer listing of the areas, with any shift state
        velmo::pokazListingObszarow(this, TEdycjaObszarowPliki(Logika).Listing());
        return true;
    } else if (event->type() == QEvent::KeyRelease && watched == edSzukaj) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // An arrow key released in the search box moves the focus to the list, where the next
        // arrow presses move through the rows.
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            Ekran->table()->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the model its two window hooks, so the model can ask for a new area or show the editor
// without knowing the window classes.
void zainstalujOknaEdycjiObszarow(TOEdycjaObszarow &model)
{
    model.Dialog = [] {
        QWidget *rodzic = QApplication::activeWindow();
        TOEdycjaObszarow_Nowy d(rodzic);
        d.exec();
        // Read after exec whatever the outcome, so Odczytaj has to tell a cancelled dialog from a
        // filled one.
        return d.Odczytaj();
    };
    // created once, at the first showing, and kept with the model
    auto okno = std::make_shared<QPointer<TOEdycjaObszarowOkno>>();
    model.Pokaz = [okno](TOEdycjaObszarow &m) {
        if (!*okno) {
            *okno = new TOEdycjaObszarowOkno(m);
            // The window has no parent to delete it, so it is tied to the model's destruction
            // here. The copy is a QPointer as well: if the window is already gone it holds null,
            // and deleting null does nothing.
            QPointer<TOEdycjaObszarowOkno> w = *okno;
            QObject::connect(&m, &QObject::destroyed, [w] { delete w.data(); });
        }
        (*okno)->PokazModalnie();
    };
}
