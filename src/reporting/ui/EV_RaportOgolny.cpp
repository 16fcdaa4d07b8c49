/*
 * Shows the operation report of one vehicle and period as a details grid with a search box and a
 * summary page, both drawn from m_raport. A run has two halves: bWyznaczClick locks the buttons
 * and queues the fetch of events, and its callback PoPobraniuZdarzen prepares the settings, checks
 * the choice, calculates and hands the visible rows to the views. The details model holds pointers
 * to the report's rows, so it is cleared before those rows change. Addresses are looked up by a
 * background worker and taken into the rows when it reports back.
 */
#include "reporting/ui/EV_RaportOgolny.h"

#include "core/Oglowny.h"
#include "core/PolishOrder.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/EV_ROgol_Lokalizacje.h"
#include "reporting/EV_ROgol_Przejazdy.h"
#include "reporting/EV_ROgol_Ramka.h"
#include "reporting/OpcjeExpImp_Konwersja.h"
#include "reporting/ui/EV_ROgol_SiatkaSzczegolow.h"
#include "reporting/ui/EV_ROgol_StronaPodsumowania.h"
#include "reporting/ui/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/PasekOkien.h"
#include "shell/WprowadzDateCzas.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/ZarzadzanieIkonami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using velmo::grid::Aggregate;
using velmo::grid::ColumnSpec;
using velmo::grid::RowColours;
using velmo::grid::RowTableModel;
using velmo::grid::ValueKind;

namespace {

// The window-bar kind of the operation report (its progress gauge too).
constexpr int kRodzajOkna = 14;

using WierszPtr = const TRekWierszSzczegolow *;

// The last second of a day as a fraction of the day: 86399 / 86400 is 23:59:59, so adding it to a
// whole date stays within that date.
constexpr TDateTime kKoniecDnia = 86399.0 / 86400.0;

// A value set in code keeps its seconds (the field shows hours and minutes) until the user
// changes the text.
TDateTime czasPola(TWprowadzCzas *pole, TDateTime gdyPuste)
{
    // The stored value counts only while the field still shows its text. With 23:59:59 stored and
    // 23:59 shown the texts match and the seconds survive; once the user types 22:10 they differ
    // and the typed time is read. Subtracting the floor drops whole days, so the result is at
    // least 0 and below 1.
    if (pole->wartosc() >= 0 && pole->Tekst() == WprowadzCzas::CzasNaTekst(pole->wartosc()))
        return pole->wartosc() - std::floor(pole->wartosc());
    // A negative time means that the field gives none, and the caller's own default is used:
    // midnight for the start, kKoniecDnia for the end.
    const TDateTime t = pole->PobierzCzas();
    return t < 0 ? gdyPuste : t;
}

} // namespace

