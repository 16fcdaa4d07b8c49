#pragma once
// The download console's jobs and their engine: the job record (also the record of the jobs file
// ekranddd.bin), the past downloads per vehicle and per driver (DDDOstatniePobrania.txt), the
// card protocol remembered per device (dddprot.cfg), the live vehicle facts each job follows, the
// driver list beside the jobs, and the one-second engine that starts downloads and walks them
// through the authentication with the company card and the transmission on the server side.
//
// Everything runs on the window thread. The clock, the server's control records, the tracking
// service and the name caches reach the console through TUslugiKonsoliDDD, so the engine runs in
// tests on a fake clock against a scripted server.
#include "core/DateTime.h"
#include "core/ListaIndeks.h"
#include "server/SterowanieDDD.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TODDD_SMC;
struct TStanPojazdu;

// One download job, 2664 bytes in the jobs file. The fields are kept as values; Bajty() and
// ZBajtow() give and read the record at its offsets (spare bytes zero, texts cp1250 behind a
// length byte, cut to their field).
struct TRekZadanieDDD
{
    static constexpr std::size_t kRozmiar = 2664;

    static constexpr std::size_t kOffIdPojazdu = 0;
    static constexpr std::size_t kOffSN = 4;
    static constexpr std::size_t kOffNazwaPojazdu = 8; // 41
    static constexpr std::size_t kOffStacyjka = 49;
    static constexpr std::size_t kOffCzasStanu = 56;
    static constexpr std::size_t kOffIdKier1 = 64;
    static constexpr std::size_t kOffIdKier2 = 68;
    static constexpr std::size_t kOffKier1 = 72;     // 41
    static constexpr std::size_t kOffKier2 = 113;    // 41
    static constexpr std::size_t kOffPamKier1 = 154; // 41
    static constexpr std::size_t kOffPamKier2 = 195; // 41
    static constexpr std::size_t kOffOstPobrKier1 = 240;
    static constexpr std::size_t kOffOstPobrKier2 = 248;
    static constexpr std::size_t kOffTransmisja = 256;
    static constexpr std::size_t kOffKod = 260;
    static constexpr std::size_t kOffPlikSerwera = 264; // 256
    static constexpr std::size_t kOffMaska = 520;
    static constexpr std::size_t kOffRodzaj = 524;
    static constexpr std::size_t kOffDni = 528;
    static constexpr std::size_t kOffOkresOd = 536;
    static constexpr std::size_t kOffOkresDo = 544;
    static constexpr std::size_t kOffLimitProb = 552;
    static constexpr std::size_t kOffTylkoStacyjkaWl = 556;
    static constexpr std::size_t kOffTylkoZKierowca = 557;
    static constexpr std::size_t kOffTylkoStacyjkaWyl = 558;
    static constexpr std::size_t kOffProtokol = 559;
    static constexpr std::size_t kOffKierowcy = 560; // 500 x 4
    static constexpr std::size_t kOffWszyscyKierowcy = 2560;
    static constexpr std::size_t kOffOstatniePobranie = 2568;
    static constexpr std::size_t kOffAktywne = 2576;
    static constexpr std::size_t kOffProby = 2580;
    static constexpr std::size_t kOffPrzerwa = 2584;
    static constexpr std::size_t kOffFaza = 2588;
    static constexpr std::size_t kOffBezczynnosc = 2592;
    static constexpr std::size_t kOffWynik = 2596;
    static constexpr std::size_t kOffLicznik = 2600;
    static constexpr std::size_t kOffKierowcaKarty = 2604; // 41
    static constexpr std::size_t kOffKolejnosc = 2648;
    static constexpr std::size_t kOffUtworzone = 2656;

    static constexpr int kDlugoscNazwy = 40;  // vehicle and driver names
    static constexpr int kDlugoscPliku = 255; // the server file name
    static constexpr int kLiczbaKierowcow = 500;

    // Vehicle id that marks the end record of the file, and a job being deleted.
    static constexpr std::int32_t kKoniecPliku = -1000;
    static constexpr std::int32_t kUsuwane = -1;

