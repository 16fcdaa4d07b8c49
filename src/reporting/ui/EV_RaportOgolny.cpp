#include "reporting/ui/EV_RaportOgolny.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/ZrodloPojazdow.h"
#include "reporting/ui/ReportGridView.h"
#include "shell/ui/OGlowneVL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

enum KolumnaSzczegolow { kCzas, kZdarzenie, kKoniec, kTrwanie, kDystans, kVMax, kObszar, kMiejsce };

using WierszPtr = const TRekWierszSzczegolow *;

QString tekstCzasuTrwania(double dni)
{
    const qint64 s = std::llround(dni * 86400.0);
    return QStringLiteral("%1:%2:%3")
            .arg(s / 3600, 2, 10, QLatin1Char('0'))
            .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString tekstCzasu(TDateTime t)
{
    return velmo::toQDateTime(t).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::vector<RowTableModel<WierszPtr>::Column> kolumnySzczegolow(const TOEV_RaportOgolny *okno,
                                                                 int zrodlo)
{
    (void)okno;
    using C = RowTableModel<WierszPtr>::Column;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {
            C{{kCzas, QStringLiteral("Czas"), Qt::AlignLeft | Qt::AlignVCenter, 140, true,
               ValueKind::DateTime},
              [](WierszPtr w) { return QVariant(w->Czas); }},
            C{{kZdarzenie, QStringLiteral("Zdarzenie"), Qt::AlignLeft | Qt::AlignVCenter, 170},
              [](WierszPtr w) { return QVariant(TOEV_RaportOgolny::TekstRodzaju(*w)); }},
            C{{kKoniec, QStringLiteral("Koniec"), Qt::AlignLeft | Qt::AlignVCenter, 140, true,
               ValueKind::DateTime},
              [](WierszPtr w) { return w->CzasKonca > 0 ? QVariant(w->CzasKonca) : QVariant(); }},
            C{{kTrwanie, QStringLiteral("Czas trwania"), right, 90},
              [](WierszPtr w) {
                  return w->CzasKonca > 0 ? QVariant(w->CzasKonca - w->Czas) : QVariant();
              },
              [](WierszPtr w) {
                  return w->CzasKonca > 0 ? tekstCzasuTrwania(w->CzasKonca - w->Czas) : QString();
              }},
            C{{kDystans, QStringLiteral("Dystans|[km]"), right, 80, true, ValueKind::DistanceMetres,
               0, Aggregate::Sum},
              [zrodlo](WierszPtr w) {
                  const std::int32_t d = w->Rodzaj == RodzajWiersza::Jazda
                                                 ? EV_ROgol_Wiersze::DystansWiersza(*w, zrodlo)
                                                 : -1;
                  return d >= 0 ? QVariant(qint64(d)) : QVariant();
              }},
            C{{kVMax, QStringLiteral("V max|[km/h]"), right, 70, true, ValueKind::Integer},
              [](WierszPtr w) {
                  return w->Rodzaj == RodzajWiersza::Jazda && w->VMax >= 0 ? QVariant(w->VMax)
                                                                           : QVariant();
              }},
            C{{kObszar, QStringLiteral("Obszar"), Qt::AlignLeft | Qt::AlignVCenter, 150},
              [](WierszPtr w) { return QVariant(w->NazwaObszaru); }},
            C{{kMiejsce, QStringLiteral("Lokalizacja"), Qt::AlignLeft | Qt::AlignVCenter, 220},
              [](WierszPtr w) {
                  return QVariant(w->Lokalizacja.isEmpty()
                                          ? EV_ROgol_Wiersze::TekstPolozenia(w->Dlugosc,
                                                                             w->Szerokosc)
                                          : w->Lokalizacja);
              }},
    };
}

} // namespace

QString TOEV_RaportOgolny::TekstRodzaju(const TRekWierszSzczegolow &w)
{
    switch (w.Rodzaj) {
    case RodzajWiersza::Jazda:
        return QStringLiteral("Jazda");
    case RodzajWiersza::Postoj:
        return QStringLiteral("Postój");
    case RodzajWiersza::WjazdDoObszaru:
        return QStringLiteral("Wjazd do obszaru");
    case RodzajWiersza::WyjazdZObszaru:
        return QStringLiteral("Wyjazd z obszaru");
    case RodzajWiersza::PoczatekIdentyfikacji:
        return QStringLiteral("Początek identyfikacji");
    case RodzajWiersza::KoniecIdentyfikacji:
        return QStringLiteral("Koniec identyfikacji");
    case RodzajWiersza::Okres:
        return QStringLiteral("Okres: ") + w.NazwaOkresu;
    case RodzajWiersza::Zatrzymanie:
        return QStringLiteral("Zatrzymanie");
    case RodzajWiersza::Tankowanie:
        return QStringLiteral("Tankowanie");
    case RodzajWiersza::Ubytek:
        return QStringLiteral("Ubytek paliwa");
    case RodzajWiersza::BrakDanych:
        return QStringLiteral("Brak danych");
    case RodzajWiersza::SaDane:
        return QStringLiteral("Są dane");
    case RodzajWiersza::PoczatekRaportu:
        return QStringLiteral("Początek raportu");
    case RodzajWiersza::KoniecRaportu:
        return QStringLiteral("Koniec raportu");
    case RodzajWiersza::Predkosc:
        return QStringLiteral("Przekroczenie prędkości");
    case RodzajWiersza::ZanikZasilania:
        return QStringLiteral("Zanik zasilania");
    default:
        break;
    }
    if (!w.NazwaZdarzenia.isEmpty())
        return w.NazwaZdarzenia;
    if (!w.TekstZdarzenia.isEmpty())
        return w.TekstZdarzenia;
    return QStringLiteral("Zdarzenie %1").arg(w.Rodzaj);
}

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
    auto *gora = new QHBoxLayout(wybor);
    m_pojazd = new QComboBox(wybor);
    m_pojazd->setObjectName(QStringLiteral("ePojazd"));
    m_pojazd->setMinimumWidth(220);
    gora->addWidget(m_pojazd);
    gora->addSpacing(8);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), wybor));
    m_od = new QDateTimeEdit(wybor);
    m_od->setObjectName(QStringLiteral("eOdD"));
    m_od->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_od->setCalendarPopup(true);
    gora->addWidget(m_od);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), wybor));
    m_do = new QDateTimeEdit(wybor);
    m_do->setObjectName(QStringLiteral("eDoD"));
    m_do->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_do->setCalendarPopup(true);
    gora->addWidget(m_do);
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
        ustawPolaWyboru(pola);
        m_pominCache->setVisible(wyglad.ZSerweraWidoczne);
        m_pominCache->setEnabled(wyglad.ZSerweraDostepne);
        m_autoPrzelicz->setVisible(wyglad.AutomatycznieWidoczne);
    }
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
    m_postep = new QProgressBar(wybor);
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
    m_modelSzczegolow = new RowTableModel<WierszPtr>(
            kolumnySzczegolow(this, m_raport->Opcje.ZrodloLicznika()), this);
    m_modelSzczegolow->setRowColours([](WierszPtr w) {
        return RowColours{w->KolorTla, w->KolorNapisu};
    });
    m_ekran->setModel(m_modelSzczegolow);
    m_ekran->applyLayout();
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
    szukajLay->addWidget(wGore);
    szukajLay->addWidget(wDol);
    szukajLay->addStretch(1);
    szczegLay->addLayout(szukajLay);
    m_strony->addTab(szczeg, QStringLiteral("Szczegóły"));

    // summary page
    auto *pods = new QWidget(m_strony);
    auto *podsLay = new QVBoxLayout(pods);
    podsLay->setContentsMargins(4, 4, 4, 4);
    m_podsOg = new velmo::ReportGridView(pods);
    m_podsOg->setObjectName(QStringLiteral("ePodsOg"));
    using P = RowTableModel<TWierszPodsumowania>::Column;
    m_modelPodsumowania = new RowTableModel<TWierszPodsumowania>(
            {P{{0, QStringLiteral("Pozycja"), Qt::AlignLeft | Qt::AlignVCenter, 260},
               [](const TWierszPodsumowania &w) { return QVariant(w.Nazwa); }},
             P{{1, QStringLiteral("Wartość"), Qt::AlignRight | Qt::AlignVCenter, 200},
               [](const TWierszPodsumowania &w) { return QVariant(w.Wartosc); }}},
            this);
    m_podsOg->setModel(m_modelPodsumowania);
    m_podsOg->applyLayout();
    podsLay->addWidget(m_podsOg, 1);
    m_strony->addTab(pods, QStringLiteral("Podsumowanie"));

    connect(m_wyznacz, &QPushButton::clicked, this, &TOEV_RaportOgolny::bWyznaczClick);
    connect(m_pojazd, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_idPojazdu = i < 0 ? -1 : m_pojazd->itemData(i).toInt();
    });
    connect(wGore, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(true); });
    connect(wDol, &QPushButton::clicked, this, [this] { SzukajWSzczegolach(false); });

    // the period: Monday of this week from midnight to the end of today
    const TDateTime dzis = velmo::today();
    const int dzienTygodnia = velmo::dayOfWeek(dzis); // 1 = Sunday
    const TDateTime poniedzialek = dzis - ((dzienTygodnia + 5) % 7);
    UstawOkres(poniedzialek, dzis + (86399.0 / 86400.0));
    wczytajPojazdy();
    velmo::registerOnWindowBar(this, windowTitle(), false, kRodzajOkna);
}

