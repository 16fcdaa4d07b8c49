/*
 * Runs the road cards window: the user picks vehicles and a period, bSzybkoClick orders the data
 * from the server, and the callback PoPobraniu has WyznaczKarty compute the cards into
 * m_lista.Stan. The list page, the summary page and the details page are all drawn from that
 * state, so a change to m_lista reaches the screen only when Odswiez follows it. List rows are
 * numbered from 1, with 0 for none, while Qt's rows start at 0. m_zajety marks the time from the
 * request to the end of the computation and blocks a second request.
 */
#include "reporting/ui/roadcards/EV_KartyDrogowe.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/PasekPostepu.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/PomoceEV.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Opcje.h"
#include "reporting/ui/roadcards/EV_KartyDrogowe_Szczegoly.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/PasekOkien.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_GrafikPoj.h"
#include "tables/SpecialDayRows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>

// The single instance of the window: registerRoadCardsWindow fills it on the first command and the
// destructor empties it, so it is null whenever no window exists.
TOEV_KartyDrogowe *OEV_KartyDrogowe = nullptr;

// named, not anonymous: the unity build joins this file with other windows
namespace kd_okno {

using namespace EV_KartyDrogowe;

// TColor keeps red in the lowest byte, then green, then blue, the reverse of the usual RGB hex
// notation: 0x0000FF gives QColor(255, 0, 0). Bits above the lower 24 are dropped.
QColor kolor(velmo::TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

velmo::ReportGridView *siatka(QWidget *rodzic, const char *nazwa)
{
    auto *v = new velmo::ReportGridView(rodzic);
    v->setObjectName(QString::fromLatin1(nazwa));
    v->setHeaderGradient(kGradientNaglowkaGora, kTloNaglowkaListy);
    v->setFooterEnabled(false);
    return v;
}

// A data cell: its background (90 % of each component when selected), its text split at '|'
// in one or two lines 1 pixel from the left edge.
void rysujKomorke(QPainter *g, const QStyleOptionViewItem &o, const TKomorkaDruku &k)
{
    QColor tlo = kolor(k.Tlo);
    // Integer arithmetic, rounded down: a component of 255 becomes 229 and one of 200 becomes 180.
    if (o.state & QStyle::State_Selected)
        tlo = QColor(tlo.red() * 9 / 10, tlo.green() * 9 / 10, tlo.blue() * 9 / 10);
    // The painter is shared by the cells, so the clip, font and pen set below must be undone by
    // restore(), or they would carry over to the next cell.
    g->save();
    g->fillRect(o.rect, tlo);
    g->setClipRect(o.rect);
    QFont f = o.font;
    f.setPointSize(k.Rozmiar);
    g->setFont(f);
    g->setPen(kolor(k.Kolor));
    std::array<QString, 4> czesci;
    // The split can give up to four parts, but only the first two are drawn. The second is handed
    // over only when it exists, so a one-line text is not laid out as two lines.
    const int n = PomoceEV::PodzielNaCzteryLinie(k.Tekst, czesci);
    PomoceEV::RysujTekstKomorki2(*g, o.rect, czesci[0], 1,
                                 n > 1 ? std::optional<QString>(czesci[1]) : std::nullopt);
    g->restore();
}

QPushButton *przycisk(QWidget *rodzic, QBoxLayout *uklad, const char *nazwa, const char *tekst,
                      const char *podpowiedz)
{
    // The captions and tooltips hold Polish letters, so they are decoded as UTF-8, while the
    // object names are plain Latin-1. Each button is appended to the layout, so the order of the
    // calls is the order on the screen.
    auto *b = new QPushButton(QString::fromUtf8(tekst), rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(QString::fromUtf8(podpowiedz));
    uklad->addWidget(b);
    return b;
}

} // namespace kd_okno

TOEV_KartyDrogowe::TOEV_KartyDrogowe(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_grafik(std::make_unique<TOBXML_GrafikPoj>())
{
    using namespace EV_KartyDrogowe;
    setObjectName(QStringLiteral("OEV_KartyDrogowe"));
    setWindowTitle(QStringLiteral("Karty drogowe"));
    resize(1240, 660);

    // FormCreate: the schedule table, the operation-report options, the road-card options
    m_grafik->Wczytaj();
    m_opcjeROgol.Wczytaj();
    // the entries of "Wyróżniane dane RQ": the names of the login's event and information
    // definitions, once, before the dialog shows them
    if (const auto zrodlo = velmo::zrodloPojazdow()) {
        // The list of names is rebuilt from the definitions in the order the source gives them.
        // With no vehicle source the entries are simply not set, and the window still opens.
        QStringList nazwy;
        for (const velmo::TDefinicjaZdarzenia &d : zrodlo->DefinicjeZdarzen())
            nazwy << d.Nazwa;
        m_opcje.UstawWpisyRQ(nazwy);
    }
    m_opcje.WczytajOpcje();
    m_dialogOpcji = new TOEV_KartyDrogowe_Opcje(m_opcje, this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);

    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setFixedWidth(170);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    m_od = new TWprowadzDate(this);
    m_od->setObjectName(QStringLiteral("eOdD"));
    gora->addWidget(m_od);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    m_do = new TWprowadzDate(this);
    m_do->setObjectName(QStringLiteral("eDoD"));
    gora->addWidget(m_do);
    TWprowadzDate::PowiazOkres(m_od, nullptr, m_do, nullptr);
    // The fractional part of a TDateTime is the time of day. Rounding down leaves midnight, so the
    // window starts with a period of whole days, from the start of the week up to today.
    m_od->UstawDate(std::floor(PomoceEV::PoczatekTygodnia()));
    m_do->UstawDate(std::floor(PomoceEV::Teraz()));

    gora->addWidget(PrzyciskDatOkresu(
            this, [this] { Kopiujprzedziadat1Click(); }, [this] { Wstawprzedziadat1Click(); },
            [this] { return wolny(); }));
    gora->addSpacing(10);
    struct Polecenie
    {
        const char *nazwa, *tekst, *podpowiedz;
        std::function<void(TOEV_KartyDrogowe *)> akcja;
    };
    // The akcja field takes both member function pointers and lambdas, called with the window as
    // their argument. The lambdas wrap the three output commands and ignore the WynikEksportu
    // those return.
    const Polecenie polecenia[] = {
            {"BitBtn1", "Opcje", "Opcje", &TOEV_KartyDrogowe::BitBtn1Click},
            {"BitBtn2", "Kolumny", "Wybierz wyświetlane kolumny", &TOEV_KartyDrogowe::BitBtn2Click},
            {"BitBtn3", "PDF", "Eksport do PDF",
             [](TOEV_KartyDrogowe *o) {
                 o->BitBtn3Click();
             }},
            {"BitBtn4", "CSV", "Eksport do Excel (CSV)",
             [](TOEV_KartyDrogowe *o) {
                 o->BitBtn4Click();
             }},
            {"BitBtn5", "Drukuj", "Wydruk bezpośredni",
             [](TOEV_KartyDrogowe *o) {
                 o->BitBtn5Click();
             }},
            {"BitBtn8", "Zapisz szablon", "Zapisz opcje jako szablon",
             &TOEV_KartyDrogowe::BitBtn8Click},
            {"BitBtn9", "Odczytaj szablon", "Odczytaj szablon opcji",
             &TOEV_KartyDrogowe::BitBtn9Click},
    };
    for (const Polecenie &p : polecenia) {
        QPushButton *b = kd_okno::przycisk(this, gora, p.nazwa, p.tekst, p.podpowiedz);
        // The action is copied into the connection because the polecenia array is local and is
        // gone once the constructor ends, while the buttons can be clicked for as long as the
        // window lives.
        connect(b, &QPushButton::clicked, this, [this, a = p.akcja] { a(this); });
    }
    gora->addSpacing(10);
    m_anomalie = new QCheckBox(QStringLiteral("Pokaż tylko anomalie"), this);
    m_anomalie->setObjectName(QStringLiteral("cbTylkoAnomalie"));
    connect(m_anomalie, &QCheckBox::clicked, this, &TOEV_KartyDrogowe::cbTylkoAnomalieClick);
    gora->addWidget(m_anomalie);
    gora->addStretch(1);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    m_przelicz->setToolTip(QStringLiteral("Wymusza przeliczenie metadanych na serwerze"));
    gora->addWidget(m_przelicz);
    m_szybko = kd_okno::przycisk(this, gora, "bSzybko", "Wyznacz",
                                 "Tryb szybkiego pobrania danych z serwera");
    m_szybko->setDefault(true);
    {
        QFont f = m_szybko->font();
        f.setBold(true);
        m_szybko->setFont(f);
    }
    connect(m_szybko, &QPushButton::clicked, this, &TOEV_KartyDrogowe::bSzybkoClick);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // "Podsumowanie": captions on the header colour, values on the card colour
    m_pods = kd_okno::siatka(m_strony, "EkranPods");
    m_modelPods = new velmo::grid::TModelFunkcjiKomorek(m_pods);
    m_pods->setModel(m_modelPods);
    {
        QTableView *t = m_pods->table();
        t->horizontalHeader()->hide();
        t->verticalHeader()->setDefaultSectionSize(18);
        t->setShowGrid(true);
        // Draws both columns of the summary straight from m_lista.Stan.Sumy at every paint, so new
        // totals need only a repaint. Column 0 is the caption on a gradient, column 1 the value on
        // the colour given by TekstPodsumowania.
        const auto komorka = [this](QPainter *g, const QStyleOptionViewItem &o,
                                    const QModelIndex &i) {
            TKomorkaDruku k;
            TekstPodsumowania(m_lista.Stan.Sumy, i.column(), i.row(), k);
            if (i.column() == 0) {
                QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
                gr.setColorAt(0, kd_okno::kolor(kGradientNaglowkaGora));
                gr.setColorAt(1, kd_okno::kolor(kTloNaglowkaListy));
                g->save();
                g->fillRect(o.rect, gr);
                QFont f = o.font;
                f.setPointSize(k.Rozmiar);
                g->setFont(f);
                g->setPen(Qt::white);
                g->drawText(o.rect.adjusted(1, 1, 0, 0), int(Qt::AlignLeft | Qt::AlignTop),
                            k.Tekst);
                g->restore();
                return;
            }
            g->save();
            g->fillRect(o.rect, kd_okno::kolor(k.Tlo));
            QFont f = o.font;
            f.setPointSize(k.Rozmiar);
            g->setFont(f);
            g->setPen(Qt::black);
            g->drawText(o.rect.adjusted(1, 1, 0, 0), int(Qt::AlignLeft | Qt::AlignTop), k.Tekst);
            g->restore();
        };
        m_pods->setCellPainter(0, komorka);
        m_pods->setCellPainter(1, komorka);
    }
    m_strony->addTab(m_pods, QStringLiteral("Podsumowanie"));

    // "Lista"
    m_ekran = kd_okno::siatka(m_strony, "Ekran");
    m_modelEkranu = new velmo::grid::TModelFunkcjiKomorek(m_ekran);
    m_ekran->setModel(m_modelEkranu);
    {
        QTableView *t = m_ekran->table();
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setDefaultSectionSize(kWysokoscKarty);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QHeaderView *h = t->horizontalHeader();
        h->setMinimumHeight(kWysokoscNaglowka);
        h->setFixedHeight(kWysokoscNaglowka);
        h->setSectionsMovable(true);
        // The arguments are the logical section, the old visual position and the new one. Dragging
        // column 2 to place 5 calls moveSection(5, 2) and then EkranColumnMoved(2, 5). As the
        // header's own order is restored each time, visual positions stay equal to the list's
        // column numbers.
        connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
            // the order is the list's: the view's move is taken back and the columns shown anew
            const QSignalBlocker b(h);
            h->moveSection(na, z);
            EkranColumnMoved(z, na);
        });
        connect(t, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
            // The view may sit on a proxy model, so the index is mapped back to the source model
            // before its row is turned into a list row number.
            const QModelIndex s = m_ekran->proxy() ? m_ekran->proxy()->mapToSource(i) : i;
            if (s.isValid())
                EkranDblClick(s.row() + 1, s.column());
        });
        // eventFilter uses this to open the details with Enter or Return.
        t->installEventFilter(this);
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &p) {
            const QModelIndex i = t->indexAt(p);
            // The menu commands work on the current card, not on a position, so the row under the
            // mouse must become current before the menu opens. A click below the last row leaves
            // the current row as it was.
            if (i.isValid())
                t->setCurrentIndex(i);
            MenuEkranu()->popup(t->viewport()->mapToGlobal(p));
        });
        QMenu *menu = m_ekran->contextMenu();
        // The grid view's own menu object is reused, so its previous entries are removed first and
        // only the road card commands remain.
        menu->clear();
        menu->addAction(QStringLiteral("Pokaż raport eksploatacji"), this,
                        &TOEV_KartyDrogowe::Pokaraporteksploatacji1Click)
                ->setObjectName(QStringLiteral("Pokaraporteksploatacji1"));
        menu->addAction(QStringLiteral("Pokaż raport przejazdów"), this,
                        &TOEV_KartyDrogowe::Pokaraportprzejazdw1Click)
                ->setObjectName(QStringLiteral("Pokaraportprzejazdw1"));
        menu->addAction(QStringLiteral("Szybko pokaż raport trasy"), this,
                        &TOEV_KartyDrogowe::Pokatrasnamapie1Click)
                ->setObjectName(QStringLiteral("Pokatrasnamapie1"));
        menu->addAction(QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"), this,
                        &TOEV_KartyDrogowe::Szybkopokatylkotrasnamapiebezszczegowpaliwaitp1Click)
                ->setObjectName(QStringLiteral("Szybkopokatylkotrasnamapiebezszczegowpaliwaitp1"));
    }
    m_strony->addTab(m_ekran, QStringLiteral("Lista"));

    // "Szczegóły karty"
    m_szczeg = new TStronaSzczegolowKarty(m_strony);
    m_szczeg->setObjectName(QStringLiteral("EkranSzczegolow"));
    connect(m_szczeg, &TStronaSzczegolowKarty::poprzednia, this,
            &TOEV_KartyDrogowe::PoprzedniaKarta);
    connect(m_szczeg, &TStronaSzczegolowKarty::nastepna, this, &TOEV_KartyDrogowe::NastepnaKarta);
    m_strony->addTab(m_szczeg, QStringLiteral("Szczegóły karty"));
    m_strony->setCurrentIndex(StronaLista);

    // The dialogs and the vehicle lookups are reached through these function members, so that they
    // can be replaced without touching the methods that call them. The defaults tolerate an absent
    // picker or cache: they return an empty list, an empty name or SN 0.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };
    PokazOpcje = [this] {
        return m_dialogOpcji->Pokaz();
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id).left(40) : QString();
    };
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };

    // The highlighted data and the columns must be settled before Odswiez, which sizes the model
    // and assigns the cell painters from m_lista. It also needs both grids and their models, so it
    // comes last.
    m_lista.UstawWyroznione(m_opcje);
    m_lista.WczytajKolejnoscKolumn();
    m_lista.UstalWidoczneKolumny();
    Odswiez();
}