    // Job kinds.
    enum Rodzaj : std::int32_t {
        RodzajJednokrotnie = 1,      // once, everything
        RodzajOkresowo = 2,          // every N days
        RodzajTest = 3,              // transmission test
        RodzajOkres = 4,             // once, a period
        RodzajOdOstatniego = 5,      // once, from the last download
    };
    // Phases.
    enum Faza_ : std::int32_t { FazaBrak = 0, FazaUwierzytelnianie = 1, FazaTransmisja = 2 };
    // Outcomes.
    enum Wynik_ : std::int32_t {
        WynikBrak = 0,
        WynikKoniec = 1,          // finished (the result code tells how)
        WynikTimeout = 2,
        WynikKarta = 3,           // the company card could not be connected
        WynikProtokol = 4,        // the protocol switch failed
    };

    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString NazwaPojazdu;
    bool Stacyjka = false;
    TDateTime CzasStanu = 0;
    std::int32_t IdKier1 = 0;
    std::int32_t IdKier2 = 0;
    QString Kier1;
    QString Kier2;
    QString PamKier1; // driver 1 name when the job last looked at slot 1
    QString PamKier2;
    TDateTime OstPobrKier1 = 0; // last download of the remembered driver 1's card
    TDateTime OstPobrKier2 = 0;
    std::int32_t Transmisja = 0; // last TRANS of a transfer state
    std::int32_t Kod = 0;        // last KOD; 255 when a download starts
    QString PlikSerwera;
    std::int32_t Maska = 0; // the request mask's layout (RamkiDDD::Bit*)
    std::int32_t Rodzaj = 0;
    std::int32_t Dni = 0;
    TDateTime OkresOd = 0;
    TDateTime OkresDo = 0;
    std::int32_t LimitProb = 0;
    bool TylkoStacyjkaWl = false;
    bool TylkoZKierowca = false;
    bool TylkoStacyjkaWyl = false;
    std::uint8_t Protokol = 1; // 0 = T=0, 1 = T=1
    std::array<std::int32_t, kLiczbaKierowcow> Kierowcy{}; // 0 = empty entry
    bool WszyscyKierowcy = false;
    TDateTime OstatniePobranie = 0;
    bool Aktywne = false;
    std::int32_t Proby = 0;
    std::int32_t Przerwa = 0; // seconds
    std::int32_t Faza = 0;
    std::int32_t Bezczynnosc = 0; // seconds since the last sign of activity
    std::int32_t Wynik = 0;
    std::int32_t Licznik = 0; // authentication steps, or bytes transferred
    QString KierowcaKarty;    // the driver whose card is being downloaded
    std::int32_t Kolejnosc = 0; // order key: lower first
    TDateTime Utworzone = 0;

    // A card job: its mask has bit 5 or bit 6.
    bool CzyKarty() const;
    // True when the id is among the driver ids, or the job is for all drivers.
    bool MaKierowce(std::int32_t id) const;

    QByteArray Bajty() const;
    // The same into kRozmiar bytes at `cel`, which must be zeroed (spare bytes are not written).
    void ZapiszDo(char *cel) const;
    // The record of the first kRozmiar bytes; false (the record untouched) when fewer are given.
    bool ZBajtow(QByteArrayView bajty);

    bool operator==(const TRekZadanieDDD &) const = default;
};

// The key of the by-vehicle index: the vehicle id.
inline std::int32_t indexKey(const TRekZadanieDDD &r)
{
    return r.IdPojazdu;
}

// An entry of the driver list beside the jobs, 64 bytes: id at 0, name at 4 (41), days at 48, last
// download at 56.
struct TRekKierowcaDDD
{
    static constexpr std::size_t kRozmiar = 64;
    std::int32_t Id = 0;
    QString Nazwa;
    std::int32_t Dni = 0;
    TDateTime OstatniePobranie = 0;

    QByteArray Bajty() const;
    bool ZBajtow(QByteArrayView bajty);
    bool operator==(const TRekKierowcaDDD &) const = default;
};

// The server side of the console: the control records of its transfer module.
class IKanalDDD
{
public:
    virtual ~IKanalDDD() = default;
    // Sends one record (DDDWriteCTRL); a failed record is not repeated.
    virtual int WyslijRamkeCTRL(const TRekSterowanieDDD &rekord) = 0;
    // The vehicle's next record (DDDReadCTRL, FKAS 101); false when the call failed or none came.
    virtual bool PobierzRamke(std::int32_t sn, TRekSterowanieDDD &ramka) = 0;
    // A start record: the mask and the 8 period bytes.
    virtual int WyslijStart(std::int32_t sn, std::int32_t maska, QByteArrayView okres) = 0;
    // A stop record.
    virtual int WyslijStop(std::int32_t sn) = 0;
    // Every waiting record of every vehicle (DDDReadCTRL, empty SN, no FKAS) appended to the
    // list: a result of WynikDDD.
    virtual int CzytajWszystkie(std::vector<TRekSterowanieDDD> &lista) = 0;
};

// What the console needs of the rest of the program; each empty function gives nothing (a call
// that answers "none").
struct TUslugiKonsoliDDD
{
    std::function<TDateTime()> Teraz; // the local date-time (Robocze::Teraz when empty)
    IKanalDDD *Kanal = nullptr;
    TODDD_SMC *Karta = nullptr;