TOEV_RaportOgolny::~TOEV_RaportOgolny()
{
    if (ORaportOgolny == this)
        ORaportOgolny = nullptr;
}

void TOEV_RaportOgolny::wczytajPojazdy()
{
    m_pojazd->blockSignals(true);
    m_pojazd->clear();
    m_pojazd->addItem(QStringLiteral("Wybierz pojazd"), -1);
    std::vector<velmo::TDanePojazdu> pojazdy = velmo::zrodloPojazdow()->Pojazdy();
    std::stable_sort(pojazdy.begin(), pojazdy.end(), [](const auto &a, const auto &b) {
        return velmo::grid::comparePolish(a.Nazwa, b.Nazwa) < 0;
    });
    for (const velmo::TDanePojazdu &p : pojazdy) {
        QString tekst = p.Nazwa;
        if (!p.Rejestracja.isEmpty() && p.Rejestracja != p.Nazwa)
            tekst += QStringLiteral(" (") + p.Rejestracja + QLatin1Char(')');
        m_pojazd->addItem(tekst, p.Id);
    }
    m_pojazd->blockSignals(false);
    UstawPojazd(m_idPojazdu);
}

void TOEV_RaportOgolny::UstawPojazd(std::int32_t id)
{
    int i = m_pojazd->findData(id);
    if (i < 0) {
        // a vehicle the list did not hold yet (the base loaded after the window was made)
        if (id >= 0 && m_pojazd->count() <= 1)
            wczytajPojazdy();
        i = std::max(0, m_pojazd->findData(id));
    }
    m_pojazd->setCurrentIndex(i);
    m_idPojazdu = m_pojazd->itemData(i).toInt();
}