// The members are destroyed before the QWidget base class deletes the child widgets. The details
// page is therefore cleared and the grids are parted from their models here, while m_lista still
// exists: the cell functions of those models read from it.
TOEV_KartyDrogowe::~TOEV_KartyDrogowe()
{
    m_szczeg->Wyczysc();
    for (velmo::ReportGridView *v : {m_ekran, m_pods})
        v->setModel(nullptr);
    // Only the registered instance clears the global pointer; destroying another window of this
    // class leaves it alone.
    if (OEV_KartyDrogowe == this)
        OEV_KartyDrogowe = nullptr;
}

QMenu *TOEV_KartyDrogowe::MenuEkranu() const
{
    return m_ekran->contextMenu();
}

// --- the vehicles and the period -------------------------------------------------------------

void TOEV_KartyDrogowe::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_pojazdy.clear();
    for (std::int32_t id : ids) {
        EV_KartyDrogowe::TPojazd p;
        p.Id = id;
        p.SN = SNPojazdu ? SNPojazdu(id) : 0;
        // Cut to 40 characters here as well, so that the limit also holds when NazwaPojazdu has
        // been replaced by another function.
        p.Nazwa = NazwaPojazdu ? NazwaPojazdu(id).left(40) : QString();
        m_pojazdy.push_back(std::move(p));
    }
    m_pojazd->setText(QStringLiteral("Wybrano:") + QString::number(m_pojazdy.size()));
    // Shows the beginning of the text when it is wider than the field.
    m_pojazd->setCursorPosition(0);
}