    // The options the engine reads while it runs (Part of the options record and switches).
    std::function<int()> IndeksCzytnika;     // -1: the bridge's preferred reader
    std::function<bool()> RozlaczPoUwierz;   // "Rozłącz kartę po fazie uwierzytelnienia"
    std::function<bool()> AutoProtokol;      // "Automatycznie ustal protokół uwierzytelniania"
    std::function<std::int32_t()> MaskaDanychPojazdu; // bits 0..4 ticked in the options

    // The tracking service: a vehicle's current state (nullptr: none) and the switch of the
    // polling of current vehicle data.
    std::function<const TStanPojazdu *(std::int32_t idPojazdu)> StanPojazdu;
    std::function<void()> WlaczOdpytywanie;
    // The drivers in the vehicle with the serial number: how many were found (0, 1 or 2), their
    // ids in `pierwszy` and `drugi`.
    std::function<int(std::int32_t sn, std::int32_t &pierwszy, std::int32_t &drugi)>
            KierowcyWPojezdzie;
    // Name caches.
    std::function<QString(std::int32_t idPojazdu, std::int32_t idKierowcy)> NazwaKierowcy;
    std::function<std::int32_t(std::int32_t idPojazdu)> SNPojazdu;
    std::function<QString(std::int32_t idPojazdu)> NazwaPojazdu;

    // The window: its caption and a repaint of the grids.
    std::function<void(const QString &)> UstawTytul;
    std::function<void()> Odswiez;

    // Where the files live: the table folder (ekranddd.bin) and the program folder
    // (DDDOstatniePobrania.txt, dddprot.cfg); both end with a separator.
    QString FolderTabel;
    QString FolderProgramu;
};

// What the new job dialog hands to the console (one job per chosen vehicle).
struct TParametryZleceniaDDD
{
    int Rodzina = 1; // 1 vehicle-unit data, 2 driver cards
    std::vector<std::int32_t> Pojazdy;
    std::vector<std::int32_t> Kierowcy;
    // The period choice: 0 none selected, else the job kind it gives (RodzajTest ...).
    std::int32_t Rodzaj = 0;
    QString Dni = QStringLiteral("7");       // the days edit as typed
    QString Powtorzenia = QStringLiteral("3"); // the repeat edit as typed
    TDateTime OkresOd = 0;
    TDateTime OkresDo = 0;
    bool TylkoStacyjkaWl = false;
    bool TylkoStacyjkaWyl = false;
    bool TylkoZKierowca = false;
    // "Ostatnio wybrany" = -1, "T0" = 0, "T1 (domyślny) " = 1.
    int Protokol = -1;
};

class TKonsolaDDD
{
public:
    static constexpr std::uint16_t kPoczatekCRC = 12531;
    static constexpr int kMaksTransmisji = 10;
    static constexpr int kTimeoutTestu = 90;
    static constexpr int kTimeoutUwierzytelniania = 180;
    static constexpr int kTimeoutTransmisji = 250;
    static constexpr int kPrzerwa = 10;
    static constexpr int kPrzerwaKarty = 30;
    static constexpr int kPrzerwaProb = 3600;
    static constexpr int kPrzerwaGlobalna = 12;

    inline static const QString kTytul = QStringLiteral("Pobieranie plików DDD");

    // Loads the jobs (WczytajZadania, which replaces the list when called again); the destructor
    // saves them. Without a table folder no jobs file is read or written.
    explicit TKonsolaDDD(TUslugiKonsoliDDD uslugi);
    ~TKonsolaDDD();
    TKonsolaDDD(const TKonsolaDDD &) = delete;
    TKonsolaDDD &operator=(const TKonsolaDDD &) = delete;

    TUslugiKonsoliDDD &Uslugi() { return m_u; }
    TDateTime Teraz() const;

    // --- the jobs ------------------------------------------------------------------------------
    TRekListaIndeks<TRekZadanieDDD> &Zadania() { return m_zadania; }
    int LiczbaZadan() const { return m_zadania.liczba(); }
    TRekZadanieDDD *Zadanie(int i) const { return m_zadania[i]; }
    // The by-vehicle index rebuilt from the list.
    void BudujIndeks();
    // The jobs of the vehicle, through the index.
    std::vector<TRekZadanieDDD *> ZadaniaPojazdu(std::int32_t idPojazdu) const;

    // --- files ---------------------------------------------------------------------------------
    QString PlikZadan() const;          // FolderTabel + "ekranddd.bin"
    QString PlikPobran() const;         // FolderProgramu + "DDDOstatniePobrania.txt"
    QString PlikProtokolow() const;     // FolderProgramu + "dddprot.cfg"
    // Loads the jobs file (a damaged file is kept beside it and the list starts empty).
    void WczytajZadania();
    // Rewrites the jobs file (through a temporary file); false when it could not be written.
    bool ZapiszZadania();
    // The check register run over bytes 1..200 of a record.
    static std::uint16_t CRCRekordu(std::uint16_t crc, QByteArrayView rekord);

