/*
 * Builds the orders report for a range of dates without blocking the window. One run is a chain of
 * four phases: download the orders, read them, download the results, read those. The downloads
 * share one getter and its Stream, and the readings share one parser, so the phases must not
 * overlap; m_zajety keeps a second run out. Steps are linked by zero timers on the event loop, and
 * the owner hears of new rows through NaZmianieDanych and of the end through NaKoncu. Progress
 * goes to an optional adapter over a progress bar.
 */
#include "planning/NW_RaportZlecen.h"

#include "events/PasekPostepuNowy.h"
#include "orders/NW_SynchroFiles.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// A slice of a reading: this long at most, then the window's messages run.
constexpr qint64 kRzCzasKawalkaMs = 30;
// The clock is looked at only between batches of this size, so a larger number makes a slice
// overrun its time further.
constexpr int kRzPlikowNaRaz = 32;
} // namespace

// The bar may be null: the calls then do nothing and Anulowany() answers false, so a run goes on
// without it.
TPostepRaportuZlecenPasek::TPostepRaportuZlecenPasek(TOProgressBar *pasek)
    : m_pasek(pasek)
{}

void TPostepRaportuZlecenPasek::UstawLiczbeEtapow(int etapy)
{
    if (m_pasek)
        m_pasek->UstawLiczbeEtapow(etapy);
}

void TPostepRaportuZlecenPasek::UstawLiczbeKrokow(int kroki)
{
    if (m_pasek)
        m_pasek->UstawLiczbeKrokow(kroki);
}

void TPostepRaportuZlecenPasek::UstawOpis(const QString &opis)
{
    if (m_pasek)
        m_pasek->UstawOpis(opis);
}

void TPostepRaportuZlecenPasek::Pokaz()
{
    if (m_pasek)
        m_pasek->Pokaz();
}

void TPostepRaportuZlecenPasek::Ukryj()
{
    if (m_pasek)
        m_pasek->Ukryj();
}

void TPostepRaportuZlecenPasek::Krok()
{
    if (m_pasek)
        m_pasek->Krok();
}

bool TPostepRaportuZlecenPasek::Anulowany() const
{
    return m_pasek && m_pasek->Anulowany;
}

void TPostepRaportuZlecenPasek::Czytanie(int zrobione, int wszystkie)
{
    // A total of zero is turned away here because the position below divides by it.
    if (!m_pasek || !m_pasek->Pokazany || wszystkie <= 0)
        return;
    // the reading fills the stage after the download's
    const double udzial = m_pasek->TrybEtapow ? double(m_pasek->UdzialEtapu) : 100.0;
    // If a stage's share is 50, then 25 of 100 files read give 50 + 50 * 25 / 100 = 62.5; without
    // stages the same reading gives 25.
    const double poczatek = m_pasek->TrybEtapow ? udzial : 0.0;
    m_pasek->UstawPozycje(poczatek + udzial * double(zrobione) / double(wszystkie));
}

TNW_RaportZlecenLogika::TNW_RaportZlecenLogika(QObject *parent)
    : QObject(parent)
    , m_getter(std::make_unique<TNW_SynchroFileGetter>())
{}

TNW_RaportZlecenLogika::~TNW_RaportZlecenLogika()
{
    // the getter waits for its worker while window messages run: a step of the chain queued
    // before must not start on an object that is going away
    m_zamykanie = true;
    m_getter.reset();
}

int TNW_RaportZlecenLogika::LiczbaDni(TDateTime od, TDateTime do_)
{
    return int(std::trunc(do_)) - int(std::trunc(od));
}

// False means only that a run is already going on. A download that does not start still returns
// true, and NaKoncu has then been called before the return. The results are emptied here without
// calling NaZmianieDanych.
bool TNW_RaportZlecenLogika::Wyznacz(TDateTime od, TDateTime do_)
{
    if (m_zajety)
        return false;
    m_zajety = true;
    m_od = od;
    m_do = do_;
    // A reversed range counts as 0 days, which keeps the number of steps at 1 or more; a range
    // from 45000 to 45002 gives 3 steps.
    m_dni = std::max(0, LiczbaDni(od, do_));
    m_wynikZlecen = {};
    m_wynikWynikow = {};
    if (m_postep) {
        m_postep->UstawLiczbeEtapow(2);
        m_postep->Pokaz();
        m_postep->UstawLiczbeKrokow(m_dni + 1);
        m_postep->UstawOpis(QStringLiteral("Pobieram dane"));
    }
    m_faza = Faza::PobieranieZlecen;
    const bool ruszyl = m_getter->Start(
            NW_RaportZlecenDane::kFolderZlecen, od, do_,
            [this](int) {
                if (m_postep && !m_zamykanie)
                    m_postep->Krok();
            },
            [this] {
                // the reading runs after the worker's last call returned
                QTimer::singleShot(0, this, [this] { poPobraniuZlecen(); });
            });
    if (!ruszyl) {
        if (m_postep)
            m_postep->Ukryj();
        zakoncz();
    }
    return true;
}