void TOEV_KartyDrogowe::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // Times of day are dropped: 45000.75 is stored as 45000. Od() and Do() round down again when
    // reading, so callers can rely on whole days whatever was typed into the fields.
    m_od->UstawDate(std::floor(od));
    m_do->UstawDate(std::floor(doKonca));
}

TDateTime TOEV_KartyDrogowe::Od() const
{
    return std::floor(m_od->PobierzDate());
}

TDateTime TOEV_KartyDrogowe::Do() const
{
    return std::floor(m_do->PobierzDate());
}

void TOEV_KartyDrogowe::ePojazdClick()
{
    if (!wolny() || !WybierzPojazdy)
        return;
    std::vector<std::int32_t> obecne;
    for (const EV_KartyDrogowe::TPojazd &p : m_pojazdy)
        obecne.push_back(p.Id);
    const std::vector<std::int32_t> ids = WybierzPojazdy(obecne);
    // An empty answer counts as a cancelled choice and keeps the present vehicles, so the
    // selection cannot be emptied this way.
    if (ids.empty())
        return;
    UstawPojazdy(ids);
}

// --- the computation -------------------------------------------------------------------------

void TOEV_KartyDrogowe::bSzybkoClick()
{
    if (m_zajety)
        return; // the callback of the last request has not come yet
    if (m_przelicz->isChecked()) {
        // the server's schedule changes around the period; what it answers is not examined
        m_grafik->PobierzZmianyZSerwera(QString(), Od() - 30, Do() + 10);
    }
    // Read again at every request, after the optional download, so that ustawienia later takes the
    // schedule from the freshly loaded records.
    m_grafik->Wczytaj();
    m_zajety = true;
    Zakonczono = false;
    m_szybko->setEnabled(false);
    m_przelicz->setEnabled(false);
    QByteArray sns;
    // Builds a comma-separated list without a leading comma: the numbers 12 and 45 give "12,45".
    // With no vehicles it stays empty.
    for (const EV_KartyDrogowe::TPojazd &p : m_pojazdy)
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(p.SN);
    EV_RaportOgolny::TZadanie z;
    z.Pojazdy = sns;
    // The request starts two days before the period shown: for a first day numbered 100, DzienOd
    // is 98. The end is not extended.
    z.DzienOd = std::int32_t(velmo::dayNumber(Od()) - 2);
    z.DzienDo = std::int32_t(velmo::dayNumber(Do()));
    z.Tryb = 0;
    z.Przelicz = m_przelicz->isChecked();
    z.Opis = QStringLiteral("Karty drogowe");
    z.Kolejka = 1;
    // The recalculation applies to a single request. The box is cleared only after both uses of
    // its state above, the schedule download and z.Przelicz.
    m_przelicz->setChecked(false);
    // The answer can come after the window has been destroyed. The QPointer is then null and the
    // callback does nothing.
    QPointer<TOEV_KartyDrogowe> self(this);
    EV_RaportOgolny::ZlecPobranie(z, this, [self] {
        if (self)
            self->PoPobraniu();
    });
}

