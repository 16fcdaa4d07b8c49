/*
 * Runs the statistics window around m_raport, which holds the vehicles' rows, the column choice
 * and the results; the three pages are grids whose cell functions ask it for their contents.
 * Vehicles and a period are set first, then bWyznaczClick computes, or bSzybkoClick orders the
 * events from the server and PoPobraniuZdarzen goes on to the same computation once they have
 * come. Odswiez then rebuilds the three pages. m_zajety and m_liczy keep a second run out while
 * events are still handled during the first. Exports and the direct print are made from m_raport
 * too, not from the grids.
 */
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "maps/ObslugaMapyWekt.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/statistics/EV_RStat_Szerokosci.h"
#include "reporting/statistics/EV_RStat_Wyjscie.h"
#include "reporting/ui/common/PolaOkresu.h"
#include "reporting/ui/common/PolaPrzeliczenia.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/statistics/EV_RStat_Opcje.h"
#include "server/OdswiezanieBiezacych.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/PasekOkien.h"
#include "shell/SzablonyOpcji.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/SzablonyOpcji.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/BXML_FakturyTank.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

TOEV_RaportStatystyczny *ORaportStatystyczny = nullptr;

// named, not anonymous: the unity build joins this file with other windows
namespace rstat_okno {

using velmo::kolorRGB;

constexpr int kWysokoscNaglowka = 34;
constexpr int kWysokoscWiersza = 25;

// TColor keeps red in the lowest byte, then green, then blue: 0x4200C7 gives red 199, green 0,
// blue 66.
QColor kolor(velmo::TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Gives the three pages their common look; the caller sets the model and the row height.
velmo::ReportGridView *siatka(QWidget *rodzic, const char *nazwa)
{
    auto *v = new velmo::ReportGridView(rodzic);
    v->setObjectName(QString::fromLatin1(nazwa));
    v->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    v->setFooterEnabled(false);
    v->table()->horizontalHeader()->setMinimumHeight(kWysokoscNaglowka);
    return v;
}

// The grid's columns fitted to the cell function's texts (the header's own room kept).
void dopasuj(velmo::ReportGridView *v, const TFunkcjaKomorki &f, int kolumny, int wiersze)
{
    QTableView *t = v->table();
    // A copy of the font goes through the program's own grid rule, and only the resulting boldness
    // is handed to the width calculation.
    QFont pogrubiona = t->font();
    glowny::PogrubCzcionkeSiatki(pogrubiona);
    const std::vector<int> w
            = EV_RStat_Szerokosci::Dopasuj(f, kolumny, wiersze, t->font(), pogrubiona.bold());
    QHeaderView *h = t->horizontalHeader();
    // The view may have fewer sections than asked for, hence the second limit. The wider value
    // wins: a text width of 60 against a header hint of 84 gives 84.
    for (int c = 0; c < kolumny && c < h->count(); ++c)
        h->resizeSection(c, std::max(w[std::size_t(c)], h->sectionSizeHint(c)));
}

} // namespace rstat_okno

// Builds the controls from top to bottom, then the three pages, the options dialog and the
// replaceable hooks. Odswiez comes last because it needs the grids, their models and the report's
// options.
TOEV_RaportStatystyczny::TOEV_RaportStatystyczny(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_raport(std::make_unique<EV_RStat_Raport::TRaport>())
{
    setObjectName(QStringLiteral("OEV_RaportStatystyczny"));
    setWindowTitle(QStringLiteral("Statystyki"));
    resize(1180, 640);
    // The quick mode, where events are ordered from the server before computing, is taken when
    // there is no main object or its options say the event cache is missing.
    m_szybki = !oglowny || oglowny->OpcjeZaaw.BrakCacheEV();
    m_raport->WczytajOpcje();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    auto *polecenia = new QHBoxLayout;
    polecenia->setSpacing(4);
    root->addLayout(polecenia);

    m_pojazd = new QLineEdit(QStringLiteral("Wybierz pojazdy"), this);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setReadOnly(true);
    m_pojazd->setCursor(Qt::PointingHandCursor);
    m_pojazd->setMinimumWidth(200);
    {
        QFont f = m_pojazd->font();
        f.setBold(true);
        m_pojazd->setFont(f);
    }
    // The field is read-only and serves as a button: eventFilter turns a mouse release on it into
    // ePojazdClick.
    m_pojazd->installEventFilter(this);
    gora->addWidget(m_pojazd);
    gora->addSpacing(6);
    m_okres = new TPolaOkresu(this, gora);
    {
        // The period starts at midnight of the week's first day and ends today; the constant moves
        // the end from midnight to the end of the day.
        const TDateTime poczatek = std::floor(PomoceEV::PoczatekTygodnia());
        m_okres->UstawOkres(poczatek, std::floor(velmo::now()) + TPolaOkresu::kKoniecDnia);
    }
    auto *daty = new QPushButton(QStringLiteral("Daty"), this);
    daty->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    daty->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    {
        auto *menu = new QMenu(daty);
        menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                        &TOEV_RaportStatystyczny::KopiujPrzedzialClick)
                ->setObjectName(QStringLiteral("Kopiujprzedziadat1"));
        menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                        &TOEV_RaportStatystyczny::WstawPrzedzialClick)
                ->setObjectName(QStringLiteral("Wstawprzedziadat1"));
        connect(daty, &QPushButton::clicked, this, [this, menu] {
            if (wolny())
                menu->popup(QCursor::pos());
        });
    }
    gora->addWidget(daty);
    gora->addStretch(1);