// Closing is tested before anything else is touched, then cancelling, which ends the run through
// zakoncz() so that a new one can start.
void TNW_RaportZlecenLogika::poPobraniuZlecen()
{
    if (m_zamykanie)
        return;
    if (m_postep && m_postep->Anulowany()) {
        // the previous rows stay
        zakoncz();
        return;
    }
    m_dane.Rozpocznij(TRaportZlecenDane::Rodzaj::Zlecenia, m_getter->Stream);
    m_getter->Stream.clear();
    m_faza = Faza::CzytanieZlecen;
    czytajKawalek();
}

void TNW_RaportZlecenLogika::poPobraniuWynikow()
{
    if (m_zamykanie)
        return;
    if (m_postep && m_postep->Anulowany()) {
        // the rows of the first reading stay without the results
        zakoncz();
        return;
    }
    if (m_postep)
        m_postep->Ukryj();
    // Unlike the orders, the results are read with the getter's list of files as well as its
    // stream.
    m_dane.Rozpocznij(TRaportZlecenDane::Rodzaj::Wyniki, m_getter->Stream, m_getter->Files);
    m_getter->Stream.clear();
    m_faza = Faza::CzytanieWynikow;
    czytajKawalek();
}

// Reads for one slice and queues itself again until the parser reports the end. The do-while
// guarantees a batch per call, so the reading advances even when the time is used up at once.
void TNW_RaportZlecenLogika::czytajKawalek()
{
    if (m_zamykanie)
        return;
    QElapsedTimer zegar;
    zegar.start();
    bool gotowe = false;
    do
        gotowe = m_dane.CzytajDalej(kRzPlikowNaRaz);
    while (!gotowe && zegar.elapsed() < kRzCzasKawalkaMs);
    if (m_postep)
        m_postep->Czytanie(m_dane.Przeczytane(), m_dane.Wszystkie());
    if (!gotowe) {
        QTimer::singleShot(0, this, [this] { czytajKawalek(); });
        return;
    }
    // Both readings end here and m_faza tells which: the orders lead on to the second download,
    // the results to the end of the run.
    if (m_faza == Faza::CzytanieZlecen) {
        // Stored before NaZmianieDanych is called, so the listener finds the new rows in place.
        m_wynikZlecen = m_dane.Wynik();
        if (m_postep)
            m_postep->Ukryj();
        if (NaZmianieDanych)
            NaZmianieDanych();
        // an unreadable order file skipped no more than itself: the results are read all the same
        if (m_postep) {
            m_postep->UstawLiczbeKrokow(m_dni + 1);
            m_postep->UstawOpis(QStringLiteral("Pobieram dane 2"));
        }
        m_faza = Faza::PobieranieWynikow;
        const bool ruszyl = m_getter->Start(
                NW_RaportZlecenDane::kFolderWynikow, m_od, m_do,
                [this](int) {
                    if (m_postep && !m_zamykanie)
                        m_postep->Krok();
                },
                [this] { QTimer::singleShot(0, this, [this] { poPobraniuWynikow(); }); });
        // The orders already read stay when the second download does not start.
        if (!ruszyl)
            zakoncz();
        return;
    }
    m_wynikWynikow = m_dane.Wynik();
    if (NaZmianieDanych)
        NaZmianieDanych();
    zakoncz();
}

// The busy flag is dropped before NaKoncu, so that the callback may start a new run at once.
// Finished, cancelled and unstarted runs all end here; one cut short by the destructor does not.
void TNW_RaportZlecenLogika::zakoncz()
{
    m_zajety = false;
    m_faza = Faza::Bezczynny;
    if (NaKoncu)
        NaKoncu();
}
