#pragma once

#include "maps/CacheGeoThrd.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QObject>

#include <cstdint>
#include <functional>

// TUzupelnijOPozycjeThread: the location completion of the machine-operation report's rows on
// the window's background resolver. The resolver never sees the rows: it gets a snapshot of their
// times and positions made with the run's number, and its addresses go into the rows on the GUI
// thread only while that run is still the current one. A new run stops a completion at work
// (the stop flag is atomic, its worker stops before its next position) and drops what it would
// still deliver, so the rows a run frees and rebuilds are never written from elsewhere.
class TUzupelnijOPozycjeThread : public QObject
{
    Q_OBJECT
public:
    explicit TUzupelnijOPozycjeThread(QObject *parent = nullptr);

    // A run begins: its number moves on and a completion still at work is stopped.
    void NowyRun();
    std::uint64_t NumerRunu() const { return m_run; }
    bool Zajety() const { return m_watek.Zajety(); }

    // Starts over the rows of the current run (one position per row, keyed by the row's place and
    // time); `gotowe` comes on the GUI thread when the addresses are there, unless the completion
    // was stopped. False (nothing started) while busy or without rows.
    bool Uruchom(const TWierszeSzczegolow &wiersze, std::function<void()> gotowe);
    // The addresses into the rows, each through `ustaw`: only for the run they were asked for,
    // and only into rows still at the same place with the same time. The number of rows given an
    // address; 0 for a late result of an earlier run.
    int
    Przyjmij(TWierszeSzczegolow &wiersze,
             const std::function<void(TRekWierszSzczegolow &, const TRekAdresPozycji &)> &ustaw);

    // The resolver, for tests to give their own lookup.
    TOCacheGeoThrd &Watek() { return m_watek; }

private:
    TOCacheGeoThrd m_watek;
    std::uint64_t m_run = 1;
    std::uint64_t m_runZapytan = 0; // the run the queued positions belong to
    std::vector<TDateTime> m_czasy; // the rows' times when they were taken
};