// Ends the waiting phase begun by bSzybkoClick. The busy flag is released here, but WyznaczKarty
// sets it again for the time of the computation.
void TOEV_KartyDrogowe::PoPobraniu()
{
    m_zajety = false;
    m_szybko->setEnabled(true);
    m_przelicz->setEnabled(true);
    m_lista.Stan.Sumy = {};
    // the computation takes the saved odometer source and switches
    m_opcjeROgol.Wczytaj();
    // "Nie używaj cache metadanych" off while the cards are read from the cache just filled; the
    // user's setting is given back afterwards, not switched on
    const bool brakCache = oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
    if (oglowny)
        oglowny->OpcjeZaaw.setBrakCacheEV(false);
    WyznaczKarty();
    dopasujKolumny();
    if (oglowny)
        oglowny->OpcjeZaaw.setBrakCacheEV(brakCache);
    // Set as well when WyznaczKarty refused the period, so it tells that the request is over, not
    // that there are cards.
    Zakonczono = true;
}

EV_KartyDrogowe::TZrodla TOEV_KartyDrogowe::zrodla() const
{
    // A source set from outside takes precedence; otherwise the cards are read from the cache.
    return Zrodla ? Zrodla() : EV_KartyDrogowe::ZrodlaZCache();
}

// Gathers what the computation needs into one record: the period, the options, the special days,
// the fuel invoices, the schedule and the code names. It must be called after WyznaczKarty has
// corrected the end date, as it reads the period from the fields.
EV_KartyDrogowe::TUstawienia TOEV_KartyDrogowe::ustawienia() const
{
    EV_KartyDrogowe::TUstawienia u;
    u.Od = Od();
    u.Do = Do();
    u.OpcjeROgol = m_opcjeROgol.Rekord;
    u.UstawOpcje(m_opcje);
    u.DniSpecjalne = glowny::WczytajDniSpecjalne();
    TOBXML_FakTank faktury;
    faktury.Wczytaj();
    for (const EV_KartyDrogowe::TPojazd &p : m_pojazdy) {
        // A vehicle without a number cannot be matched with invoices.
        if (p.SN == 0)
            continue;
        std::vector<TRekBXML_FakTank *> lista;
        // One day is added because Do is the midnight that begins the last day: for a last day of
        // 45000 the limit is 45001, which takes in the invoices dated during that day.
        faktury.FakturyPojazduWOkresie(p.SN, lista, u.Od, u.Do + 1);
        for (const TRekBXML_FakTank *f : lista)
            u.Faktury.push_back({f->SN, f->DATA, TOBXML_FakTank::Litry(*f)});
    }
    for (const auto &r : m_grafik->Rekordy)
        u.Grafik.push_back({r->SN, r->DATA, r->S_KU, r->S_KT});
    u.NazwaKodu = EV_KartyDrogowe::NazwyKodowZCache();
    return u;
}