    m_pola = new TPolaPrzeliczenia(this, m_szybki);
    // Shortcuts to the boxes m_pola created, so both names mean the same controls.
    m_ignorujBraki = m_pola->IgnorujBraki;
    m_przelicz = m_pola->Przelicz;
    m_autoPrzelicz = m_pola->Automatycznie;
    m_pominCache = m_pola->ZSerwera;
    for (QCheckBox *b : {m_ignorujBraki, m_przelicz, m_autoPrzelicz, m_pominCache})
        gora->addWidget(b);
    // This box starts from a stored setting; the clean-up after a run reads the same setting
    // again.
    m_ignorujBraki->setChecked(EV_RaportOgolny::CzytajIgnorujBraki());
    gora->addSpacing(6);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportStatystyczny::bWyznaczClick);
    gora->addWidget(m_wyznacz);
    m_szybko = new QPushButton(QStringLiteral("Wyznacz"), this);
    m_szybko->setObjectName(QStringLiteral("bSzybko"));
    m_szybko->setToolTip(QStringLiteral("Tryb szybkiego pobrania danych z serwera"));
    connect(m_szybko, &QPushButton::clicked, this, &TOEV_RaportStatystyczny::bSzybkoClick);
    gora->addWidget(m_szybko);
    (m_szybki ? m_szybko : m_wyznacz)->setDefault(true);
    // Both buttons are captioned "Wyznacz" and just one of them is shown, depending on the mode.
    m_wyznacz->setVisible(!m_szybki);
    m_szybko->setVisible(m_szybki);
    m_szybko->setEnabled(m_szybki);

    // Describes a button by its object name, caption, hint and a member function without a result,
    // so that one loop can create the row.
    struct Przycisk
    {
        const char *nazwa, *tekst, *podpowiedz;
        void (TOEV_RaportStatystyczny::*akcja)();
    };
    const Przycisk przyciski[] = {
            {"BitBtn1", "Kolumny", "Wybierz wyświetlane kolumny",
             &TOEV_RaportStatystyczny::bKolumnyClick},
            {"BitBtn5", "Opcje", "Opcje", &TOEV_RaportStatystyczny::bOpcjeClick},
            {"BitBtn6", "Odczytaj szablon", "Odczytaj szablon opcji",
             &TOEV_RaportStatystyczny::bOdczytajSzablonClick},
            {"BitBtn7", "Zapisz szablon", "Zapisz opcje jako szablon",
             &TOEV_RaportStatystyczny::bZapiszSzablonClick},
    };
    for (const Przycisk &p : przyciski) {
        auto *b = new QPushButton(QString::fromUtf8(p.tekst), this);
        b->setObjectName(QString::fromLatin1(p.nazwa));
        b->setToolTip(QString::fromUtf8(p.podpowiedz));
        connect(b, &QPushButton::clicked, this, p.akcja);
        polecenia->addWidget(b);
    }
    polecenia->addSpacing(12);
    // The export and print methods return results and do not fit the void member pointer above.
    // The unary plus turns the lambdas into plain function pointers, which gives the three tuples
    // one type for the list.
    for (auto [nazwa, tekst, akcja] :
         {std::tuple{"BitBtn2", "Eksport do PDF",
                     +[](TOEV_RaportStatystyczny *o) {
                         o->BitBtn2Click();
                     }},
          std::tuple{"BitBtn3", "Eksport do Excel (CSV)",
                     +[](TOEV_RaportStatystyczny *o) {
                         o->BitBtn3Click();
                     }},
          std::tuple{"BitBtn4", "Wydruk bezpośredni", +[](TOEV_RaportStatystyczny *o) {
                         o->BitBtn4Click();
                     }}}) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(QString::fromUtf8(tekst));
        // The init-capture copies the pointer, because a structured binding cannot be captured by
        // name before C++20.
        connect(b, &QPushButton::clicked, this, [this, akcja = akcja] { akcja(this); });
        polecenia->addWidget(b);
    }
    polecenia->addStretch(1);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // "Statystyka"
    m_ekran = rstat_okno::siatka(m_strony, "Ekran");
    m_modelEkranu = new velmo::grid::TModelFunkcjiKomorek(m_ekran);
    m_ekran->setModel(m_modelEkranu);
    // the row height is the window's, not the font's
    m_ekran->table()->verticalHeader()->setDefaultSectionSize(rstat_okno::kWysokoscWiersza);
    {
        QTableView *t = m_ekran->table();
        t->setSelectionBehavior(QAbstractItemView::SelectItems);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        QHeaderView *h = t->horizontalHeader();
        h->setSectionsMovable(true);
        h->setSectionsClickable(true);
        connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int z, int na) {
            // the order is the report's: the view's move is taken back and the columns shown anew
            const QSignalBlocker b(h);
            // A column dragged from 2 to 5 is first moved from 5 back to 2, with signals blocked
            // so that this does not call the handler again. The header's positions thus stay equal
            // to the model's columns, and the report alone carries the new order.
            h->moveSection(na, z);
            PrzesunietoKolumne(z, na);
        });
        connect(h, &QHeaderView::sectionDoubleClicked, this,
                [this](int kolumna) { ekranDwuklik(kolumna); });
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint &p) {
            // the right button selects the cell under the mouse first
            const QModelIndex i = t->indexAt(p);
            // A click on the name column or on empty space keeps the current cell, so the menu's
            // actions then apply to the row chosen before.
            if (i.isValid() && i.column() >= 1)
                t->setCurrentIndex(i);
            MenuEkranu()->popup(t->viewport()->mapToGlobal(p));
        });
        // the vehicles' names on the window's gradient, the group rows indented in their colours
        m_ekran->setCellPainter(0, {});
        QMenu *menu = m_ekran->contextMenu();
        // The grid's own entries are removed; this menu holds just the window's actions.
        menu->clear();
        menu->addAction(QStringLiteral("Szybki raport eksploatacji"), this,
                        &TOEV_RaportStatystyczny::SzybkiRaportEksploatacjiClick)
                ->setObjectName(QStringLiteral("Szybkiraporteksploatacji1"));
        menu->addAction(QStringLiteral("Raport trasy"), this,
                        &TOEV_RaportStatystyczny::RaportTrasyClick)
                ->setObjectName(QStringLiteral("Raporttrasy1"));
        menu->addAction(QStringLiteral("Raport szczegółowy zdarzeń"), this,
                        &TOEV_RaportStatystyczny::RaportSzczegolowyClick)
                ->setObjectName(QStringLiteral("Raportszczegowyzdarze1"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("Wprowadź uwagę"), this,
                        &TOEV_RaportStatystyczny::WprowadzUwageClick)
                ->setObjectName(QStringLiteral("Wprowadzuwag1"));
    }
    m_strony->addTab(m_ekran, QStringLiteral("Statystyka"));

    // "Podsumowanie"
    m_pods = rstat_okno::siatka(m_strony, "ePodsOg");
    m_modelPods = new velmo::grid::TModelFunkcjiKomorek(m_pods);
    m_pods->setModel(m_modelPods);
    m_pods->table()->verticalHeader()->setDefaultSectionSize(22);
    m_strony->addTab(m_pods, QStringLiteral("Podsumowanie"));

    // "Statystyka 2"
    m_stat2 = rstat_okno::siatka(m_strony, "eStat2");
    m_modelStat2 = new velmo::grid::TModelFunkcjiKomorek(m_stat2);
    m_stat2->setModel(m_modelStat2);
    m_stat2->table()->verticalHeader()->setDefaultSectionSize(18);
    m_stat2->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_stat2->table()->horizontalHeader()->setDefaultSectionSize(110);
    m_strony->addTab(m_stat2, QStringLiteral("Statystyka 2"));

    // One dialog lives as long as the window, because its controls also serve as the source for
    // saving templates.
    m_opcje = new TOEV_RStat_Opcje(this);
    m_opcje->Wczytaj();

    // This and the next two members are function objects that can be replaced, so the window can
    // be driven without its dialogs. With no vehicle picker present the list comes back empty,
    // which ePojazdClick takes as a cancelled choice.
    WybierzPojazdy = [](const std::vector<std::int32_t> &lista) {
        if (!OWyborPojazdow2)
            return std::vector<std::int32_t>{};
        return velmo::wybierzWielePojazdow(OWyborPojazdow2->Dane, lista,
                                           [] { OWyborPojazdow2->exec(); });
    };
    PokazDialog = [](QDialog &d) {
        return d.exec();
    };
    // The arguments are both input and output; they are changed only when the editor returned a
    // note.
    EdytujUwage = [this](QString &tekst, velmo::TColor &napis, velmo::TColor &tlo) {
        const std::optional<TUwagaWiersza> u
                = EdytujUwageWiersza(this, EV_RStat_Raport::kRodzajUwag, {tekst, napis, tlo});
        if (!u)
            return false;
        tekst = u->Tekst;
        napis = u->Napis;
        tlo = u->Tlo;
        return true;
    };
    Odswiez();
}

