#pragma once

#include "events/CacheDanychB.h"
#include "reporting/output/GridModel.h"
#include "server/XMLDataRAW.h"
#include "tracking/DriverInfo.h"
#include "tracking/NW_TachoDataMgr.h"
#include "tracking/RekPojazdStanu.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace velmo::sledzenie {

// Display rules of the fleet state grids.
namespace stanfloty {
// "%dh%.2dm" of minutes; "-----" without a value, "----" for a negative one.
QString CzasTrwania(std::optional<std::int32_t> minuty);
// The day times: a span as days, hours and minutes (only the parts above 0); empty without one.
QString CzasDnia(std::optional<TDateTime> span);
// The date and time when above 0, empty otherwise.
QString DataCzas(TDateTime t);
QString NazwaCzynnosci(std::int32_t kod);
// "Jazda (1h05m)", "Wylogowany (Jazda)".
QString TekstCzynnosci(const TDriverInfo &d);
} // namespace stanfloty

// The vehicle rows, the driver rows and the passes of the fleet state window: its timer, the
// driver pass every 61 s and the one tachograph request at a time for the weekly figures.
class TStanFlotyLogika : public QObject
{
    Q_OBJECT
public:
    struct TUslugi
    {
        std::function<std::vector<TRekSumaTacho>()> stanyKierowcow;
        // up to two drivers (their ids; 0 none) whose last vehicle is the SN and who are on the road
        std::function<std::pair<std::int32_t, std::int32_t>(std::int32_t sn)> kierowcyWPojezdzie;
        std::function<QString(std::int32_t)> nazwaKierowcy;
        std::function<std::int32_t(std::int32_t sn)> idPojazduZSN;
        std::function<QString(std::int32_t)> nazwaPojazdu;
        std::function<std::int32_t(std::int32_t id)> snPojazdu;
        std::function<void(std::int32_t kierowca, std::vector<TOCacheDanychB::TPozycjaKTCH> &)>
                pozycjeKTCH;
        std::function<std::vector<TBlokDanych>()> ostatniePomiary;
        std::function<bool()> ogonyWczytane;
        std::function<void()> odswiezOgony;
        std::function<TDateTime()> teraz;
        // the label of the running request: shown with a text, hidden with an empty one
        std::function<void(const QString &)> etykieta;
    };

    TStanFlotyLogika(TUslugi uslugi, TWierszePojazdowStanu::TUslugi uslugiWierszy = {},
                     QObject *parent = nullptr);
    ~TStanFlotyLogika() override;

    // FormCreate: the vehicle rows and the last readings.
    void FormCreate(const std::vector<velmo::TDanePojazdu> &pojazdy);
    // FormShow: the rows from the current states, the counters of the first showing kept.
    void FormShow();
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &wpis);
    // The window's label of the running request (shown with a text, hidden with an empty one).
    void UstawEtykiete(std::function<void(const QString &)> f) { m_uslugi.etykieta = std::move(f); }

    // The one-second tick; which vehicle columns are shown decides what is worked out.
    struct TWidoczne
    {
        bool lokalizacja = true;
        bool ogony = true; // one of the work start, work time, last stop and distance columns
    };
    void RefreshTimerTimer(const TWidoczne &widoczne);
    void UstalKierowcowPojazdow();
    void CzytajPomiarKierowcow();
    void OdswiezKierowcow();
    void PobierzDaneTacho();
    void DaneTachoGotowe();

    TWierszePojazdowStanu Pojazdy;
    std::vector<std::unique_ptr<TDriverInfo>> Kierowcy; // sorted by driver id
    TDriverInfo *Kierowca(std::int32_t id);
    int IndeksKierowcy(std::int32_t id) const;
    TNW_TachoDataMgr Tacho;
    std::vector<TBlokDanych> OstatniePomiary;

    int LicznikPozycji = 0, LicznikSladow = 0, LicznikKierowcow = 55, OczekiwanieSladow = 0;
    bool PrzebiegKierowcow = false, ZapytanieTacho = false;
    // "Automatycznie pobierz ślady": enabled at the first trails tick, not stored
    bool SladyDostepne = false, SladyWlaczone = false;
    TDateTime PoczatekOkresu = 0, CzasZapytania = 0;
    std::vector<std::int32_t> Kolejka; // the drivers of the running request
    // the drivers of each vehicle's slots
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> SlotyPojazdow;

Q_SIGNALS:
    // ranged updates of the grids
    void pojazdyZmienione(int pierwszy, int ostatni);
    void kierowcyZmienieni();       // every driver row may have changed
    void kierowcyDodani();          // rows were added (the model resets its row count)

private:
    QByteArray pojazdyKierowcy(std::int32_t kierowca) const;
    void zglosZmienione(std::vector<int> wiersze);

    TUslugi m_uslugi;
    std::map<std::int32_t, int> m_wgSN; // vehicle rows by SN
    std::set<int> m_zmienione;          // vehicle rows changed since the last grid update
};

// The vehicle grid of the window (22 columns).
class TModelPojazdowStanu : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna {
        CIV_NAME = 1, CIV_LINEIN, CIV_STATUS, CIV_DRIVER, CIV_WORK_START, CIV_WORK_TIME,
        CIV_STOP_TIME, CIV_DISTANCE, CIV_MH, CIV_INSP, CIV_LAST_CONTACT, CIV_POSITION, CIV_TEMP,
        CIV_RPM, CIV_SPEED, CIV_LKM, CIV_FUEL, CIV_RQ, CIV_CAT_1, CIV_CAT_2, CIV_CAT_3, CIV_CAT_4,
    };
    explicit TModelPojazdowStanu(TStanFlotyLogika &logika, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;
    static const char *NazwaKolumny(int id);

private:
    TStanFlotyLogika &m_l;
};

// The driver grid (20 columns in 7 bands).
class TModelKierowcowStanu : public velmo::grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Kolumna {
        CID_NAME = 1, CID_LAST_NAME, CID_VEHICLE, CID_ACTIVITY, CID_PREV_WRIDE, CID_WRIDE_INT,
        CID_WRIDE_LEFT, CID_CONT_RIDE, CID_CONT_RIDE_LEFT, CID_START, CID_DRIDE, CID_DREST,
        CID_DWORK, CID_DAVAIL, CID_WREST_START, CID_WREST, CID_EXT_RIDE_COUNT,
        CID_EXT_RIDE_COUNT_LEFT, CID_LAST_DATE, CID_POSITION,
    };
    struct TPasmo
    {
        QString Nazwa;
        int Szerokosc;
        int Pierwsza, Ostatnia; // column ids
    };
    // The bands over the columns, in order.
    static const std::vector<TPasmo> &Pasma();
    static const char *NazwaKolumny(int id);

    explicit TModelKierowcowStanu(TStanFlotyLogika &logika, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override;
    QString displayText(int row, int columnId) const override;
    velmo::grid::RowColours cellColours(int row, int columnId) const override;
    void odswiez();

private:
    TStanFlotyLogika &m_l;
    int m_wiersze = 0;
};

} // namespace velmo::sledzenie