void TOEV_RaportOgolny::UstawOkres(TDateTime od, TDateTime doKonca)
{
    m_od->setDateTime(velmo::toQDateTime(od));
    m_do->setDateTime(velmo::toQDateTime(doKonca));
}

TDateTime TOEV_RaportOgolny::Od() const
{
    return velmo::fromQDateTime(m_od->dateTime());
}

TDateTime TOEV_RaportOgolny::Do() const
{
    return velmo::fromQDateTime(m_do->dateTime());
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
    for (const auto &[box, on] : pola)
        if (!on)
            box->setChecked(false);
    for (const auto &[box, on] : pola)
        if (on)
            box->setChecked(true);
}

bool TOEV_RaportOgolny::bezCacheMetadanych()
{
    return oglowny && oglowny->OpcjeZaaw.BrakCacheEV();
}

std::int32_t TOEV_RaportOgolny::snPojazdu() const
{
    std::int32_t sn = OCacheDanychB ? OCacheDanychB->SNPojazdu(m_idPojazdu) : 0;
    if (sn == 0 && m_idPojazdu >= 0) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(m_idPojazdu))
            sn = p->SN;
    }
    return sn;
}

void TOEV_RaportOgolny::BlokujPrzyciski(bool blokuj)
{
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
    const EV_RaportOgolny::TZadanie z = EV_RaportOgolny::ZbudujZadanie(
            m_sn, Od(), EV_RaportOgolny::KoniecNieWPrzyszlosci(Do(), velmo::now()),
            m_przelicz->isChecked(), nieprzeliczaj);
    m_przelicz->setChecked(false);
    m_stan->setText(QStringLiteral("Pobieranie zdarzeń..."));
    QPointer<TOEV_RaportOgolny> self(this);
    auto poPobraniu = [self] {
        if (self)
            self->PoPobraniuZdarzen();
    };
    if (bezPobrania || !OEventyToLocalCache) {
        QTimer::singleShot(0, this, poPobraniu);
        return;
    }
    OEventyToLocalCache->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu,
                                      z.KoniecOkresu, z.Tryb, z.Przelicz, poPobraniu, z.Opis,
                                      z.Kolejka);
}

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
    if (m_trwa)
        return;
    m_pustyRaport = false;
    BlokujPrzyciski(false);
    m_stan->clear();

    // the vehicle's settings, the corridors and the limits (the limits' request waits in a local
    // event loop: nothing may start another request or run meanwhile)
    m_sn = snPojazdu();
    m_trwa = true;
    BlokujPrzyciski(true);
    m_raport->PrzygotujRun(m_idPojazdu, m_sn);
    BlokujPrzyciski(false);
    m_trwa = false;
    EV_RaportOgolny::TPolaWyboru pola = polaWyboru();
    EV_RaportOgolny::NaPoczatkuRunu(pola);
    ustawPolaWyboru(pola);

    const TDateTime teraz = velmo::now();
    if (teraz < Do())
        m_do->setDateTime(velmo::toQDateTime(teraz));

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
    m_modelSzczegolow->clear();
    m_modelPodsumowania->clear();
    m_podsumowanie.clear();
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
    p.Pola = &pola;
    p.Postep = [this](int etap) { pokazPostep(etap); };
    m_raport->Oblicz(p);
    // a failed run clears the recompute boxes too
    pola.Przelicz = pola.Automatycznie = pola.ZSerwera = false;
    ustawPolaWyboru(pola);
    if (p.KoniecZmieniony)
        m_do->setDateTime(velmo::toQDateTime(p.Do));

    std::vector<WierszPtr> widoczne(m_raport->Wiersze.Widoczne.begin(),
                                    m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne));
    wypelnijPodsumowanie();
    OdswiezWidoki();
    m_ekran->fitColumns(kMiejsce);
    m_podsOg->fitColumns(-1);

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
    if (p.WymusDopasowanie) {
        m_przelicz->setChecked(true);
        bWyznaczClick();
    }
}

