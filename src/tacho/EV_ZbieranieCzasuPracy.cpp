/*
 * Carries one run of the working-time report from the button press to the collected event list.
 * Wyznacz cuts and checks the period, marks the run busy and queues the download. The queue's
 * callback, or Wyznacz itself when there is nothing to download, enters PoPobraniu. That step
 * looks for vehicles if none are known, checks the period again, reads the events and reports the
 * outcome through zakoncz. Both steps work on the public inputs, which the window may change in
 * between; only the page choice is frozen, in m_grupowoRunu.
 */
#include "tacho/EV_ZbieranieCzasuPracy.h"

#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"

#include <cmath>

namespace czas_pracy {

namespace {

class TKolejkaGlobalna final : public TKolejkaZdarzen
{
public:
    void DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                      TDateTime poczatek, TDateTime koniec, std::uint8_t tryb, bool przelicz,
                      std::function<void()> poZakonczeniu, const QString &opis,
                      int kolejka) override
    {
        // The callback then runs inside this call, so a caller must have its state complete before
        // queueing.
        if (!OEventyToLocalCache) {
            if (poZakonczeniu)
                poZakonczeniu();
            return;
        }
        OEventyToLocalCache->DodajZadanie(pojazdy, dzienOd, dzienDo, poczatek, koniec, tryb,
                                          przelicz, std::move(poZakonczeniu), opis, kolejka);
    }
};

TDateTime dzien(TDateTime t)
{
    return TDateTime(velmo::dayNumber(t));
}

} // namespace

std::shared_ptr<TKolejkaZdarzen> KolejkaGlobalna()
{
    return std::make_shared<TKolejkaGlobalna>();
}

TZbieranieCzasuPracy::TZbieranieCzasuPracy()
    : m_kolejka(KolejkaGlobalna())
    , m_nazwy(NazwyCacheDanychB())
    , m_zywy(std::make_shared<TZbieranieCzasuPracy *>(this))
{
    m_odczyt.setObjectName(QStringLiteral("OEV_Odczyt_CzasPracy"));
    m_odczytDni.setObjectName(QStringLiteral("OEV_Odczyt_CzasPracyDni"));
}

// Defined here because the header only forward-declares OperationReportOptions, and the unique_ptr
// member needs the complete type to delete it.
TZbieranieCzasuPracy::~TZbieranieCzasuPracy() = default;

TOknoZbierania &TZbieranieCzasuPracy::okno()
{
    // One shared object whose methods do nothing, so callers need no null check when no window is
    // set.
    static TOknoZbierania brak;
    return m_okno ? *m_okno : brak;
}

TUslugiZbierania TZbieranieCzasuPracy::uslugi()
{
    TUslugiZbierania u;
    // The default reader takes its record memory back after each vehicle; one set through
    // UstawCzytnik is called the same way but gets nothing back.
    u.Czytnik = m_czytnik ? m_czytnik : CzytnikCache(m_odczytDni);
    u.Nazwy = m_nazwy.get();
    u.Postep = m_postep;
    return u;
}

TDateTime TZbieranieCzasuPracy::teraz() const
{
    return m_zegar ? m_zegar() : velmo::now();
}

bool TZbieranieCzasuPracy::zaokraglaj() const
{
    return m_opcje && m_opcje->przelacznik(TRekOpcjeRTar::Okres2Tyg);
}

bool TZbieranieCzasuPracy::przytnijKoniec()
{
    const TDateTime t = teraz();
    // An end exactly at now is kept. A later one is split into day and time: now = 45000.75 gives
    // DoD 45000 and DoT 0.75.
    if (Okres.Do() <= t)
        return false;
    Okres.DoD = dzien(t);
    Okres.DoT = t - Okres.DoD;
    okno().OkresZmieniony();
    return true;
}

void TZbieranieCzasuPracy::OdswiezPojazdyKierowcy()
{
    PojazdyKierowcy = czas_pracy::PojazdyKierowcy(*m_nazwy, IdKierowcy);
}

void TZbieranieCzasuPracy::OdswiezPojazdyGrupy()
{
    PojazdyKierowcy = czas_pracy::PojazdyGrupy(*m_nazwy, Grupa);
}

QStringList TZbieranieCzasuPracy::LiniePojazdow()
{
    return czas_pracy::LiniePojazdow(*m_nazwy, PojazdyKierowcy);
}

QByteArray TZbieranieCzasuPracy::ListaSN()
{
    return czas_pracy::ListaSN(*m_nazwy, WybranePojazdy);
}