TOEV_RaportStatystyczny::~TOEV_RaportStatystyczny()
{
    // The cell functions hold a raw pointer to the report, and the report, a member, is destroyed
    // before QWidget deletes the child grids. Taking the models away first keeps a grid from
    // asking a dead report for cells.
    for (velmo::ReportGridView *v : {m_ekran, m_pods, m_stat2})
        v->setModel(nullptr);
    // The global is cleared only if it points here, so another instance's entry survives.
    if (ORaportStatystyczny == this)
        ORaportStatystyczny = nullptr;
}

QMenu *TOEV_RaportStatystyczny::MenuEkranu() const
{
    return m_ekran->contextMenu();
}

// --- the vehicles and the period ------------------------------------------------------------

void TOEV_RaportStatystyczny::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    m_raport->UstawPojazdy(ids);
    m_pojazd->setText(QStringLiteral("Ilość wybranych: ") + QString::number(ids.size()));
    // Back to the start, so that a narrow field shows the beginning of the text.
    m_pojazd->setCursorPosition(0);
    Odswiez();
}

void TOEV_RaportStatystyczny::DodajJedenPojazd(std::int32_t id)
{
    m_raport->DodajJedenPojazd(id);
    // Counted from the report's rows, not by adding one, so the caption shows what the report
    // really holds.
    m_pojazd->setText(QStringLiteral("Ilość wybranych: ")
                      + QString::number(m_raport->Wiersze.size()));
    Odswiez();
}

void TOEV_RaportStatystyczny::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_okres->UstawOkres(od, doKonca);
}

TDateTime TOEV_RaportStatystyczny::Od() const
{
    return m_okres->Od();
}

TDateTime TOEV_RaportStatystyczny::Do() const
{
    return m_okres->Do();
}

void TOEV_RaportStatystyczny::ePojazdClick()
{
    if (!wolny() || !WybierzPojazdy)
        return;
    // The present vehicles are passed in as the starting selection. An empty answer leaves them as
    // they are.
    const std::vector<std::int32_t> ids = WybierzPojazdy(m_raport->IdPojazdow());
    if (ids.empty())
        return;
    UstawPojazdy(ids);
    m_raport->OpisyPrzedzialowV();
    // UstawPojazdy has already refreshed the pages once; this second time brings in what
    // OpisyPrzedzialowV changed.
    Odswiez();
}

// --- the computation ------------------------------------------------------------------------