// Builds the controls, then sets the default period, fills the vehicle list and joins the window
// bar. The report object and its options come first, since the grid's visibility rule and the
// summary page depend on them.
TOEV_RaportOgolny::TOEV_RaportOgolny(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_raport(std::make_unique<EV_RaportOgolny::TRaport>())
{
    setObjectName(QStringLiteral("OEV_RaportOgolny"));
    setWindowTitle(QStringLiteral("Eksploatacja"));
    resize(1040, 640);
    m_raport->WczytajOpcje();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    auto *wybor = new QGroupBox(QStringLiteral("Pojazd i okres"), this);
    m_wybor = wybor;
    auto *gora = new QHBoxLayout(wybor);
    m_pojazd = new QComboBox(wybor);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setMinimumWidth(190);
    gora->addWidget(m_pojazd);
    gora->addSpacing(8);
    zbudujDatyOkresu(wybor, gora);
    m_kopiujWstaw = new QPushButton(QStringLiteral("…"), wybor);
    m_kopiujWstaw->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    m_kopiujWstaw->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    m_kopiujWstaw->setFixedWidth(18);
    {
        auto *menu = new QMenu(m_kopiujWstaw);
        menu->setObjectName(QStringLiteral("ppKopiujWstawDaty"));
        menu->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                        &TOEV_RaportOgolny::Kopiujprzedziadat1Click);
        menu->addAction(QStringLiteral("Wstaw przedział dat"), this,
                        &TOEV_RaportOgolny::Wstawprzedziadat1Click);
        // The button m_wyznacz is made only further down; the lambda reads the member at the time
        // of the click. While a request or a run is going on the menu does not open, so no pasted
        // period can replace the one in use.
        connect(m_kopiujWstaw, &QPushButton::clicked, this, [this, menu] {
            if (m_wyznacz->isEnabled())
                menu->popup(QCursor::pos());
        });
    }
    gora->addWidget(m_kopiujWstaw);
    gora->addSpacing(8);
    m_wyznacz = new QPushButton(QStringLiteral("Wyznacz"), wybor);
    m_wyznacz->setObjectName(QStringLiteral("bWyznacz"));
    m_wyznacz->setDefault(true);
    gora->addWidget(m_wyznacz);
    m_przelicz = new QCheckBox(QStringLiteral("Przelicz"), wybor);
    m_przelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    gora->addWidget(m_przelicz);
    // the run's other boxes: "Ignoruj braki" before "Przelicz", the two others after it
    m_ignorujBraki = new QCheckBox(QStringLiteral("Ignoruj braki"), wybor);
    m_ignorujBraki->setObjectName(QStringLiteral("cbIgnorujBraki"));
    m_ignorujBraki->setToolTip(
            QStringLiteral("Próbuje wyznaczyć przybliżony raport na podstawie niepełnych danych"));
    gora->insertWidget(gora->indexOf(m_przelicz), m_ignorujBraki);
    m_przelicz->setToolTip(
            QStringLiteral("Wymusza przeliczenie wszystkich metadanych w podanym okresie"));
    m_autoPrzelicz = new QCheckBox(QStringLiteral("Automatycznie"), wybor);
    m_autoPrzelicz->setObjectName(QStringLiteral("cbAutoPrzelicz"));
    m_autoPrzelicz->setToolTip(QStringLiteral("Automatycznie przelicza brakujące metadane"));
    gora->addWidget(m_autoPrzelicz);
    m_pominCache = new QCheckBox(QStringLiteral("Z serwera"), wybor);
    m_pominCache->setObjectName(QStringLiteral("cbPominCache"));
    m_pominCache->setToolTip(
            QStringLiteral("Pomija pamięć lokalną i pobiera dane bezpośrednio z serwera"));
    gora->addWidget(m_pominCache);
    {
        EV_RaportOgolny::TPolaWyboru pola;
        pola.IgnorujBraki = EV_RaportOgolny::CzytajIgnorujBraki();
        const EV_RaportOgolny::TWygladPol wyglad
                = EV_RaportOgolny::WygladPol(bezCacheMetadanych(), pola);
        // The starting state is put into the boxes before their toggled handlers are connected
        // below, so this first setting sets off no exclusion.
        ustawPolaWyboru(pola);
        m_pominCache->setVisible(wyglad.ZSerweraWidoczne);
        m_pominCache->setEnabled(wyglad.ZSerweraDostepne);
        m_autoPrzelicz->setVisible(wyglad.AutomatycznieWidoczne);
    }
    // Each handler reads all four boxes, lets KliknietoPole settle the changed box against the
    // others and writes the result back. Writing back fires toggled again for a connected box that
    // changes, but setChecked with the state a box already has emits nothing, so the nesting stops
    // once the boxes agree with the result.
    const auto wykluczajace = [this](QCheckBox *box, EV_RaportOgolny::PolePrzeliczenia pole) {
        connect(box, &QCheckBox::toggled, this, [this, pole](bool on) {
            EV_RaportOgolny::TPolaWyboru pola = polaWyboru();
            EV_RaportOgolny::KliknietoPole(pola, pole, on);
            ustawPolaWyboru(pola);
        });
    };
    wykluczajace(m_przelicz, EV_RaportOgolny::PolePrzeliczenia::Przelicz);
    wykluczajace(m_autoPrzelicz, EV_RaportOgolny::PolePrzeliczenia::Automatycznie);
    wykluczajace(m_pominCache, EV_RaportOgolny::PolePrzeliczenia::ZSerwera);
    gora->addStretch(1);
    auto *pomoc = new QPushButton(QStringLiteral("?"), wybor);
    pomoc->setObjectName(QStringLiteral("BitBtn7"));
    pomoc->setToolTip(QStringLiteral("Pomoc"));
    pomoc->setFixedSize(25, 25);
    connect(pomoc, &QPushButton::clicked, this, &TOEV_RaportOgolny::BitBtn7Click);
    gora->addWidget(pomoc);
    m_postep = new QProgressBar(wybor);
    // The range ends at the number of stages, so pokazPostep can set a stage number as the value
    // directly.
    m_postep->setRange(0, EV_RaportOgolny::LiczbaEtapow);
    m_postep->setMaximumWidth(160);
    m_postep->setTextVisible(false);
    m_postep->hide();
    gora->addWidget(m_postep);
    m_stan = new QLabel(wybor);
    gora->addWidget(m_stan);
    root->addWidget(wybor);

    m_strony = new QTabWidget(this);
    m_strony->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(m_strony, 1);

    // details page: the grid and the search box under it
    auto *szczeg = new QWidget(m_strony);
    auto *szczegLay = new QVBoxLayout(szczeg);
    szczegLay->setContentsMargins(4, 4, 4, 4);
    m_ekran = new velmo::ReportGridView(szczeg);
    m_ekran->setObjectName(QStringLiteral("Ekran"));
    m_modelSzczegolow = new EV_ROgol_Szczegoly::TModelSzczegolow(this);
    // The window owns the order list and the grid gets a plain pointer to it, so the list is
    // prepared before it is handed over and taken back in the destructor.
    m_kolejnoscSzczegolow
            = std::make_unique<velmo::ColumnOrder>(velmo::OperationReportColumnOrders::Szczegoly());
    m_kolejnoscSzczegolow->PrzygotujKolejnosc();
    m_ekran->setColumnOrder(m_kolejnoscSzczegolow.get());
    // The rule looks into the report's options each time it is asked, so changed options count at
    // the next layout without a new rule.
    m_ekran->setVisibilityRule([this](int id) {
        return EV_ROgol_Szczegoly::KolumnaWlaczona(id, m_raport->Opcje.Rekord);
    });
    m_ekran->setFooterEnabled(false);
    m_ekran->setModel(m_modelSzczegolow);
    {
        // The delegate gets functions instead of values, so it can ask for the current selection,
        // cell and search text while it paints. The search box is created only after this block,
        // hence the null check in Szukany.
        TRysowanieSzczegolow::TZrodla z;
        z.NaZrodlo = [this](const QModelIndex &i) {
            return m_ekran->proxy()->mapToSource(i);
        };
        z.Model = [this] {
            return m_modelSzczegolow;
        };
        z.Zaznaczenie = [this] {
            return m_raport->Zaznaczenie;
        };
        z.Biezacy = [this] {
            return m_ekran->table()->currentIndex();
        };
        z.Szukany = [this] {
            return m_szukaj ? m_szukaj->currentText() : QString();
        };
        m_ekran->table()->setItemDelegate(new TRysowanieSzczegolow(std::move(z), m_ekran));
    }
    // the details are a time line: rows keep their order, the search walks them as shown
    m_ekran->table()->setSortingEnabled(false);
    m_ekran->table()->horizontalHeader()->setSortIndicatorShown(false);
    m_ekran->table()->horizontalHeader()->setMinimumHeight(23);
    szczegLay->addWidget(m_ekran, 1);
    auto *szukajLay = new QHBoxLayout;
    szukajLay->addWidget(new QLabel(QStringLiteral("Szukaj zdarzenia:"), szczeg));
    m_szukaj = new QComboBox(szczeg);
    m_szukaj->setObjectName(QStringLiteral("cbWysz"));
    m_szukaj->setEditable(true);
    m_szukaj->setMinimumWidth(240);
    szukajLay->addWidget(m_szukaj);
    auto *wGore = new QPushButton(QStringLiteral("▲"), szczeg);
    wGore->setObjectName(QStringLiteral("bWyszG"));
    wGore->setToolTip(QStringLiteral("Szukaj w górę"));
    auto *wDol = new QPushButton(QStringLiteral("▼"), szczeg);
    wDol->setObjectName(QStringLiteral("bWyszD"));
    wDol->setToolTip(QStringLiteral("Szukaj w dół"));
    for (QPushButton *b : {wGore, wDol})
        b->setFixedWidth(28);
    szukajLay->addWidget(wGore);
    szukajLay->addWidget(wDol);
    szukajLay->addStretch(1);
    m_button3 = new QPushButton(QStringLiteral("Wyznacz lokalizację pozycji"), szczeg);
    m_button3->setObjectName(QStringLiteral("Button3"));
    m_button3->setToolTip(QStringLiteral("Adresy pozycji wierszy z lokalnej bazy adresów (w tle)"));
    szukajLay->addWidget(m_button3);
    m_watekAdresow = new TOCacheGeoThrd(this);
    connect(m_button3, &QPushButton::clicked, this, &TOEV_RaportOgolny::Button3Click);
    m_przejazdy = m_ekran->contextMenu()->addAction(
            QStringLiteral("Wyznacz przejazdy ulicami w tym okresie"));
    m_przejazdy->setObjectName(QStringLiteral("Wyznaczprzejazdyulicamiwtymokresie1"));
    // no dead click: without a street decoder, or on a row without a stretch, it stays disabled
    auto ustawPrzejazdy = [this] {
        // Worked out once now and again whenever the context menu opens, because the current row
        // and the state of the run change in between. A CzasKonca above 0 tells a row that covers
        // a stretch of time from one without an end.
        const TRekWierszSzczegolow *w = BiezacyWiersz();
        m_przejazdy->setEnabled(EV_ROgol_Przejazdy::DekoderDostepny() && m_wyznacz->isEnabled()
                                && w && w->CzasKonca > 0);
    };
    ustawPrzejazdy();
    connect(m_ekran->contextMenu(), &QMenu::aboutToShow, this, ustawPrzejazdy);
    connect(m_przejazdy, &QAction::triggered, this,
            &TOEV_RaportOgolny::Wyznaczprzejazdyulicamiwtymokresie1Click);
    szczegLay->addLayout(szukajLay);
    m_strony->addTab(szczeg, QStringLiteral("Szczegóły"));

    // summary page: the summary and input grids and the period list, drawn from the report
    m_stronaPods = new TStronaPodsumowania(*m_raport, m_strony);
    // the page rebuilds and shows its rows itself after the column chooser, keeping its period
    m_stronaPods->CzyMoznaZmieniac = [this] { return m_wyznacz->isEnabled(); };
    m_podsOg = m_stronaPods->ePodsOg();
    m_strony->addTab(m_stronaPods, QStringLiteral("Podsumowanie"));

    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportOgolny::bWyznaczClick);
    // The vehicle's id is the item data, not the position in the list. The opening entry carries
    // -1 as its data, and a list without a current entry gives -1 too.
    connect(m_pojazd, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_idPojazdu = i < 0 ? -1 : m_pojazd->itemData(i).toInt();
    });
    // every matching event cell shows its mark as the text is typed
    connect(m_szukaj, &QComboBox::editTextChanged, this,
            [this] { m_ekran->table()->viewport()->update(); });
    connect(wGore, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(true); });
    connect(wDol, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(false); });

    connect(m_ekran->table(), &QTableView::doubleClicked, this,
            [this](const QModelIndex &idx) { EkranDblClick(m_ekran->proxy()->mapToSource(idx)); });

    // the period: Monday of this week from midnight to the end of today
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), velmo::today() + kKoniecDnia);
    wczytajPojazdy();
    velmo::registerOnWindowBar(this, windowTitle(), false, kRodzajOkna);
}