// Computes the cards for the present vehicles and period, and returns when they are on the screen.
// The previous result is cleared and the empty list shown first, so a refused period leaves no old
// cards beside the new dates.
void TOEV_KartyDrogowe::WyznaczKarty()
{
    m_szczeg->Wyczysc();
    m_lista.Stan.Wyczysc();
    Odswiez();
    const TDateTime dzis = std::floor(velmo::now());
    // Days that have not come yet are cut off, and the user sees the corrected date in the field.
    // A period from the day after tomorrow to next week thus ends today, before its start, and is
    // refused just below.
    if (Do() > dzis)
        m_do->UstawDate(dzis);
    if (Do() < Od()) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // Set only after the date check, so that the early return has nothing to release.
    m_zajety = true;
    m_szybko->setEnabled(false);
    Robocze::KursorCzekaj();
    TOPasekPostepu *pasek = OPasekPostepu;
    if (pasek) {
        // A stop left over from an earlier run would otherwise end this one at once. The main
        // window's flag is reset below for the same reason.
        pasek->Przerwano = false;
        pasek->Pokaz(QStringLiteral("Przetwarzanie pojazdu"), int(m_pojazdy.size()),
                     m_pojazdy.empty() ? QString() : m_pojazdy.front().Nazwa);
        // centred across the screen, its top 85 pixels above the screen's middle
        if (const QScreen *ekran = QGuiApplication::primaryScreen()) {
            const QRect g = ekran->availableGeometry();
            pasek->move(g.center().x() - pasek->width() / 2, g.center().y() - 85);
        }
    }
    if (oglowny)
        oglowny->Przerwij = false;
    // whatever the computation came to: the bar closed, the cursor and the buttons back
    struct Sprzatanie
    {
        TOEV_KartyDrogowe *o;
        TOPasekPostepu *pasek;
        ~Sprzatanie()
        {
            if (pasek)
                pasek->Ukryj();
            Robocze::KursorDomyslny();
            o->m_przelicz->setChecked(false);
            o->m_zajety = false;
            o->m_szybko->setEnabled(true);
        }
    } sprzatanie{this, pasek};

    const EV_KartyDrogowe::TUstawienia u = ustawienia();
    const EV_KartyDrogowe::TZrodla z = zrodla();
    TOEV_Odczyt czytnik;
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    EV_KartyDrogowe::TParametry p;
    p.Watki = Watki;
    // Either the main window or the progress bar can ask for a stop, and either of them may be
    // absent.
    p.Przerwij = [pasek] {
        return (oglowny && oglowny->Przerwij.load()) || (pasek && pasek->Przerwano);
    };
    // The callback below holds this variable by reference, so it must not be called after this
    // method has returned.
    int poprzednie = 0;
    // gotowe counts the finished vehicles, and the bar advances only by the growth: reports of 2
    // and then 5 give steps of 2 and 3, and a late report of 4 adds nothing. The label shows the
    // vehicle at index gotowe, the next one in the list, and keeps its text once all are done.
    p.Postep = [this, pasek, &poprzednie](int gotowe) {
        if (pasek) {
            if (gotowe > poprzednie)
                pasek->Krok(gotowe - poprzednie);
            if (gotowe >= 0 && std::size_t(gotowe) < m_pojazdy.size())
                pasek->Label2->setText(m_pojazdy[std::size_t(gotowe)].Nazwa);
        }
        poprzednie = std::max(poprzednie, gotowe);
        // Lets the windows repaint during the computation. Mouse and key events are held back
        // until later, so the user cannot change the vehicles or options halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    EV_KartyDrogowe::WyznaczKarty(m_lista.Stan, m_pojazdy, indeks, u, z, p);
    // The list takes the highlighting names from the same record the cards were computed with, so
    // the two agree.
    m_lista.Wyroznione = u.WyroznioneNazwy;
    m_lista.WpisyRQ = u.WpisyRQ;
    m_lista.ZaznaczoneRQ = u.ZaznaczoneRQ;
    // the filter of "Pokaż tylko anomalie" holds on the new rows too
    if (m_lista.TylkoAnomalie)
        m_lista.Przebuduj();
    Odswiez();
    // A hidden window is neither activated nor given the focus. In a visible one the table gets
    // it, so the arrow keys and Enter work at once.
    if (isVisible()) {
        activateWindow();
        m_ekran->table()->setFocus();
    }
}

// --- the pages --------------------------------------------------------------------------------

void TOEV_KartyDrogowe::ustawWiersze()
{
    QHeaderView *v = m_ekran->table()->verticalHeader();
    // List row w is header section w - 1. For an empty list the loop does nothing, and the
    // placeholder row keeps its default height.
    for (int w = 1; w <= m_lista.LiczbaWierszy(); ++w)
        v->resizeSection(w - 1, m_lista.Wysokosc(w));
}

void TOEV_KartyDrogowe::dopasujKolumny()
{
    QTableView *t = m_ekran->table();
    QFont pogrubiona = t->font();
    glowny::PogrubCzcionkeSiatki(pogrubiona);
    // The widths are measured with the table's font and the bold setting applied by
    // PogrubCzcionkeSiatki, so that bold text fits as well.
    const std::vector<int> w = m_lista.DopasujKolumny(t->font(), pogrubiona.bold());
    QHeaderView *h = t->horizontalHeader();
    // The header's section count is checked too, as it may differ from the list's column count. No
    // column becomes narrower than 30 pixels: a measured 12 is set as 30.
    for (int c = 0; c < m_lista.LiczbaKolumn() && c < h->count(); ++c)
        h->resizeSection(c, std::max(w[std::size_t(c)], 30));
}

// Brings both grids in line with m_lista: model size, painters, row heights, column widths and
// totals. The current row is kept by its number, not by its card, so after folding or filtering
// the same number may stand for another line.
void TOEV_KartyDrogowe::Odswiez()
{
    const int biezacy = BiezacyWiersz();
    // an empty list shows one empty row
    m_modelEkranu->Ustaw(m_lista.LiczbaKolumn(), std::max(1, m_lista.LiczbaWierszy()),
                         m_lista.FunkcjaKomorki());
    const auto komorka = [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
        TKomorkaDruku k;
        m_lista.Komorka(i.column(), i.row() + 1, k);
        kd_okno::rysujKomorke(g, o, k);
    };
    // The painters are assigned anew each time, because the number of columns changes with the
    // column choice.
    for (int c = 0; c < m_lista.LiczbaKolumn(); ++c)
        m_ekran->setCellPainter(c, komorka);
    ustawWiersze();
    dopasujKolumny();
    // If row 12 was current and the list now has 8 rows, no row is restored.
    if (biezacy > 0 && biezacy <= m_lista.LiczbaWierszy())
        UstawBiezacyWiersz(biezacy);
    pokazPodsumowanie();
}

void TOEV_KartyDrogowe::pokazPodsumowanie()
{
    // The model keeps a pointer to the totals, not a copy, so m_lista must live as long as the
    // model is in use.
    const EV_KartyDrogowe::TSumy *s = &m_lista.Stan.Sumy;
    // no header row: the function's row 1 is the totals' row 0
    m_modelPods->Ustaw(2, EV_KartyDrogowe::kWierszePodsumowania,
                       [s](int k, int w, TKomorkaDruku &c) {
                           EV_KartyDrogowe::TekstPodsumowania(*s, k, w - 1, c);
                       });
    QHeaderView *h = m_pods->table()->horizontalHeader();
    if (h->count() >= 2) {
        h->resizeSection(0, 174);
        h->resizeSection(1, 175);
    }
}

int TOEV_KartyDrogowe::BiezacyWiersz() const
{
    const QModelIndex i = m_ekran->table()->currentIndex();
    if (!i.isValid())
        return 0;
    const QModelIndex s = m_ekran->proxy() ? m_ekran->proxy()->mapToSource(i) : i;
    // The placeholder of an empty list is row 0 while LiczbaWierszy is 0, so it is reported as no
    // current row.
    return s.isValid() && s.row() < m_lista.LiczbaWierszy() ? s.row() + 1 : 0;
}

void TOEV_KartyDrogowe::UstawBiezacyWiersz(int wiersz)
{
    QTableView *t = m_ekran->table();
    // Numbers outside 1 to the row count are ignored, so callers may pass a number without
    // checking it first.
    if (wiersz < 1 || wiersz > t->model()->rowCount())
        return;
    t->setCurrentIndex(t->model()->index(wiersz - 1, 0));
}

const EV_KartyDrogowe::TRekEkran *TOEV_KartyDrogowe::BiezacaKarta() const
{
    // With no current row this asks for row 0 and relies on a null answer. List rows of another
    // kind than Karta also give null, so callers have one check for both cases.
    const EV_KartyDrogowe::TRekEkran *r = m_lista.Wiersz(BiezacyWiersz());
    return r && r->Rodzaj == EV_KartyDrogowe::Karta ? r : nullptr;
}

// --- columns, folding, the filter, the details ------------------------------------------------

void TOEV_KartyDrogowe::EkranColumnMoved(int z, int na)
{
    // Starts as true so that a move which was not carried out brings no message about saving.
    bool zapisano = true;
    const bool przesunieto = m_lista.PrzesunKolumne(z, na, &zapisano);
    // The grid is refreshed before any message, so the list's order is already visible behind it,
    // even when the file could not be written.
    Odswiez();
    if (przesunieto && !zapisano)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać kolejności kolumn: ")
                                       + m_lista.Kolejnosc.filePath(),
                               QStringLiteral("Uwaga"));
}

