#pragma once

#include "ecodriving/style/KolumnyStyliJazdy.h"
#include "ecodriving/style/ObslRaportEVStyliJazdy.h"
#include "tables/BXML_SzablonySJ.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The options of the driving-style report, "evrstyle.bic" beside the executable: one 12-byte
// record (int32 minimum ride time in minutes at 0, int32 minimum distance in km at 4, the two
// switches as bytes 0/1 at 8 and 9, two bytes written as 0 and not read).
struct TOpcjeStyliJazdy
{
    static constexpr int kRozmiar = 12;
    static constexpr std::int32_t kDomyslnie = 5;

    std::int32_t MinCzasJazdy = kDomyslnie;
    std::int32_t MinDystans = kDomyslnie;
    bool SzczegWielePoj = false; // ride details also for several vehicles
    bool SredZuz = false;        // the average consumption as well

    static QString Sciezka(); // <program folder>/evrstyle.bic
    QByteArray Bajty() const;
    // Nothing when the bytes are not one whole record.
    static std::optional<TOpcjeStyliJazdy> ZBajtow(QByteArrayView bajty);
    // The defaults when the file is missing or cannot be read.
    static TOpcjeStyliJazdy Wczytaj(const QString &plik = Sciezka());
    // Through a temporary file and a rename; false (the old file whole) on a failed write.
    bool Zapisz(const QString &plik = Sciezka()) const;
    friend bool operator==(const TOpcjeStyliJazdy &, const TOpcjeStyliJazdy &) = default;
};

// What the report asks of the fleet server; the default form talks to it, tests give their own.
class TSerwerStyliJazdy
{
public:
    virtual ~TSerwerStyliJazdy() = default;
    // RAWOdczytajStyleJazdyPoj: 0 and the records, or the failure's status.
    virtual int PobierzJazdy(const QByteArray &pojazdy, TDateTime od, TDateTime do_,
                             std::vector<TRekJazdaSJ> &jazdy) = 0;
    // The same with WTLE 1: 0 and the job id (empty when the server gave none), or a status.
    virtual int ZlecWTle(const QByteArray &pojazdy, TDateTime od, TDateTime do_,
                         QByteArray &idZadania) = 0;
    // WEDWP_Progress: 0 and the job's state, or the failed request's status.
    virtual int PostepZadania(const QByteArray &idZadania, int &postep) = 0;
    // BinTransPlikTemp location 0 of "<job id>.trs": 200 and the inflated bytes, or the status.
    virtual int PobierzWynikZadania(const QByteArray &idZadania, QByteArray &dane) = 0;

    // One vehicle's average consumption over the period (its "ALL" daily sum), l/100 km.
    struct TZuzycie
    {
        std::int32_t SN = 0;
        double Srednie = 0;
        double SrednieCAN = 0;
    };
    // GetEVSumyDzienne3 with the period statistics: 0 and the vehicles' "ALL" sums, or a status.
    virtual int PobierzZuzycie(const QByteArray &numery, TDateTime od, TDateTime do_,
                               std::vector<TZuzycie> &wynik) = 0;

    static std::unique_ptr<TSerwerStyliJazdy> Domyslny();
};

// What the report needs to know of a vehicle; the default form asks the vehicle cache.
class TPojazdyStyliJazdy
{
public:
    virtual ~TPojazdyStyliJazdy() = default;
    virtual QString Nazwa(std::int32_t id) = 0;
    virtual std::int32_t SN(std::int32_t id) = 0;
    virtual std::int32_t IdZSN(std::int32_t sn) = 0;
    // the consumption norm in tenths of a litre per 100 km (0: none)
    virtual std::int32_t Norma(std::int32_t id) = 0;

    static std::unique_ptr<TPojazdyStyliJazdy> Domyslne();
};

// The data module of the report: the rides of the vehicles in the period, fetched at once or
// prepared by the server as a job, kept as the server sent them.
class TOEVStyleJazdy_PobierzDane
{
public:
    explicit TOEVStyleJazdy_PobierzDane(TSerwerStyliJazdy *serwer) : m_serwer(serwer) {}

    QByteArray Pojazdy; // one vehicle id, or ids joined by ","
    TDateTime Od = 0, Do = 0;
    std::vector<TRekJazdaSJ> Jazdy;

    // The statuses of the calls below (0 / 200 success, anything else the failure's status).
    int PobierzJazdy();
    QByteArray ZlecWTle(int *status = nullptr);
    int PostepZadania(const QByteArray &idZadania, int &postep);
    // True when the download of "<job id>.trs" succeeded; `status` gets its status.
    bool PobierzWynikZadania(const QByteArray &idZadania, int *status = nullptr);
    void WyczyscJazdy() { Jazdy.clear(); }

    // Cuts inflated bytes into 160-byte records, appended in order (a shorter tail is dropped).
    static void PotnijRekordy(QByteArrayView bajty, std::vector<TRekJazdaSJ> &jazdy);

private:
    TSerwerStyliJazdy *m_serwer;
};

using TWierszeStyliJazdy = std::vector<std::unique_ptr<TRekRpEVStylJazdy>>;

