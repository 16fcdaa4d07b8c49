#pragma once

#include "core/DateTime.h"
#include "server/ListaPojazdow.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>

// What the main window does that needs no window: its files beside the program, the texts of a
// failed start, the server kind, the purge of old geocoding files, the name lists, the skin file,
// the provider messages and the update offer. The window (src/shell/ui/OGlowneVL.h) calls these;
// tests drive them directly.
namespace OGlowneVL {

// --- edition answers: this build is edition 0 ---
bool DostepneWEdycji(std::initializer_list<int> edycje);
inline bool DostepneZawsze() { return true; }
// The per-item edition flags of the command gating: items marked "never" take a false one.
inline bool EdycjaTak() { return true; }
inline bool EdycjaNie() { return false; }
inline bool EdycjaNie2() { return false; }

// --- start-up files ---
// Deletes "resar_ok.txt"; errors ignored.
void UsunResarOk();
// When "gfx/Logo/LogoStart.bmp" is missing: "gfx/Logo/" is created, emptied and filled with every
// file of "gfx/vl/". Errors ignored.
void OdtworzLogoStartowe();
// The first line of "wersja.txt" against the program's version; on a change the file is rewritten
// and "CacheE/" and "CacheZ/" are emptied. True when the version changed.
bool SprawdzZmianeWersji();
// Line 2 of "AktSzablon.cfg" becomes "0" (appended when the file has fewer lines), so that the
// template choice is offered at the next start. False when the file could not be written.
bool ZerujPominWyborSzablonu();
// Old XML tables of the table folder packed into their ".bin" form: for "FakTank", "KomRQ1",
// "Korytarze", "StrefyPobytu" and "WeWirtual", "<name>.xml" becomes "<name>.bin" (zlib) and the XML
// goes; a table that fails keeps its XML. A table that has its .bin already is left to its own
// load, which reads the .xml with it. The number converted.
int KonwertujStareTabele(const QString &tableFolder);

// --- the failed login ---
struct TKomunikatLogowania
{
    QString tekst;
    QString tytul;
};
TKomunikatLogowania KomunikatNieudanegoLogowania(const QString &reason);

// --- server kind flags after a login ---
// The provider's and the partner's hosts are settings of the installation; a loopback server
// counts as both.
struct THostySerwerow
{
    QString dostawca = QStringLiteral("http://serwer.velmo.invalid"); // compared on 18 characters
    QString partner = QStringLiteral("http://partner-serwer.velmo.invalid"); // on 26 characters
};
struct TRodzajSerwera
{
    bool dostawcy = false;
    bool partnera = false;
};
TRodzajSerwera RodzajSerwera(const QString &address, const THostySerwerow &hosty = {});

// Window position while moved: an x or y between -150 and 0 (exclusive) snaps to 0.
int PoprawPozycjeOkna(int value);

// The automatic import is due when more than 7 whole minutes lie between the last one and now.
bool AutoImportNalezny(TDateTime last, TDateTime now);

// --- the purge of old geocoding cache files ---
// A file is old when its time lies before the cut-off day (when one is given) or more than
// `maxDays` whole days away from now.
bool CzyStaryPlik(TDateTime fileTime, TDateTime now, std::int64_t cutoffDay, int maxDays = 180);
struct TStanUsuwania
{
    TDateTime teraz = 0;
    std::int64_t dzienOdciecia = 0; // 0 = none
    int maksDni = 180;
    std::int64_t licznik = 0; // entries seen, shared by every level; -1 ends the walk
    std::uint32_t startTick = 0;
    std::uint32_t limitMs = 300000;
    std::function<std::uint32_t()> tick; // the ms tick; velmo::tickMs by default
    const std::atomic<bool> *stop = nullptr;
    int sprawdzeniaCzasu = 0; // how often the time was compared (tests)
    int usuniete = 0;
};
void UsunStarePliki(const QString &folder, TStanUsuwania &stan);

// The thread of the purge: walks the folder once and ends by itself; the owner's destruction
// asks it to stop and waits for it.
class TWtUsunStaryGeocache
{
public:
    TWtUsunStaryGeocache(QString folder, std::int64_t cutoffDay);
    ~TWtUsunStaryGeocache();
    void Uruchom();
    bool Zakonczony() const { return m_done.load(); }
    void Czekaj();

private:
    QString m_folder;
    std::int64_t m_cutoff;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// --- name lists ---
// The sorted insertion of both lists: before the first greater line, nothing at an equal one,
// appended past the end; by character codes.
void WstawPosortowana(QStringList &lista, const QString &nazwa);
// The state-1 names of all digital inputs (kind 1, numbers 1..32) of the program's signal table.
void NazwySygnalow(QStringList &lista);
// The item names of every period definition of the period table's file.
void NazwyOkresow(QStringList &lista);

// The signal definitions of the vehicles (serial numbers; those not above 0 are skipped) fetched
// from the server into the signal table's file, the waiting bar advanced once per vehicle that
// answered; then the program-wide signal table is loaded again. The number of vehicles updated;
// -1 when the table could not be saved.
int PobierzDefinicjeSygnalow(const QList<std::int32_t> &serials);

// --- skins ---
// The first line of "skr.txt"; nothing when the file is missing; `blad` set when it could not be
// read.
std::optional<QString> CzytajPlikSkorki(bool *blad = nullptr);
bool ZapiszPlikSkorki(const QString &nazwa);
inline const QString kSkorkaDomyslna = QStringLiteral("Caramel");
inline const QString kBrakSkorki = QStringLiteral("Brak");
// The skins the program carries, in the order of the choice list (without "Brak").
QStringList DostepneSkorki();

// --- provider messages ---
// Whether the message is due now: a once-message while never shown in this run, a recurring one
// when more whole minutes than its interval passed since its last showing.
bool KomunikatNalezny(const TRekMonitXML &m, TDateTime now);
// Seconds before "Zamknij" becomes usable.
inline int CzekanieNaZamkniecie(const TRekMonitXML &m) { return m.Jednorazowy ? 5 : 15; }

// --- update offer ---
// The first line of "lastupd.cfg" (empty when missing or unreadable).
QString OstatniaAktualizacja();
bool ZapiszOstatniaAktualizacje(const QString &nazwa);
QString PytanieOAktualizacje(const QString &nazwa);
QString PytanieOInstalacje(const QString &folder);
// A downloaded name from the server as a file of the program's folder: the name's last path part,
// nothing when that is empty or ".."/".".
std::optional<QString> SciezkaPobranegoPliku(const QString &nazwa);

} // namespace OGlowneVL