TOEV_RaportOgolny::~TOEV_RaportOgolny()
{
    // the resolver's worker ends before the rows go; the grid stops reading the order list first
    m_watekAdresow->ZatrzymajICzekaj();
    // Members are destroyed after this body but before QWidget deletes the child widgets. The grid
    // thus outlives both the order list and the report, and must not reach for either through its
    // pointer or its rule.
    m_ekran->setColumnOrder(nullptr);
    m_ekran->setVisibilityRule({});
    // Only the window that the global names clears it, so that the next command makes a new window
    // instead of returning a deleted one.
    if (ORaportOgolny == this)
        ORaportOgolny = nullptr;
}

void TOEV_RaportOgolny::wczytajPojazdy()
{
    // Clearing the list would otherwise run the index handler and set m_idPojazdu to -1, and
    // UstawPojazd at the end needs the old id to restore the choice.
    m_pojazd->blockSignals(true);
    m_pojazd->clear();
    m_pojazd->addItem(QStringLiteral("Wybierz pojazd"), -1);
    std::vector<velmo::TDanePojazdu> pojazdy = velmo::zrodloPojazdow()->Pojazdy();
    // Vehicles follow the Polish alphabet, and those with equal names keep the order in which the
    // source gave them.
    std::stable_sort(pojazdy.begin(), pojazdy.end(), [](const auto &a, const auto &b) {
        return velmo::comparePolish(a.Nazwa, b.Nazwa) < 0;
    });
    for (const velmo::TDanePojazdu &p : pojazdy) {
        QString tekst = p.Nazwa;
        // The registration is added in brackets only when it says more than the name does; an
        // empty one, or one equal to the name, leaves the name alone.
        if (!p.Rejestracja.isEmpty() && p.Rejestracja != p.Nazwa)
            tekst += QStringLiteral(" (") + p.Rejestracja + QLatin1Char(')');
        m_pojazd->addItem(tekst, p.Id);
    }
    m_pojazd->blockSignals(false);
    UstawPojazd(m_idPojazdu);
}