// The report's data and its run, without windows: the chosen vehicles, the rows of the details
// grid and of the summary, the tally and the server job. The window owns one and shows its rows.
class TRaportStyliJazdyDane
{
public:
    static constexpr int kMaksStyli = 10;
    static constexpr int kZakonczone = 9999;

    // Not owned; the defaults when null.
    TRaportStyliJazdyDane(TSerwerStyliJazdy *serwer = nullptr, TPojazdyStyliJazdy *pojazdy = nullptr,
                          const QString &folder = QString());
    ~TRaportStyliJazdyDane();

    // --- state
    TOpcjeStyliJazdy Opcje;
    std::vector<std::int32_t> Wybrane; // the picker's order
    std::int32_t Pojazd = 0;           // the single chosen vehicle, else 0
    TDateTime Od = 0, Do = 0;
    TWierszeStyliJazdy Wiersze;                      // the details grid
    const TRekRpEVStylJazdy *Podsumowanie = nullptr; // one vehicle: the scoring's summary row
    std::vector<TPozycjaStyluSJ> Zestawienie;        // several vehicles: at most ten styles
    // the server job
    QByteArray IdZadania;
    bool Czeka = false;
    std::int32_t LiczbaWyslanych = 0;
    int OstatniStan = 0;

    TOBXML_SzablonySJ &Szablony() { return *m_szablony; }
    TOObslRaportEVStyliJazdy &Obsl() { return m_obsl; }
    TOEVStyleJazdy_PobierzDane &DaneSerwera() { return m_dane; }
    TPojazdyStyliJazdy &PojazdyInfo() { return *m_pojazdy; }
    // reloads the templates table from disk (after the templates window)
    void WczytajSzablony();

    // --- the run
    // What one step of the run ended with.
    struct TWynikKroku
    {
        enum Rodzaj { Gotowe, BladSerwera, StatusOceny, Zlecone, BrakZadania } rodzaj = Gotowe;
        int status = 0;
    };
    void WyczyscWiersze();
    // One vehicle: fetch at once and score. BladSerwera with the fetch's status builds no rows;
    // StatusOceny with a scoring status other than 0.
    TWynikKroku PrzeliczJedenPojazd();
    // Several vehicles: the job ordered. Zlecone (waiting from now on), BrakZadania (an empty job
    // id: nothing to wait for), BladSerwera.
    TWynikKroku ZlecWielePojazdow();
    // The job done: the records downloaded and scored. BladSerwera with the download's status
    // builds no rows.
    TWynikKroku ZakonczZadanie();
    // The wait given up (a dead server).
    void PrzerwijZadanie();

    void PrzejmijWynikiPojazdu();
    void PrzeliczWielePojazdow();
    void DodajWierszBrak(std::int32_t pojazd);
    void DodajWynikiPojazdu(std::int32_t pojazd);
    void ZliczStyl(const QString &nazwa, velmo::TColor kolor);
    // 0, or the daily sums' status (the consumption values then stay 0).
    int PobierzZuzycie();
    void UstawProgiPojazdow();
    // The economy class 1..4 of a consumption against a norm (l/100 km) by the thresholds of the
    // template copy; -1 for a norm of 0 or no consumption.
    static std::int32_t KlasaEkonomii(double zuzycie, double zuzycieCAN, double norma,
                                      const TParametrySJ &parametry);
    // The vehicle list text of the chosen vehicles ("," between ids).
    QByteArray TekstPojazdow() const;

private:
    // a row's thresholds from its vehicle's parameters record (null: none, all 0)
    static void UstawProgiWiersza(TRekRpEVStylJazdy &r, const TRekJazdaSJ *par)
    {
        r.LimitPredkosci = par ? par->LimitPredkosci() : 0;
        r.ProgAlarmowy = par ? par->ProgAlarmowy() : 0;
        r.ProgJalowy = par ? par->ProgJalowy() : 0;
        r.ProgGorny = par ? par->ProgGorny() : 0;
        r.ProgDolny = par ? par->ProgDolny() : 0;
    }
    // DodajWynikiPojazdu with the thresholds of the vehicle's parameters record (null: the rows'
    // thresholds left as they are) set as the rows are taken over
    void DodajWynikiPojazdu(std::int32_t pojazd, const TRekJazdaSJ *progi);

    // The names of the vehicles of the rows in Wiersze made by PrzeliczWielePojazdow, each held
    // once (in a deque: its texts stay where they are): those rows refer to them instead of
    // holding a copy each (a copy's reference count, one atomic operation a row, cost more than
    // the row's scoring). Emptied only together with those rows.
    std::deque<QString> m_nazwyPojazdow;
    // the previous run's rows while PrzeliczWielePojazdow frees them (empty between runs; kept
    // for its capacity)
    TWierszeStyliJazdy m_stareWiersze;

    std::unique_ptr<TSerwerStyliJazdy> m_wlasnySerwer;
    std::unique_ptr<TPojazdyStyliJazdy> m_wlasnePojazdy;
    TSerwerStyliJazdy *m_serwer;
    TPojazdyStyliJazdy *m_pojazdy;
    QString m_folder;
    std::unique_ptr<TOBXML_SzablonySJ> m_szablony;
    TOObslRaportEVStyliJazdy m_obsl;
    TOEVStyleJazdy_PobierzDane m_dane;
};
