#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Strefy_RaportAkt {

// A zone alarm active on the server now, as the current alarm view keeps it.
struct TRekEkran
{
    static constexpr int kDlugoscNazwy = 40, kDlugoscOpisu = 250;
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu;
    TDateTime Czas = 0;   // when the alarm began
    std::int32_t IS = 0;  // the zone key
    std::int32_t IO = 0;  // the area, the corridor or a special value
    QString NazwaObiektu; // at most 40
    QString Opis;         // at most 250
    std::int32_t K1 = 0;
    std::int32_t K2 = 16777215;
    std::int32_t B1 = 0;
    bool Widziany = false;
    bool Nowy = false;
};

// Where a vehicle reported last and the areas it lies in.
struct TRekAktPobyt
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString NazwaPojazdu;
    TDateTime Czas = 0; // 0: no report
    double Dlugosc = 0, Szerokosc = 0;
    QString Obszary; // at most 40
};

inline constexpr int kOdswiezenie = 120; // a refresh when the tick counter passes it
inline constexpr int kPoPokazaniu = 115; // about 3 s to the first refresh
inline constexpr int kPoZadaniu = 117;   // about 2 s after "Odśwież" or a restriction
inline constexpr int kCoIleDzwiek = 6;   // ticks of 500 ms between two alarm sounds

// The AALS blocks of an answer in their order. Integers that do not parse take 0, K2 white; a
// block without a known vehicle, a zone key or an object id is left out.
std::vector<TRekEkran> CzytajAlarmy(const QByteArray &odpowiedz,
                                    const std::function<std::int32_t(std::int32_t sn)> &idZSN);

// The name of an alarm's object by its flags: the corridor's or the area's ("Korytarz:" or
// "Obszar:" and the id when the names cache does not know it).
QString NazwaObiektu(std::int32_t b1, std::int32_t io);

// Where the window may stand: a right edge passing the work area's by less than 150 pixels is
// put flush with it; the top never lies above the main window's bottom edge; unless the heights
// are kept, the window is at most as high as the work area below its top.
struct TPolozenie
{
    QRect Okno;
    int MaksWysokosc = -1; // -1: no limit
};
TPolozenie PolozenieOkna(const QRect &okno, const QRect &obszar, int dolOknaGlownego,
                         bool zachowajWysokosc);

// The alarm grid's and the stay grid's headings.
const std::vector<QString> &NaglowkiAlarmow();
const std::vector<QString> &NaglowkiPobytow();

// What a tick of the 500 ms timer asks of the window.
struct TTykniecie
{
    bool Odswiezono = false; // both grids were refreshed
    bool Alarm = false;      // to the front, the alarm page, "alarm.wav"
};

// The view without its window: the alarm rows merged from each answer, the stay rows, the sorts,
// the timer's counters, the cells. The window holds the controls and calls in here.
class TStrefyRaportAkt
{
public:
    struct TPozycja
    {
        std::int32_t IdPojazdu = 0;
        TDateTime Czas = 0;
        double Dlugosc = 0, Szerokosc = 0;
    };
    struct TPojazd
    {
        std::int32_t Id = 0, SN = 0;
        QString Nazwa;
    };
    // Services; the window sets the program's own, tests their own.
    struct TUslugi
    {
        // PrzeslijAktualneAlarmyStref with the serials joined by "," (empty: every vehicle);
        // the status, the answer in `tekst`
        std::function<int(const QByteArray &sn, QByteArray &tekst)> Zapytanie;
        std::function<std::int32_t(std::int32_t sn)> IdZSN;
        std::function<std::int32_t(std::int32_t id)> SNPojazdu;
        std::function<QString(std::int32_t id)> NazwaPojazdu;
        // the corridor's or the area's name by the flags ("Korytarz:"/"Obszar:" and the id when
        // unknown)
        std::function<QString(std::int32_t b1, std::int32_t io)> NazwaObiektu;
        std::function<std::vector<TPojazd>()> Pojazdy; // the vehicle base in its order
        std::function<std::vector<TPozycja>(const std::vector<std::int32_t> &ids)> Pozycje;
        std::function<QString(double dl, double szer)> NazwyObszarow; // joined by "; "
        std::function<TDateTime()> Teraz;
    };
    TStrefyRaportAkt() = default;
    explicit TStrefyRaportAkt(TUslugi uslugi);

    TUslugi Uslugi;

    // --- alarms ---
    // One refresh. Only a 200 answer replaces the rows; after any other status they stay as they
    // were and the failure is kept for the window to show. True when new alarms appeared.
    bool OdswiezAlarmy();
    void SortujAlarmy();
    // A press on a header cell: another column sorts by it (true), the current one does nothing.
    bool NaglowekAlarmow(int kolumna);
    // A click in the alarm grid (the data row, 1 the first; 0 the header): the alarm flag and the
    // row's new mark are cleared.
    void KlikniecieAlarmow(int wiersz);
    // The vehicle filter (empty: all vehicles) and the serials it sends.
    std::vector<std::int32_t> Filtr;
    void UstawFiltr(const std::vector<std::int32_t> &ids);
    QByteArray SNFiltra() const;

    const std::vector<TRekEkran> &Alarmy() const { return m_alarmy; }
    // The rows in the order of the sort (data row r = 1.. is Posortowany(r - 1)).
    const TRekEkran *Posortowany(int i) const;
    int KolumnaAlarmow() const { return m_kolumnaAlarmow; }
    // max(2, rows + 1)
    int WierszeAlarmow() const;

    // The last refresh's failure: its status, none after a 200 answer.
    std::optional<int> BladOdswiezenia() const { return m_blad; }
    QString TekstBledu() const;
    bool Zajety() const { return m_zajety; }

    // --- stays ---
    void UstawPobyty(const std::optional<std::vector<std::int32_t>> &ids);
    void OdswiezPobyty();
    void SortujPobyty();
    // A press on a header cell: the current key's column reverses, another takes its key.
    void NaglowekPobytow(int kolumna);
    const std::vector<TRekAktPobyt> &Pobyty() const { return m_pobyty; }
    int KluczPobytow() const { return m_kluczPobytow; }
    bool OdwrotniePobyty() const { return m_odwrotnie; }
    int WierszePobytow() const;

    // --- the timer ---
    void Pokazano()
    {
        m_licznik = kPoPokazaniu;
        m_licznikAlarmu = 0;
    }
    void Ponow() { m_licznik = kPoZadaniu; }
    TTykniecie Tyknij();
    int Licznik() const { return m_licznik; }
    bool FlagaAlarmu() const { return m_flagaAlarmu; }

    // --- cells (row 0 the header; rows past the data give "") ---
    QString TekstAlarmu(int kolumna, int wiersz) const;
    QString TekstPobytu(int kolumna, int wiersz) const;
    // The "Zgłoszenie" text of a report time: "" for none, hh:mm within a day of now, ">24h".
    static QString TekstZgloszenia(TDateTime czas, TDateTime teraz);

private:
    std::vector<TRekEkran> m_alarmy;
    std::vector<int> m_indeks;
    int m_kolumnaAlarmow = 0;
    std::vector<TRekAktPobyt> m_pobyty;
    int m_kluczPobytow = 1;
    bool m_odwrotnie = false;
    int m_licznik = 0, m_licznikAlarmu = 0;
    bool m_flagaAlarmu = false;
    bool m_zajety = false;
    std::optional<int> m_blad;
};

} // namespace Strefy_RaportAkt