void TOEV_RaportOgolny::UstawPojazd(std::int32_t id)
{
    // Looks the id up in the item data. An unknown real id reloads the list only while the list
    // has no more than its opening entry; the reload itself calls this method with the previous
    // m_idPojazdu. An id that is still missing falls to row 0, since findData gives -1 and the
    // larger of 0 and -1 is 0, and the choice then becomes "Wybierz pojazd".
    int i = m_pojazd->findData(id);
    if (i < 0) {
        // a vehicle the list did not hold yet (the base loaded after the window was made)
        if (id >= 0 && m_pojazd->count() <= 1)
            wczytajPojazdy();
        i = std::max(0, m_pojazd->findData(id));
    }
    m_pojazd->setCurrentIndex(i);
    // Set here as well as in the index handler, because setCurrentIndex emits no signal when the
    // index stays the same.
    m_idPojazdu = m_pojazd->itemData(i).toInt();
}

void TOEV_RaportOgolny::zbudujDatyOkresu(QWidget *parent, QHBoxLayout *lay)
{
    m_odD = new TWprowadzDate(parent);
    m_odD->setObjectName(QStringLiteral("eOdD"));
    m_odT = new TWprowadzCzas(parent);
    m_odT->setObjectName(QStringLiteral("eOdT"));
    m_doD = new TWprowadzDate(parent);
    m_doD->setObjectName(QStringLiteral("eDoD"));
    m_doT = new TWprowadzCzas(parent);
    m_doT->setObjectName(QStringLiteral("eDoT"));
    // one period: the calendar of either date fills all four from a template
    TWprowadzDate::PowiazOkres(m_odD, m_odT, m_doD, m_doT);
    // Each date field has its own last good date, renewed or put back when the user leaves the
    // field.
    connect(m_odD, &TWprowadzDate::OnExit, this, [this] { pilnujDaty(m_odD, m_ostatniaOd); });
    connect(m_doD, &TWprowadzDate::OnExit, this, [this] { pilnujDaty(m_doD, m_ostatniaDo); });
    // a whole date and time must stay readable when the bar is narrow
    for (QWidget *d : {static_cast<QWidget *>(m_odD), static_cast<QWidget *>(m_doD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    for (QWidget *t : {static_cast<QWidget *>(m_odT), static_cast<QWidget *>(m_doT)})
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("23:59:59")) + 16);
    lay->addWidget(new QLabel(QStringLiteral("Od:"), parent));
    lay->addWidget(m_odD);
    lay->addWidget(m_odT);
    lay->addSpacing(6);
    lay->addWidget(new QLabel(QStringLiteral("Do:"), parent));
    lay->addWidget(m_doD);
    lay->addWidget(m_doT);
}

// Keeps a date field readable: a date that can be read becomes the new last good one, and
// otherwise the last good one is put back. A negative value stands for no date, both from the
// field and in ostatnia.
void TOEV_RaportOgolny::pilnujDaty(TWprowadzDate *data, TDateTime &ostatnia)
{
    const TDateTime d = data->PobierzDate();
    if (d >= 0)
        ostatnia = std::floor(d);
    else if (ostatnia >= 0)
        data->UstawDate(ostatnia);
}

// Splits each moment into its whole day and the fraction left over: 45000.75 gives the date 45000
// and the time 0.75, which is 18:00. The last good dates move along, so that a later unreadable
// entry falls back to this period and not to an older one.
void TOEV_RaportOgolny::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_ostatniaOd = std::floor(od);
    m_ostatniaDo = std::floor(doKonca);
    m_odD->UstawDate(m_ostatniaOd);
    m_odT->UstawCzas(od - m_ostatniaOd);
    m_doD->UstawDate(m_ostatniaDo);
    m_doT->UstawCzas(doKonca - m_ostatniaDo);
}

TDateTime TOEV_RaportOgolny::Od() const
{
    // The field may still hold an unreadable date when this is called before pilnujDaty has put it
    // right, so the last good date steps in. A start without a time begins at midnight.
    TDateTime d = m_odD->PobierzDate();
    if (d < 0)
        d = m_ostatniaOd;
    return std::floor(d) + czasPola(m_odT, 0);
}