void TOEV_RaportStatystyczny::bSzybkoClick()
{
    if (m_zajety)
        return; // the callback of the last request has not come yet
    // Set before the request goes out and cleared in PoPobraniuZdarzen, so further clicks in
    // between are ignored.
    m_zajety = true;
    m_szybko->setEnabled(false);
    m_przelicz->setEnabled(false);
    // Becomes a comma-separated list such as "51004,51007", in the order of the rows; without the
    // SNPojazdu lookup an entry is 0.
    QByteArray sns;
    for (const auto &w : m_raport->Wiersze)
        sns += (sns.isEmpty() ? "" : ",")
               + QByteArray::number(m_raport->SNPojazdu ? m_raport->SNPojazdu(w->IdPojazdu) : 0);
    EV_RaportOgolny::TZadanie z;
    z.Pojazdy = sns;
    // The order reaches two days further back than the chosen start: day 46083 asks from 46081.
    // The end day is taken as it is.
    z.DzienOd = std::int32_t(velmo::dayNumber(Od()) - 2);
    z.DzienDo = std::int32_t(velmo::dayNumber(Do()));
    z.Tryb = 0;
    z.Przelicz = m_przelicz->isChecked();
    z.Opis = QStringLiteral("Statystyka");
    z.Kolejka = 1;
    // A one-time choice: it is unticked once the request has its copy.
    m_przelicz->setChecked(false);
    // The answer may come after the window has been deleted; the guarded pointer is then null and
    // the callback does nothing.
    QPointer<TOEV_RaportStatystyczny> self(this);
    if (EV_RaportOgolny::ZlecPobranie(z, this, [self] {
            if (self)
                self->PoPobraniuZdarzen();
        }))
        ++m_liczbaZadan;
}

void TOEV_RaportStatystyczny::PoPobraniuZdarzen()
{
    // The rows' inputs are refreshed before computing, since the computation starts from these
    // rows.
    OdswiezWejscia(m_raport->Wiersze, m_raport->DanePojazdu);
    // Released before bWyznaczClick below, which refuses to start outside the quick mode while
    // this flag is set.
    m_zajety = false;
    // The download-only wish holds for one request: it is cleared here, the end is reported
    // through Zakonczono and no computation follows.
    if (TylkoPobranie) {
        TylkoPobranie = false;
        Zakonczono = true;
        m_szybko->setEnabled(m_szybki);
        m_przelicz->setEnabled(true);
        return;
    }
    m_szybko->setEnabled(m_szybki);
    m_przelicz->setEnabled(true);
    bWyznaczClick();
}