void TOEV_KartyDrogowe::BitBtn2Click()
{
    if (!wolny())
        return;
    const int strona = m_strony->currentIndex();
    if (strona == StronaSzczegoly) {
        m_szczeg->WybierzParametry();
        return;
    }
    if (strona != StronaLista)
        return;
    // The choice is filled before the dialog edits it through the pointer. The dialog's result is
    // not examined: the columns are rebuilt from m_lista.Wybor however it was closed.
    EV_KartyDrogowe::WypelnijWyborKolumn(m_lista.Wybor);
    TOWyborWyswKolumn dialog(this, &m_lista.Wybor);
    PokazDialog(dialog);
    m_lista.PrzywrocKolumny();
    Odswiez();
}

void TOEV_KartyDrogowe::BitBtn1Click()
{
    if (!wolny())
        return;
    // Afterwards only the highlighting and the folding are applied to the cards already there.
    // They are not computed again; the computation reads m_opcje in ustawienia at the next
    // request.
    PokazOpcje();
    m_lista.UstawWyroznione(m_opcje);
    m_lista.UstawZwiniecieKart(m_opcje.DomyslnieRozwin());
    Odswiez();
}

void TOEV_KartyDrogowe::cbTylkoAnomalieClick()
{
    m_lista.UstawTylkoAnomalie(m_anomalie->isChecked());
    Odswiez();
}