TZbieranieCzasuPracy::TStart TZbieranieCzasuPracy::Wyznacz()
{
    // the callback enables the controls before it reads, and the reading handles window
    // messages: a click then must not start a run inside the one still collecting
    if (m_zajety || m_zbiera)
        return TStart::Zajety;
    const QString uwaga = QString::fromUtf8(kUwaga);
    przytnijKoniec();
    // Only whole days are compared. A period lying wholly in the future ends up here too: its end
    // was just cut to today, which is before its from day.
    if (velmo::dayNumber(Okres.DoD) < velmo::dayNumber(Okres.OdD)) {
        okno().Komunikat(QString::fromUtf8(kNiepoprawnyZakres), uwaga);
        return TStart::NiepoprawnyZakres;
    }
    if (!Grupowo) {
        okno().PokazPodsumowanie();
        if (IdKierowcy <= 0) {
            okno().Komunikat(QString::fromUtf8(kWybierzKierowce), uwaga);
            return TStart::BrakKierowcy;
        }
    }
    // One filled list is enough: with no known vehicles of the driver, PoPobraniu searches the
    // chosen ones.
    if (PojazdyKierowcy.empty() && WybranePojazdy.empty()) {
        okno().Komunikat(QString::fromUtf8(kWybierzPojazdy), uwaga);
        return TStart::BrakPojazdow;
    }
    // Must be set before queueing, since PoPobraniu clears it and may run before DodajZadanie
    // returns.
    m_zajety = true;
    m_grupowoRunu = Grupowo;
    okno().Zajety(true);

    const QByteArray pojazdy = ListaSN();
    const bool przelicz = Przelicz;
    // The request counts for one run, so it is cleared even when nothing gets downloaded.
    Przelicz = false;
    if (pojazdy.isEmpty() || !m_kolejka) {
        okno().OdznaczPrzelicz(false);
        PoPobraniu();
        return TStart::BezPobierania;
    }
    std::weak_ptr<TZbieranieCzasuPracy *> zywy = m_zywy;
    // For a period of days 45000 to 45006 this asks for days 44998 to 45006.
    m_kolejka->DodajZadanie(
            pojazdy, std::int32_t(velmo::dayNumber(Okres.Od()) - kDniPrzedOkresem),
            std::int32_t(velmo::dayNumber(Okres.Do())), 0, 0, 0, przelicz,
            [zywy] {
                if (const auto ja = zywy.lock())
                    (*ja)->PoPobraniu();
            },
            QString::fromUtf8(kOpisPobierania), kKolejkaPobierania);
    okno().OdznaczPrzelicz(false);
    return TStart::Pobieranie;
}

void TZbieranieCzasuPracy::zakoncz(TWynikZbierania wynik)
{
    okno().Zebrano(wynik);
}

void TZbieranieCzasuPracy::PoPobraniu()
{
    const QString uwaga = QString::fromUtf8(kUwaga);
    const bool grupowo = m_grupowoRunu;
    // The guard raises m_zbiera before m_zajety drops, so Zajety() has no gap between them, and
    // lowers it on every return or exception, after zakoncz has finished.
    struct Zbieranie
    {
        bool &flaga;
        explicit Zbieranie(bool &f)
            : flaga(f)
        {
            flaga = true;
        }
        ~Zbieranie() { flaga = false; }
    } zbieranie(m_zbiera);
    m_zajety = false;
    okno().Zajety(false);

    TUslugiZbierania u = uslugi();
    if (PojazdyKierowcy.empty()) {
        // the vehicles whose cached days, widened by a day on each side, hold the driver; on the
        // group page those holding any driver of the group
        std::vector<std::int32_t> kierowcy;
        if (grupowo)
            for (const TWpisGrupy &k : Grupa)
                kierowcy.push_back(k.IdKierowcy);
        else
            kierowcy.push_back(IdKierowcy);
        okno().Kursor(true);
        // The later day comes first: days 45000 to 45006 give 45007 and 44999. Vehicles found are
        // appended to PojazdyKierowcy, dated with the later day.
        SzukajPojazdowKierowcy(u, kierowcy, velmo::dayNumber(Okres.DoD) + 1,
                               velmo::dayNumber(Okres.OdD) - 1, WybranePojazdy, PojazdyKierowcy);
        okno().Kursor(false);
    }
    okno().PasekJednegoEtapu();
    if (zaokraglaj()) {
        Okres.OdD = dzien(PomoceEV::PoczatekTygodnia(dzien(Okres.OdD)));
        Okres.OdT = 0;
        okno().OkresZmieniony();
    }
    // A group run stops here and leaves the previous event list in place. A single driver's run
    // empties the list and goes on, so it can still end with Zebrano.
    if (PojazdyKierowcy.empty()) {
        if (grupowo) {
            zakoncz(TWynikZbierania::BrakPojazdowGrupy);
            return;
        }
        Przelicz = false;
        okno().UkryjPrzelicz();
        Zdarzenia().clear();
    }
    // Time has passed since Wyznacz and Okres may have changed, so the cut and the check are
    // repeated.
    przytnijKoniec();
    if (velmo::dayNumber(Okres.DoD) < velmo::dayNumber(Okres.OdD)) {
        okno().Komunikat(QString::fromUtf8(kNiepoprawnyZakres), uwaga);
        zakoncz(TWynikZbierania::NiepoprawnyZakres);
        return;
    }
    m_opcjeOper = std::make_unique<velmo::OperationReportOptions>();
    if (!grupowo) {
        okno().PokazPodsumowanie();
        if (IdKierowcy <= 0) {
            okno().Komunikat(QString::fromUtf8(kWybierzKierowce), uwaga);
            zakoncz(TWynikZbierania::BrakKierowcy);
            return;
        }
    }
    okno().Kursor(true);
    if (!PojazdyKierowcy.empty()) {
        // The reading works on copies, so a change to the inputs while it runs does not reach it.
        TZakresZbierania z;
        z.Grupowo = grupowo;
        z.IdKierowcy = IdKierowcy;
        z.Grupa = Grupa;
        z.PojazdyKierowcy = PojazdyKierowcy;
        z.Od = Okres.Od();
        z.Do = Okres.Do();
        // The old list is replaced only once the whole reading has returned.
        Zdarzenia() = WczytajZdarzenia(u, z, kMarginesOdczytu);
        Przelicz = false;
        okno().OdznaczPrzelicz(true);
    }
    okno().Kursor(false);
    zakoncz(TWynikZbierania::Zebrano);
}

int TZbieranieCzasuPracy::ZrodloDystansu() const
{
    // Before the first run has read the options, a freshly constructed set supplies the value.
    return m_opcjeOper ? m_opcjeOper->ZrodloLicznika()
                       : velmo::OperationReportOptions().ZrodloLicznika();
}

} // namespace czas_pracy