TDateTime TOEV_RaportOgolny::Do() const
{
    TDateTime d = m_doD->PobierzDate();
    if (d < 0)
        d = m_ostatniaDo;
    // an end without its time is the end of its day
    return std::floor(d) + czasPola(m_doT, kKoniecDnia);
}

void TOEV_RaportOgolny::UstawPrzelicz(bool on)
{
    m_przelicz->setChecked(on);
}

EV_RaportOgolny::TPolaWyboru TOEV_RaportOgolny::polaWyboru() const
{
    EV_RaportOgolny::TPolaWyboru p;
    p.IgnorujBraki = m_ignorujBraki->isChecked();
    p.Przelicz = m_przelicz->isChecked();
    p.Automatycznie = m_autoPrzelicz->isChecked();
    p.ZSerwera = m_pominCache->isChecked();
    return p;
}

void TOEV_RaportOgolny::ustawPolaWyboru(const EV_RaportOgolny::TPolaWyboru &p)
{
    // unchecking first, so that no box's exclusion clears the box being checked
    const std::pair<QCheckBox *, bool> pola[] = {{m_ignorujBraki, p.IgnorujBraki},
                                                 {m_przelicz, p.Przelicz},
                                                 {m_autoPrzelicz, p.Automatycznie},
                                                 {m_pominCache, p.ZSerwera}};
    // When the choice moves from Przelicz to Automatycznie, this pass clears m_przelicz and the
    // next one checks m_autoPrzelicz, so the two are at no moment checked together.
    for (const auto &[box, on] : pola)
        if (!on)
            box->setChecked(false);
    for (const auto &[box, on] : pola)
        if (on)
            box->setChecked(true);
}

bool TOEV_RaportOgolny::bezCacheMetadanych()
{
    // Read from the global options at each call, so a change there counts from the next run;
    // without the main object the answer is false.
    return oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
}

std::int32_t TOEV_RaportOgolny::snPojazdu() const
{
    // The events cache is asked first. A result of 0 stands for no number and leads on to the
    // vehicle source, but only for a real vehicle id; if that source does not know the vehicle
    // either, 0 is returned.
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(m_idPojazdu) : 0;
    if (sn == 0 && m_idPojazdu >= 0) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu))
            sn = p->SN;
    }
    return sn;
}

void TOEV_RaportOgolny::BlokujPrzyciski(bool blokuj)
{
    // The enabled state of this button doubles as the busy mark. The date menu, the address
    // lookup, the street passages and, through CzyMoznaZmieniac, changes on the summary page all
    // test it, so disabling it closes them as well.
    m_wyznacz->setEnabled(!blokuj);
    m_przelicz->setEnabled(!blokuj);
}

void TOEV_RaportOgolny::bWyznaczClick()
{
    if (!m_wyznacz->isEnabled())
        return; // a request is on its way
    m_sn = snPojazdu();
    BlokujPrzyciski(true);
    const bool nieprzeliczaj = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    // The validations come in the run; a request for no vehicle asks the queue for nothing.
    const bool bezPobrania = !EV_RaportOgolny::SprawdzWybor(m_idPojazdu, Od(), Do()).isEmpty();
    // The end of the request is limited by the present moment, while the fields keep the user's
    // end until the run itself shortens it.
    const EV_RaportOgolny::TZadanie z = EV_RaportOgolny::ZbudujZadanie(
            m_sn, Od(), EV_RaportOgolny::KoniecNieWPrzyszlosci(Do(), velmo::now()),
            m_przelicz->isChecked(), nieprzeliczaj);
    // The wish to recompute travels in the request from here on, so the box may be cleared only
    // after ZbudujZadanie has read it.
    m_przelicz->setChecked(false);
    m_stan->setText(QStringLiteral("Pobieranie zdarzeń..."));
    // The fetch may take longer than the window lives; the guarded pointer becomes null with the
    // window and the callback then does nothing.
    QPointer<TOEV_RaportOgolny> self(this);
    auto poPobraniu = [self] {
        if (self)
            self->PoPobraniuZdarzen();
    };
    // With nothing to fetch, or no queue to ask, the run is started by a zero timer: it begins
    // from the event loop once this handler has returned, not inside it.
    if (bezPobrania || !OEventyToLocalCache) {
        QTimer::singleShot(0, this, poPobraniu);
        return;
    }
    // The buttons stay locked until the callback comes, so no second request can be made from this
    // window in the meantime.
    OEventyToLocalCache->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu,
                                      z.KoniecOkresu, z.Tryb, z.Przelicz, poPobraniu, z.Opis,
                                      z.Kolejka);
}