void TOEV_KartyDrogowe::EkranDblClick(int wiersz, int kolumna)
{
    // Column 0 folds or unfolds the line when there is something to fold. In any other case the
    // double click opens the details, which in turn needs a card in the current row.
    if (kolumna == 0 && m_lista.PrzelaczZwiniecie(wiersz)) {
        Odswiez();
        UstawBiezacyWiersz(wiersz);
        return;
    }
    PokazSzczegoly();
}

// Returns false when the current row is not a card; eventFilter then leaves the key to the table.
bool TOEV_KartyDrogowe::PokazSzczegoly()
{
    const EV_KartyDrogowe::TRekEkran *k = BiezacaKarta();
    if (!k)
        return false;
    m_szczeg->PokazKarte(*k, m_opcjeROgol.Rekord, zrodla());
    m_strony->setCurrentIndex(StronaSzczegoly);
    return true;
}

void TOEV_KartyDrogowe::PoprzedniaKarta()
{
    // Moves by one list row, not by one card. When the row reached is not a card, the details page
    // keeps the card it shows, and the next press moves on from there. On row 1 the selection
    // stays put.
    const int w = BiezacyWiersz();
    if (w > 1)
        UstawBiezacyWiersz(w - 1);
    if (const EV_KartyDrogowe::TRekEkran *k = BiezacaKarta())
        m_szczeg->PokazKarte(*k, m_opcjeROgol.Rekord, zrodla());
}

void TOEV_KartyDrogowe::NastepnaKarta()
{
    const int w = BiezacyWiersz();
    // With no current row w is 0, so nothing is selected, and the last row is not passed.
    if (w >= 1 && w < m_lista.LiczbaWierszy())
        UstawBiezacyWiersz(w + 1);
    if (const EV_KartyDrogowe::TRekEkran *k = BiezacaKarta())
        m_szczeg->PokazKarte(*k, m_opcjeROgol.Rekord, zrodla());
}

// --- the context menu ----------------------------------------------------------------------------

const EV_KartyDrogowe::TRekEkran *TOEV_KartyDrogowe::kartaMenu() const
{
    const EV_KartyDrogowe::TRekEkran *k = BiezacaKarta();
    // The menu commands take their period from the first and last event, and front() or back() on
    // an empty container is undefined, so a card without events is treated as no card.
    return k && !k->Zdarzenia.empty() ? k : nullptr;
}

void TOEV_KartyDrogowe::Pokaraporteksploatacji1Click()
{
    const EV_KartyDrogowe::TRekEkran *k = kartaMenu();
    if (!k)
        return;
    // The report window is created at first use and then reused by later calls.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(k->IdPojazdu);
    ORaportOgolny->UstawOkres(k->Zdarzenia.front().Czas(), k->Zdarzenia.back().Czas());
    ORaportOgolny->ePojazd()->setText(k->NazwaPojazdu);
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    // The vehicle and period are already filled in at this point; without the function only
    // showing and computing are left out.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

void TOEV_KartyDrogowe::Pokaraportprzejazdw1Click()
{
    const EV_KartyDrogowe::TRekEkran *k = kartaMenu();
    if (!k)
        return;
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy();
    OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawPojazd(k->IdPojazdu);
    OEV_Przejazdy->UstawRodzajPojazdu(k->TP1);
    OEV_Przejazdy->UstawOkres(k->Zdarzenia.front().Czas(), k->Zdarzenia.back().Czas());
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->bWyznaczClick();
}

void TOEV_KartyDrogowe::Pokatrasnamapie1Click()
{
    const EV_KartyDrogowe::TRekEkran *k = kartaMenu();
    // Does nothing while GuzikiMapyZew is on; in that case only the other map command below opens
    // a report.
    if (!k || !velmo::CzyFunkcjaAktywna(12) || (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()))
        return;
    EV_RaportOgolny::PokazRaportMapy(k->IdPojazdu, k->Zdarzenia.front().Czas(),
                                     k->Zdarzenia.back().Czas());
}

void TOEV_KartyDrogowe::Szybkopokatylkotrasnamapiebezszczegowpaliwaitp1Click()
{
    const EV_KartyDrogowe::TRekEkran *k = kartaMenu();
    if (!k || !velmo::CzyFunkcjaAktywna(12))
        return;
    const TDateTime od = k->Zdarzenia.front().Czas(), doKonca = k->Zdarzenia.back().Czas();
    // The option selects the kind of report here, whereas Pokatrasnamapie1Click gives up when it
    // is set.
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew())
        EV_RaportOgolny::PokazRaportSzczegolowy(k->IdPojazdu, od, doKonca);
    else
        EV_RaportOgolny::PokazRaportMapy(k->IdPojazdu, od, doKonca);
}