void TOEV_RaportOgolny::wypelnijPodsumowanie()
{
    const TRekEV_PodsumowanieOgolne &s = m_raport->Podsumowanie;
    const bool dane = !m_raport->Odczyt.Zdarzenia.empty() && s.Koniec() > 0;
    auto dodaj = [this](const QString &n, const QString &w) { m_podsumowanie.push_back({n, w}); };
    dodaj(QStringLiteral("Pojazd"), m_pojazd->currentText());
    dodaj(QStringLiteral("Okres"), tekstCzasu(Od()) + QStringLiteral(" - ") + tekstCzasu(Do()));
    if (!dane) {
        dodaj(QStringLiteral("Dane"), QStringLiteral("Brak danych w wybranym okresie"));
    } else {
        dodaj(QStringLiteral("Pierwsze zdarzenie"), tekstCzasu(s.Poczatek()));
        dodaj(QStringLiteral("Ostatnie zdarzenie"), tekstCzasu(s.Koniec()));
        dodaj(QStringLiteral("Czas"), tekstCzasuTrwania(s.CzasOkresu()));
        dodaj(QStringLiteral("Czas jazdy"), tekstCzasuTrwania(s.CzasJazdy()));
        dodaj(QStringLiteral("Czas w kraju"), tekstCzasuTrwania(s.CzasWKraju()));
        dodaj(QStringLiteral("Czas za granicą"), tekstCzasuTrwania(s.CzasZaGranica()));
        dodaj(QStringLiteral("Dystans [km]"), QString::number(s.Dystans() / 1000.0, 'f', 1));
        dodaj(QStringLiteral("Licznik początkowy [km]"),
              QString::number(s.LicznikPoczatek() / 1000.0, 'f', 1));
        dodaj(QStringLiteral("Licznik końcowy [km]"),
              QString::number(s.LicznikKoniec() / 1000.0, 'f', 1));
    }
    m_modelPodsumowania->setRows(m_podsumowanie);
}