// Passed to the calculation as p.Postep and called with the number of the stage reached. The
// window repaints in the middle of a run, but mouse and keyboard events are held back until later,
// so a click cannot act on half-finished rows.
void TOEV_RaportOgolny::pokazPostep(int etap)
{
    m_postep->setValue(etap);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, EV_RaportOgolny::LiczbaEtapow, etap);
    // keep the window painting between the stages of a long month
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOEV_RaportOgolny::PoPobraniuZdarzen()
{
    // The run below waits in an event loop and handles events between its stages, so another
    // callback can arrive in the middle of it; that one is dropped, as the rows and the fields are
    // in use.
    if (m_trwa)
        return;
    m_pustyRaport = false;
    BlokujPrzyciski(false);
    m_stan->clear();
    // the addresses of a lookup still going belong to rows this run replaces; the worker ends
    // with the request it is on, so that the run's own lookup can start
    m_watekAdresow->ZatrzymajICzekaj();

    // the vehicle's settings, the corridors and the limits (the limits' request waits in a local
    // event loop: nothing may start another request or run meanwhile, and the vehicle and the
    // period stay those whose limits are asked for)
    m_sn = snPojazdu();
    m_trwa = true;
    BlokujPrzyciski(true);
    m_wybor->setEnabled(false);
    m_raport->PrzygotujRun(m_idPojazdu, m_sn);
    // The lock is lifted again because the checks below may end the run early; it is taken anew
    // once the calculation is certain.
    m_wybor->setEnabled(true);
    BlokujPrzyciski(false);
    m_trwa = false;
    EV_RaportOgolny::TPolaWyboru pola = polaWyboru();
    EV_RaportOgolny::NaPoczatkuRunu(pola);
    ustawPolaWyboru(pola);

    const TDateTime teraz = velmo::now();
    // The time is read after the wait for the limits. A run at 14:30 with an end of 23:59:59 today
    // is cut to 14:30, and the fields show the new end, which the later calls of Do() then return.
    if (teraz < Do())
        UstawOkres(Od(), teraz);

    // The choice is checked on the shortened period. A refusal leaves before the views are
    // cleared, so the rows of the previous run stay on show and the buttons stay usable.
    const QString blad = EV_RaportOgolny::SprawdzWybor(m_idPojazdu, Od(), Do());
    if (!blad.isEmpty()) {
        Robocze::KomunikatOkna(0, 0, blad, QStringLiteral("Uwaga"));
        return;
    }
    pola = polaWyboru();
    EV_RaportOgolny::StartDzisiaj(pola, Od(), teraz);
    ustawPolaWyboru(pola);

    m_sn = snPojazdu();
    m_trwa = true;
    BlokujPrzyciski(true);
    setWindowTitle(QStringLiteral("Szybki raport eksploatacji"));
    // Both views are emptied before Oblicz replaces the rows, because pokazPostep lets the window
    // repaint during the calculation and a model still holding the old pointers would read rows
    // that are gone.
    m_modelSzczegolow->clear();
    m_stronaPods->Pokaz(true);
    // Position 0 lies before the first row, since the search counts rows from 1.
    m_pozycjaSzukania = 0;
    Robocze::KursorCzekaj();
    m_postep->setValue(0);
    m_postep->show();

    EV_RaportOgolny::TParametryRun p;
    p.IdPojazdu = m_idPojazdu;
    p.SN = m_sn;
    p.Od = Od();
    p.Do = Do();
    p.Przelicz = m_przelicz->isChecked();
    p.Automatycznie = m_autoPrzelicz->isChecked();
    p.BezCacheMetadanych = bezCacheMetadanych();
    p.NiePrzeliczajOstatniejDoby = oglowny && oglowny->OpcjeZaaw.EV_NiePrzeliczajOstatniejDoby();
    pola = polaWyboru();
    // The calculation works on this local set of boxes through the pointer, so the set has to live
    // until Oblicz returns. The same structure brings answers back: a moved end in Do with
    // KoniecZmieniony, and the request for another run in WymusDopasowanie.
    p.Pola = &pola;
    p.Postep = [this](int etap) { pokazPostep(etap); };
    p.Ikona = [](std::int32_t id) {
        return OZarzadzanieIkonami ? OZarzadzanieIkonami->Ikona(id) : QImage();
    };
    m_raport->Oblicz(p);
    // a failed run clears the recompute boxes too
    pola.Przelicz = pola.Automatycznie = pola.ZSerwera = false;
    ustawPolaWyboru(pola);
    // A moved end goes into the fields before the rows are handed over, since KontekstKomorek
    // takes the end of the period for the cells from Do().
    if (p.KoniecZmieniony)
        UstawOkres(Od(), p.Do);

    // These are new rows, so a lookup made for the previous ones no longer counts.
    m_lokalizacjeWyznaczone = false;
    // The model takes pointers to constant rows, so the list of pointers is copied into a vector
    // of that type; the rows themselves stay in the report.
    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    // Either setting starts the address lookup at once, otherwise it waits for the button. It
    // comes after setRows because it refreshes the rows the model shows.
    if ((oglowny && oglowny->OpcjeZaaw.FastAdr())
        || m_raport->Opcje.Rekord.przelacznik(TRekOpcjeROgol::AutoAdres))
        WyznaczLokalizacje();
    wypelnijPodsumowanie();
    OdswiezWidoki();
    // the default widths are for the grid's small font: the texts of the run decide
    m_ekran->fitColumns(-1);

    Robocze::KursorDomyslny();
    m_postep->hide();
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    WypelnijListeSzukania();
    m_trwa = false;
    BlokujPrzyciski(false);
    m_zakonczono = true;
    setWindowTitle(QStringLiteral("Eksploatacja"));
    m_stan->setText(QStringLiteral("Wierszy: %1").arg(m_raport->Wiersze.Widoczne.size()));
    show();
    activateWindow();
    // The calculation can ask for a repeat with recomputing. This has to be the last step:
    // bWyznaczClick returns at once while the button is disabled, and the next callback returns
    // while m_trwa is set, so both must be released before.
    if (p.WymusDopasowanie) {
        m_przelicz->setChecked(true);
        bWyznaczClick();
    }
}

void TOEV_RaportOgolny::wypelnijPodsumowanie()
{
    // The foreign-data mark is passed on before the page draws, and an empty report does not carry
    // it even if the last calculation found such data.
    m_stronaPods->UstawDaneZZagranicy(!m_pustyRaport && m_raport->Zagranica);
    m_stronaPods->Pokaz(m_pustyRaport);
}

