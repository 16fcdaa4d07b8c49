#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class QThread;
struct TConfig2Cfg;

// The server's change stamps of the table kinds: slot k-1 for kind k.
using TStanySynchronizacji = std::array<TDateTime, 32>;

namespace ObslAutoImport {
// "LastSynchroXML.bin" in the table folder: one 256-byte record of 32 little-endian date-times.
QString PlikStanow(const QString &katalogBaz);
// The stamps of the file; 32 zeros when it is missing or shorter than a record.
TStanySynchronizacji WczytajStany(const QString &path);
// Replaces the file as a whole; false when it could not be written.
bool ZapiszStany(const QString &path, const TStanySynchronizacji &stany);
// "LastImportOpisWe.txt" in the table folder: the day of the last import of signal definitions.
QString PlikImportuOpisow(const QString &katalogBaz);
} // namespace ObslAutoImport

// Which tables the background import takes, from config2.cfg (copied on the GUI thread when a run
// starts, so the run's thread never reads the settings the windows may change).
struct TOpcjeAutoImportu
{
    bool Kierowcy = false, Komponenty = false, WejsciaWirt = false, Obszary = false,
         FakTank = false, Strefy = false, Korytarze = false, OpisyPojazdow = false;
    bool KasBrakSrv = false; // "Usuwać rekordy nieistniejące na serwerze"
    static TOpcjeAutoImportu z(const TConfig2Cfg &c);
    bool ktorakolwiek() const;
};

// The background import of shared tables. A run asks the server when each table kind last
// changed and, on a thread of idle priority, imports every enabled table that changed there since
// the stamps remembered in LastSynchroXML.bin, unless its editor is open or the change is this
// workstation's own export; then it puts freshly loaded shared instances in place on the GUI
// thread (windows holding the old ones keep them whole). A table's stamp moves on only when its
// import and save succeeded, so a failed table is tried again by the next run.
//
// The main window creates the module at its deferred start and calls UruchomImport once, then
// UruchomJesliPora from its timer (neither in the AutoRaporty or DDD mode).
class TOObslAutoImport : public QObject
{
    Q_OBJECT
public:
    explicit TOObslAutoImport(QObject *parent = nullptr);
    // Waits for a running import (its requests end within their time-outs), handling events.
    ~TOObslAutoImport() override;

    // Starts one run (GUI thread); nothing when no option is on or a run is still going.
    void UruchomImport();
    // The timer's call: starts a run when more than 7 whole minutes have passed since the last
    // start (and not in the AutoRaporty or DDD mode). True when it asked for one.
    bool UruchomJesliPora(TDateTime teraz);
    static constexpr std::int64_t kOdstepMinut = 7;

    bool Trwa() const { return m_trwa.load(); }
    // The import status text of the main window: "Import baz...", a table's caption, empty.
    QString TekstImportu() const { return m_tekst; }

    // Tests: waits, handling events, until the running import has ended; false on time-out.
    bool CzekajNaKoniec(int ms);

    // The pauses of a run: before it starts, and between the questions whether the areas file
    // is ready (16 of them); tests shorten them.
    int OpoznienieStartuMs = 2000;
    int OdstepSprawdzaniaMs = 1000;
    int LiczbaSprawdzen = 16;

Q_SIGNALS:
    void tekstImportuZmieniony(const QString &tekst);
    // The components changed: the components preview and editor refresh their views.
    void komponentyZmienione();
    // The corridors changed: the corridors editor refreshes its view.
    void korytarzeZmienione();
    // The vehicle descriptions changed: the vehicle base takes their identifiers and the report
    // name cache rebuilds its category names.
    void opisyPojazdowZmienione();
    // The signal definitions were refreshed: the operation report refreshes its inputs.
    void sygnalyZmienione();
    void importZakonczony();

private:
    friend class TImportThrd;
    void ustawTekst(const QString &tekst);

    std::atomic<bool> m_trwa{false};
    std::atomic<bool> m_przerwij{false};
    QThread *m_watek = nullptr;
    QString m_tekst;
    TDateTime m_ostatniStart = 0;
};

extern TOObslAutoImport *OObslAutoImport;