void TOEV_RaportOgolny::OdswiezWidoki()
{
    m_ekran->table()->viewport()->update();
    m_podsOg->table()->viewport()->update();
}

void TOEV_RaportOgolny::WypelnijListeSzukania()
{
    QStringList teksty;
    for (const TRekWierszSzczegolow *w : m_raport->Wiersze.Widoczne)
        teksty << TekstRodzaju(*w);
    teksty.sort();
    teksty.removeDuplicates();
    m_szukaj->clear();
    m_szukaj->clearEditText();
    m_szukaj->addItems(teksty);
    m_szukaj->setCurrentIndex(-1);
}

void TOEV_RaportOgolny::SzukajWSzczegolach(bool wGore)
{
    // Rows count from 1 as the grid's rows under its header do.
    const QString szukany = m_szukaj->currentText().toUpper();
    const auto &rows = m_modelSzczegolow->rows();
    const int n = static_cast<int>(rows.size());
    const auto pasuje = [&](int wiersz) {
        return TekstRodzaju(*rows[static_cast<size_t>(wiersz - 1)]).toUpper().contains(szukany);
    };
    int znaleziony = 0;
    if (wGore) {
        for (int i = std::min(m_pozycjaSzukania - 1, n); i >= 1 && !znaleziony; --i)
            if (pasuje(i))
                znaleziony = i;
    } else {
        for (int i = std::max(m_pozycjaSzukania + 1, 1); i <= n && !znaleziony; ++i)
            if (pasuje(i))
                znaleziony = i;
    }
    if (!znaleziony)
        return;
    m_pozycjaSzukania = znaleziony;
    const QModelIndex src = m_modelSzczegolow->index(znaleziony - 1, 0);
    const QModelIndex idx = m_ekran->proxy()->mapFromSource(src);
    m_ekran->table()->setCurrentIndex(idx);
    m_ekran->table()->scrollTo(idx);
}

namespace velmo {

void registerOperationReportWindow()
{
    registerCommandWindow(QStringLiteral("TOEV_RaportOgolny"), [](QWidget *owner) -> QWidget * {
        if (!ORaportOgolny)
            ORaportOgolny = new TOEV_RaportOgolny(owner);
        return ORaportOgolny;
    });
}

} // namespace velmo