std::vector<TWierszPodsumowania> TOEV_RaportOgolny::WierszePodsumowania() const
{
    std::vector<TWierszPodsumowania> rows;
    for (auto &[nazwa, wartosc] : m_stronaPods->WierszeWidoczne())
        rows.push_back({std::move(nazwa), std::move(wartosc)});
    return rows;
}

void TOEV_RaportOgolny::OdswiezWidoki()
{
    m_ekran->table()->viewport()->update();
    m_podsOg->table()->viewport()->update();
}

void TOEV_RaportOgolny::WypelnijListeSzukania()
{
    m_szukaj->clear();
    m_szukaj->clearEditText();
    // the texts of the event column; nothing while that column is not shown
    if (!m_ekran->isColumnShown(EV_ROgol_Szczegoly::Zdarzenie))
        return;
    const EV_ROgol_Szczegoly::TKontekstKomorek k = KontekstKomorek();
    QStringList teksty;
    for (const TRekWierszSzczegolow *w : m_raport->Wiersze.Widoczne) {
        const QString t = EV_ROgol_Szczegoly::TekstZdarzenia(*w, k);
        if (!t.isEmpty())
            teksty << t;
    }
    // Every event text is offered once, in sorted order, however many rows share it.
    teksty.sort();
    teksty.removeDuplicates();
    m_szukaj->addItems(teksty);
    // Adding items to an empty combo box selects the first of them; -1 takes that back and leaves
    // the search text empty.
    m_szukaj->setCurrentIndex(-1);
}

void TOEV_RaportOgolny::SzukajWSzczegolach(bool wGore)
{
    // Rows count from 1 as the grid's rows under its header do. The search works on the event
    // column; nothing while it is not shown.
    if (!m_ekran->isColumnShown(EV_ROgol_Szczegoly::Zdarzenie))
        return;
    const QString szukany = m_szukaj->currentText();
    const auto &rows = m_modelSzczegolow->rows();
    const EV_ROgol_Szczegoly::TKontekstKomorek k = m_modelSzczegolow->kontekst();
    const int n = static_cast<int>(rows.size());
    // The search goes on from its own last hit, not from the row the user has selected.
    // KrokSzukania gets that position, the direction and the number of rows, and calls the test
    // with a row counted from 1, hence the r - 1 for the vector.
    const int znaleziony = EV_ROgol_Ramka::KrokSzukania(m_pozycjaSzukania, wGore, n, [&](int r) {
        return EV_ROgol_Ramka::PasujeDoWyszukiwania(
                EV_ROgol_Szczegoly::TekstZdarzenia(*rows[static_cast<size_t>(r - 1)], k), szukany);
    });
    // The same position again, or one below 1, means that there is no further match; the current
    // cell and the position stay as they were.
    if (znaleziony == m_pozycjaSzukania || znaleziony < 1)
        return;
    m_pozycjaSzukania = znaleziony;
    // A hit at position 3 is row 2 of the model. The proxy then turns it into the shown row, which
    // is what the table expects as its current cell.
    const QModelIndex src = m_modelSzczegolow->index(znaleziony - 1, 0);
    const QModelIndex idx = m_ekran->proxy()->mapFromSource(src);
    m_ekran->table()->setCurrentIndex(idx);
    m_ekran->table()->scrollTo(idx);
}

EV_ROgol_Szczegoly::TKontekstKomorek TOEV_RaportOgolny::KontekstKomorek() const
{
    // Gathers what the cell texts need besides the row itself. The end of the period is read from
    // the fields at this moment, so the context must be made after they have their final values.
    // NazwaKraju reaches into this window, so a context may be used only while the window exists.
    EV_ROgol_Szczegoly::TKontekstKomorek k;
    k.ZrodloLicznika = m_raport->Opcje.ZrodloLicznika();
    k.LicznikNiepelny = m_raport->LicznikNiepelny;
    k.KoniecOkresu = Do();
    k.IdPojazdu = m_idPojazdu;
    k.NazwaKraju = [this](int kod) {
        return m_cacheGeo.NazwaKraju(kod);
    };
    return k;
}

void TOEV_RaportOgolny::EksportujOpcje(TOBXML_OpcjeExpImp &tabela) const
{
    OpcjeExpImp_Konwersja::KolejnosciROgol kolejnosci;
    kolejnosci.szczegoly = m_kolejnoscSzczegolow.get();
    OpcjeExpImp_Konwersja::EksportujRaportOgolny(m_raport->Opcje.Rekord, m_raport->WyborKolumn,
                                                 kolejnosci, tabela);
}

void TOEV_RaportOgolny::UkladKolumnSzczegolow()
{
    m_ekran->applyLayout();
}

void TOEV_RaportOgolny::Button3Click()
{
    if (!m_wyznacz->isEnabled())
        return;
    WyznaczLokalizacje();
    OdswiezWidoki();
}

const TRekWierszSzczegolow *TOEV_RaportOgolny::BiezacyWiersz() const
{
    // The current cell belongs to the proxy and is mapped back before its row can index the
    // model's list. The result is null when no cell is current or the row is out of range; a
    // pointer returned is good only until the report's rows change.
    const QModelIndex idx = m_ekran->table()->currentIndex();
    if (!idx.isValid())
        return nullptr;
    const int row = m_ekran->proxy()->mapToSource(idx).row();
    const auto &rows = m_modelSzczegolow->rows();
    return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : nullptr;
}