void TOEV_RaportStatystyczny::bWyznaczClick()
{
    // m_liczy stops re-entry, which is possible because the progress callback handles events in
    // the middle of a run. A pending download blocks the start only outside the quick mode.
    if (m_liczy || (m_zajety && !m_szybki))
        return;
    // The boxes are read into a record, adjusted by the common start-of-run rules and written
    // back, so the screen shows what the run uses.
    EV_RaportOgolny::TPolaWyboru pola = m_pola->Pola();
    EV_RaportOgolny::NaPoczatkuRunu(pola);
    m_pola->UstawPola(pola);
    const TDateTime teraz = velmo::now();
    // An end in the future is cut to now, so a period up to 23:59 today ends at 14:20 when started
    // at 14:20. This also shortens the period shown in the fields.
    if (teraz < Do())
        UstawOkres(Od(), teraz);
    // Whole days are compared, so a period within one day passes. With a start tomorrow, the cut
    // above has put the end on today and the message appears.
    if (std::floor(Do()) < std::floor(Od())) {
        Robocze::KomunikatOkna(0, 0, QStringLiteral("Niepoprawny zakres dat"),
                               QStringLiteral("Uwaga"));
        return;
    }
    // Set after the checks, as their early returns happen before the clean-up object exists and
    // would leave the flags on.
    m_liczy = m_zajety = true;
    m_szybko->setEnabled(false);
    Robocze::KursorCzekaj();
    TOProgressBar *pasek = OProgressBar;
    if (pasek) {
        pasek->UstawLiczbeEtapow(2);
        // At least two steps, even for an empty list or a single vehicle.
        pasek->UstawLiczbeKrokow(std::max<int>(2, int(m_raport->Wiersze.size())));
        pasek->Pokaz();
    }
    // the clean-up runs whatever the computation came to
    struct Sprzatanie
    {
        // Its destructor undoes the run's state on a normal end and on an exception alike: the
        // cursor, the boxes, the progress bar and both flags. It is declared before the
        // computation's objects and so is destroyed after them.
        TOEV_RaportStatystyczny *o;
        TOProgressBar *pasek;
        ~Sprzatanie()
        {
            Robocze::KursorDomyslny();
            EV_RaportOgolny::TPolaWyboru p = o->m_pola->Pola();
            // These three choices hold for one run; ignoring gaps goes back to the stored setting
            // instead.
            p.Przelicz = p.Automatycznie = p.ZSerwera = false;
            p.IgnorujBraki = EV_RaportOgolny::CzytajIgnorujBraki();
            o->m_pola->UstawPola(p);
            if (pasek)
                pasek->Ukryj();
            o->m_liczy = o->m_zajety = false;
            o->m_szybko->setEnabled(o->m_szybki);
        }
    } sprzatanie{this, pasek};
    m_pominCache->setChecked(false);
    if (isVisible())
        activateWindow();
    TOBXML_FakTank faktury;
    faktury.Wczytaj();
    // A stop request left from an earlier run would otherwise end this one at once through
    // p.Przerwij.
    if (oglowny)
        oglowny->Przerwij = false;
    // The settings are fixed once from the shortened period, and both the tasks and the
    // computation use this same copy.
    const EV_RStat_Obliczenia::TUstawieniaObliczen u = m_raport->Ustawienia(Od(), Do());
    const std::vector<EV_RStat_Obliczenia::TZadaniePojazdu> zadania
            = m_raport->Zadania(u, &faktury);
    TOEV_Odczyt czytnik;
    const EV_Odczyt::TIndeksCacheE indeks = EV_Odczyt::TIndeksCacheE::Wczytaj(czytnik.folder());
    EV_RStat_Obliczenia::TParametryFloty p;
    p.Watki = Watki;
    p.Przerwij = [] {
        return oglowny && oglowny->Przerwij.load();
    };
    // Lives on this stack frame and is captured by reference, so the progress callback must not be
    // kept beyond this method.
    int poprzednie = 0;
    p.Postep = [this, pasek, &poprzednie](int gotowe) {
        if (pasek) {
            // The argument is a running total: going from 3 to 5 makes two steps, and the caption
            // becomes the fifth row's name, at index 4.
            for (; poprzednie < gotowe; ++poprzednie)
                pasek->Krok();
            if (gotowe > 0 && std::size_t(gotowe) <= m_raport->Wiersze.size())
                pasek->UstawOpis(m_raport->Wiersze[std::size_t(gotowe - 1)]->NazwaPojazdu);
        }
        // the rows fill in as they are computed, a few times a second
        m_modelEkranu->Odswiez();
        // Lets the window repaint during the run but holds back clicks and keys. Timers and other
        // events still get through, which is why m_liczy is needed as well.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_obliczone = m_raport->Oblicz(u, zadania, indeks, p);
    // The last contacts are fetched only if the chosen columns show them.
    if (m_raport->KolumnyKontaktu()) {
        TOOstatnieZgloszenia z;
        m_raport->OdswiezOstatnieZgloszenia(z);
    }
    Odswiez();
    // Set after the pages have been rebuilt, so whoever sees it finds the results in place.
    Zakonczono = true;
}

// --- the pages --------------------------------------------------------------------------------

void TOEV_RaportStatystyczny::Odswiez()
{
    PokazEkran();
    pokazPodsumowanie();
    pokazStat2();
}

void TOEV_RaportStatystyczny::PokazEkran()
{
    const int kolumny = m_raport->Kolejnosc.LiczbaKolumn();
    // A plain pointer for the cell function, which stays with the model after this method returns;
    // the destructor detaches the models before the report goes.
    const EV_RStat_Raport::TRaport *r = m_raport.get();
    // The report remembers the sort column by its id, the model wants its present position.
    m_modelEkranu->UstawKolumneSortowania(
            m_raport->Kolejnosc.PozycjaKolumny(m_raport->KolumnaSortowania));
    m_modelEkranu->Ustaw(kolumny, m_raport->LiczbaWierszySiatki(),
                         [r](int k, int w, TKomorkaDruku &c) { r->Komorka(k, w, c); });
    m_ekran->setCellPainter(
            0, [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
                TKomorkaDruku k;
                // Row 0 of the report's cell function is the header, so the model's row 0 is the
                // report's row 1.
                m_raport->Komorka(0, i.row() + 1, k);
                // Siatka has no header entry and is indexed by the model's row directly; Grupa of
                // 0 or more marks a group row.
                const bool grupa = std::size_t(i.row()) < m_raport->Siatka.size()
                                   && m_raport->Siatka[std::size_t(i.row())].Grupa >= 0;
                g->save();
                if (grupa) {
                    g->fillRect(o.rect, rstat_okno::kolor(k.Tlo));
                } else {
                    QLinearGradient gr(o.rect.topLeft(), o.rect.bottomLeft());
                    gr.setColorAt(0, QColor(240, 245, 252));
                    gr.setColorAt(1, QColor(197, 213, 235));
                    g->fillRect(o.rect, gr);
                }
                // A thin transparent shade darkens the selected cell without hiding the gradient
                // or the group colour; the text is drawn on top of it.
                if (o.state & QStyle::State_Selected)
                    g->fillRect(o.rect, QColor(0, 0, 0, 28));
                g->setFont(o.font);
                g->setPen(grupa ? rstat_okno::kolor(k.Kolor) : QColor(Qt::black));
                // Group names start 11 pixels in, vehicle names 1 pixel.
                g->drawText(o.rect.adjusted(grupa ? 11 : 1, 0, -1, 0),
                            int(Qt::AlignLeft | Qt::AlignVCenter), k.Tekst);
                g->restore();
            });
    // the other cells: filled with their background, their lines drawn once in the program's
    // alignment (a fleet's grid paints hundreds of cells at a time)
    const auto komorka = [this](QPainter *g, const QStyleOptionViewItem &o, const QModelIndex &i) {
        TKomorkaDruku k;
        m_raport->Komorka(i.column(), i.row() + 1, k);
        QColor tlo = rstat_okno::kolor(k.Tlo);
        if (o.state & QStyle::State_Selected)
            tlo = tlo.darker(125);
        g->save();
        g->fillRect(o.rect, tlo);
        // Keeps long texts from running into the neighbouring cells; restore() below lifts the
        // limit again.
        g->setClipRect(o.rect);
        g->setFont(o.font);
        g->setPen(rstat_okno::kolor(k.Kolor));
        const int wyrownanie
                = int(velmo::grid::TModelFunkcjiKomorek::WyrownanieSiatki() | Qt::AlignVCenter);
        const QRect obszar = o.rect.adjusted(4, 1, -4, -1);
        // The columns can be reordered, so the kind of cell is decided by the column's id and not
        // by its place.
        const int id = m_raport->Kolejnosc.KolumnaNaPozycji(i.column());
        const qsizetype dwukropek = k.Tekst.indexOf(QStringLiteral(": "));
        // Applies to ids 32 to 43 with ": " in the text; other texts fall through to the plain
        // cases. "Drzwi: 3" is drawn as "Drzwi:" above and "3" below, since the name keeps its
        // colon and the value starts two characters further.
        if (id >= 32 && id <= 43 && dwukropek >= 0) {
            // an input: its name small above, its figures below
            QFont nazwa = o.font;
            nazwa.setPointSize(7);
            g->setFont(nazwa);
            const int h = obszar.height() / 2;
            g->drawText(QRect(obszar.left(), obszar.top(), obszar.width(), h), wyrownanie,
                        k.Tekst.left(dwukropek + 1));
            QFont wartosci = o.font;
            wartosci.setPointSize(8);
            g->setFont(wartosci);
            // The lower half takes the odd pixel: a height of 23 gives 11 above and 12 below.
            g->drawText(QRect(obszar.left(), obszar.top() + h, obszar.width(), obszar.height() - h),
                        wyrownanie, k.Tekst.mid(dwukropek + 2));
        } else if (!k.Tekst.contains(u'|')) {
            g->drawText(obszar, wyrownanie, k.Tekst);
        } else {
            const QStringList linie = k.Tekst.split(u'|');
            // Equal strips in whole pixels: three lines in a height of 22 get 7 each and one pixel
            // stays empty.
            const int h = obszar.height() / int(linie.size());
            for (int n = 0; n < int(linie.size()); ++n)
                g->drawText(QRect(obszar.left(), obszar.top() + n * h, obszar.width(), h),
                            wyrownanie, linie[n].trimmed());
        }
        g->restore();
    };
    for (int c = 1; c < kolumny; ++c)
        m_ekran->setCellPainter(c, komorka);
    // One row more than the grid has, because the header row is measured too.
    rstat_okno::dopasuj(m_ekran, m_modelEkranu->Funkcja(), kolumny,
                        m_raport->LiczbaWierszySiatki() + 1);
    if (kolumny > 0) {
        QHeaderView *h = m_ekran->table()->horizontalHeader();
        // Ten pixels more for the name column, the difference between the indent of a group name
        // and that of a vehicle name.
        h->resizeSection(0, h->sectionSize(0) + 10);
    }
}

void TOEV_RaportStatystyczny::pokazPodsumowanie()
{
    const EV_RStat_Raport::TRaport *r = m_raport.get();
    // The constant counts the header row, which the model's row count leaves out.
    m_modelPods->Ustaw(2, EV_RStat_Obliczenia::kWierszePodsumowania - 1,
                       [r](int k, int w, TKomorkaDruku &c) { r->KomorkaPodsumowania(k, w, c); });
    m_pods->fitColumns();
}

void TOEV_RaportStatystyczny::pokazStat2()
{
    const EV_RStat_Raport::TRaport *r = m_raport.get();
    const int kolumny = std::max(1, r->LiczbaKolumnStat2());
    // Entry 0 of the sheet is the header: 8 entries make 7 rows. The size is made an int before
    // subtracting, so an empty sheet gives -1 and then the minimum of 1 instead of a huge unsigned
    // number.
    const int wiersze = std::max(1, int(r->Arkusz2.size()) - 1);
    m_modelStat2->Ustaw(kolumny, wiersze, [r](int k, int w, TKomorkaDruku &c) {
        r->KomorkaStat2(k, w, c);
        // a block header's group names in two lines, split at the first ":"
        if (w >= 1 && std::size_t(w) < r->Arkusz2.size()
            && r->Arkusz2[std::size_t(w)]->R == EV_RStat_Statystyka2::Naglowek) {
            // "Kierowca: Jan" becomes "Kierowca:|Jan", with the bar as the line break; a name
            // without a colon stays on one line.
            const qsizetype p = c.Tekst.indexOf(u':');
            if (p >= 0)
                c.Tekst = c.Tekst.left(p + 1) + u'|' + c.Tekst.mid(p + 1).trimmed();
        }
    });
    rstat_okno::dopasuj(m_stat2, m_modelStat2->Funkcja(), kolumny, wiersze + 1);
    QHeaderView *v = m_stat2->table()->verticalHeader();
    // Heights belong to row positions, and block headers move when the sheet is rebuilt, so both
    // heights are set anew each time.
    for (int i = 0; i < wiersze; ++i) {
        const std::size_t w = std::size_t(i + 1);
        const bool naglowek
                = w < r->Arkusz2.size() && r->Arkusz2[w]->R == EV_RStat_Statystyka2::Naglowek;
        v->resizeSection(i, naglowek ? rstat_okno::kWysokoscNaglowka : 18);
    }
}

void TOEV_RaportStatystyczny::ekranDwuklik(int kolumna)
{
    // A new sort order would rearrange the rows under a running computation.
    if (m_liczy)
        return;
    // The header reports a position, the report sorts by column id.
    m_raport->KliknietoNaglowek(m_raport->Kolejnosc.KolumnaNaPozycji(kolumna));
    PokazEkran();
}

void TOEV_RaportStatystyczny::PrzesunietoKolumne(int z, int na)
{
    // The order is changed in the report, then the grid is rebuilt from it; the header has already
    // been put back by the caller.
    m_raport->PrzesunKolumne(z, na);
    PokazEkran();
}

int TOEV_RaportStatystyczny::BiezacyWiersz() const
{
    const QModelIndex i = m_ekran->table()->currentIndex();
    // Rows count from 1 here, so 0 can stand for "no current row".
    if (!i.isValid())
        return 0;
    // The view may show its rows through a proxy, so the index is led back to the model's own row
    // before it is used with the report.
    const QModelIndex s = m_ekran->proxy() ? m_ekran->proxy()->mapToSource(i) : i;
    return s.isValid() ? s.row() + 1 : 0;
}

void TOEV_RaportStatystyczny::UstawBiezacyWiersz(int wiersz)
{
    QTableView *t = m_ekran->table();
    // Takes a row counted from 1 and selects its first data cell, or column 0 when there is no
    // other.
    t->setCurrentIndex(t->model()->index(wiersz - 1, std::min(1, t->model()->columnCount() - 1)));
}

EV_RStat_Obliczenia::TRekEkran *TOEV_RaportStatystyczny::biezacyPojazd()
{
    // The result may be null, for instance with no current cell; the context actions test it
    // before use.
    return m_raport->WierszSiatki(BiezacyWiersz());
}

// --- columns, options, templates -------------------------------------------------------------

void TOEV_RaportStatystyczny::PoWyborzeKolumn()
{
    // The column order comes first, then the second statistic and the pages. Polling is looked at
    // last, because the new choice may have brought in contact columns.
    m_raport->UlozKolumny();
    m_raport->BudujStatystyke2();
    Odswiez();
    wlaczOdpytywanie();
}

void TOEV_RaportStatystyczny::bKolumnyClick()
{
    if (!wolny())
        return;
    // The dialog gets the report's own column choice by pointer; a result other than 1 leaves the
    // pages as they were.
    TOWyborWyswKolumn dialog(this, &m_raport->Wybor);
    PokazDialog(dialog);
    if (dialog.Wynik != 1)
        return;
    PoWyborzeKolumn();
}

void TOEV_RaportStatystyczny::bOpcjeClick()
{
    if (!wolny())
        return;
    // Loaded anew at each opening, so the dialog starts from the stored values even if the
    // controls were left changed.
    m_opcje->Wczytaj();
    PokazDialog(*m_opcje);
    if (m_opcje->Zaakceptowano() != 1)
        return;
    // The report has its own copy of the options and reads it from the file the dialog has saved.
    // The rows are rebuilt before the summary is computed.
    m_raport->Opcje.Wczytaj();
    m_raport->BudujWiersze();
    m_raport->ObliczPodsumowanie();
    Odswiez();
}

void TOEV_RaportStatystyczny::bZapiszSzablonClick()
{
    if (wolny())
        velmo::zapiszSzablonOpcji(
                this, IdOpcji::RaportStatystyczny,
                [this](velmo::OptionTemplates &s) { return ZapiszJakoSzablon(s); });
}

void TOEV_RaportStatystyczny::bOdczytajSzablonClick()
{
    if (wolny())
        velmo::odczytajSzablonOpcji(this, IdOpcji::RaportStatystyczny,
                                    [this](velmo::OptionTemplates &s) { ZastosujSzablon(s); });
}

bool TOEV_RaportStatystyczny::ZapiszJakoSzablon(velmo::OptionTemplates &szablony)
{
    // Both parts, the options and the columns, must be in the template before it is written; the
    // result is that of the write.
    m_opcje->ZapiszDoSzablonu(szablony);
    m_raport->Wybor.ZapiszDoSzablonu(szablony);
    return szablony.ZapiszSzablon();
}

void TOEV_RaportStatystyczny::ZastosujSzablon(velmo::OptionTemplates &szablony)
{
    m_opcje->WczytajZSzablonu(szablony);
    m_raport->Wybor.WczytajZSzablonu(szablony);
    PoWyborzeKolumn();
    // PoWyborzeKolumn has already shown the pages, but with the old summary, so that page is
    // computed and shown once more.
    m_raport->ObliczPodsumowanie();
    pokazPodsumowanie();
}

void TOEV_RaportStatystyczny::KopiujPrzedzialClick()
{
    if (!oglowny || !wolny())
        return;
    oglowny->KopiujOkres({Od(), Do(), -1, QString()});
}

void TOEV_RaportStatystyczny::WstawPrzedzialClick()
{
    if (!oglowny || !wolny())
        return;
    // Starts as the window's present period and is overwritten through the reference; it is
    // applied only if a period was really pasted.
    Toglowny::TOkresSchowka okres{Od(), Do(), -1, QString()};
    if (oglowny->WstawOkres(okres).okres)
        UstawOkres(okres.Od, okres.Do);
}

// --- the context actions ----------------------------------------------------------------------

void TOEV_RaportStatystyczny::SzybkiRaportEksploatacjiClick()
{
    EV_RStat_Obliczenia::TRekEkran *w = biezacyPojazd();
    if (!w)
        return;
    // The window is created at first use, without a parent, and kept in the global for later
    // calls.
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny();
    ORaportOgolny->UstawPojazd(w->IdPojazdu);
    ORaportOgolny->UstawOkres(Od(), Do());
    ORaportOgolny->ePojazd()->setText(w->NazwaPojazdu);
    ORaportOgolny->ePojazd()->setCursorPosition(0);
    // Tested after the report window has got its vehicle and period, so with the function switched
    // off the window is prepared but not shown.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->bWyznaczClick();
    ORaportOgolny->OdswiezWidoki();
}

void TOEV_RaportStatystyczny::RaportTrasyClick()
{
    EV_RStat_Obliczenia::TRekEkran *w = biezacyPojazd();
    if (!w || !velmo::CzyFunkcjaAktywna(12))
        return;
    // With this option on, the detailed report takes the place of the map.
    if (oglowny && oglowny->OpcjeZaaw.GuzikiMapyZew()) {
        EV_RaportOgolny::PokazRaportSzczegolowy(w->IdPojazdu, Od(), Do());
        return;
    }
    EV_RaportOgolny::PokazRaportMapy(w->IdPojazdu, Od(), Do());
}

void TOEV_RaportStatystyczny::RaportSzczegolowyClick()
{
    EV_RStat_Obliczenia::TRekEkran *w = biezacyPojazd();
    if (!w || !velmo::CzyFunkcjaAktywna(11))
        return;
    EV_RaportOgolny::PokazRaportSzczegolowy(w->IdPojazdu, Od(), Do());
}

void TOEV_RaportStatystyczny::WprowadzUwageClick()
{
    EV_RStat_Obliczenia::TRekEkran *w = biezacyPojazd();
    if (!w || !EdytujUwage)
        return;
    // The editor works on copies, so a cancelled edit leaves the row's note and colours as they
    // were.
    QString tekst = w->Uwaga;
    velmo::TColor napis = w->KolorCzcionkiUwagi, tlo = w->KolorTlaUwagi;
    if (!EdytujUwage(tekst, napis, tlo))
        return;
    // A failed save is reported only when the note store exists; without it the edit ends without
    // a message.
    if (!m_raport->ZapiszUwage(*w, tekst, napis, tlo) && OCacheUwag)
        Robocze::KomunikatOkna(0, 0,
                               QStringLiteral("Nie udało się zapisać pliku uwag: ")
                                       + TOCacheUwag::SciezkaPliku(),
                               QStringLiteral("Uwaga"));
    PokazEkran();
}

// --- outputs and the unattended entries -------------------------------------------------------

EV_RStat_Raport::Strona TOEV_RaportStatystyczny::stronaWyjscia() const
{
    // A forced sheet can take the place of the page on screen; PDF and CSV both ask here.
    return EV_RStat_Wyjscie::StronaWyjscia(WymuszonyArkusz, m_strony->currentIndex());
}

WynikEksportu TOEV_RaportStatystyczny::pdf(EV_RStat_Raport::Strona s)
{
    TODrukPDF druk;
    // The heading carries the period the report was computed for, as the date fields may have been
    // changed since. The fields serve while the report has no period yet.
    return EV_RStat_Wyjscie::EksportPDF(
            EV_RStat_Wyjscie::Tabela(*m_raport, s, m_raport->Kolejnosc.LiczbaKolumn()), s,
            m_raport->OkresOd > 0 ? m_raport->OkresOd : Od(),
            m_raport->OkresDo > 0 ? m_raport->OkresDo : Do(), druk);
}

WynikEksportu TOEV_RaportStatystyczny::csv(EV_RStat_Raport::Strona s)
{
    // the numbers without their units for the whole export
    m_raport->BezJednostek = true;
    TODrukPDF druk;
    const WynikEksportu w = EV_RStat_Wyjscie::EksportCSV(
            EV_RStat_Wyjscie::Tabela(*m_raport, s, m_raport->Kolejnosc.LiczbaKolumn(), true), druk);
    // Switched back at once, because the grids draw from the same report and would lose their
    // units too.
    m_raport->BezJednostek = false;
    return w;
}

WynikEksportu TOEV_RaportStatystyczny::BitBtn2Click()
{
    return pdf(stronaWyjscia());
}

WynikEksportu TOEV_RaportStatystyczny::BitBtn3Click()
{
    return csv(stronaWyjscia());
}

bool TOEV_RaportStatystyczny::BitBtn4Click()
{
    // Passes 0 instead of WymuszonyArkusz, so a forced sheet has no effect on the direct print.
    const EV_RStat_Raport::Strona s = EV_RStat_Wyjscie::StronaWyjscia(0, m_strony->currentIndex());
    TODrukowanieTekstowe wlasna;
    // A printer object set from outside takes precedence over the local one.
    return EV_RStat_Wyjscie::Wydruk(
            EV_RStat_Wyjscie::Tabela(*m_raport, s, m_raport->Kolejnosc.LiczbaKolumn()), s,
            m_raport->OkresOd > 0 ? m_raport->OkresOd : Od(),
            m_raport->OkresDo > 0 ? m_raport->OkresDo : Do(), Drukarka ? *Drukarka : wlasna);
}

WynikEksportu TOEV_RaportStatystyczny::ZapiszPDFAuto(const QString &sciezka)
{
    // Puts the first page in front and clears the forced sheet, so the export does not depend on
    // what was open. The path travels through the main object; the rest is the same as pressing
    // the button.
    m_strony->setCurrentIndex(0);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    WymuszonyArkusz = 0;
    return BitBtn2Click();
}

WynikEksportu TOEV_RaportStatystyczny::ZapiszCSVAuto(const QString &sciezka)
{
    // The same preparation as for the PDF, so both unattended exports take the first page.
    m_strony->setCurrentIndex(0);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    WymuszonyArkusz = 0;
    return BitBtn3Click();
}

bool TOEV_RaportStatystyczny::KopiujPlikiOpcji(const QString &prefiks) const
{
    return EV_RStat_Wyjscie::KopiujPlikiOpcji(prefiks);
}

void TOEV_RaportStatystyczny::EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const
{
    EV_RStat_Wyjscie::EksportujOpcje(*m_raport, tabela);
}

// --- showing ----------------------------------------------------------------------------------

void TOEV_RaportStatystyczny::wlaczOdpytywanie()
{
    // Polling is started only if contact columns are shown and the contact object exists.
    if (m_raport->KolumnyKontaktu() && OKontaktXML)
        OKontaktXML->WlaczOdpytywanie();
}

bool TOEV_RaportStatystyczny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        // The release is consumed, so the line edit does not handle the click as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOEV_RaportStatystyczny::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window; it
    // must not move the window or register it a second time.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    m_szybko->setVisible(m_szybki);
    // The window may be shown again while a download is pending, and the button must then stay
    // disabled.
    m_szybko->setEnabled(m_szybki && !m_zajety);
    wlaczOdpytywanie();
}

void TOEV_RaportStatystyczny::hideEvent(QHideEvent *event)
{
    // The counterpart of showEvent: minimising keeps the entry on the window bar, hiding by the
    // program removes it.
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerStatisticsReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportStatystyczny"),
                          [](QWidget *owner) -> QWidget * {
                              // One window serves repeated commands and keeps its vehicles and
                              // results. Its destructor clears the global, so a new one is made
                              // after it has been deleted.
                              if (!ORaportStatystyczny)
                                  ORaportStatystyczny = new TOEV_RaportStatystyczny(owner);
                              return ORaportStatystyczny;
                          });
}

} // namespace velmo