// --- outputs -------------------------------------------------------------------------------------

WynikEksportu TOEV_KartyDrogowe::BitBtn3Click()
{
    switch (m_strony->currentIndex()) {
    case StronaLista:
        return m_lista.EksportPDF();
    case StronaSzczegoly:
        // The details page answers only yes or no. A no counts as cancelled for the PDF, but as an
        // error for direct printing in BitBtn5Click.
        return m_szczeg->EksportPDF() ? WynikEksportu::Zapisany : WynikEksportu::Anulowany;
    default:
        return WynikEksportu::Anulowany;
    }
}

WynikEksportu TOEV_KartyDrogowe::BitBtn4Click()
{
    // Exports the list whichever page is open, unlike the PDF and print commands.
    return m_lista.EksportCSV();
}

WynikEksportu TOEV_KartyDrogowe::BitBtn5Click()
{
    switch (m_strony->currentIndex()) {
    case StronaLista:
        // Printing the list is the same export as in BitBtn3Click, only with the print file as its
        // target.
        return m_lista.EksportPDF(TODrukPDF_NW::PlikWydruku());
    case StronaSzczegoly:
        return m_szczeg->WydrukBezposredni() ? WynikEksportu::Zapisany : WynikEksportu::Blad;
    default:
        return WynikEksportu::Anulowany;
    }
}

void TOEV_KartyDrogowe::Kopiujprzedziadat1Click()
{
    if (!oglowny || !wolny())
        return;
    // Do() is the midnight that begins the last day. Adding 86399 of the day's 86400 seconds makes
    // the copied period end at 23:59:59 of that day.
    oglowny->KopiujOkres({Od(), Do() + 86399.0 / 86400, -1, QString()});
}

void TOEV_KartyDrogowe::Wstawprzedziadat1Click()
{
    if (!oglowny || !wolny())
        return;
    Toglowny::TOkresSchowka okres{Od(), Do(), -1, QString()};
    // The record goes in with the present period and is used only when a period was really pasted.
    // UstawOkres drops the times, so a period copied above comes back as the same days.
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// --- templates -----------------------------------------------------------------------------------

void TOEV_KartyDrogowe::BitBtn8Click()
{
    if (wolny())
        velmo::zapiszSzablonOpcji(this, IdOpcji::KartyDrogowe, [this](velmo::OptionTemplates &s) {
            return ZapiszJakoSzablon(s);
        });
}

void TOEV_KartyDrogowe::BitBtn9Click()
{
    if (wolny())
        velmo::odczytajSzablonOpcji(this, IdOpcji::KartyDrogowe,
                                    [this](velmo::OptionTemplates &s) { ZastosujSzablon(s); });
}

bool TOEV_KartyDrogowe::ZapiszJakoSzablon(velmo::OptionTemplates &szablony)
{
    // Values left from another template are removed first, so only the present options and columns
    // are saved.
    szablony.WyczyscWartosci();
    m_opcje.ZapiszDoSzablonu(szablony);
    // A local choice is used so that saving a template does not disturb m_lista.Wybor.
    velmo::ColumnChoice wybor;
    EV_KartyDrogowe::WypelnijWyborKolumn(wybor);
    wybor.ZapiszDoSzablonu(szablony);
    return szablony.ZapiszSzablon();
}

void TOEV_KartyDrogowe::ZastosujSzablon(velmo::OptionTemplates &szablony)
{
    m_opcje.WczytajZSzablonu(szablony);
    // The options dialog is created once with the window, so its controls must be refreshed after
    // the options change behind it.
    m_dialogOpcji->OdswiezKontrolki();
    EV_KartyDrogowe::WypelnijWyborKolumn(m_lista.Wybor);
    // A failed write is only reported: the steps below still apply the template to the list.
    if (!m_lista.Wybor.WczytajZSzablonu(szablony))
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać pliku: ")
                                       + m_lista.Wybor.SciezkaPliku(),
                               QStringLiteral("Uwaga"));
    m_lista.PrzywrocKolumny();
    m_lista.UstawWyroznione(m_opcje);
    m_lista.UstawZwiniecieKart(m_opcje.DomyslnieRozwin());
    Odswiez();
}

// --- showing -------------------------------------------------------------------------------------

bool TOEV_KartyDrogowe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        // The release is consumed, so the field does not handle it as well.
        return true;
    }
    if (watched == m_ekran->table() && event->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent *>(event)->key();
        // The key is swallowed only when the details were opened; otherwise the table handles it
        // as usual.
        if ((klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) && PokazSzczegoly())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_KartyDrogowe::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Only a show() by the program places and registers the window, so the user's own
    // placement is kept.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
}

void TOEV_KartyDrogowe::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising is spontaneous too, so a minimised window stays on the window bar and can be
    // reached there.
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerRoadCardsWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_KartyDrogowe"), [](QWidget *owner) -> QWidget * {
        // The owner counts only when the window is created; later commands return the same window.
        // After its destruction the pointer is null and the next command builds a new one.
        if (!OEV_KartyDrogowe)
            OEV_KartyDrogowe = new TOEV_KartyDrogowe(owner);
        return OEV_KartyDrogowe;
    });
}

} // namespace velmo