    TDateTime OstatniePobranie(std::int32_t klucz, const QString &etykieta,
                               const QString &kierowca);
    void ZapiszPobranie(std::int32_t klucz, const QString &etykieta, const QString &kierowca);
    void ZapamietajProtokol(std::int32_t sn, int protokol);
    int OstatniProtokol(std::int32_t sn) const;
    // The kind label of a data mask: "Dane tacho", "Kierowcy", "Kierowca1", "Kierowca2".
    static QString RodzajDanych(std::int32_t maska);

    void ResetujZadanie(TRekZadanieDDD &z);
    void AktualizujStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan);
    void StanZTransmisji(TRekZadanieDDD &z);
    void OdswiezKierowcow();

    // --- the driver list -----------------------------------------------------------------------
    const std::vector<TRekKierowcaDDD> &ListaKierowcow() const { return m_kierowcy; }
    void BudujListeKierowcow();
    void UstawPobranieKierowcy(const QString &kierowca);

    // --- new jobs (the dialog's conversion) ----------------------------------------------------
    // One job per chosen vehicle, each created at `utworzone`; the index rebuilt; the jobs saved.
    void NoweZadania(const TParametryZleceniaDDD &p, TDateTime utworzone);
    // TOPobieranieDDD_Zlec.RodzinaMaski: 1 when any of bits 0..4 is set, else 2.
    static int RodzinaMaski(std::int32_t maska);

    // --- the console's commands ----------------------------------------------------------------
    // "Ponów transmisję" on the jobs at the positions.
    void PonowTransmisje(const std::vector<int> &pozycje);
    // "Usuń zaznaczone" (after the confirmation): stop records for the active ones, then removed;
    // the index rebuilt; the jobs saved.
    void UsunZadania(const std::vector<int> &pozycje);

    // --- the engine ----------------------------------------------------------------------------
    void Timer1Timer();
    void KrokSekundy();
    // 0 = no; else yes, with `slot` the periodic card job's due slot (1 or 2; 0 for others).
    bool CzyMoznaStartowac(TRekZadanieDDD &z, bool test, int &slot);
    bool NastepnaProba(TRekZadanieDDD &z);
    bool StartujTest();
    bool Harmonogram();
    void KrokTestu(TRekZadanieDDD &z);
    void KrokUwierzytelniania(TRekZadanieDDD &z);
    void SprawdzTransmisje();

    int Tik() const { return m_tik; }
    bool Zajety() const { return m_zajety; }
    int PrzerwaGlobalna() const { return m_przerwaGlobalna; }
    void UstawPrzerweGlobalna(int s) { m_przerwaGlobalna = s; }

private:
    TUslugiKonsoliDDD m_u;
    TRekListaIndeks<TRekZadanieDDD> m_zadania;
    std::vector<TRekKierowcaDDD> m_kierowcy;
    QStringList m_pobrania; // DDDOstatniePobrania.txt, read when empty
    void ZapiszPobrania();
    void PoZmianieListy(); // the index rebuilt and the jobs saved after jobs were added or removed
    int m_tik = 0;
    bool m_zajety = false;
    int m_przerwaGlobalna = 0;

    // The engine's working lists (SilnikDDD.cpp), kept between ticks so that a tick allocates
    // nothing: the serial numbers busy in phase 1 or 2 while a start pass runs (the pass changes
    // no job's activity before it stops), the scheduler's sorted view, the polled transfer states.
    struct TPozycjaWidoku
    {
        TRekZadanieDDD *z;
        int poz;
    };
    std::vector<std::int32_t> m_snZajete;
    bool m_snZajeteGotowe = false;
    std::vector<TPozycjaWidoku> m_widok;
    std::vector<TRekSterowanieDDD> m_odebrane;

    void ZbierzZajete();
    bool SNZajety(const TRekZadanieDDD &z) const;
    bool WarunkiWstepne(const TRekZadanieDDD &z, TDateTime teraz) const;
    bool PolaczKarte(const TRekZadanieDDD &z);
    void RozlaczKarte();
    void UstawTytulKarty();
    void Startuj(TRekZadanieDDD &z, const QByteArray &okres, const QString &kierowca = {});
    QByteArray OkresOdOstatniego(const TRekZadanieDDD &z) const;
    void WyslijStop(std::int32_t sn);
    void BladPrzelaczenia(TRekZadanieDDD &z);
    bool NaLiscie(const TRekZadanieDDD *z) const;
    void OdswiezSiatke();
};