void TOEV_RaportOgolny::Wyznaczprzejazdyulicamiwtymokresie1Click()
{
    // The conditions that enable the menu action are tested again here, so a trigger by another
    // way, or a row changed since the menu opened, does nothing.
    const TRekWierszSzczegolow *w = BiezacyWiersz();
    if (!w || w->CzasKonca <= 0 || !m_wyznacz->isEnabled()
        || !EV_ROgol_Przejazdy::DekoderDostepny())
        return;
    // Both times are copied now, because the row behind w may not survive the change of rows
    // below.
    const TDateTime koniec = w->CzasKonca, start = w->Czas;
    // The lookup is started first unless one has been asked for since the last run.
    if (!m_lokalizacjeWyznaczone)
        Button3Click();
    // the rows change: the grid lets go of them first
    m_modelSzczegolow->clear();
    EV_ROgol_Przejazdy::WyznaczPrzejazdyUlicami(m_raport->Wiersze, m_idPojazdu, koniec, start);
    // The visible rows are chosen anew by whole days: a period from 45000.25 to 45002.6 passes
    // 45000 and 45002. Only then does the model get its pointers back, with a fresh context.
    m_raport->Wiersze.WybierzWidoczneWiersze(std::floor(Od()), std::floor(Do()));
    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    OdswiezWidoki();
}

void TOEV_RaportOgolny::WyznaczLokalizacje()
{
    // The answer comes later from the worker, and the guarded pointer keeps it from reaching a
    // window that has been deleted.
    QPointer<TOEV_RaportOgolny> self(this);
    EV_ROgol_Lokalizacje::WyznaczLokalizacje(
            m_raport->Wiersze, *m_watekAdresow, m_raport->Opcje.Rekord, m_cacheGeo,
            [self] {
                if (self)
                    self->PoWyznaczeniuLokalizacji();
            },
            m_lokalizacjeGotowe);
    // the refuelling rows may have their addresses already
    m_modelSzczegolow->odswiez();
    // Tells that a lookup has been asked for, not that it has ended; the end is marked by
    // m_lokalizacjeGotowe in PoWyznaczeniuLokalizacji.
    m_lokalizacjeWyznaczone = true;
}

void TOEV_RaportOgolny::PoWyznaczeniuLokalizacji()
{
    // The worker's addresses are moved into the rows here, and the views are redrawn only when
    // PrzyjmijAdresy returns true. The lookup counts as finished in both cases.
    if (EV_ROgol_Lokalizacje::PrzyjmijAdresy(m_raport->Wiersze, *m_watekAdresow)) {
        m_modelSzczegolow->odswiez();
        OdswiezWidoki();
    }
    m_lokalizacjeGotowe = true;
}

namespace velmo {

void registerOperationReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportOgolny"), [](QWidget *owner) -> QWidget * {
        // One window serves all calls of the command: the owner given counts only when the window
        // is made, and later calls return the same one until its destructor clears the global.
        if (!ORaportOgolny)
            ORaportOgolny = new TOEV_RaportOgolny(owner);
        return ORaportOgolny;
    });
}

} // namespace velmo

void TOEV_RaportOgolny::EkranDblClick(const QModelIndex &zrodlo)
{
    // The index is already one of the source model, whose rows were set from Widoczne in the same
    // order, so its row number can be used in that list directly. A double click marks a range
    // only in the two columns handled below.
    if (!zrodlo.isValid())
        return;
    const std::vector<TRekWierszSzczegolow *> &w = m_raport->Wiersze.Widoczne;
    EV_ROgol_Ramka::TZaznaczenie z;
    switch (zrodlo.column()) {
    case EV_ROgol_Szczegoly::Czas:
        z = EV_ROgol_Ramka::ZaznaczenieDnia(w, zrodlo.row());
        break;
    case EV_ROgol_Szczegoly::TrybJazdy:
        z = EV_ROgol_Ramka::ZaznaczenieJazdy(w, zrodlo.row());
        break;
    default:
        return;
    }
    // A negative start means that no range was found around this row; the earlier marking then
    // stays.
    if (z.Od < 0)
        return;
    // The delegate asks for this range through its Zaznaczenie function, so a repaint is enough to
    // show it and the model needs no refresh.
    m_raport->Zaznaczenie = {z.Od, z.Do};
    m_ekran->table()->viewport()->update();
}

void TOEV_RaportOgolny::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka okres;
    // Both ends come from Od() and Do(), so an unreadable date is copied as the last good one and
    // a missing end time as the end of the day.
    okres.Od = Od();
    okres.Do = Do();
    okres.IdPojazdu = m_idPojazdu;
    okres.NazwaPojazdu = m_pojazd->currentText();
    oglowny->KopiujOkres(okres);
}

void TOEV_RaportOgolny::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    // The current period and vehicle go in as the starting values, and WstawOkres may change them
    // in place. Its answer tells what to take over: without okres nothing is applied, and the
    // vehicle follows only when pojazd is set as well.
    Toglowny::TOkresSchowka okres{Od(), Do(), m_idPojazdu, m_pojazd->currentText()};
    const Toglowny::TWstawienie w = oglowny->WstawOkres(okres);
    if (!w.okres)
        return;
    UstawOkres(okres.Od, okres.Do);
    if (w.pojazd)
        UstawPojazd(okres.IdPojazdu);
}

void TOEV_RaportOgolny::BitBtn7Click()
{
    // the window bar's help topic of this window's kind
    if (OOGlowneVL)
        OOGlowneVL->PokazTematPomocy(TPasekOkien::TematPomocy(kRodzajOkna));
}
